#pragma once
// Fixed-point money: a signed 64-bit count of ten-thousandths (four decimals).
// All arithmetic is exact integer arithmetic; products and quotients are brought
// back to four decimals with halves to even. Money never passes through a float
// except where a caller explicitly converts a real number (fromDouble).
#include <cstdint>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace orlavo {

enum class Rounding {
    HalfEven,          // halves to the even neighbour (banker's rounding)
    HalfAwayFromZero,  // halves away from zero (commercial rounding)
    Abnt5891,          // ABNT NBR 5891: on the exact value, equals halves to even
    TowardZero,        // truncation
};

// Raises std::overflow_error: a money result outside the range of Currency.
[[noreturn]] void CurrencyOverflow();

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units (Currency(12) is 12,0000).
    constexpr explicit Currency(int units) : raw_(int64_t(units) * Scale) {}

    static constexpr Currency fromRaw(int64_t tenThousandths) { Currency c; c.raw_ = tenThousandths; return c; }
    static constexpr Currency fromCents(int64_t cents) { return fromRaw(cents * 100); }
    static constexpr Currency fromUnits(int64_t units) { return fromRaw(units * Scale); }
    // A scaled integer as a database returns it: value * 10^-scale (scale 0..18).
    static Currency fromScaled(int64_t value, int scale, Rounding r = Rounding::HalfEven);
    // A real number, rounded to four decimals with halves to even.
    static Currency fromDouble(double v);
    // Parses "1.234,56", "1234,56", "-0,5", "1234.56" (a lone '.' followed by
    // one to four digits at the end is taken as a decimal point). Extra decimals
    // are rounded halves to even. Returns nullopt for anything that is not a number.
    static std::optional<Currency> parse(std::string_view text);
    // Same as parse(), but a text that is not a number gives zero.
    static Currency parseOr0(std::string_view text);
    // A number as programs write it (XML, JSON, formatPlain): an optional '-',
    // digits, and optionally a '.' followed by the decimals; nothing else, no
    // blanks, no guessing ("11.000" is eleven). Extra decimals are rounded
    // halves to even. nullopt for any other text, the empty one included.
    // parse() is for what a person types.
    static std::optional<Currency> parsePlain(std::string_view text);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    // The value in cents, rounded with the given rule (halves to even by default).
    int64_t toCents(Rounding r = Rounding::HalfEven) const;
    // The value as a scaled integer with the given number of decimals (0..4 exact, more padded).
    int64_t toScaled(int scale, Rounding r = Rounding::HalfEven) const;

    // Round to `decimals` (0..4) places.
    Currency rounded(int decimals, Rounding r) const;
    Currency roundAbnt(int decimals = 2) const { return rounded(decimals, Rounding::Abnt5891); }
    Currency roundHalfEven(int decimals = 2) const { return rounded(decimals, Rounding::HalfEven); }
    Currency roundHalfUp(int decimals = 2) const { return rounded(decimals, Rounding::HalfAwayFromZero); }
    Currency truncated(int decimals = 2) const { return rounded(decimals, Rounding::TowardZero); }

    // Brazilian text: thousands "." and decimals ",", e.g. "1.234,56".
    std::string format(int decimals = 2, bool thousands = true) const;
    // Plain text with a '.' decimal point and no grouping, e.g. "1234.56".
    std::string formatPlain(int decimals = 2) const;

    bool isZero() const { return raw_ == 0; }
    Currency abs() const { return raw_ < 0 ? -*this : *this; }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

    // Arithmetic never wraps: a result beyond the 64-bit range raises
    // std::overflow_error (CurrencyOverflow).
    Currency operator-() const;
    Currency& operator+=(Currency o)
    {
        int64_t r;
        if (__builtin_add_overflow(raw_, o.raw_, &r)) [[unlikely]]
            CurrencyOverflow();
        raw_ = r;
        return *this;
    }
    Currency& operator-=(Currency o)
    {
        int64_t r;
        if (__builtin_sub_overflow(raw_, o.raw_, &r)) [[unlikely]]
            CurrencyOverflow();
        raw_ = r;
        return *this;
    }
    Currency& operator*=(Currency o);
    Currency& operator/=(Currency o);
    Currency& operator*=(int64_t n)
    {
        int64_t r;
        if (__builtin_mul_overflow(raw_, n, &r)) [[unlikely]]
            CurrencyOverflow();
        raw_ = r;
        return *this;
    }
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency a, Currency b) { return a *= b; }
    friend Currency operator/(Currency a, Currency b) { return a /= b; }
    friend Currency operator*(Currency a, int64_t n) { return a *= n; }
    friend Currency operator*(int64_t n, Currency a) { return a *= n; }
    // Division by a whole count, result rounded halves to even to four decimals.
    Currency dividedBy(int64_t n, Rounding r = Rounding::HalfEven) const;

private:
    int64_t raw_ = 0;
};

// Divides num by den (den != 0) rounding with the given rule; used by Currency
// and by callers that need the same rules on plain integers.
int64_t divRound(__int128 num, __int128 den, Rounding r);

} // namespace orlavo
