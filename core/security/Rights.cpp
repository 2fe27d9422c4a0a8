/*
 * Maps numbered rights to the form actions they unlock and answers whether an action is allowed. A
 * fixed table holds one text per right, one or more "Form.Action" entries joined by ";".
 * RightsToActions turns a role's "|"-separated ID list into one text by looking up each ID through
 * ActionsOf, and HasRight later searches that text for a whole entry. Right IDs start at 1 and the
 * table at 0, so the table's order is the numbering of the rights.
 */
#include "security/Rights.h"

#include <array>

#include "common/Values.h"

namespace Rights {
namespace {

// Index i holds the actions of right i + 1.
constexpr std::array<const char*, RightCount> RightActionTable = {
    "ReservationSectionForm.SearchAction",
    "RoomSearchCenterSectionForm.SearchAction",
    "GuestSectionForm.SearchAction",
    "RoomTypeSectionForm.SearchAction",
    "RoomRateSectionForm.SearchAction",
    "RoomSectionForm.SearchAction;DirtyListSectionForm.SearchAction",
    "ServiceSectionForm.SearchAction",
    "StaffSectionForm.SearchAction",
    "PermissionSectionForm.SearchAction",
    "MainForm.CommonOptionAction",
    "MainForm.ChangePasswordAction",
    "MainForm.BackupDBAction",
    "MainForm.RestoreDBAction",
    "MainForm.DailyOccupancyReportAction",
    "MainForm.OccupancyRatioReportAction",
    "ReservationSectionForm.AddAction;RoomSearchCenterSectionForm.ReservationAction",
    "ReservationSectionForm.EditAction;RoomSearchCenterSectionForm.ReservationEditAction",
    "ReservationSectionForm.DeleteAction",
    "ReservationSectionForm.InvoiceAction;RoomSearchCenterSectionForm.PrintInvoiceAction",
    "ReservationSectionForm.ReceiptAction;RoomSearchCenterSectionForm.PrintReceiptAction",
    "ReservationSectionForm.DescriptionEditAction",
    "GuestSectionForm.AddAction",
    "GuestSectionForm.EditAction",
    "GuestSectionForm.DeleteAction",
    "GuestSectionForm.DescriptionEditAction",
    "RoomTypeSectionForm.AddAction",
    "RoomTypeSectionForm.EditAction",
    "RoomTypeSectionForm.DeleteAction",
    "RoomTypeSectionForm.DescriptionEditAction",
    "RoomRateSectionForm.AddAction",
    "RoomRateSectionForm.EditAction",
    "RoomRateSectionForm.DeleteAction",
    "RoomRateSectionForm.UpdateAction",
    "RoomSectionForm.AddAction",
    "RoomSectionForm.EditAction;RoomSearchCenterSectionForm.RoomEditAction",
    "RoomSectionForm.DeleteAction",
    "RoomSectionForm.DescriptionEditAction",
    "ServiceSectionForm.AddAction",
    "ServiceSectionForm.EditAction",
    "ServiceSectionForm.DeleteAction",
    "ServiceSectionForm.DescriptionEditAction",
    "StaffSectionForm.DepartmentAddAction",
    "StaffSectionForm.DepartmentEditAction",
    "StaffSectionForm.DepartmentDeleteAction",
    "StaffSectionForm.StaffAddAction",
    "StaffSectionForm.StaffEditAction",
    "StaffSectionForm.StaffDeleteAction",
    "StaffSectionForm.ResetPasswordAction",
    "StaffSectionForm.DescriptionEditAction",
    "PermissionSectionForm.AddAction",
    "PermissionSectionForm.EditAction",
    "PermissionSectionForm.DeleteAction",
    "MainForm.ServiceReportAction",
    "MainForm.GuestReportAction",
    "MainForm.CountryReportAction",
    "MainForm.DailySaleReportAction",
    "MainForm.MonthlySaleReportAction",
    "MainForm.ReservationReportAction",
    "MainForm.ServiceTypeReportAction",
    "ServiceSectionForm.RateEditAction",
    "MainForm.RoomReportAction",
};

}  // namespace

// The bounds check keeps the index rightId - 1 inside the table; for example, id 6 reads index 5
// and gives "RoomSectionForm.SearchAction;DirtyListSectionForm.SearchAction".
QString ActionsOf(int rightId) {
    if (rightId < 1 || rightId > RightCount) {
        return {};
    }
    return QString::fromLatin1(RightActionTable[static_cast<std::size_t>(rightId - 1)]);
}

// For example, "1|6" gives
// "ReservationSectionForm.SearchAction;RoomSectionForm.SearchAction;DirtyListSectionForm.SearchAction;".
// A piece whose ID ActionsOf maps to empty adds nothing, and a repeated ID repeats its entries,
// which HasRight does not mind.
QString RightsToActions(const QString& rightStr) {
    QString text;
    for (const QString& piece : SplitString(rightStr, QStringLiteral("|"))) {
        const QString actions = ActionsOf(ToInt(piece));
        if (!actions.isEmpty()) {
            // The trailing ";" keeps the last entry of this right apart from the first entry of
            // the next one.
            text += actions + u';';
        }
    }
    return text;
}

// The comparison is exact and case-sensitive, so "Form.Add" does not match the entry
// "Form.AddAction". Before any rights are loaded the text is empty, and every check returns false.
bool HasRight(const QString& rightsText, const QString& formName, const QString& actionName) {
    if (formName.isEmpty() || actionName.isEmpty()) {
        return false;
    }
    // Whole entries only: "Form.Action" bounded by the start or ";" and by ";".
    const QString entry = formName + u'.' + actionName;
    for (const QString& piece : rightsText.split(u';', Qt::SkipEmptyParts)) {
        if (piece == entry) {
            return true;
        }
    }
    return false;
}

// For example, this gives "1|2|...|61", one ID for each table entry, in order.
QString AllRights() {
    QStringList ids;
    for (int id = 1; id <= RightCount; ++id) {
        ids << QString::number(id);
    }
    return ids.join(u'|');
}

}  // namespace Rights
