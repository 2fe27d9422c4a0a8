/*
 * Presents services as a list section. InitSection builds a data source over m_list and hands it
 * to the grid, with the service name as the key column. LoadList refills m_list from the Services
 * store using the current name filter. Add and edit run the service dialog on a local record. They
 * return the record's ID when accepted and an empty string otherwise. Delete and the description
 * calls go to the store by the row's ID.
 */
#include "rooms/ServiceSectionForm.h"

#include "common/MessageDialogs.h"
#include "common/UiSeams.h"
#include "rooms/ServiceDataSource.h"
#include "rooms/ServiceEditForm.h"
#include "stores/FrameManager.h"

TServiceSectionForm::TServiceSectionForm(TFrameManager& stores, QWidget* parent)
    : TListSectionForm(stores, parent, QStringLiteral("ServiceSectionForm"), {}) {
    SetCaptionDefaults({
        {QStringLiteral("grpData"), QStringLiteral("Services")},
        {QStringLiteral("lblName"), QStringLiteral("&Services")},
        {QStringLiteral("DataPage"), QStringLiteral("Services")},
    });
}

TServiceSectionForm::~TServiceSectionForm() = default;

void TServiceSectionForm::InitSection() {
    ApplyStandardFont(this);
    // The data source is parented to the form and reads m_list directly, so every reload shows up
    // in the grid.
    m_dataSource = new TServiceDataSource(Stores().Settings(), m_list, this);
    SetupGrid(m_dataSource, TServiceDataSource::Name, QStringLiteral("ServiceTotal"));
}

void TServiceSectionForm::LoadList() {
    Stores().Services().SearchServices(m_list, NameFilter());
}

QString TServiceSectionForm::RecordID(int row) const {
    return m_list.Items(row).ID;
}

QString TServiceSectionForm::AddRecord() {
    TService service;
    TServiceEditForm dialog(Stores(), this);
    dialog.Setup(service);
    // An empty string signals that nothing was added.
    return ExecDialog(dialog) == QDialog::Accepted ? service.ID : QString();
}

QString TServiceSectionForm::EditRecord(int row) {
    // The dialog edits a copy, and the copy receives new values only after a successful save.
    TService service = m_list.Items(row);
    TServiceEditForm dialog(Stores(), this);
    dialog.Setup(service);
    return ExecDialog(dialog) == QDialog::Accepted ? service.ID : QString();
}

bool TServiceSectionForm::DeleteRecord(int row) {
    if (!Confirm(FormCaption(QStringLiteral("ServiceDelete"),
                             QStringLiteral("Are you sure you want to delete this service?")),
                 this)) {
        // A declined confirmation deletes nothing and reports false.
        return false;
    }
    return Stores().Services().DeleteService(RecordID(row));
}

QString TServiceSectionForm::RecordDescription(int row) const {
    return Stores().Services().GetServiceDescription(RecordID(row));
}

bool TServiceSectionForm::SaveRecordDescription(int row, const QString& text) {
    return Stores().Services().SaveServiceDescription(RecordID(row), text);
}
