#pragma once

#include "common/ListSectionForm.h"
#include "rooms/RoomType.h"

class TRoomTypeDataSource;

// The list of room types with their notes. A new type is offered its rack rate plan at once.
class TRoomTypeSectionForm : public TListSectionForm {
    Q_OBJECT
public:
    explicit TRoomTypeSectionForm(TFrameManager& stores, QWidget* parent = nullptr);
    ~TRoomTypeSectionForm() override;

    void InitSection() override;
    const TRoomTypeList& List() const { return m_list; }

protected:
    void LoadList() override;
    QString RecordID(int row) const override;
    QString AddRecord() override;
    QString EditRecord(int row) override;
    bool DeleteRecord(int row) override;
    QString RecordDescription(int row) const override;
    bool SaveRecordDescription(int row, const QString& text) override;

private:
    void SetupRackRate(const QString& rackRateID);

    TRoomTypeList m_list;
    TRoomTypeDataSource* m_dataSource = nullptr;
};
