/*
 * Runs the room type list section on the shared list-section base, whose overrides search, add,
 * edit and delete room types and their notes through the room store and the room type edit dialog.
 * When a new type is saved and the dialog reports a rack rate ID, the user is asked whether to
 * open the rate plan dialog for that rate straight away.
 */
#include "rooms/RoomTypeSectionForm.h"

#include <QDate>

#include "common/MessageDialogs.h"
#include "common/UiSeams.h"
#include "rooms/RatePlanEditForm.h"
#include "rooms/RoomDataSource.h"
#include "rooms/RoomTypeEditForm.h"
#include "stores/FrameManager.h"

TRoomTypeSectionForm::TRoomTypeSectionForm(TFrameManager& stores, QWidget* parent)
    : TListSectionForm(stores, parent, QStringLiteral("RoomTypeSectionForm"), {}) {
    SetCaptionDefaults({
        {QStringLiteral("grpData"), QStringLiteral("Room Types")},
        {QStringLiteral("lblName"), QStringLiteral("&Room Types")},
        {QStringLiteral("DataPage"), QStringLiteral("Room Types")},
    });
}

TRoomTypeSectionForm::~TRoomTypeSectionForm() = default;

void TRoomTypeSectionForm::InitSection() {
    ApplyStandardFont(this);
    m_dataSource = new TRoomTypeDataSource(m_list, this);
    SetupGrid(m_dataSource, TRoomTypeDataSource::Name, QStringLiteral("RoomTypeTotal"));
}

void TRoomTypeSectionForm::LoadList() {
    Stores().Rooms().SearchRoomTypes(m_list, NameFilter());
}

QString TRoomTypeSectionForm::RecordID(int row) const {
    return m_list.Items(row).ID;
}

QString TRoomTypeSectionForm::AddRecord() {
    TRoomType roomType;
    TRoomTypeEditForm dialog(Stores(), this);
    // A default record with an empty ID makes the dialog add a new room type.
    dialog.Setup(roomType);
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return {};
    }
    // The question is only asked when the save produced a rack rate ID; the new type's ID is
    // returned whatever the answer.
    if (!dialog.RackRateID().isEmpty() &&
        Confirm(FormCaption(QStringLiteral("RackRate"),
                            QStringLiteral("Do you want to setup the RACK rate of this room "
                                           "type now?")),
                this)) {
        SetupRackRate(dialog.RackRateID());
    }
    return roomType.ID;
}

QString TRoomTypeSectionForm::EditRecord(int row) {
    // A copy, so a cancelled dialog leaves the listed row unchanged.
    TRoomType roomType = m_list.Items(row);
    TRoomTypeEditForm dialog(Stores(), this);
    dialog.Setup(roomType);
    return ExecDialog(dialog) == QDialog::Accepted ? roomType.ID : QString();
}

bool TRoomTypeSectionForm::DeleteRecord(int row) {
    if (!Confirm(FormCaption(QStringLiteral("RoomTypeDelete"),
                             QStringLiteral("Are you sure you want to delete this roomtype?")),
                 this)) {
        return false;
    }
    return Stores().Rooms().DeleteRoomType(RecordID(row));
}

QString TRoomTypeSectionForm::RecordDescription(int row) const {
    return Stores().Rooms().GetRoomTypeDescription(RecordID(row));
}

bool TRoomTypeSectionForm::SaveRecordDescription(int row, const QString& text) {
    return Stores().Rooms().SaveRoomTypeDescription(RecordID(row), text);
}

void TRoomTypeSectionForm::SetupRackRate(const QString& rackRateID) {
    // Every weekday of the coming year in the local currency; what the user does there is
    // the rate plan's own business.
    const QDate today = QDate::currentDate();
    TRatePlanEditForm dialog(Stores(), this);
    // The range runs from today to the same day twelve months later.
    dialog.Setup(rackRateID, QString(), today, today.addMonths(12));
    // The dialog's result is not used; the room type is already saved either way.
    ExecDialog(dialog);
}
