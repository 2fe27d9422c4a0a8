/*
 * Dialog for adding or editing one service line of a reservation. The constructor only builds the
 * widgets, and Setup must then bind a line and fill them before the dialog is shown. Name, code
 * and type come only from the catalogue picker, and the picker writes the chosen service straight
 * into the bound line. Date, rate, quantity and subtotal are copied back only when OK is pressed.
 * A change to rate or quantity recomputes the subtotal, and OK stays enabled only while there is a
 * service name and the subtotal can be stored. EditServiceLine runs the dialog on a copy, so a
 * cancel leaves the caller's line as it was.
 */
#include "reservations/ReservationServiceEditForm.h"

#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/GroupBuilder.h"
#include "common/MoneyEdit.h"
#include "common/UiSeams.h"
#include "common/Values.h"
#include "reservations/ServiceSelectForm.h"
#include "rooms/Service.h"
#include "stores/FrameManager.h"

namespace {

// Largest quantity the spin box accepts. Rate times quantity can still exceed what a money amount
// holds, and UpdateSubtotal catches that case.
constexpr int MaxQuantity = 1000000000;

// A quantity left empty or unreadable becomes the smallest one, not the last one typed.
class TQuantityEdit : public QSpinBox {
public:
    explicit TQuantityEdit(QWidget* parent) : QSpinBox(parent) {
        setRange(1, MaxQuantity);
        setGroupSeparatorShown(true);
    }

    // Qt calls fixup when the text is not acceptable as editing finishes. Replacing the text with
    // the minimum's text makes an emptied field read 1.
    void fixup(QString& input) const override { input = textFromValue(minimum()); }
};

}  // namespace

TReservationServiceEditForm::TReservationServiceEditForm(TFrameManager& stores, QWidget* parent)
    : TDialogBaseForm(parent, QStringLiteral("ReservationServiceEditForm")), m_stores(stores) {
    TGroupBuilder fields(this, "grpService");
    m_edtServiceName = fields.Row<QLineEdit>("lblServiceName", "edtServiceName", &m_btnServiceName,
                                             "btnServiceName");
    m_edtServiceCode = fields.Row<QLineEdit>("lblServiceCode", "edtServiceCode");
    m_edtServiceType = fields.Row<QLineEdit>("lblServiceType", "edtServiceType");
    m_edtServiceDate = fields.Row<QDateEdit>("lblServiceDate", "edtServiceDate");
    m_edtServiceDate->setCalendarPopup(true);
    m_edtServiceDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_edtRate = fields.Row<TMoneyEdit>("lblRate", "edtRate");
    m_edtQuantity = fields.Row<TQuantityEdit>("lblQuantity", "edtQuantity");
    m_edtSubtotal = fields.Row<TMoneyEdit>("lblSubtotal", "edtSubtotal");
    m_grpService = fields.Group();
    m_edtServiceName->setMinimumWidth(240);
    // These fields are filled only by the catalogue picker, and the subtotal is derived, so none
    // of them takes typing.
    for (QWidget* readOnly :
         std::initializer_list<QWidget*>{m_edtServiceName, m_edtServiceCode, m_edtServiceType}) {
        static_cast<QLineEdit*>(readOnly)->setReadOnly(true);
        SetEditReadOnly(readOnly, true);
    }
    m_edtSubtotal->setReadOnly(true);
    SetEditReadOnly(m_edtSubtotal, true);

    const TButtonRow buttons = AddButtonRow();
    m_btnOK = buttons.OK;
    m_btnCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grpService);
    layout->addLayout(buttons.Layout);

    // A change to either input recomputes the subtotal, and that also re-evaluates OK.
    connect(m_edtRate, &TMoneyEdit::valueChanged, this,
            &TReservationServiceEditForm::UpdateSubtotal);
    connect(m_edtQuantity, &QSpinBox::valueChanged, this,
            &TReservationServiceEditForm::UpdateSubtotal);
    connect(m_edtServiceName, &QLineEdit::textChanged, this,
            &TReservationServiceEditForm::UpdateOK);
    connect(m_btnServiceName, &QPushButton::clicked, this,
            &TReservationServiceEditForm::btnServiceNameClick);
    connect(m_btnOK, &QPushButton::clicked, this, &TReservationServiceEditForm::btnOKClick);
}

// The line is kept by pointer because the picker and OK write into it, so it must outlive the
// dialog.
void TReservationServiceEditForm::Setup(TReservationService& line, const TServiceStay& stay) {
    m_line = &line;
    const bool adding = line.ID.isEmpty();
    if (adding) {
        line.ID = NewGuid();
        const QDateTime now = QDateTime::currentDateTime();
        line.ServiceTime = ServiceTimeOn(now, DefaultServiceDate(stay, now.date()));
        // The spin box cannot show less than 1, so a new line never starts below 1.
        line.Quantity = std::max(line.Quantity, 1);
    }
    // The editor is limited to the stay only when the stay has both dates. The chosen date is also
    // clamped by ServiceDateWithinStay below.
    if (stay.HasDates()) {
        m_edtServiceDate->setDateRange(stay.CheckIn, stay.CheckOut);
    }
    m_edtServiceDate->setDate(ServiceDateWithinStay(stay, line.ServiceTime.date()));
    ApplyStandardFont(this);
    LoadCaptions(adding);
    BoldRequiredLabels(m_grpService);
    const QString symbol = m_stores.Rates().CurrencySymbol(line.CurrencyID);
    m_edtRate->setSymbol(symbol);
    m_edtSubtotal->setSymbol(symbol);
    m_edtServiceName->setText(line.ServiceName);
    m_edtServiceCode->setText(line.ServiceCode);
    m_edtServiceType->setText(line.ServiceType);
    m_edtRate->setValue(line.Rate);
    m_edtQuantity->setValue(line.Quantity);
    // For an existing line, the stored subtotal is set last. This overrides any recompute that the
    // rate and quantity setters above may have triggered.
    if (adding) {
        UpdateSubtotal();
    } else {
        m_edtSubtotal->setValue(line.Subtotal);
    }
    UpdateOK();
}

void TReservationServiceEditForm::LoadCaptions(bool adding) {
    setWindowTitle(
        adding ? FormCaption(QStringLiteral("ServiceAdd"), QStringLiteral("Add Service"))
               : FormCaption(QStringLiteral("ServiceEdit"), QStringLiteral("Edit Service")));
    ApplyCaption(this, QStringLiteral("grpService"), QStringLiteral("Service"));
    ApplyCaption(this, QStringLiteral("lblServiceName"), QStringLiteral("&Name *"));
    ApplyCaption(this, QStringLiteral("lblServiceCode"), QStringLiteral("Co&de"));
    ApplyCaption(this, QStringLiteral("lblServiceType"), QStringLiteral("&Type"));
    ApplyCaption(this, QStringLiteral("lblServiceDate"), QStringLiteral("D&ate"));
    ApplyCaption(this, QStringLiteral("lblRate"), QStringLiteral("&Rate"));
    ApplyCaption(this, QStringLiteral("lblQuantity"), QStringLiteral("&Quantity"));
    ApplyCaption(this, QStringLiteral("lblSubtotal"), QStringLiteral("&Subtotal"));
    Caption(m_btnServiceName, QStringLiteral("..."));
    Caption(m_btnOK, QStringLiteral("&OK"));
    Caption(m_btnCancel, QStringLiteral("&Cancel"));
}

void TReservationServiceEditForm::UpdateSubtotal() {
    // Example: a rate of 12.50 times a quantity of 3 gives 37.50, after rounding to money. A
    // product that is not a valid amount shows an empty TMoney and disables OK.
    const double subtotal = RoundMoney(m_edtRate->value().ToDouble() * m_edtQuantity->value());
    // A subtotal beyond what can be stored cannot be confirmed.
    m_subtotalValid = TMoney::IsValidAmount(subtotal);
    m_edtSubtotal->setValue(m_subtotalValid ? TMoney::FromDouble(subtotal) : TMoney());
    UpdateOK();
}

void TReservationServiceEditForm::UpdateOK() {
    m_btnOK->setEnabled(!m_edtServiceName->text().isEmpty() && m_subtotalValid);
}

void TReservationServiceEditForm::btnServiceNameClick() {
    // The picker fills a local service. On accept, its identity goes into the bound line, while
    // its rate only sets the editor, which recomputes the subtotal when the value changes.
    TService service;
    TServiceSelectForm picker(m_stores, this);
    picker.Setup(service);
    if (ExecDialog(picker) != QDialog::Accepted || !m_line) {
        return;
    }
    m_line->ServiceID = service.ID;
    m_line->ServiceName = service.Name;
    m_line->ServiceCode = service.Code;
    m_line->ServiceTypeID = service.ServiceTypeID;
    m_line->ServiceType = service.ServiceType;
    m_edtServiceName->setText(service.Name);
    m_edtServiceCode->setText(service.Code);
    m_edtServiceType->setText(service.ServiceType);
    m_edtRate->setValue(service.Rate);
}

void TReservationServiceEditForm::btnOKClick() {
    if (!m_line || !m_btnOK->isEnabled()) {
        return;
    }
    // Focus moves to OK first, so an editor that loses focus finishes its input before the values
    // are read.
    m_btnOK->setFocus();
    // Only the date comes from the editor; ServiceTimeOn combines it with the line's existing
    // ServiceTime.
    m_line->ServiceTime = ServiceTimeOn(m_line->ServiceTime, m_edtServiceDate->date());
    m_line->Rate = m_edtRate->value();
    m_line->Quantity = m_edtQuantity->value();
    m_line->Subtotal = m_edtSubtotal->value();
    accept();
}

// The picker writes directly into the copy, so neither a cancel nor a picked service touches line
// unless the dialog is accepted.
bool EditServiceLine(TFrameManager& stores, QWidget* parent, TReservationService& line,
                     const TServiceStay& stay) {
    TReservationService edited = line;
    TReservationServiceEditForm dialog(stores, parent);
    dialog.Setup(edited, stay);
    if (ExecDialog(dialog) != QDialog::Accepted) {
        return false;
    }
    line = edited;
    return true;
}
