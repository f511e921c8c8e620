#pragma once
#include <utility>
// The day-count date-time of the slip family: a real number of days since
// 1899-12-30 with the time of day as the fraction. 0 means that no date is
// set (and still formats as 30/12/1899). Before 1899-12-30 the whole part
// counts days back and the fraction's magnitude is the time of day.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <compare>

namespace orlavo {

class DateDays {
public:
    constexpr DateDays() = default;
    constexpr explicit DateDays(double days) : value_(days) {}

    static DateDays fromDate(const QDate& date);          // invalid date -> 0
    static DateDays fromDateTime(const QDateTime& dt);    // local time, millisecond precision
    static DateDays fromYmd(int year, int month, int day); // invalid -> 0
    static DateDays today();
    static DateDays now();
    // The same to the system clock's coarse tick (a few milliseconds), at a
    // fraction of the cost: for stamps taken by the hundred thousand.
    static DateDays nowCoarse();

    constexpr double value() const { return value_; }
    // 0 is "no date".
    constexpr bool isNull() const { return value_ == 0.0; }
    // Whole days since 1899-12-30 (the integer part, held within ±10^9).
    int wholeDays() const
    {
        // Kept within a billion days either way so that conversions and
        // differences of any two dates stay defined; the cast truncates
        // towards zero, as the integer part does.
        constexpr double limite = 1e9;
        if (!(value_ > -limite))
            return int(-limite);
        if (value_ > limite)
            return int(limite);
        return int(value_);
    }
    QDate toDate() const;           // 0 gives 1899-12-30
    QDateTime toDateTime() const;   // local time
    // The calendar date and the time of day, without a time-zone conversion.
    std::pair<QDate, QTime> parts() const;
    // The date alone (time of day dropped).
    DateDays dateOnly() const { return DateDays(double(wholeDays())); }
    DateDays addDays(int days) const;

    constexpr auto operator<=>(const DateDays&) const = default;
    constexpr bool operator==(const DateDays&) const = default;

private:
    double value_ = 0.0;
};

// Whole days from `from` to `to` (both taken as dates).
int DaysBetween(DateDays from, DateDays to);

// Formats with the pattern letters of the slip layouts (case-insensitive):
// "d"/"dd" day, "m"/"mm" month (minutes right after an hour), "yy"/"yyyy"
// year, "h"/"hh" hour, "n"/"nn" minutes, "s"/"ss" seconds, "z"/"zzz"
// milliseconds; any other character and text in '...' or "..." is copied.
// Examples: "DDMMYY" -> 050325, "YYYYMMDD" -> 20250305, "DD/MM/YYYY" -> 05/03/2025,
// "hhnnss" -> 143005.
QString FormatDateDays(DateDays date, const QString& pattern);

// Reads a date written with the pattern ("DDMMYY", "DDMMYYYY", "YYYYMMDD",
// "DD/MM/YY", "DD/MM/YYYY", "hhnnss" and the like; letters as above, any
// other character must match). Surrounding blanks are ignored. An empty text,
// one that does not fit the pattern or an impossible date gives 0. A two-digit
// year lies in the 100 years from 50 years before the current year. A text
// without the pattern's separators is read by the pattern's letters alone, as
// return files hold them: "050325" read as "DD/MM/YY" is 2025-03-05.
DateDays ParseDateDays(const QString& text, const QString& pattern);
DateDays ParseDateDays(QStringView text, const QString& pattern);

} // namespace orlavo
