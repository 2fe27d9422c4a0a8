/*
 * Dialog that adds or edits one guest record. The constructor builds six groups of fields; the
 * guest type, country and card type combos are lookup combos tied to their code tables. Setup
 * binds the caller's record and fills every field from it. OK runs through an action shared by the
 * button and the Ctrl+Enter keys: it gathers the fields into a copy, checks it, stores it, and
 * writes the copy back into the caller's record only after the save succeeded. The company comes
 * only from the company picker or the Clear button, and a new guest's salutation follows the name
 * until the user types in it.
 */
#include "guests/GuestEditForm.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/ContactGroups.h"
#include "common/GroupBuilder.h"
#include "common/RecordCheckPrompt.h"
#include "common/StalePrompt.h"
#include "common/UiSeams.h"
#include "guests/CompanyForm.h"
#include "guests/GuestCheck.h"
#include "stores/FrameManager.h"

namespace {

// A date editor that may also hold no date, shown empty: its lowest date stands for "none".
// Stepping or opening the calendar from empty starts at today; Delete or Backspace over the
// whole text empties it again.
class TOptionalDateEdit : public QDateEdit {
public:
    explicit TOptionalDateEdit(QWidget* parent) : QDateEdit(parent) {
        setCalendarPopup(true);
        // The lowest allowed date is the marker for "no date", so IsEmpty, Clear and Value all
        // compare against minimumDate.
        setMinimumDate(NoDate());
        // A blank, not an empty text: an empty special text would switch the feature off.
        setSpecialValueText(QStringLiteral(" "));
        setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        Clear();
    }

    // At or below the minimum counts as empty.
    bool IsEmpty() const { return date() <= minimumDate(); }
    void Clear() { setDate(minimumDate()); }
    // An empty editor gives an invalid QDate, not the marker date, so the marker never reaches the
    // record.
    QDate Value() const { return IsEmpty() ? QDate() : date(); }
    void SetValue(const QDate& value) {
        // An invalid date, or one not later than the marker, shows as empty.
        if (value.isValid() && value > minimumDate()) {
            setDate(value);
        } else {
            Clear();
        }
    }

    // Stepping from empty jumps to today instead of the day after the marker date.
    void stepBy(int steps) override {
        if (IsEmpty()) {
            setDate(QDate::currentDate());
            return;
        }
        QDateEdit::stepBy(steps);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
        // Erasing empties the whole date only when it is already empty or all text is selected;
        // with part of the text selected, the key edits as usual.
        if (erase && (IsEmpty() || lineEdit()->selectedText() == lineEdit()->text())) {
            Clear();
            return;
        }
        // A digit typed into the empty editor first sets today, so it edits a real date rather
        // than the marker date.
        if (IsEmpty() && !event->text().isEmpty() && event->text().front().isDigit()) {
            setDate(QDate::currentDate());
        }
        QDateEdit::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Any press on the empty editor, including the calendar button, first sets today, so the
        // popup opens on the current month.
        if (IsEmpty()) {
            setDate(QDate::currentDate());
        }
        QDateEdit::mousePressEvent(event);
    }
    // A text left unfinished becomes today rather than an invalid date.
    void fixup(QString& input) const override {
        input = QDate::currentDate().toString(displayFormat());
    }
};

// The static cast holds only because the constructor creates m_edtExpirationDate as a
// TOptionalDateEdit.
TOptionalDateEdit* ExpiryEditor(QDateEdit* edit) {
    return static_cast<TOptionalDateEdit*>(edit);
}

struct TCaptionDefault {
    const char* Name;
    const char* Text;
};

// Object names paired with their default captions; LoadCaptions hands each pair to ApplyCaption,
// and the two action entries give their texts to the OK and Cancel buttons.
constexpr TCaptionDefault ComponentCaptions[] = {
    {"grpCommonInfo", "Common Information"},
    {"lblName", "&Name *"},
    {"lblCode", "Member Co&de"},
    {"lblDear", "D&ear"},
    {"lblGender", "&Gender"},
    {"lblIdentifier", "&Identifier"},
    {"lblGuestType", "Guest T&ype"},
    {"btnType", "..."},
    {"grpContactInfo", "Contact Information"},
    {"lblPhone1", "Phone&1"},
    {"lblPhone2", "Phone&2"},
    {"lblEmail", "Emai&l"},
    {"grpBillingAddress", "Billing Address"},
    {"lblAddress", "Address"},
    {"lblCity", "City"},
    {"lblState", "State"},
    {"lblCountry", "Country"},
    {"btnCountry", "..."},
    {"lblPostCode", "Post Code"},
    {"grpPassportInfo", "Passport"},
    {"lblPassportNo", "&Passport No."},
    {"lblPassportCountry", "Co&untry"},
    {"lblExpirationDate", "E&xpiration Date"},
    {"btnExpirationDateToday", "Today"},
    {"grpCompanyInfo", "Company Information"},
    {"lblCompany", "Company"},
    {"btnCompany", "..."},
    {"btnCompanyClear", "Clear"},
    {"lblCompanyNotes", "Company Notes"},
    {"grpCreditCardInfo", "Credit Card"},
    {"lblCreditCardType", "Credit Card &Type"},
    {"btnCreditCardType", "..."},
    {"lblCreditCardNo", "Ca&rd No"},
    {"lblExpireDate", "Expire D&ate"},
    {"lblNameOnCard", "Na&me On Card"},
    {"OKAction", "&OK"},
    {"CancelAction", "&Cancel"},
};

}  // namespace

TGuestEditForm::TGuestEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("GuestEditForm")), m_stores(stores) {
    TGroupBuilder common(this, "grpCommonInfo");
    m_edtName = common.Row<QLineEdit>("lblName", "edtName");
    m_edtCode = common.Row<QLineEdit>("lblCode", "edtCode");
    m_edtDear = common.Row<QLineEdit>("lblDear", "edtDear");
    m_cbbGender = common.Row<QComboBox>("lblGender", "cbbGender");
    m_edtIdentifier = common.Row<QLineEdit>("lblIdentifier", "edtIdentifier");
    // The guest type row gets its own "..." button, which opens the lookup table for editing.
    m_codes[cdGuestType].Bind(
        m_stores, common.Row<QComboBox>("lblGuestType", "cbbGuestType", &m_btnType, "btnType"),
        ltGuestType);
    m_grpCommonInfo = common.Group();

    TGroupBuilder contact(this, "grpContactInfo");
    m_edtPhone1 = contact.Row<QLineEdit>("lblPhone1", "edtPhone1");
    m_edtPhone2 = contact.Row<QLineEdit>("lblPhone2", "edtPhone2");
    m_edtEmail = contact.Row<QLineEdit>("lblEmail", "edtEmail");
    m_grpContactInfo = contact.Group();

    const TAddressFields billing = AddBillingAddressGroup(this);
    m_edtAddress = billing.Address;
    m_edtCity = billing.City;
    m_edtState = billing.State;
    // The country combo and its button come from the shared billing-address builder, not from a
    // row built here.
    m_codes[cdCountry].Bind(m_stores, billing.Country, ltCountry);
    m_btnCountry = billing.btnCountry;
    m_edtPostCode = billing.PostCode;
    m_grpBillingAddress = billing.Group;

    TGroupBuilder passport(this, "grpPassportInfo");
    m_edtPassportNo = passport.Row<QLineEdit>("lblPassportNo", "edtPassportNo");
    m_edtPassportCountry = passport.Row<QLineEdit>("lblPassportCountry", "edtPassportCountry");
    m_edtExpirationDate = passport.Row<TOptionalDateEdit>("lblExpirationDate", "edtExpirationDate");
    auto* btnToday = Named<QToolButton>(passport.Group(), "btnExpirationDateToday");
    passport.Beside(btnToday);
    connect(btnToday, &QToolButton::clicked, this,
            [this] { m_edtExpirationDate->setDate(QDate::currentDate()); });
    m_grpPassportInfo = passport.Group();

    TGroupBuilder company(this, "grpCompanyInfo");
    m_edtCompany = company.Row<QLineEdit>("lblCompany", "edtCompany", &m_btnCompany, "btnCompany");
    // A guest who leaves a company must be able to lose the link again.
    m_btnCompanyClear = NewButton(company.Group(), "btnCompanyClear");
    company.Beside(m_btnCompanyClear, 3);
    m_memCompanyNotes = company.Row<QPlainTextEdit>("lblCompanyNotes", "memCompanyNotes");
    m_memCompanyNotes->setTabChangesFocus(true);
    // Four lines of text tall, plus 12 pixels.
    m_memCompanyNotes->setFixedHeight(m_memCompanyNotes->fontMetrics().lineSpacing() * 4 + 12);
    m_grpCompanyInfo = company.Group();

    const TCardFields card = AddCreditCardGroup(this);
    m_codes[cdCreditCardType].Bind(m_stores, card.CreditCardType, ltCreditCardType);
    m_btnCreditCardType = card.btnCreditCardType;
    m_edtCreditCardNo = card.CreditCardNo;
    m_cbbExpireMonth = card.ExpireMonth;
    m_cbbExpireYear = card.ExpireYear;
    m_edtNameOnCard = card.NameOnCard;
    m_grpCreditCardInfo = card.Group;

    for (const TLookupCombo& code : m_codes) {
        // All three lookup combos reserve room for 16 characters, so the two columns keep their
        // width whatever the entries' lengths.
        code.ComboBox()->setMinimumContentsLength(16);
        code.ComboBox()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    m_okAction = new QAction(this);
    m_okAction->setObjectName(QStringLiteral("OKAction"));
    m_okAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    addAction(m_okAction);
    m_cancelAction = new QAction(this);
    m_cancelAction->setObjectName(QStringLiteral("CancelAction"));
    m_cancelAction->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(m_cancelAction);
    // The button copies the action's text and enabled state, so the OKAction caption and
    // UpdateOK's enabling reach the button through the action.
    connect(m_okAction, &QAction::changed, m_btnOK, [this] {
        m_btnOK->setText(m_okAction->text());
        m_btnOK->setEnabled(m_okAction->isEnabled());
    });
    connect(m_cancelAction, &QAction::changed, m_btnCancel,
            [this] { m_btnCancel->setText(m_cancelAction->text()); });
    // A click goes through the action, so the button and the shortcut run the same
    // OKActionExecute.
    connect(m_btnOK, &QPushButton::clicked, m_okAction, &QAction::trigger);
    connect(m_okAction, &QAction::triggered, this, &TGuestEditForm::OKActionExecute);
    connect(m_cancelAction, &QAction::triggered, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(m_grpCommonInfo);
    left->addWidget(m_grpContactInfo);
    left->addWidget(m_grpBillingAddress);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(m_grpPassportInfo);
    right->addWidget(m_grpCompanyInfo);
    right->addWidget(m_grpCreditCardInfo);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons.Layout);

    // The company name is never typed; only the picker or Clear can change it.
    SetEditReadOnly(m_edtCompany, true);
    SetEditReadOnly(m_memCompanyNotes, true);
    // The filter sees every key press in Dear, which ends the copying from the name.
    m_edtDear->installEventFilter(this);
    connect(m_edtName, &QLineEdit::textChanged, this, &TGuestEditForm::NameChanged);
    // Also on editingFinished, so Dear catches up with the name when the field loses focus.
    connect(m_edtName, &QLineEdit::editingFinished, this, &TGuestEditForm::NameChanged);
    connect(m_edtName, &QLineEdit::textChanged, this, &TGuestEditForm::UpdateOK);
    connect(m_edtCompany, &QLineEdit::textChanged, this, &TGuestEditForm::CompanyTextChanged);
    connect(m_btnCompany, &QPushButton::clicked, this, &TGuestEditForm::btnCompanyClick);
    connect(m_btnCompanyClear, &QPushButton::clicked, this, [this] {
        // The ID is cleared too, so the saved guest loses the link and not only the displayed
        // name; the text change then locks the notes and disables Clear.
        m_companyID.clear();
        m_edtCompany->clear();
        m_memCompanyNotes->clear();
    });
    connect(m_btnType, &QPushButton::clicked, this,
            [this] { m_codes[cdGuestType].EditTable(this); });
    connect(m_btnCountry, &QPushButton::clicked, this,
            [this] { m_codes[cdCountry].EditTable(this); });
    connect(m_btnCreditCardType, &QPushButton::clicked, this,
            [this] { m_codes[cdCreditCardType].EditTable(this); });
    UpdateOK();
}

// Also the callback after a stale save, so it must fully reset the form from the given record,
// including the Dear tracking.
void TGuestEditForm::Setup(TGuest& guest) {
    m_guest = &guest;
    ApplyStandardFont(this);
    LoadCaptions();
    for (QGroupBox* group : {m_grpCommonInfo, m_grpContactInfo, m_grpBillingAddress,
                             m_grpPassportInfo, m_grpCompanyInfo, m_grpCreditCardInfo}) {
        LimitTextLength(group);
        BoldRequiredLabels(group);
    }

    // The stored ID and text reach each lookup combo before its list loads, and the selection is
    // made only after loading.
    m_codes[cdGuestType].SetStored(guest.GuestTypeID, guest.GuestType);
    m_codes[cdCountry].SetStored(guest.CountryID, guest.Country);
    m_codes[cdCreditCardType].SetStored(guest.CreditCardTypeID, guest.CreditCardType);
    for (TLookupCombo& code : m_codes) {
        code.Load();
    }
    m_codes[cdGuestType].Select(guest.GuestType);
    m_codes[cdCountry].Select(guest.Country);
    m_codes[cdCreditCardType].Select(guest.CreditCardType);
    FillCardExpiryLists(m_cbbExpireMonth, m_cbbExpireYear, guest.ExpireMonth, guest.ExpireYear);

    const bool adding = guest.ID.isEmpty();
    // Off while the fields are filled, so setting the name does not overwrite the stored Dear.
    m_dearFollowsName = false;
    m_edtName->setText(guest.Name);
    m_edtCode->setText(guest.Code);
    m_edtDear->setText(guest.Dear);
    // A new guest starts as Male, index 0; otherwise 0 is Male and any other value Female.
    m_cbbGender->setCurrentIndex(adding ? 0 : (guest.Gender != 0 ? 1 : 0));
    m_edtIdentifier->setText(guest.Identifier);
    m_edtPhone1->setText(guest.Phone1);
    m_edtPhone2->setText(guest.Phone2);
    m_edtEmail->setText(guest.Email);
    m_edtAddress->setText(guest.Address);
    m_edtCity->setText(guest.City);
    m_edtState->setText(guest.State);
    m_edtPostCode->setText(guest.PostCode);
    m_edtPassportNo->setText(guest.PassportNo);
    m_edtPassportCountry->setText(guest.PassportCountry);
    ExpiryEditor(m_edtExpirationDate)->SetValue(guest.ExpirationDate);
    m_companyID = guest.CompanyID;
    m_edtCompany->setText(guest.Company);
    m_memCompanyNotes->setPlainText(guest.CompanyNotes);
    // Called directly because setText emits nothing when the text is unchanged, and the notes and
    // Clear state must still match the loaded company.
    CompanyTextChanged();
    m_edtCreditCardNo->setText(guest.CreditCardNo);
    m_edtNameOnCard->setText(guest.NameOnCard);

    setWindowTitle(adding ? FormCaption(QStringLiteral("GuestAdd"), QStringLiteral("Add Guest"))
                          : FormCaption(QStringLiteral("GuestEdit"), QStringLiteral("Edit Guest")));
    // Only a new guest's Dear follows the name, and only until a key is pressed in Dear.
    m_dearFollowsName = adding;
    UpdateOK();
}

void TGuestEditForm::LoadCaptions() {
    for (const TCaptionDefault& caption : ComponentCaptions) {
        ApplyCaption(this, QString::fromLatin1(caption.Name), QString::fromLatin1(caption.Text));
    }
    // The gender items are rebuilt, and the choice kept across the rebuild; the first call has no
    // selection, -1, which becomes Male.
    const int gender = m_cbbGender->currentIndex();
    m_cbbGender->clear();
    m_cbbGender->addItem(FormCaption(QStringLiteral("Male"), QStringLiteral("Male")));
    m_cbbGender->addItem(FormCaption(QStringLiteral("Female"), QStringLiteral("Female")));
    m_cbbGender->setCurrentIndex(gender < 0 ? 0 : gender);
}

bool TGuestEditForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edtDear && event->type() == QEvent::KeyPress) {
        // Any key counts, even one that changes nothing, so editing Dear once stops the copying
        // for good.
        m_dearFollowsName = false;
    }
    return TDialogBaseForm::eventFilter(watched, event);
}

void TGuestEditForm::NameChanged() {
    if (m_dearFollowsName) {
        m_edtDear->setText(m_edtName->text());
    }
}

void TGuestEditForm::CompanyTextChanged() {
    // Notes belong to a company: editable only while the guest has one.
    SetEditReadOnly(m_memCompanyNotes, m_edtCompany->text().isEmpty());
    m_btnCompanyClear->setEnabled(!m_edtCompany->text().isEmpty());
}

void TGuestEditForm::UpdateOK() {
    // The action's changed signal carries this state to the button.
    m_okAction->setEnabled(!m_edtName->text().trimmed().isEmpty());
}

void TGuestEditForm::btnCompanyClick() {
    TCompany company;
    TCompanyForm picker(m_stores, this);
    picker.Setup(company);
    // A cancelled picker leaves the company link as it was.
    if (ExecDialog(picker) != QDialog::Accepted) {
        return;
    }
    m_companyID = company.ID;
    m_edtCompany->setText(company.Name);
    m_memCompanyNotes->setPlainText(company.Notes);
}

void TGuestEditForm::OKActionExecute() {
    // Guards a run before Setup and a trigger while the name is blank.
    if (!m_guest || !m_okAction->isEnabled()) {
        return;
    }
    // Moving the focus first commits an edit still in progress.
    m_btnOK->setFocus();
    TGuest changed = *m_guest;
    changed.Name = m_edtName->text();
    changed.Code = m_edtCode->text();
    changed.Dear = m_edtDear->text();
    // A combo with no choice, -1, is stored as 0, Male.
    changed.Gender = std::max(0, m_cbbGender->currentIndex());
    changed.Identifier = m_edtIdentifier->text();
    changed.Phone1 = m_edtPhone1->text();
    changed.Phone2 = m_edtPhone2->text();
    changed.Email = m_edtEmail->text();
    changed.Address = m_edtAddress->text();
    changed.City = m_edtCity->text();
    changed.State = m_edtState->text();
    changed.PostCode = m_edtPostCode->text();
    changed.PassportNo = m_edtPassportNo->text();
    changed.PassportCountry = m_edtPassportCountry->text();
    // An empty editor gives an invalid date rather than the marker date.
    changed.ExpirationDate = ExpiryEditor(m_edtExpirationDate)->Value();
    m_codes[cdGuestType].Read(changed.GuestTypeID, changed.GuestType);
    m_codes[cdCountry].Read(changed.CountryID, changed.Country);
    m_codes[cdCreditCardType].Read(changed.CreditCardTypeID, changed.CreditCardType);
    // The ID comes from the picker or Clear, not from the read-only name text.
    changed.CompanyID = m_companyID;
    changed.Company = m_edtCompany->text();
    changed.CompanyNotes = m_memCompanyNotes->toPlainText();
    changed.CreditCardNo = m_edtCreditCardNo->text();
    changed.ExpireMonth = ChosenExpiry(m_cbbExpireMonth);
    changed.ExpireYear = ChosenExpiry(m_cbbExpireYear);
    changed.NameOnCard = m_edtNameOnCard->text();
    // Each key pairs a checked field with the widget the prompt can point the user to.
    if (!PassesRecordCheck(CheckGuest(changed), m_stores.Settings(), this,
                           {{QStringLiteral("Name"), m_edtName},
                            {QStringLiteral("Gender"), m_cbbGender},
                            {QStringLiteral("ExpireMonth"), m_cbbExpireMonth}})) {
        return;
    }
    // A failed save keeps the dialog open with everything typed; the error was reported.
    if (!m_stores.Guests().SaveGuest(changed)) {
        // The callback lets the stale-save prompt put the stored guest into the caller's record
        // and reload the form from it.
        HandleStaleSave(m_stores, this, changed, QStringLiteral("Guest"),
                        [this](const TGuest& stored) {
                            *m_guest = stored;
                            Setup(*m_guest);
                        });
        return;
    }
    *m_guest = changed;
    accept();
}
