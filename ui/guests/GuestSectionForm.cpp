/*
 * Implements the guest list section on top of TListSectionForm. InitSection adds e-mail and phone
 * search fields and an export button, then binds a TGuestDataSource over m_list to the grid.
 * LoadList fills m_list from the guest store with the three filters. Add and edit run
 * TGuestEditForm on a local guest and return its ID when accepted, or an empty string when
 * cancelled. Delete asks first, and descriptions are read and written through the store by the
 * row's ID.
 */
#include "guests/GuestSectionForm.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "common/MessageDialogs.h"
#include "common/UiSeams.h"
#include "documents/ExportForm.h"
#include "guests/GridKeyForwarder.h"
#include "guests/GuestDataSource.h"
#include "guests/GuestEditForm.h"
#include "stores/FrameManager.h"

TGuestSectionForm::TGuestSectionForm(TFrameManager& stores, QWidget* parent)
    : TListSectionForm(stores, parent, QStringLiteral("GuestSectionForm"), {}) {
    // Fallback texts for the named parts, including the two search labels that InitSection adds
    // later.
    SetCaptionDefaults({
        {QStringLiteral("grpData"), QStringLiteral("Guests")},
        {QStringLiteral("lblEmail"), QStringLiteral("E&mail")},
        {QStringLiteral("lblPhone"), QStringLiteral("&Phone")},
        {QStringLiteral("DataPage"), QStringLiteral("Guests")},
        {QStringLiteral("DeleteAction"), QStringLiteral("&Delete")},
    });
}

TGuestSectionForm::~TGuestSectionForm() {
    // The widths are kept here, while the grid still has its data source.
    if (Grid()->model()) {
        SaveColumnWidths(objectName(), Grid());
        // The data source member is destroyed right after this body, while the grid, a child
        // widget, lives on until the base destructor runs. Detaching it here keeps the grid from
        // holding a freed model.
        Grid()->setModel(nullptr);
    }
}

void TGuestSectionForm::InitSection() {
    ApplyStandardFont(this);
    // E-mail and phone fields under the name, before the search button; Enter searches.
    QVBoxLayout* search = SearchLayout();
    QWidget* pane = NameEdit()->parentWidget();
    // at starts just past the name edit, and each addField call advances it by two. If the name
    // edit sits at index 1, the e-mail label and edit go to 2 and 3, and the phone pair to 4 and
    // 5.
    int at = search->indexOf(NameEdit()) + 1;
    auto addField = [&](const char* labelName, const char* editName) {
        auto* label = new QLabel(pane);
        label->setObjectName(QString::fromLatin1(labelName));
        auto* edit = new QLineEdit(pane);
        edit->setObjectName(QString::fromLatin1(editName));
        // Caps what the user can type into each search field at 255 characters.
        edit->setMaxLength(255);
        label->setBuddy(edit);
        search->insertWidget(at++, label);
        search->insertWidget(at++, edit);
        // Enter in either field runs the same search as the search button.
        connect(edit, &QLineEdit::returnPressed, SearchAction(), &QAction::trigger);
        return edit;
    };
    m_edtEmail = addField("lblEmail", "edtEmail");
    m_edtPhone = addField("lblPhone", "edtPhone");

    // The export picture sits at the start of the grid's button row.
    QWidget* dataPage = Grid()->parentWidget();
    auto* btnAdd = dataPage->findChild<QPushButton*>(QStringLiteral("btnAdd"));
    m_exportImage = new QToolButton(dataPage);
    m_exportImage->setObjectName(QStringLiteral("ExportImage"));
    m_exportImage->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_exportImage->setAutoRaise(true);
    // The button row is the layout that holds btnAdd. If no layout holds it, the picture is still
    // created on the page but placed in no layout.
    for (QBoxLayout* row : dataPage->findChildren<QBoxLayout*>()) {
        if (row->indexOf(btnAdd) >= 0) {
            row->insertWidget(0, m_exportImage);
            break;
        }
    }
    connect(m_exportImage, &QToolButton::clicked, this, &TGuestSectionForm::ExportImageClick);

    // The data source reads m_list itself, so LoadList refilling m_list is what changes the grid's
    // rows.
    m_dataSource = std::make_unique<TGuestDataSource>(m_list);
    SetupGrid(m_dataSource.get(), TGuestDataSource::Name, QStringLiteral("GuestTotal"));
    // The same nine widths as the guest picker uses, so keep both lists in step when columns
    // change.
    DefaultColumnWidths(objectName(), Grid(), {160, 60, 80, 170, 110, 110, 110, 110, 110});
    FollowOtherDesks({TRecordKind::Guest, TRecordKind::Company});
}

void TGuestSectionForm::LoadSectionCaptions() {
    TListSectionForm::LoadSectionCaptions();
    // The button only exists after InitSection, so captions loaded earlier skip the tooltip.
    if (m_exportImage) {
        m_exportImage->setToolTip(
            FormCaption(QStringLiteral("ExportImage"), QStringLiteral("Export...")));
    }
}

void TGuestSectionForm::LoadList() {
    // The argument order is name, phone, e-mail, unlike the on-screen order. Before InitSection
    // creates the fields, phone and e-mail go in empty.
    Stores().Guests().SearchGuests(m_list, NameFilter(),
                                   m_edtPhone ? m_edtPhone->text() : QString(),
                                   m_edtEmail ? m_edtEmail->text() : QString());
}

QString TGuestSectionForm::RecordID(int row) const {
    return m_list.Items(row).ID;
}

QString TGuestSectionForm::AddRecord() {
    // The edit dialog writes into this local guest. Once the dialog is accepted, guest.ID is the
    // ID handed back for the new record.
    TGuest guest;
    TGuestEditForm dialog(Stores(), this);
    dialog.Setup(guest);
    return ExecDialog(dialog) == QDialog::Accepted ? guest.ID : QString();
}

QString TGuestSectionForm::EditRecord(int row) {
    // A copy of the listed row is edited, so m_list itself is not changed here.
    TGuest guest = m_list.Items(row);
    TGuestEditForm dialog(Stores(), this);
    dialog.Setup(guest);
    return ExecDialog(dialog) == QDialog::Accepted ? guest.ID : QString();
}

bool TGuestSectionForm::DeleteRecord(int row) {
    // When the user declines, nothing is deleted and false is returned.
    if (!Confirm(FormCaption(QStringLiteral("GuestDelete"),
                             QStringLiteral("Are you sure you want to delete this guest?")),
                 this)) {
        return false;
    }
    // The store's own result is passed on, so a failed delete reports false.
    return Stores().Guests().DeleteGuest(RecordID(row));
}

QString TGuestSectionForm::RecordDescription(int row) const {
    return Stores().Guests().GetGuestDescription(RecordID(row));
}

bool TGuestSectionForm::SaveRecordDescription(int row, const QString& text) {
    return Stores().Guests().SaveGuestDescription(RecordID(row), text);
}

void TGuestSectionForm::ExportImageClick() {
    TExportForm dialog(this);
    // The export works from the grid as it stands, with its current rows and columns.
    dialog.Setup(Grid(), QStringLiteral("Guests"));
    ExecDialog(dialog);
}
