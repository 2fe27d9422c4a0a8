#pragma once

#include <QString>

#include <compare>
#include <cstdint>

// Rounds to two decimals, halves away from zero, on the decimal value a person reads: the
// shortest text that gives back the same double, so 1.005 gives 1.01 although the double
// nearest to 1.005 lies just below it.
double RoundMoney(double value);
// The same rule to any number of decimals from 1 on (exchange rates keep six).
double RoundDecimals(double value, int decimals);

// An exact amount of money in whole cents. Sums and differences are exact; rounding happens
// only where a ratio or a rate multiplies an amount (Multiply, Percent). The database keeps
// REAL columns: amounts are converted once, where a row is read or a value is bound.
class TMoney {
public:
    // The largest amount a data operation accepts, in either direction.
    static constexpr double Limit = 1e12;

    constexpr TMoney() = default;
    static constexpr TMoney FromCents(std::int64_t cents) { return TMoney(cents); }
    // Rounds with RoundMoney. A value that is not finite or is beyond Limit gives 0; check it
    // first with IsValidAmount where the value comes from outside.
    static TMoney FromDouble(double value);
    // Reads "1234.5", "-0.07" or "12" (dot as decimal point, no grouping); false for anything
    // else, including more than two decimals.
    static bool FromText(const QString& text, TMoney& money);

    // Finite and within ±Limit.
    static bool IsValidAmount(double value);

    constexpr std::int64_t Cents() const { return m_cents; }
    double ToDouble() const { return static_cast<double>(m_cents) / 100.0; }
    // "1234.50": two decimals, dot, no grouping (what FloatToSQL writes).
    QString ToText() const;
    constexpr bool IsZero() const { return m_cents == 0; }
    // Within ±Limit: what a data operation stores.
    constexpr bool IsValid() const { return m_cents >= -LimitCents && m_cents <= LimitCents; }

    // amount × factor, rounded with RoundMoney (rate × quantity, total × exchange rate).
    TMoney Multiply(double factor) const;
    // ratio × amount ÷ 100, rounded with RoundMoney (a tax of ratio per cent).
    TMoney Percent(double ratio) const;

    constexpr TMoney operator-() const { return TMoney(-m_cents); }
    constexpr TMoney& operator+=(TMoney other) {
        m_cents += other.m_cents;
        return *this;
    }
    constexpr TMoney& operator-=(TMoney other) {
        m_cents -= other.m_cents;
        return *this;
    }
    friend constexpr TMoney operator+(TMoney a, TMoney b) { return a += b; }
    friend constexpr TMoney operator-(TMoney a, TMoney b) { return a -= b; }
    // A price per person or per unit times a count: exact, nothing to round.
    friend constexpr TMoney operator*(TMoney money, std::int64_t count) {
        return TMoney(money.m_cents * count);
    }
    friend constexpr TMoney operator*(std::int64_t count, TMoney money) { return money * count; }
    friend constexpr auto operator<=>(TMoney, TMoney) = default;
    friend constexpr bool operator==(TMoney, TMoney) = default;

private:
    static constexpr std::int64_t LimitCents = 100'000'000'000'000;
    constexpr explicit TMoney(std::int64_t cents) : m_cents(cents) {}
    std::int64_t m_cents = 0;
};

// The currency symbol followed by the amount with thousands grouping and two decimals.
QString FormatMoney(double value, const QString& symbol);
QString FormatMoney(TMoney value, const QString& symbol);
