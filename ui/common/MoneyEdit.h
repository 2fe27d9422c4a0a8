#pragma once

#include <QAbstractSpinBox>
#include <QLocale>
#include <QString>

#include <cstdint>

#include "common/Money.h"

// The one editor of amounts: the currency symbol before the number, thousands grouping and two
// decimals in the user's number format, an exact money value within ±TMoney::Limit. With other
// decimals or a suffix it edits a plain number the same way (a tax ratio with "%", an exchange
// rate with six decimals), read and set with number() and setNumber(). The value follows every
// keystroke, so it is current whenever a button reads it.
class TMoneyEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    // The most decimals a number can have: the whole ±Limit range stays exact in 64 bits.
    static constexpr int MaxDecimals = 6;

    explicit TMoneyEdit(QWidget* parent = nullptr);

    // Values set are kept within the range; a number that is not finite is taken as 0, others
    // are rounded to the decimals.
    TMoney value() const;
    void setValue(TMoney value);
    double number() const;
    void setNumber(double value);

    void setSymbol(const QString& symbol);
    QString symbol() const { return m_symbol; }
    void setSuffix(const QString& suffix);
    // 2 unless changed; from 0 to MaxDecimals. The value is kept, rounded to the new decimals.
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    // The range, within ±TMoney::Limit; by default that whole range.
    void setRange(double minimum, double maximum);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(TMoney value);
    void numberChanged(double value);

protected:
    StepEnabled stepEnabled() const override;
    void changeEvent(QEvent* event) override;

private:
    // The number in steps of the last decimal.
    using Units = std::int64_t;

    Units Scale() const;
    Units ToUnits(double value) const;
    QLocale NumberLocale() const;
    QString TextFromUnits(Units units) const;
    // The state of the text as a value; units gets the value it reads as, when it reads as one.
    QValidator::State ParseUnits(const QString& text, Units& units) const;
    void ApplyRange();
    void SetUnits(Units units, bool updateText);
    void TextEdited(const QString& text);
    void UpdateText();

    Units m_units = 0;
    double m_minimumNumber = -TMoney::Limit;
    double m_maximumNumber = TMoney::Limit;
    Units m_minimum = 0;
    Units m_maximum = 0;
    int m_decimals = 2;
    QString m_symbol;
    QString m_suffix;
};
