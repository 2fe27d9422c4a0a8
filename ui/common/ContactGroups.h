#pragma once

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The billing address and credit card groups that the guest, reservation and payment dialogs
// share, named alike in each so their captions and tests find them the same way.

struct TAddressFields {
    QGroupBox* Group;
    QLineEdit* Address;
    QLineEdit* City;
    QLineEdit* State;
    QComboBox* Country;
    QPushButton* btnCountry;
    QLineEdit* PostCode;
};
// "grpBillingAddress": address, city, state, the country code table with its "..." button and
// the post code.
TAddressFields AddBillingAddressGroup(QWidget* parent);

struct TCardFields {
    QGroupBox* Group;
    QComboBox* CreditCardType;
    QPushButton* btnCreditCardType;
    QLineEdit* CreditCardNo;
    QComboBox* ExpireMonth;
    QComboBox* ExpireYear;
    QLineEdit* NameOnCard;
};
// "grpCreditCardInfo": the card type code table with its "..." button, number, expiry month and
// year, name on card.
TCardFields AddCreditCardGroup(QWidget* parent);

// Fills the expiry drop-downs, each starting with an empty entry: months 1 to 12, years from
// this year to ten years on. A stored year outside those (an old card, or one issued far ahead)
// is offered too, so saving the record again keeps it. month and year of 0 choose the empty
// entries.
void FillCardExpiryLists(QComboBox* monthList, QComboBox* yearList, int month, int year);
// The chosen number; 0 for the empty entry.
int ChosenExpiry(const QComboBox* list);
