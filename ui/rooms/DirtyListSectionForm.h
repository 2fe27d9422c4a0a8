#pragma once

#include <memory>

#include "common/ListSectionForm.h"
#include "rooms/RoomType.h"

class QAction;
class QMenu;
class QToolButton;
class TRoomDataSource;

// Housekeeping's list: every dirty room, narrowed by name or room number, and setting the chosen
// room clean, which takes it off the list.
class TDirtyListSectionForm : public TListSectionForm {
    Q_OBJECT
public:
    explicit TDirtyListSectionForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TDirtyListSectionForm() override;

    void InitSection() override;
    void LoadSectionCaptions() override;
    void ActivateSection() override;

    const TRoomList& List() const { return m_list; }
    QAction* CleanAction() const { return m_cleanAction; }
    QMenu* MainPopupMenu() const { return m_mainPopupMenu; }

protected:
    void LoadList() override;
    QString RecordID(int row) const override;
    void UpdateActions() override;

private:
    // The columns this list shows of the rooms grid; the status only with housekeeping on.
    void ShowColumns();
    void CleanActionExecute();
    void ExportImageClick();

    TRoomList m_list;
    // Declared after the list: it detaches from the list before the list goes.
    std::unique_ptr<TRoomDataSource> m_dataSource;
    QAction* m_cleanAction = nullptr;
    QMenu* m_mainPopupMenu = nullptr;
    QToolButton* m_exportImage = nullptr;
};
