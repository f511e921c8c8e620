/*
 * Reads a decimal text without going through floating point: the digits are gathered as one whole
 * number, the point and the exponent only move its scale, and the result is brought to Currency's
 * four decimals. Text that is not entirely a number, or does not fit, gives nullopt.
 */
#include "db/DecimalText.h"
#include <cstdint>

namespace orlavo::db::detail {

std::optional<Currency> parseDecimalText(const char* s, int n)
{
    if (!s)
        return std::nullopt;
    int i = 0;
    while (i < n && s[i] == ' ')
        ++i;
    bool neg = false;
    if (i < n && (s[i] == '-' || s[i] == '+'))
        neg = s[i++] == '-';
    __int128 digits = 0;
    int scale = 0;
    int count = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            // Past 2^100, further decimals are dropped without counting in scale, while further
            // whole digits are refused; digits therefore cannot overflow.
            if (digits < (__int128(1) << 100)) {
                digits = digits * 10 + (c - '0');
                if (point)
                    ++scale;
            } else if (!point) {
                return std::nullopt;   // too large
            }
            ++count;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point is not a number.
    if (count == 0)
        return std::nullopt;
    int exp = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool eneg = false;
        if (i < n && (s[i] == '-' || s[i] == '+'))
            eneg = s[i++] == '-';
        int e = 0;
        bool any = false;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
            e = e * 10 + (s[i] - '0');
            any = true;
            // The limit holds for negative exponents too and keeps e from overflowing.
            if (e > 40)
                return std::nullopt;
        }
        if (!any)
            return std::nullopt;
        exp = eneg ? -e : e;
    }
    while (i < n && s[i] == ' ')
        ++i;
    if (i != n)
        return std::nullopt;
    // value = digits * 10^(exp - scale), brought to four decimals.
    int shift = 4 + exp - scale;
    __int128 raw = digits;
    if (shift >= 0) {
        // "1e-2" has shift 2, so 1 becomes 100, which is 0.0100. Stopping at the first excess
        // keeps raw within 128 bits.
        for (int k = 0; k < shift; ++k) {
            raw *= 10;
            if (raw > __int128(INT64_MAX))
                return std::nullopt;
        }
    } else {
        // 10^38 is the largest power of ten that fits. "0.00015" has shift -1: 15 / 10 is rounded
        // half to even and gives 2, which is 0.0002.
        __int128 den = 1;
        for (int k = 0; k < -shift && k < 38; ++k)
            den *= 10;
        raw = divRound(raw, den, Rounding::HalfEven);
    }
    if (raw > __int128(INT64_MAX))
        return std::nullopt;
    return Currency::fromRaw(neg ? -int64_t(raw) : int64_t(raw));
}

} // namespace orlavo::db::detail
