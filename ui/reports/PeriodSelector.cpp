/*
 * Keeps a combo of named periods and a From/To pair of date fields consistent. FillPeriods lists
 * the captions and stores each untranslated name as item data, and ApplyPeriod turns the selected
 * position into a range through PeriodRange. PrepareDateField gives a field a calendar popup with
 * a Today button, plus a TDateFieldGuard filter that turns unreadable text into today.
 * TPeriodSelector ties these together: activating an entry applies it, any date change selects the
 * last entry and emits PeriodChanged, and its own filter fills an emptied field with today when
 * focus leaves.
 */
#include "reports/PeriodSelector.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "common/CaptionText.h"

namespace {

const QString PeriodSection = QStringLiteral("Period");

// The name serves both as the caption key and as the text passed with it.
QString PeriodCaption(const QString& name) {
    return CaptionText(PeriodSection, name, name);
}

}  // namespace

void FillPeriods(QComboBox* comboBox, TPeriodList list) {
    if (!comboBox) {
        return;
    }
    // The combo sends no signals while it is cleared and refilled, so listeners never see the
    // passing index changes.
    const QSignalBlocker blocker(comboBox);
    comboBox->clear();
    for (const QString& name : PeriodNames(list)) {
        comboBox->addItem(PeriodCaption(name), name);
    }
}

void ApplyPeriod(TPeriodList list, QDateEdit* from, QDateEdit* to, QComboBox* comboBox,
                 const QDate& today) {
    if (!from || !to || !comboBox) {
        return;
    }
    // Read before the dates change, because each setDate can move the combo through the selector's
    // dateChanged handler.
    const int index = comboBox->currentIndex();
    // When PeriodRange returns no range, both dates stay as they are.
    if (const auto range = PeriodRange(list, index, today)) {
        from->setDate(range->From);
        to->setDate(range->To);
    }
    comboBox->setCurrentIndex(index);
}

namespace {

// A QDateEdit edits its text in a child QLineEdit. A null field gives null.
QLineEdit* TextOf(QDateEdit* field) {
    return field ? field->findChild<QLineEdit*>() : nullptr;
}

// The typed text read as a date of the field's format; invalid when it is not one.
QDate TypedDate(QDateEdit* field) {
    // Text that does not parse in the display format, including empty or half-typed text, gives an
    // invalid QDate.
    const QLineEdit* text = TextOf(field);
    return text ? QDate::fromString(text->text(), field->displayFormat()) : QDate();
}

// Object name by which PrepareDateField recognises a field that is already prepared.
const QString GuardName = QStringLiteral("DateFieldGuard");

// Turns whatever is not a date into today before the field would fall back to its old value.
class TDateFieldGuard : public QObject {
public:
    // Parented to the field, so it is deleted with it.
    explicit TDateFieldGuard(QDateEdit* field) : QObject(field), m_field(field) {
        setObjectName(GuardName);
    }

protected:
    // Acts on focus loss or on Return/Enter. Any text that does not parse becomes today's date.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool leaving = event->type() == QEvent::FocusOut;
        const bool confirming = event->type() == QEvent::KeyPress &&
                                (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                 static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (watched == m_field && (leaving || confirming) && !TypedDate(m_field).isValid()) {
            m_field->setDate(QDate::currentDate());
        }
        // Returns the base result, so the field still receives the event.
        return QObject::eventFilter(watched, event);
    }

private:
    QDateEdit* m_field;
};

}  // namespace

void SelectCustomPeriod(QComboBox* comboBox) {
    // An empty combo is left unchanged; otherwise the last entry is selected.
    if (comboBox && comboBox->count() > 0) {
        comboBox->setCurrentIndex(comboBox->count() - 1);
    }
}

void PrepareDateField(QDateEdit* field) {
    // A guard child means the field was prepared before. Returning keeps a second call from adding
    // another calendar and filter.
    if (!field || field->findChild<QObject*>(GuardName, Qt::FindDirectChildrenOnly)) {
        return;
    }
    field->setCalendarPopup(true);
    auto* calendar = new QCalendarWidget(field);
    calendar->setObjectName(QStringLiteral("DateCalendar"));
    auto* today = new QPushButton(PeriodCaption(QStringLiteral("Today")), calendar);
    today->setObjectName(QStringLiteral("btnToday"));
    // Not auto-default, so focusing it never makes it a dialog's default button.
    today->setAutoDefault(false);
    calendar->layout()->addWidget(today);
    QObject::connect(today, &QPushButton::clicked, field, [field, calendar] {
        field->setDate(QDate::currentDate());
        // Keeps the calendar's highlighted day in step with the field.
        calendar->setSelectedDate(QDate::currentDate());
        // The popup is hidden only when it is a window of its own, never the field's own window.
        if (QWidget* popup = calendar->window(); popup != field->window()) {
            popup->hide();
        }
    });
    field->setCalendarWidget(calendar);
    field->installEventFilter(new TDateFieldGuard(field));
}

void DefaultEmptyDate(QDateEdit* field) {
    const QLineEdit* text = TextOf(field);
    // Only blank or whitespace text counts. Other unreadable text is left to the guard.
    if (text && text->text().trimmed().isEmpty()) {
        field->setDate(QDate::currentDate());
    }
}

TPeriodSelector::TPeriodSelector(TPeriodKind kind, QComboBox* comboBox, QDateEdit* from,
                                 QDateEdit* to)
    : QObject(comboBox), m_kind(kind), m_comboBox(comboBox), m_from(from), m_to(to) {
    setObjectName(QStringLiteral("PeriodSelector"));
    // Fills the combo before the fields are prepared and connected.
    LoadCaptions();
    PrepareDateField(m_from);
    PrepareDateField(m_to);
    // Installed after the field's own guard, so an emptied field is seen before it is corrected.
    m_from->installEventFilter(this);
    m_to->installEventFilter(this);
    // Only a choice of the user applies a period; the combo also moves when a date is typed.
    connect(m_comboBox, &QComboBox::activated, this, &TPeriodSelector::Apply);
    for (QDateEdit* field : {m_from, m_to}) {
        // Dates set by ApplyPeriod fire this too; ApplyPeriod then reselects the chosen entry. One
        // application can emit PeriodChanged once per field.
        connect(field, &QDateEdit::dateChanged, this, [this] {
            SelectCustomPeriod(m_comboBox);
            emit PeriodChanged();
        });
    }
}

void TPeriodSelector::SelectPeriod(int index) {
    // setCurrentIndex does not emit activated, so Apply is called directly.
    m_comboBox->setCurrentIndex(index);
    Apply();
}

void TPeriodSelector::LoadCaptions() {
    // An index of -1, meaning nothing selected yet, becomes 0 after the refill. Signals are
    // blocked while the index is restored.
    const int index = m_comboBox->currentIndex();
    FillPeriods(m_comboBox, m_kind);
    const QSignalBlocker blocker(m_comboBox);
    m_comboBox->setCurrentIndex(index < 0 ? 0 : index);
}

QDate TPeriodSelector::From() const {
    return m_from->date();
}

QDate TPeriodSelector::To() const {
    return m_to->date();
}

bool TPeriodSelector::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == m_from || watched == m_to)) {
        DefaultEmptyDate(static_cast<QDateEdit*>(watched));
    }
    // Returns the base result, so the focus-out still reaches the field.
    return QObject::eventFilter(watched, event);
}

void TPeriodSelector::Apply() {
    // Uses the default today, the system date.
    ApplyPeriod(m_kind, m_from, m_to, m_comboBox);
}
