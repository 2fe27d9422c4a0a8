/*
 * Builds the billing address and credit card groups that several dialogs share, and fills and
 * reads their expiry drop-downs. Each builder hands widgets with fixed object names to
 * TGroupBuilder row by row and returns the widgets in a plain struct, so the caller wires and
 * reads them directly. FillCardExpiryLists should run before a record's expiry is shown.
 * ChosenExpiry reads the expiry back when the record is saved.
 */
#include "common/ContactGroups.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include <algorithm>

#include "common/GroupBuilder.h"
#include "common/Values.h"

namespace {

// Eleven years are listed in all, from this year through this year plus 10, both included.
constexpr int CardYearsAhead = 10;

}  // namespace

TAddressFields AddBillingAddressGroup(QWidget* parent) {
    TGroupBuilder group(parent, "grpBillingAddress");
    TAddressFields fields{};
    fields.Address = group.Row<QLineEdit>("lblAddress", "edtAddress");
    fields.City = group.Row<QLineEdit>("lblCity", "edtCity");
    fields.State = group.Row<QLineEdit>("lblState", "edtState");
    fields.Country =
        group.Row<QComboBox>("lblCountry", "cbbCountry", &fields.btnCountry, "btnCountry");
    fields.PostCode = group.Row<QLineEdit>("lblPostCode", "edtPostCode");
    fields.Group = group.Group();
    return fields;
}

TCardFields AddCreditCardGroup(QWidget* parent) {
    TGroupBuilder group(parent, "grpCreditCardInfo");
    TCardFields fields{};
    fields.CreditCardType = group.Row<QComboBox>("lblCreditCardType", "cbbCreditCardType",
                                                 &fields.btnCreditCardType, "btnCreditCardType");
    fields.CreditCardNo = group.Row<QLineEdit>("lblCreditCardNo", "edtCreditCardNo");
    // Month and year share one labelled row, so they are created on the group itself rather than
    // through Row; PairRow then places both beside the one expiry label.
    fields.ExpireMonth = Named<QComboBox>(group.Group(), "cbbExpireMonth");
    fields.ExpireYear = Named<QComboBox>(group.Group(), "cbbExpireYear");
    // Minimum contents lengths of 3 and 5 characters keep the two drop-downs narrow but wide
    // enough for a month or a year.
    fields.ExpireMonth->setMinimumContentsLength(3);
    fields.ExpireYear->setMinimumContentsLength(5);
    group.PairRow("lblExpireDate", fields.ExpireMonth, fields.ExpireYear);
    fields.NameOnCard = group.Row<QLineEdit>("lblNameOnCard", "edtNameOnCard");
    fields.Group = group.Group();
    return fields;
}

// Each call clears both lists and rebuilds them, so it can be called again for another record
// without leftover entries.
void FillCardExpiryLists(QComboBox* monthList, QComboBox* yearList, int month, int year) {
    monthList->clear();
    monthList->addItem(QString());
    for (int m = 1; m <= 12; ++m) {
        monthList->addItem(QString::number(m));
    }
    yearList->clear();
    yearList->addItem(QString());
    const int thisYear = QDate::currentDate().year();
    // A stored past year goes right after the empty entry and before this year, so the list stays
    // in ascending order; 0 is never added.
    if (year > 0 && year < thisYear) {
        yearList->addItem(QString::number(year));
    }
    for (int y = thisYear; y <= thisYear + CardYearsAhead; ++y) {
        yearList->addItem(QString::number(y));
    }
    // A year beyond the range is appended after this year plus 10. For example, with a stored year
    // 15 years ahead, the list is the empty entry, the 11 listed years, then that year.
    if (year > thisYear + CardYearsAhead) {
        yearList->addItem(QString::number(year));
    }
    // findText gives -1 when the value is absent, and std::max turns that into index 0, the empty
    // entry. For example, month 0 finds no "0" item and selects the empty entry.
    monthList->setCurrentIndex(std::max(0, monthList->findText(QString::number(month))));
    yearList->setCurrentIndex(std::max(0, yearList->findText(QString::number(year))));
}

// Reads the shown text through ToInt, so it works the same for the month and the year list.
int ChosenExpiry(const QComboBox* list) {
    return ToInt(list->currentText());
}
