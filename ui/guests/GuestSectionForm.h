#pragma once

#include <memory>

#include "common/ListSectionForm.h"
#include "guests/Guest.h"

class QLineEdit;
class QToolButton;
class TGuestDataSource;

// The guest file: search by name, e-mail and phone; add, edit, delete, notes and export.
class TGuestSectionForm : public TListSectionForm {
    Q_OBJECT
public:
    explicit TGuestSectionForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TGuestSectionForm() override;

    void InitSection() override;
    void LoadSectionCaptions() override;
    const TGuestList& List() const { return m_list; }

protected:
    void LoadList() override;
    QString RecordID(int row) const override;
    QString AddRecord() override;
    QString EditRecord(int row) override;
    bool DeleteRecord(int row) override;
    QString RecordDescription(int row) const override;
    bool SaveRecordDescription(int row, const QString& text) override;

private:
    void ExportImageClick();

    TGuestList m_list;
    // Declared after the list: it detaches from the list before the list goes.
    std::unique_ptr<TGuestDataSource> m_dataSource;
    QLineEdit* m_edtEmail = nullptr;
    QLineEdit* m_edtPhone = nullptr;
    QToolButton* m_exportImage = nullptr;
};
