/*
 * Edits one reservation payment in a dialog: the pay type (one of the fixed radio buttons, or
 * "Other" with a code list), the amount and pay time, a reference, and card details. The
 * constructor builds the layout and wires the signals. Setup must run before the dialog is shown;
 * it loads the payment into the fields, and OK writes the fields back into that same payment and
 * accepts. The foreign variant adds a currency menu; its local total is then read-only and follows
 * the foreign amount times the chosen currency's exchange rate. EditPayment picks the variant by
 * whether any currency is defined and works on a copy.
 */
#include "reservations/ReservationPaymentEditForm.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "common/ContactGroups.h"
#include "common/GroupBuilder.h"
#include "common/MoneyEdit.h"
#include "common/UiSeams.h"
#include "stores/FrameManager.h"

namespace {

// The pay types with a radio button of their own; any other comes from the "Pay Type" codes.
struct TFixedPayType {
    // Radio is the button's object name and Caption its label with an & mnemonic; ID and Name are
    // what a payment of this type stores.
    const char* Radio;
    const char* Caption;
    const char* ID;
    const char* Name;
};

// An entry's index is also its slot in m_payTypes and its grid cell. Setup recognises a stored
// payment by its PayTypeID, and btnOKClick writes ID and Name back.
constexpr TFixedPayType FixedPayTypes[] = {
    {"edtCash", "C&ash", "{500AC95C-EF06-4EF0-8E78-8734CF60419D}", "Cash"},
    {"edtCheque", "C&heque", "{AF16EC92-761E-4A67-A638-4DECB0F316FB}", "Cheque"},
    {"edtCreditCard", "C&redit Card", "{071B000D-99E9-48CB-BD12-59CFE4B2D5E2}", "Credit Card"},
    {"edtPayPal", "&PayPal", "{0CEEDFE4-B19D-4AE6-93F2-CB085E30FE9D}", "PayPal"},
};
// Equals the number of entries in FixedPayTypes and is the slot of the "Other" radio. Every loop
// indexes FixedPayTypes below it, so it must not exceed that count.
constexpr int OtherPayType = 4;

// Stored cards keep their expiry year as a number from 2010 on; 2010 itself means none chosen.
constexpr int NoExpiryYear = 2010;

// Object-name and default-text pairs, passed one by one to ApplyCaption in LoadCaptions.
constexpr struct {
    const char* Name;
    const char* Text;
} ComponentCaptions[] = {
    {"grpPayType", "Pay Type"},
    {"edtOther", "O&ther"},
    {"btnPayType", "..."},
    {"grpPayInfo", "Pay Information"},
    {"lblForeignTotal", "&Amount"},
    {"lblTotal", "Tota&l *"},
    {"lblPayTime", "Pay Ti&me"},
    {"grpPayDetails", "Pay Details"},
    {"lblRefNo", "&Ref #"},
    {"grpCreditCardInfo", "Credit Card Details"},
    {"lblCreditCardType", "Credit Card Type"},
    {"btnCreditCardType", "..."},
    {"lblCreditCardNo", "Card No."},
    {"lblExpireDate", "Expire Date"},
    {"lblNameOnCard", "Name On Card"},
    {"btnOK", "&OK"},
    {"btnCancel", "&Cancel"},
};

}  // namespace

// The single-currency variant, with no currency menu and no foreign amount.
TReservationPaymentEditForm::TReservationPaymentEditForm(TFrameManager& stores, QWidget* parent)
    : TReservationPaymentEditForm(stores, parent, QStringLiteral("ReservationPaymentEditForm"),
                                  false) {}

// m_btnCurrencyType and m_edtForeignTotal are built only when foreign is true and stay null
// otherwise; each path that uses them runs only for the foreign variant.
TReservationPaymentEditForm::TReservationPaymentEditForm(TFrameManager& stores, QWidget* parent,
                                                         const QString& name, bool foreign)
    : TDialogBaseForm(parent, name), m_foreign(foreign), m_stores(stores) {
    m_grpPayType = Named<QGroupBox>(this, "grpPayType");
    auto* payTypes = new QGridLayout(m_grpPayType);
    // The fixed types sit two per row: indexes 0 and 1 in row 0, indexes 2 and 3 in row 1. The
    // Other row then spans both columns of row 2.
    for (int i = 0; i < OtherPayType; ++i) {
        m_payTypes[static_cast<std::size_t>(i)] =
            Named<QRadioButton>(m_grpPayType, FixedPayTypes[i].Radio);
        payTypes->addWidget(m_payTypes[static_cast<std::size_t>(i)], i / 2, i % 2);
    }
    QRadioButton* other = Named<QRadioButton>(m_grpPayType, "edtOther");
    m_payTypes[OtherPayType] = other;
    auto* otherRow = new QHBoxLayout;
    auto* cbbPayType = Named<QComboBox>(m_grpPayType, "cbbPayType");
    cbbPayType->setMinimumContentsLength(16);
    m_btnPayType = NewButton(m_grpPayType, "btnPayType");
    // The button is three 'M' widths wide, whatever the font.
    m_btnPayType->setFixedWidth(m_btnPayType->fontMetrics().horizontalAdvance(u'M') * 3);
    otherRow->addWidget(other);
    otherRow->addWidget(cbbPayType, 1);
    otherRow->addWidget(m_btnPayType);
    payTypes->addLayout(otherRow, 2, 0, 1, 2);
    // Only binds the combo to the pay-type code list; its entries are loaded later, in Setup.
    m_codes[cdPayType].Bind(m_stores, cbbPayType, ltPayType);

    TGroupBuilder info(this, "grpPayInfo");
    // The currency button's menu starts empty and is filled in LoadCaptions. The foreign amount
    // row carries the button beside it.
    if (m_foreign) {
        m_btnCurrencyType = Named<QToolButton>(info.Group(), "btnCurrencyType");
        m_btnCurrencyType->setPopupMode(QToolButton::InstantPopup);
        m_btnCurrencyType->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_btnCurrencyType->setMenu(new QMenu(m_btnCurrencyType));
        m_btnCurrencyType->setMinimumWidth(140);
        m_edtForeignTotal = info.Row<TMoneyEdit>("lblForeignTotal", "edtForeignTotal");
        info.Beside(m_btnCurrencyType);
    }
    m_edtTotal = info.Row<TMoneyEdit>("lblTotal", "edtTotal");
    m_edtPayDate = info.Row<QDateEdit>("lblPayTime", "edtPayDate");
    m_edtPayDate->setCalendarPopup(true);
    m_edtPayDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edtPayTime = Named<QTimeEdit>(info.Group(), "edtPayTime");
    m_edtPayTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    info.Beside(m_edtPayTime);
    m_grpPayInfo = info.Group();

    TGroupBuilder details(this, "grpPayDetails");
    m_edtRefNo = details.Row<QLineEdit>("lblRefNo", "edtRefNo");
    m_grpPayDetails = details.Group();

    const TCardFields card = AddCreditCardGroup(this);
    m_codes[cdCreditCardType].Bind(m_stores, card.CreditCardType, ltCreditCardType);
    m_btnCreditCardType = card.btnCreditCardType;
    m_edtCreditCardNo = card.CreditCardNo;
    m_cbbExpireMonth = card.ExpireMonth;
    m_cbbExpireYear = card.ExpireYear;
    m_edtNameOnCard = card.NameOnCard;
    m_grpCreditCardInfo = card.Group;

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* left = new QVBoxLayout;
    left->addWidget(m_grpPayType);
    left->addWidget(m_grpPayInfo);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(m_grpPayDetails);
    right->addWidget(m_grpCreditCardInfo);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons.Layout);

    // The local total is derived, so the user cannot type it. It is recomputed each time the
    // foreign amount changes.
    if (m_foreign) {
        m_edtTotal->setReadOnly(true);
        SetEditReadOnly(m_edtTotal, true);
        connect(m_edtForeignTotal, &TMoneyEdit::valueChanged, this,
                &TReservationPaymentEditForm::UpdateTotal);
    }
    // Both the radio that loses the check and the one that gains it fire toggled, so the bold
    // state and the enabling follow the change.
    for (QRadioButton* radio : m_payTypes) {
        connect(radio, &QRadioButton::toggled, this, &TReservationPaymentEditForm::PayTypeToggled);
    }
    // OK follows the local total even in the foreign variant, because that total is fed from the
    // foreign amount.
    connect(m_edtTotal, &TMoneyEdit::valueChanged, this, &TReservationPaymentEditForm::UpdateOK);
    connect(m_btnPayType, &QPushButton::clicked, this,
            [this] { m_codes[cdPayType].EditTable(this); });
    connect(m_btnCreditCardType, &QPushButton::clicked, this,
            [this] { m_codes[cdCreditCardType].EditTable(this); });
    connect(m_btnOK, &QPushButton::clicked, this, &TReservationPaymentEditForm::btnOKClick);
}

// m_payment keeps the address of payment, which must outlive the dialog. A payment with an empty
// ID receives a new GUID and the current time here, before OK is ever pressed.
void TReservationPaymentEditForm::Setup(TReservationPayment& payment) {
    m_payment = &payment;
    const bool adding = payment.ID.isEmpty();
    if (adding) {
        payment.ID = NewGuid();
        payment.PayTime = QDateTime::currentDateTime();
    }
    ApplyStandardFont(this);
    LoadCaptions(adding);
    for (QGroupBox* group : {m_grpPayInfo, m_grpPayDetails, m_grpCreditCardInfo}) {
        BoldRequiredLabels(group);
        LimitTextLength(group);
    }

    m_codes[cdPayType].SetStored(payment.PayTypeID, payment.PayType);
    m_codes[cdCreditCardType].SetStored(payment.CreditCardTypeID, payment.CreditCardType);
    for (TLookupCombo& code : m_codes) {
        code.Load();
    }
    // A stored PayTypeID equal to FixedPayTypes[2].ID checks the Credit Card radio; an ID matching
    // no entry checks Other. A new payment always starts on Cash, index 0.
    int payType = OtherPayType;
    for (int i = 0; i < OtherPayType; ++i) {
        if (payment.PayTypeID == QLatin1String(FixedPayTypes[i].ID)) {
            payType = i;
        }
    }
    if (adding) {
        payType = 0;
    }
    m_payTypes[static_cast<std::size_t>(payType)]->setChecked(true);
    PayTypeToggled();
    // The name the code list now has for the stored ID wins. When the ID is no longer listed, the
    // stored name is used instead.
    if (payType == OtherPayType) {
        const QString name = m_codes[cdPayType].List().NameByID(payment.PayTypeID);
        m_codes[cdPayType].Select(name.isEmpty() ? payment.PayType : name);
    }
    const QString card = m_codes[cdCreditCardType].List().NameByID(payment.CreditCardTypeID);
    m_codes[cdCreditCardType].Select(card.isEmpty() ? payment.CreditCardType : card);
    // The stored year NoExpiryYear goes to the lists as 0, so no year shows as chosen. btnOKClick
    // maps 0 back to NoExpiryYear.
    FillCardExpiryLists(m_cbbExpireMonth, m_cbbExpireYear, payment.ExpireMonth,
                        payment.ExpireYear == NoExpiryYear ? 0 : payment.ExpireYear);

    m_edtRefNo->setText(payment.RefNo);
    m_edtCreditCardNo->setText(payment.CreditCardNo);
    m_edtNameOnCard->setText(payment.NameOnCard);
    m_edtPayDate->setDate(payment.PayTime.date());
    m_edtPayTime->setTime(payment.PayTime.time());

    // The currency fields are loaded in both variants but written back only by the foreign one.
    // The plain variant leaves them on the payment as they were.
    m_currencyID = payment.CurrencyTypeID;
    m_currencyName = payment.CurrencyType;
    m_currencySymbol = payment.ForeignSymbol;
    m_exchangeRate = payment.ForeignExchangeRate;
    // The plain variant shows the stored total with the symbol of the payment's own currency.
    if (!m_foreign) {
        m_edtTotal->setSymbol(m_stores.Rates().CurrencySymbol(payment.CurrencyTypeID));
        m_edtTotal->setValue(payment.Total);
    } else {
        m_edtTotal->setSymbol(m_stores.Settings().CurrencySymbol());
        // cached is the currency's place in the list, or -1. The menu index is cached + 1 because
        // entry 0 is Local Currency. For example, a currency at list index 2 selects menu entry 3,
        // and an empty ID selects entry 0.
        const int cached = payment.CurrencyTypeID.isEmpty()
                               ? -1
                               : m_stores.Rates().Currencies().IndexOfID(payment.CurrencyTypeID);
        if (payment.CurrencyTypeID.isEmpty() || cached >= 0) {
            // A foreign amount is taken again at the currency's rate of today.
            ChooseCurrency(cached + 1);
            // In local currency the amount typed is the total itself, so the foreign amount field
            // gets Total.
            m_edtForeignTotal->setValue(payment.CurrencyTypeID.isEmpty() ? payment.Total
                                                                         : payment.ForeignTotal);
        } else {
            // A currency no longer defined keeps its stored rate and amounts.
            m_btnCurrencyType->setText(payment.CurrencyType);
            m_edtForeignTotal->setSymbol(payment.ForeignSymbol);
            // The blocker stops UpdateTotal from recomputing Total out of the stored foreign
            // amount, so the stored Total is shown exactly as it was.
            const QSignalBlocker block(m_edtForeignTotal);
            m_edtForeignTotal->setValue(payment.ForeignTotal);
            m_edtTotal->setValue(payment.Total);
        }
    }
    // Sets OK's first state, since setValue may not have changed the total and so may not have
    // fired valueChanged.
    UpdateOK();
}

void TReservationPaymentEditForm::LoadCaptions(bool adding) {
    setWindowTitle(
        adding ? FormCaption(QStringLiteral("PaymentAdd"), QStringLiteral("Add Payment"))
               : FormCaption(QStringLiteral("PaymentEdit"), QStringLiteral("Edit Payment")));
    for (const auto& caption : ComponentCaptions) {
        ApplyCaption(this, QString::fromLatin1(caption.Name), QString::fromLatin1(caption.Text));
    }
    for (int i = 0; i < OtherPayType; ++i) {
        Caption(m_payTypes[static_cast<std::size_t>(i)],
                QString::fromLatin1(FixedPayTypes[i].Caption));
    }
    if (!m_foreign) {
        return;
    }
    // The menu is cleared first, so a second call does not duplicate entries. Local Currency is
    // entry 0 and currency i is entry i + 1, which is the mapping ChooseCurrency relies on.
    QMenu* menu = m_btnCurrencyType->menu();
    menu->clear();
    QAction* local = menu->addAction(
        FormCaption(QStringLiteral("LocalCurrency"), QStringLiteral("Local Currency")));
    local->setObjectName(QStringLiteral("LocalCurrency"));
    connect(local, &QAction::triggered, this, [this] { ChooseCurrency(0); });
    const TSysCurrencyList& currencies = m_stores.Rates().Currencies();
    for (int i = 0; i < currencies.Count(); ++i) {
        QAction* entry = menu->addAction(currencies.Items(i).Name);
        entry->setObjectName(currencies.Items(i).ID);
        // i is captured by value, so each entry keeps its own index.
        connect(entry, &QAction::triggered, this, [this, i] { ChooseCurrency(i + 1); });
    }
}

// An index outside the menu does nothing. Index 0 clears the currency and zeroes the rate;
// UpdateTotal then ignores the rate because the ID is empty. Any other index takes the ID, name,
// symbol and current rate of currency index - 1.
void TReservationPaymentEditForm::ChooseCurrency(int index) {
    const QList<QAction*> entries = m_btnCurrencyType->menu()->actions();
    if (index < 0 || index >= entries.size()) {
        return;
    }
    m_btnCurrencyType->setText(entries[index]->text());
    if (index == 0) {
        m_currencyID.clear();
        m_currencyName.clear();
        m_currencySymbol.clear();
        m_exchangeRate = 0.0;
        m_edtForeignTotal->setSymbol(m_stores.Settings().CurrencySymbol());
    } else {
        const TSysCurrency& currency = m_stores.Rates().Currencies().Items(index - 1);
        m_currencyID = currency.ID;
        m_currencyName = currency.Name;
        m_currencySymbol = currency.Symbol;
        m_exchangeRate = currency.ExchangeRate;
        m_edtForeignTotal->setSymbol(currency.Symbol);
    }
    UpdateTotal();
}

// Local currency copies the amount unchanged. Otherwise, for example, an amount of 100 at a rate
// of 1.25 gives a total of 125.
void TReservationPaymentEditForm::UpdateTotal() {
    const TMoney amount = m_edtForeignTotal->value();
    m_edtTotal->setValue(m_currencyID.isEmpty() ? amount : amount.Multiply(m_exchangeRate));
}

// Bold marks the checked radio. The pay-type combo and its button work only while Other is
// checked.
void TReservationPaymentEditForm::PayTypeToggled() {
    for (QRadioButton* radio : m_payTypes) {
        QFont font = radio->font();
        font.setBold(radio->isChecked());
        radio->setFont(font);
    }
    const bool other = m_payTypes[OtherPayType]->isChecked();
    m_codes[cdPayType].ComboBox()->setEnabled(other);
    m_btnPayType->setEnabled(other);
}

// OK needs a total above zero, so a zero or negative total disables it.
void TReservationPaymentEditForm::UpdateOK() {
    m_btnOK->setEnabled(m_edtTotal->value() > TMoney());
}

void TReservationPaymentEditForm::showEvent(QShowEvent* event) {
    TDialogBaseForm::showEvent(event);
    (m_foreign ? m_edtForeignTotal : m_edtTotal)->setFocus();
}

// Does nothing before Setup, or while the total keeps OK disabled. Focus moves off the field being
// edited before the values are read.
void TReservationPaymentEditForm::btnOKClick() {
    if (!m_payment || !m_btnOK->isEnabled()) {
        return;
    }
    m_btnOK->setFocus();
    TReservationPayment& payment = *m_payment;
    // The checked fixed radio gives the pay type. With none of them checked, the type comes from
    // the Other code list.
    int payType = OtherPayType;
    for (int i = 0; i < OtherPayType; ++i) {
        if (m_payTypes[static_cast<std::size_t>(i)]->isChecked()) {
            payType = i;
        }
    }
    if (payType == OtherPayType) {
        m_codes[cdPayType].Read(payment.PayTypeID, payment.PayType);
    } else {
        payment.PayTypeID = QString::fromLatin1(FixedPayTypes[payType].ID);
        payment.PayType = QString::fromLatin1(FixedPayTypes[payType].Name);
    }
    payment.RefNo = m_edtRefNo->text();
    payment.Total = m_edtTotal->value();
    payment.PayTime = QDateTime(m_edtPayDate->date(), m_edtPayTime->time());
    // The card type and the card fields are saved whatever the pay type is.
    m_codes[cdCreditCardType].Read(payment.CreditCardTypeID, payment.CreditCardType);
    payment.CreditCardNo = m_edtCreditCardNo->text();
    payment.ExpireMonth = ChosenExpiry(m_cbbExpireMonth);
    const int year = ChosenExpiry(m_cbbExpireYear);
    payment.ExpireYear = year == 0 ? NoExpiryYear : year;
    payment.NameOnCard = m_edtNameOnCard->text();
    // Only the foreign variant writes the currency fields; the plain one keeps what Setup found.
    if (m_foreign) {
        payment.CurrencyTypeID = m_currencyID;
        payment.CurrencyType = m_currencyName;
        payment.ForeignSymbol = m_currencySymbol;
        payment.ForeignExchangeRate = m_exchangeRate;
        payment.ForeignTotal = m_edtForeignTotal->value();
    }
    accept();
}

// The multi-currency variant: a currency menu and a foreign amount, with the local total derived
// from them.
TReservationMCPaymentEditForm::TReservationMCPaymentEditForm(TFrameManager& stores, QWidget* parent)
    : TReservationPaymentEditForm(stores, parent, QStringLiteral("ReservationMCPaymentEditForm"),
                                  true) {}

// Edits a copy, so the caller's payment, including an empty ID for a new payment, stays unchanged
// unless the dialog is accepted. With no currency defined, the plain variant is used.
bool EditPayment(TFrameManager& stores, QWidget* parent, TReservationPayment& payment) {
    TReservationPayment edited = payment;
    std::unique_ptr<TReservationPaymentEditForm> dialog;
    if (stores.Rates().Currencies().IsEmpty()) {
        dialog = std::make_unique<TReservationPaymentEditForm>(stores, parent);
    } else {
        dialog = std::make_unique<TReservationMCPaymentEditForm>(stores, parent);
    }
    dialog->Setup(edited);
    if (ExecDialog(*dialog) != QDialog::Accepted) {
        return false;
    }
    payment = edited;
    return true;
}
