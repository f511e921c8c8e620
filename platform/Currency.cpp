/*
 * Converts, parses, rounds and formats money held as a signed 64-bit count of ten-thousandths.
 * Scaling down, products and quotients go through divRound, which works in 128 bits and narrows
 * only after a range check. Arithmetic that leaves the range raises an error, while the two
 * parsers answer nullopt. Text and scaled integers become a raw count on the way in, and
 * formatImpl turns that count back into text.
 */
#include "platform/Currency.h"

#include <cmath>
#include <stdexcept>

#include <cstdint>

namespace orlavo {

void CurrencyOverflow() { throw std::overflow_error("valor monetário fora do limite (estouro no cálculo)"); }

// The lowest 64-bit value has no positive counterpart, so it raises instead of wrapping; abs()
// relies on this too.
Currency Currency::operator-() const
{
    if (raw_ == INT64_MIN) [[unlikely]]
        CurrencyOverflow();
    return fromRaw(-raw_);
}

// Rounds the magnitude and puts the sign back last, so negatives mirror positives. For -25 / 10, q
// is 2 and rem 5, an exact half: HalfEven keeps the even 2 and gives -2, HalfAwayFromZero gives
// -3.
int64_t divRound(__int128 num, __int128 den, Rounding r)
{
    if (den == 0)
        throw std::domain_error("divisão por zero");
    // A positive divisor lets the sign of num alone decide the result's sign and keeps the rem * 2
    // comparisons valid.
    if (den < 0) { num = -num; den = -den; }
    bool neg = num < 0;
    __int128 a = neg ? -num : num;
    // Amounts and scales fit 64 bits almost always; the wide division is slow.
    const bool estreito = a <= INT64_MAX && den <= INT64_MAX;
    __int128 q = estreito ? __int128(uint64_t(a) / uint64_t(den)) : a / den;
    __int128 rem = estreito ? __int128(uint64_t(a) % uint64_t(den)) : a % den;
    if (rem != 0) {
        switch (r) {
        case Rounding::TowardZero:
            break;
        case Rounding::HalfAwayFromZero:
            if (rem * 2 >= den) ++q;
            break;
        case Rounding::HalfEven:
        case Rounding::Abnt5891:
            // ABNT NBR 5891 on an exact value: above the half rounds up, below
            // rounds down, an exact half goes to the even neighbour.
            if (rem * 2 > den || (rem * 2 == den && (q % 2) == 1)) ++q;
            break;
        }
    }
    const __int128 resultado = neg ? -q : q;
    // Tested after the sign is restored, because the negative range reaches one further than the
    // positive.
    if (resultado > INT64_MAX || resultado < INT64_MIN) [[unlikely]]
        CurrencyOverflow();
    return int64_t(resultado);
}

// n may go up to 18, as 10^19 no longer fits 64 bits; zero or less gives 1.
static int64_t pow10i(int n)
{
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Below four decimals the value is multiplied exactly: 1234 at scale 2 becomes raw 123400. Above
// four it is divided and rounded: 1234567 at scale 6 becomes 12346, that is 1,2346.
Currency Currency::fromScaled(int64_t value, int scale, Rounding r)
{
    if (scale == 4) return fromRaw(value);
    if (scale < 4) {
        int64_t raw = 0;
        if (__builtin_mul_overflow(value, pow10i(4 - scale), &raw))
            CurrencyOverflow();
        return fromRaw(raw);
    }
    return fromRaw(divRound(value, pow10i(scale - 4), r));
}

Currency Currency::fromDouble(double v)
{
    // Go through the shortest decimal text of the double so that 0.1 is 0,1000
    // and not the binary neighbour; then round exactly.
    char buf[64];
    // Ten decimals keep parse() from reading the point as a thousands mark, which it does when
    // exactly three digits follow a lone '.'.
    std::snprintf(buf, sizeof buf, "%.10f", v);
    if (auto c = parse(buf)) return *c;
    return fromRaw(int64_t(std::llround(v * Scale)));
}

std::optional<Currency> Currency::parse(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    bool neg = false;
    // The sign is read before the currency mark, so "-R$ 5" is accepted and "R$ -5" is not.
    if (s.front() == '-' || s.front() == '+') { neg = s.front() == '-'; s.remove_prefix(1); }
    if (s.rfind("R$", 0) == 0) { s.remove_prefix(2); while (!s.empty() && s.front() == ' ') s.remove_prefix(1); }
    if (s.empty()) return std::nullopt;

    // Decide which character is the decimal separator.
    size_t comma = s.rfind(','), dot = s.rfind('.');
    char decimal = 0;
    // A comma, when present, is the decimal separator whatever the dots do: "1,234" is a little
    // over one, and "1,234.56" is refused at the dot.
    if (comma != std::string_view::npos) decimal = ',';
    else if (dot != std::string_view::npos) {
        size_t dots = 0;
        for (char ch : s) dots += ch == '.';
        // One '.' followed by other than three digits is a decimal point
        // ("12.5", "1234.56"); "1.234" and "1.234.567" are thousands groups.
        if (dots == 1 && s.size() - dot - 1 != 3) decimal = '.';
    }
    char group = decimal == ',' ? '.' : (decimal == '.' ? ',' : '.');

    __int128 intPart = 0;
    bool any = false;
    size_t i = 0;
    for (; i < s.size(); ++i) {
        char ch = s[i];
        // Checking the limit at each digit keeps the 128-bit accumulator from overflowing on a
        // very long text.
        if (ch >= '0' && ch <= '9') { intPart = intPart * 10 + (ch - '0'); any = true; if (intPart > (__int128)INT64_MAX) return std::nullopt; }
        else if (ch == group) continue;
        else if (ch == decimal) { ++i; break; }
        else return std::nullopt;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    for (; i < s.size(); ++i) {
        char ch = s[i];
        if (ch < '0' || ch > '9') return std::nullopt;
        any = true;
        // Eighteen digits are the most that fit pow10i and 64 bits; later ones are still validated
        // but do not count.
        if (fracDigits < 18) { frac = frac * 10 + (ch - '0'); ++fracDigits; }
    }
    if (!any) return std::nullopt;
    int64_t fracRaw = fracDigits <= 4 ? int64_t(frac * pow10i(4 - fracDigits))
                                      : divRound(frac, pow10i(fracDigits - 4), Rounding::HalfEven);
    // Rounded decimals may carry into the units: "0,99995" gives fracRaw 10000, and the addition
    // makes it 1,0000.
    __int128 raw = intPart * Scale + fracRaw;
    // The limit applies to the magnitude, so the negation below cannot overflow.
    if (raw > (__int128)INT64_MAX) return std::nullopt;
    return fromRaw(neg ? -int64_t(raw) : int64_t(raw));
}

Currency Currency::parseOr0(std::string_view text)
{
    return parse(text).value_or(Currency());
}

std::optional<Currency> Currency::parsePlain(std::string_view s)
{
    const bool neg = !s.empty() && s.front() == '-';
    if (neg) s.remove_prefix(1);
    const size_t ponto = s.find('.');
    const std::string_view inteira = s.substr(0, ponto);
    const std::string_view decimais = ponto == std::string_view::npos ? std::string_view() : s.substr(ponto + 1);
    // An empty part fails, which refuses ".5" and "5."; a second '.' falls into the decimals and
    // fails as a non-digit.
    const auto digitos = [](std::string_view t) {
        if (t.empty()) return false;
        for (char ch : t)
            if (ch < '0' || ch > '9') return false;
        return true;
    };
    if (!digitos(inteira) || (ponto != std::string_view::npos && !digitos(decimais))) return std::nullopt;
    __int128 intPart = 0;
    for (char ch : inteira) {
        intPart = intPart * 10 + (ch - '0');
        if (intPart > (__int128)INT64_MAX) return std::nullopt;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    for (char ch : decimais)
        if (fracDigits < 18) { frac = frac * 10 + (ch - '0'); ++fracDigits; }
    const int64_t fracRaw = fracDigits <= 4 ? int64_t(frac * pow10i(4 - fracDigits))
                                            : divRound(frac, pow10i(fracDigits - 4), Rounding::HalfEven);
    const __int128 raw = intPart * Scale + fracRaw;
    if (raw > (__int128)INT64_MAX) return std::nullopt;
    return fromRaw(neg ? -int64_t(raw) : int64_t(raw));
}

int64_t Currency::toCents(Rounding r) const { return divRound(raw_, 100, r); }

int64_t Currency::toScaled(int scale, Rounding r) const
{
    if (scale >= 4) {
        int64_t v = 0;
        if (__builtin_mul_overflow(raw_, pow10i(scale - 4), &v))
            CurrencyOverflow();
        return v;
    }
    return divRound(raw_, pow10i(4 - scale), r);
}

Currency Currency::rounded(int decimals, Rounding r) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    int64_t step = pow10i(4 - decimals);
    // Rounds to a whole number of steps, then scales back: raw 12345 to two decimals is 123 steps
    // of 100, so 12300.
    return fromRaw(divRound(raw_, step, r) * step);
}

Currency& Currency::operator*=(Currency o)
{
    // The product of two raw counts carries Scale twice, so one is divided out: 1,5 x 1,5 is 15000
    // * 15000 / 10000 = 22500.
    raw_ = divRound(__int128(raw_) * o.raw_, Scale, Rounding::HalfEven);
    return *this;
}

Currency& Currency::operator/=(Currency o)
{
    // The dividend is scaled first because the quotient of two raw counts loses Scale: 1 / 3 gives
    // 3333. A zero divisor raises std::domain_error in divRound.
    raw_ = divRound(__int128(raw_) * Scale, o.raw_, Rounding::HalfEven);
    return *this;
}

Currency Currency::dividedBy(int64_t n, Rounding r) const
{
    return fromRaw(divRound(raw_, n, r));
}

static std::string formatImpl(int64_t raw, int decimals, char dec, char grp)
{
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    int64_t scaled = divRound(raw, pow10i(4 - decimals), Rounding::HalfAwayFromZero);
    // The sign is taken after rounding, so raw -40 at two decimals prints as "0,00" without a
    // minus.
    bool neg = scaled < 0;
    // Adding 1 before negating gives the magnitude of the lowest 64-bit value without overflow.
    uint64_t a = neg ? uint64_t(-(scaled + 1)) + 1 : uint64_t(scaled);
    uint64_t p = uint64_t(pow10i(decimals));
    uint64_t ip = a / p, fp = a % p;
    std::string digits = std::to_string(ip);
    std::string out;
    if (grp) {
        int n = int(digits.size());
        for (int k = 0; k < n; ++k) {
            out += digits[k];
            // A separator follows a digit when a multiple of three digits remains: in 1234567,
            // after the 1 (six left) and the 4 (three left).
            int left = n - k - 1;
            if (left > 0 && left % 3 == 0) out += grp;
        }
    } else out = digits;
    if (decimals > 0) {
        std::string f = std::to_string(fp);
        out += dec;
        // Leading zeros lost by to_string are restored: 5 cents is "05", not "5".
        out += std::string(decimals - f.size(), '0') + f;
    }
    return (neg ? "-" : "") + out;
}

std::string Currency::format(int decimals, bool thousands) const
{
    return formatImpl(raw_, decimals, ',', thousands ? '.' : 0);
}

std::string Currency::formatPlain(int decimals) const
{
    return formatImpl(raw_, decimals, '.', 0);
}

} // namespace orlavo
