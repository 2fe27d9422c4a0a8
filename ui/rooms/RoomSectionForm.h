#pragma once

#include "common/ListSectionForm.h"
#include "rooms/RoomType.h"

class QAction;
class QMenu;
class TRoomDataSource;

// The list of rooms with their notes. While the hotel keeps the clean/dirty state, the grid
// shows it and its pop-up menu changes it.
class TRoomSectionForm : public TListSectionForm {
    Q_OBJECT
public:
    explicit TRoomSectionForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TRoomSectionForm() override;

    void InitSection() override;
    void LoadSectionCaptions() override;
    void ActivateSection() override;

    const TRoomList& List() const { return m_list; }
    QAction* CleanAction() const { return m_cleanAction; }
    QAction* DirtyAction() const { return m_dirtyAction; }
    // The grid's pop-up menu; none while the clean/dirty state is switched off.
    QMenu* PopupMenu() const;
    // Enables the menu's actions for the focused room, as before the menu shows.
    void MainPopupMenuPopup();

protected:
    void LoadList() override;
    QString RecordID(int row) const override;
    QString AddRecord() override;
    QString EditRecord(int row) override;
    bool DeleteRecord(int row) override;
    QString RecordDescription(int row) const override;
    bool SaveRecordDescription(int row, const QString& text) override;

private:
    void ApplyRoomStatusMode();
    void SetFocusedStatus(int status);

    TRoomList m_list;
    TRoomDataSource* m_dataSource = nullptr;
    QMenu* m_mainPopupMenu = nullptr;
    QAction* m_cleanAction = nullptr;
    QAction* m_dirtyAction = nullptr;
    bool m_popupAttached = false;
};
