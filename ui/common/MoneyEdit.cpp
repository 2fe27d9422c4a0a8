/*
 * Holds the edited amount as a signed 64-bit count of steps of the last decimal (m_units), and
 * derives the shown text, value() and number() from that count. Typing goes through TextEdited
 * into ParseUnits, which reads the sign, symbol, suffix, grouping and decimals in the user's
 * locale and updates the units without rewriting the text. Setters, steps, leaving the editor and
 * locale changes rewrite the text through TextFromUnits. The range is kept both as the numbers set
 * and as units, and ApplyRange must run again whenever the decimals change, because units depend
 * on Scale(). SetUnits is the only place that stores units, and it emits both signals only when
 * they differ.
 */
#include "common/MoneyEdit.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <cmath>

TMoneyEdit::TMoneyEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight);
    // m_minimum and m_maximum start at 0, so the units bounds must be derived from the ±Limit
    // defaults before anything is clamped to them.
    ApplyRange();
    // textEdited fires only for the user's edits and not for setText, so the text UpdateText
    // writes never loops back here.
    connect(lineEdit(), &QLineEdit::textEdited, this, &TMoneyEdit::TextEdited);
    // What was typed is shown again in the editor's own format once the user leaves it.
    connect(this, &QAbstractSpinBox::editingFinished, this, &TMoneyEdit::UpdateText);
    UpdateText();
}

// Ten to the power of the decimals, as an exact integer: 2 decimals give 100 and 6 give 1000000.
TMoneyEdit::Units TMoneyEdit::Scale() const {
    Units scale = 1;
    for (int i = 0; i < m_decimals; ++i) {
        scale *= 10;
    }
    return scale;
}

TMoneyEdit::Units TMoneyEdit::ToUnits(double value) const {
    // A NaN or infinity becomes 0 units rather than reaching llround.
    if (!std::isfinite(value)) {
        return 0;
    }
    const double limited = std::clamp(value, -TMoney::Limit, TMoney::Limit);
    // The value is rounded to the decimals first, then scaled and rounded to a whole count. For
    // example, with 0 decimals 1.5 rounds to 2 and Scale() is 1, giving 2 units.
    const double rounded =
        m_decimals > 0 ? RoundDecimals(limited, m_decimals) : std::round(limited);
    return std::llround(rounded * static_cast<double>(Scale()));
}

TMoney TMoneyEdit::value() const {
    // With two decimals the value comes exactly from the cents; with any other decimals it goes
    // through the double from number().
    return m_decimals == 2 ? TMoney::FromCents(m_units) : TMoney::FromDouble(number());
}

void TMoneyEdit::setValue(TMoney value) {
    const Units units = m_decimals == 2 ? value.Cents() : ToUnits(value.ToDouble());
    SetUnits(std::clamp(units, m_minimum, m_maximum), true);
}

double TMoneyEdit::number() const {
    return static_cast<double>(m_units) / static_cast<double>(Scale());
}

void TMoneyEdit::setNumber(double value) {
    SetUnits(std::clamp(ToUnits(value), m_minimum, m_maximum), true);
}

void TMoneyEdit::setSymbol(const QString& symbol) {
    m_symbol = symbol;
    UpdateText();
    updateGeometry();
}

void TMoneyEdit::setSuffix(const QString& suffix) {
    m_suffix = suffix;
    UpdateText();
    updateGeometry();
}

void TMoneyEdit::setDecimals(int decimals) {
    // Read before m_decimals changes, since number() divides by the current Scale(). For example,
    // 1234 units at 2 decimals is 12.34 and become 12 units at 0 decimals; read afterwards, they
    // would be taken as 1234.
    const double kept = number();
    m_decimals = std::clamp(decimals, 0, MaxDecimals);
    // The bounds must be in the new units before the kept value is clamped to them.
    ApplyRange();
    SetUnits(std::clamp(ToUnits(kept), m_minimum, m_maximum), true);
    updateGeometry();
}

void TMoneyEdit::setRange(double minimum, double maximum) {
    // Kept as numbers so ApplyRange can convert them again when the decimals change; ToUnits
    // limits them to ±Limit.
    m_minimumNumber = minimum;
    m_maximumNumber = maximum;
    ApplyRange();
    SetUnits(std::clamp(m_units, m_minimum, m_maximum), true);
}

void TMoneyEdit::ApplyRange() {
    m_minimum = ToUnits(m_minimumNumber);
    // A maximum below the minimum is raised to it, so every std::clamp here gets a low bound not
    // above its high bound.
    m_maximum = std::max(m_minimum, ToUnits(m_maximumNumber));
}

QLocale TMoneyEdit::NumberLocale() const {
    // The user's number format, always with grouping (the C locale leaves it out by default).
    QLocale numbers = locale();
    numbers.setNumberOptions(numbers.numberOptions() & ~QLocale::OmitGroupSeparator);
    return numbers;
}

// Sign, symbol, grouped whole part, decimal point, then the fraction. With an English locale,
// symbol "$" and 2 decimals, -123456 units give "-$1,234.56", since 123456 / 100 = 1234 and 123456
// % 100 = 56.
QString TMoneyEdit::TextFromUnits(Units units) const {
    const QLocale numbers = NumberLocale();
    const Units scale = Scale();
    const Units magnitude = units < 0 ? -units : units;
    QString text = units < 0 ? numbers.negativeSign() : QString();
    text += m_symbol + numbers.toString(static_cast<qlonglong>(magnitude / scale));
    if (m_decimals > 0) {
        QLocale plain = numbers;
        // The fraction is never grouped, so six decimals such as 123456 do not get a group
        // separator.
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        QString fraction = plain.toString(static_cast<qlonglong>(magnitude % scale));
        // toString drops leading zeros, so they are put back: 5 units at 2 decimals give fraction
        // "5", padded to "05", and the text reads "0.05".
        while (fraction.size() < m_decimals) {
            fraction.prepend(numbers.zeroDigit());
        }
        text += numbers.decimalPoint() + fraction;
    }
    return text + m_suffix;
}

QValidator::State TMoneyEdit::ParseUnits(const QString& text, Units& units) const {
    const QLocale numbers = NumberLocale();
    QString body = text.trimmed();
    bool negative = false;
    // Both the locale's minus sign and a plain '-' are accepted, and the sign may come before the
    // symbol.
    if (body.startsWith(numbers.negativeSign()) || body.startsWith(u'-')) {
        negative = true;
        body.remove(0, body.startsWith(u'-') ? 1 : numbers.negativeSign().size());
    } else if (body.startsWith(numbers.positiveSign()) || body.startsWith(u'+')) {
        body.remove(0, body.startsWith(u'+') ? 1 : numbers.positiveSign().size());
    }
    body = body.trimmed();
    if (!m_symbol.isEmpty() && body.startsWith(m_symbol)) {
        body = body.mid(m_symbol.size()).trimmed();
    }
    if (!m_suffix.isEmpty() && body.endsWith(m_suffix)) {
        body.chop(m_suffix.size());
        body = body.trimmed();
    }
    // Where the range has no negative values, typing a minus is refused outright.
    if (negative && m_minimum >= 0) {
        return QValidator::Invalid;
    }
    body.remove(numbers.groupSeparator());
    const QString point = numbers.decimalPoint();
    const qsizetype pointAt = body.indexOf(point);
    const QString whole = pointAt < 0 ? body : body.left(pointAt);
    const QString fraction = pointAt < 0 ? QString() : body.mid(pointAt + point.size());
    // Too many fraction digits, or any decimal point when there are no decimals, reject the
    // keystroke.
    if (fraction.size() > m_decimals || (pointAt >= 0 && m_decimals == 0)) {
        return QValidator::Invalid;
    }
    Units magnitude = 0;
    const Units limit = ToUnits(TMoney::Limit);
    // The fraction is padded to the decimals, so "1234.5" at 2 decimals reads the digits "123450",
    // which is 123450 units.
    for (const QChar c : whole + fraction.leftJustified(m_decimals, u'0')) {
        const int digit = c.digitValue();
        // A character without a digit value, such as a letter or a second decimal point, makes the
        // text Invalid.
        if (digit < 0) {
            return QValidator::Invalid;
        }
        // This tests magnitude*10+digit > limit without overflowing. If the limit were 1000,
        // magnitude 100 with digit 1 fails, since 100 > 999/10 = 99, while digit 0 passes, since
        // 100 > 100 is false.
        if (magnitude > (limit - digit) / 10) {
            return QValidator::Invalid;
        }
        magnitude = magnitude * 10 + digit;
    }
    units = negative ? -magnitude : magnitude;
    // An empty body, or only a sign or symbol, is Intermediate with 0 units, so the user can clear
    // the field and type afresh.
    if (whole.isEmpty() && fraction.isEmpty()) {
        units = 0;
        return QValidator::Intermediate;
    }
    // Text beyond the range away from zero cannot be mended by typing more digits, so it is
    // rejected. Text short of the range towards zero can be: with a range of 10 to 500 at 0
    // decimals, "1" is Intermediate and "600" is Invalid.
    if (units > m_maximum && units > 0) {
        return QValidator::Invalid;
    }
    if (units < m_minimum && units < 0) {
        return QValidator::Invalid;
    }
    return units < m_minimum || units > m_maximum ? QValidator::Intermediate
                                                  : QValidator::Acceptable;
}

QValidator::State TMoneyEdit::validate(QString& input, int&) const {
    Units units = 0;
    return ParseUnits(input, units);
}

// Intermediate text is replaced by its value clamped into the range and formatted: "1" in a range
// of 10 to 500 becomes the text for 10.
void TMoneyEdit::fixup(QString& input) const {
    Units units = 0;
    if (ParseUnits(input, units) != QValidator::Invalid) {
        input = TextFromUnits(std::clamp(units, m_minimum, m_maximum));
    }
}

void TMoneyEdit::TextEdited(const QString& text) {
    Units units = 0;
    if (ParseUnits(text, units) != QValidator::Invalid) {
        // The text is left as typed so the cursor and partial input such as "12." survive, while
        // the value is already current.
        SetUnits(std::clamp(units, m_minimum, m_maximum), false);
    }
}

// The text is updated before the signals, so a listener reading the editor sees text that matches
// the value.
void TMoneyEdit::SetUnits(Units units, bool updateText) {
    const bool changed = units != m_units;
    m_units = units;
    if (updateText) {
        UpdateText();
    }
    if (changed) {
        emit valueChanged(value());
        emit numberChanged(number());
    }
}

void TMoneyEdit::UpdateText() {
    const QString text = TextFromUnits(m_units);
    // Setting text equal to what is shown would only move the cursor and redraw.
    if (lineEdit()->text() != text) {
        lineEdit()->setText(text);
    }
}

void TMoneyEdit::stepBy(int steps) {
    // One step is one whole unit of the number: at 2 decimals, 3 steps add 300 units, which is
    // 3.00.
    const Units step = Scale() * steps;
    SetUnits(std::clamp(m_units + step, m_minimum, m_maximum), true);
    selectAll();
}

QAbstractSpinBox::StepEnabled TMoneyEdit::stepEnabled() const {
    if (isReadOnly()) {
        return StepNone;
    }
    StepEnabled enabled = StepNone;
    // Up is offered only below the maximum and down only above the minimum, so a step never clamps
    // to nothing.
    if (m_units < m_maximum) {
        enabled |= StepUpEnabled;
    }
    if (m_units > m_minimum) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

QSize TMoneyEdit::sizeHint() const {
    ensurePolished();
    // Room for a large everyday amount, not for the bounds: dialogs stay compact.
    const QString sample = TextFromUnits(99'999'999 * Scale());
    // The sample is 99999999 whole units with zero fraction, plus the symbol and suffix; the
    // trailing space adds a little margin.
    const int width = fontMetrics().horizontalAdvance(sample + u' ');
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QSize content(width, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, content, this);
}

QSize TMoneyEdit::minimumSizeHint() const {
    // Layouts may never squeeze the editor below the width of that sample.
    return sizeHint();
}

void TMoneyEdit::changeEvent(QEvent* event) {
    QAbstractSpinBox::changeEvent(event);
    // A new locale changes separators and signs, so the text is reformatted and the width measured
    // again.
    if (event->type() == QEvent::LocaleChange) {
        UpdateText();
        updateGeometry();
    }
}
