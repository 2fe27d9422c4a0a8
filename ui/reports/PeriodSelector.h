#pragma once

#include <QDate>
#include <QObject>

#include "reports/Period.h"

class QComboBox;
class QDateEdit;

// Named periods beside a From and a To date field. The combo lists the entries of one period
// list (captions of the "Period" section); an entry is known by its position, and the last one,
// "Custom", leaves the dates alone.
void FillPeriods(QComboBox* comboBox, TPeriodList list);
// Sets From and To for the entry selected in the combo and shows that entry again (setting the
// dates may have switched the combo to "Custom"). today defaults to the system date.
void ApplyPeriod(TPeriodList list, QDateEdit* from, QDateEdit* to, QComboBox* comboBox,
                 const QDate& today = QDate::currentDate());
void SelectCustomPeriod(QComboBox* comboBox);
// Gives the field a calendar with a "Today" button (btnToday) and makes an entry that is not a
// date become today when the field is left.
void PrepareDateField(QDateEdit* field);
// Today's date into the field when its text is empty.
void DefaultEmptyDate(QDateEdit* field);

using TPeriodKind = TPeriodList;

// Wires a period combo and two date fields together: choosing an entry sets both dates, typing
// a date switches the combo to "Custom", and leaving an emptied field fills in today. The
// selector is a child of the combo and lives as long as it.
class TPeriodSelector : public QObject {
    Q_OBJECT
public:
    TPeriodSelector(TPeriodKind kind, QComboBox* comboBox, QDateEdit* from, QDateEdit* to);

    // Chooses the entry at index as a user would (dates follow).
    void SelectPeriod(int index);
    // The combo's entries again in the current language, keeping the selection.
    void LoadCaptions();
    QDate From() const;
    QDate To() const;
    // To before From: lists and reports show nothing for such a period.
    bool IsReversed() const { return To() < From(); }

signals:
    // Either date was set, by choosing a period or by typing.
    void PeriodChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();

    TPeriodKind m_kind;
    QComboBox* m_comboBox;
    QDateEdit* m_from;
    QDateEdit* m_to;
};
