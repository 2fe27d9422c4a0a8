/*
 * Tells the main window how to build each section form: each form name is registered with a
 * factory that creates the section on a given parent, with the main window's stores. The fixed
 * sections all go through one template. Each report is registered under its own form name, and its
 * factory hands its definition to the shared report form.
 */
#include "shell/SectionRegistry.h"

#include "guests/GuestSectionForm.h"
#include "reports/ReportSectionForm.h"
#include "reservations/ReservationSectionForm.h"
#include "rooms/DirtyListSectionForm.h"
#include "rooms/RoomRateSectionForm.h"
#include "rooms/RoomSectionForm.h"
#include "rooms/RoomTypeSectionForm.h"
#include "rooms/ServiceSectionForm.h"
#include "roomsearch/RoomSearchCenterSectionForm.h"
#include "security/PermissionSectionForm.h"
#include "security/StaffSectionForm.h"
#include "shell/MainForm.h"

namespace {

// Every section is created the same way: its form on the working area.
template <typename TSection>
void Register(const QString& formName) {
    // The factory captures nothing; the section's type alone decides what is built.
    TMainForm::RegisterSection(formName, [](TMainForm& mainForm, QWidget* parent) {
        return new TSection(mainForm.Stores(), parent);
    });
}

}  // namespace

void RegisterSections() {
    Register<TRoomTypeSectionForm>(QStringLiteral("RoomTypeSectionForm"));
    Register<TRoomSectionForm>(QStringLiteral("RoomSectionForm"));
    Register<TServiceSectionForm>(QStringLiteral("ServiceSectionForm"));
    Register<TRoomRateSectionForm>(QStringLiteral("RoomRateSectionForm"));
    Register<TStaffSectionForm>(QStringLiteral("StaffSectionForm"));
    Register<TPermissionSectionForm>(QStringLiteral("PermissionSectionForm"));
    Register<TGuestSectionForm>(QStringLiteral("GuestSectionForm"));
    Register<TReservationSectionForm>(QStringLiteral("ReservationSectionForm"));
    Register<TRoomSearchCenterSectionForm>(QStringLiteral("RoomSearchCenterSectionForm"));
    Register<TDirtyListSectionForm>(QStringLiteral("DirtyListSectionForm"));
    // The reports differ only by their definitions.
    for (const TReportDefinition& report : ReportDefinitions()) {
        // Every report uses TReportSectionForm; the definition captured for each one is what sets
        // them apart.
        TMainForm::RegisterSection(
            report.FormName, [&report](TMainForm& mainForm, QWidget* parent) {
                return new TReportSectionForm(mainForm.Stores(), parent, report);
            });
    }
}
