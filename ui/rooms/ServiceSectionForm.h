/*
 * Declares the services list section, which keeps its own service list and a grid data source
 * built over it.
 */
#pragma once

#include "common/ListSectionForm.h"
#include "rooms/Service.h"

class TServiceDataSource;

// The list of services with their local prices and notes.
class TServiceSectionForm : public TListSectionForm {
    Q_OBJECT
public:
    explicit TServiceSectionForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TServiceSectionForm() override;

    void InitSection() override;
    const TServiceList& List() const { return m_list; }

protected:
    void LoadList() override;
    QString RecordID(int row) const override;
    QString AddRecord() override;
    QString EditRecord(int row) override;
    bool DeleteRecord(int row) override;
    QString RecordDescription(int row) const override;
    bool SaveRecordDescription(int row, const QString& text) override;

private:
    // Filled by LoadList and read by the data source; rows index into it.
    TServiceList m_list;
    TServiceDataSource* m_dataSource = nullptr;
};
