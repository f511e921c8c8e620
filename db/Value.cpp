/*
 * Converts and compares a database value kept in one std::variant, where std::monostate is NULL.
 * Text dates are read by stampOfText() and day counts by stampOfDays(); both yield a bare date and
 * time. From there two paths must stay apart: localDateTime() moves a time the clocks skip to one
 * that exists, while timestamp() keeps it exactly, so that it is written back as read.
 * convertedTo() chooses the conversion for a field type, and compare() uses the conversions when
 * its two sides differ in type.
 */
#include "db/Value.h"
#include "platform/Regional.h"
#include "db/DbError.h"

namespace orlavo::db {

namespace {

// Joins several lambdas into one object with all their call operators, so that std::visit picks
// the one for the stored type.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kTime = QStringLiteral("HH:mm:ss");

// Plain decimal text with "," as decimal separator and no trailing zeros.
QString decimalText(Currency c)
{
    QString s = QString::fromStdString(c.format(4, false));
    // The loop stops at the comma, which keeps the zeros of the whole part: "100,0000" becomes
    // "100," and then "100", and "12,5000" becomes "12,5".
    while (s.endsWith(QLatin1Char('0')) && s.contains(QLatin1Char(',')))
        s.chop(1);
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}

// Fifteen significant digits hide the binary rounding of a double: 0.1 + 0.2 gives "0,3".
QString doubleText(double d)
{
    QString s = QString::number(d, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Empty text counts as false with `ok` true; `ok` is false just for a text in neither list, and
// the caller raises the error.
bool textBool(const QString& s, bool* ok)
{
    const QString u = s.trimmed().toUpper();
    *ok = true;
    if (u == u"S" || u == u"SIM" || u == u"T" || u == u"TRUE" || u == u"Y" || u == u"1")
        return true;
    if (u == u"N" || u == u"NÃO" || u == u"NAO" || u == u"F" || u == u"FALSE" || u == u"0" || u.isEmpty())
        return false;
    *ok = false;
    return false;
}

// "yyyy-MM-dd[ HH:mm:ss[.zzz]]" read by hand (QDateTime::fromString is slow).
bool parseIso(const QString& s, QDate* date, QTime* time)
{
    // Reads exactly `len` ASCII digits and sets `out` only on success. The caller must have
    // checked the length of the text first.
    auto num = [&](int from, int len, int* out) {
        int v = 0;
        for (int i = from; i < from + len; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c - u'0');
        }
        *out = v;
        return true;
    };
    const int n = int(s.size());
    int y, mo, d;
    // The length test comes first because the rest of the chain indexes up to s[9]. A month of 13
    // passes here and is caught by isValid() below.
    if (n < 10 || s[4] != u'-' || s[7] != u'-' || !num(0, 4, &y) || !num(5, 2, &mo) || !num(8, 2, &d))
        return false;
    *date = QDate(y, mo, d);
    *time = QTime(0, 0);
    if (n == 10)
        return date->isValid();
    int h, mi, se, ms = 0;
    // By now the date is already set, so the outputs count only when the result is true.
    if (n < 19 || (s[10] != u' ' && s[10] != u'T') || s[13] != u':' || s[16] != u':' || !num(11, 2, &h) ||
        !num(14, 2, &mi) || !num(17, 2, &se))
        return false;
    if (n > 19) {
        if (s[19] != u'.' || n > 23 || !num(20, n - 20, &ms))
            return false;
        // Scales a short fraction to milliseconds: ".5" has one digit, so 5 is multiplied by ten
        // twice and gives 500.
        for (int k = n - 20; k < 3; ++k)
            ms *= 10;
    }
    *time = QTime(h, mi, se, ms);
    return date->isValid() && time->isValid();
}

// The date and time of a text in the program's forms or ISO form, read
// field by field (a local time the clocks skip is still that date and time).
// False for an empty text; bad text raises DbError.
bool stampOfText(const QString& text, QDate* date, QTime* time)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    if (parseIso(s, date, time))
        return true;
    struct Forma {
        const char* data;
        char separador;   // between date and time; 0 for a date alone
        const char* hora;
    };
    static const Forma formas[] = {
        {"dd/MM/yyyy", ' ', "HH:mm:ss"}, {"dd/MM/yyyy", ' ', "HH:mm"}, {"dd/MM/yyyy", 0, nullptr},
        {"yyyy-MM-dd", ' ', "HH:mm:ss.zzz"}, {"yyyy-MM-dd", ' ', "HH:mm:ss"}, {"yyyy-MM-dd", 'T', "HH:mm:ss.zzz"},
        {"yyyy-MM-dd", 'T', "HH:mm:ss"}, {"yyyy-MM-dd", 0, nullptr}};
    // The first form whose date and time both parse wins: "31/12/2024 08:05" fails the form with
    // seconds and matches the next. A date alone keeps t at midnight, which lets it pass the
    // validity test.
    for (const Forma& f : formas) {
        QDate d;
        QTime t(0, 0);
        if (f.separador == 0) {
            d = QDate::fromString(s, QLatin1String(f.data));
        } else {
            const qsizetype k = s.indexOf(QLatin1Char(f.separador));
            if (k < 0)
                continue;
            d = QDate::fromString(s.left(k), QLatin1String(f.data));
            t = QTime::fromString(s.mid(k + 1), QLatin1String(f.hora));
        }
        if (d.isValid() && t.isValid()) {
            *date = d;
            *time = t;
            return true;
        }
    }
    throw DbError(QStringLiteral("Valor inválido: '%1' não é uma data e hora.").arg(s));
}

const QDate kDiaZero(1899, 12, 30);

// The date and time of a day count with its fraction (the Delphi date form).
void stampOfDays(double v, QDate* date, QTime* time)
{
    // The cast drops the fraction: 2.75 gives day 2 and 0.75 * 86400000 = 64800000 ms, which is
    // 01/01/1900 18:00.
    const double days = v < 0 ? -double(int64_t(-v)) : double(int64_t(v));
    int ms = int((v - days) * 86400000.0 + 0.5);
    QDate d = kDiaZero.addDays(int64_t(days));
    if (ms < 0) {
        d = d.addDays(-1);
        ms += 86400000;
    }
    // Rounding can reach a full day: the fraction of 1.9999999999 becomes 86400000 ms, which QTime
    // cannot hold, so it is carried to midnight of the next day.
    if (ms >= 86400000) {
        d = d.addDays(1);
        ms -= 86400000;
    }
    *date = d;
    *time = QTime::fromMSecsSinceStartOfDay(ms);
}

// The fields are read back because a QDateTime built for a skipped time may be valid yet moved to
// another time.
bool existeNoRelogio(const QDateTime& local, const QDate& d, const QTime& t)
{
    return local.isValid() && local.time() == t && local.date() == d;
}

// A timestamp held at a fixed offset because its local time does not exist.
bool horaPulada(const QDateTime& dt)
{
    // The fixed offset alone is not enough: a timestamp with an offset whose local time exists is
    // an ordinary one. The local clock is asked again, so the answer depends on the time zone in
    // force.
    return dt.timeSpec() == Qt::OffsetFromUTC && dt.isValid() &&
           !existeNoRelogio(QDateTime(dt.date(), dt.time()), dt.date(), dt.time());
}

QTime parseTime(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {};
    QDate d;
    QTime t;
    // Borrows the ISO reader by putting a dummy date in front, which is then dropped. Shorter
    // times such as "07:45" go on to the forms below.
    if (s.size() >= 8 && s[2] == u':' && parseIso(QStringLiteral("2000-01-01 ") + s, &d, &t))
        return t;
    for (const char* f : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        QTime t = QTime::fromString(s, QLatin1String(f));
        if (t.isValid())
            return t;
    }
    throw DbError(QStringLiteral("Valor inválido: '%1' não é uma hora.").arg(s));
}

} // namespace

// Where the clocks jump from 02:00 to 03:00, 02:30 tries 02:31, 02:32 and so on until 03:00
// exists. A moved time loses its seconds. An invalid date or time gives an invalid QDateTime.
QDateTime localDateTime(const QDate& d, const QTime& t)
{
    if (!d.isValid() || !t.isValid())
        return {};
    QDateTime local(d, t);
    if (existeNoRelogio(local, d, t))
        return local;
    // The clocks skip this time: the first whole minute after it that the
    // local clock shows on that date (a skipped hour starts and ends on the
    // minute).
    for (int minuto = t.hour() * 60 + t.minute() + 1; minuto < 24 * 60; ++minuto) {
        const QTime m(minuto / 60, minuto % 60);
        QDateTime c(d, m);
        if (existeNoRelogio(c, d, m))
            return c;
    }
    // Reached when the skipped stretch runs to the end of the date.
    return d.addDays(1).startOfDay();
}

// Both dated returns hand a valid QDateTime to the Value constructor, so it does not call
// holdStamp(), which would come back here. An invalid date or time gives NULL.
Value Value::timestamp(const QDate& d, const QTime& t)
{
    if (!d.isValid() || !t.isValid())
        return {};
    QDateTime local(d, t);
    if (existeNoRelogio(local, d, t))
        return local;
    // Held at the offset the clock had the day before, only so that the
    // date and time stay exactly these.
    const QDateTime vespera(d.addDays(-1), t);
    return QDateTime(d, t, Qt::OffsetFromUTC, vespera.isValid() ? vespera.offsetFromUtc() : 0);
}

bool Value::holdsSkippedLocalTime() const
{
    auto dt = std::get_if<QDateTime>(&v_);
    return dt && horaPulada(*dt);
}

// The date and time are copied out before v_ is replaced, since dt refers into it. If either is
// invalid, v_ stays an invalid QDateTime, which is not NULL.
void Value::holdStamp()
{
    const QDateTime& dt = std::get<QDateTime>(v_);
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (d.isValid() && t.isValid())
        v_ = timestamp(d, t).v_;
}

// A timestamp at midnight is written as the date alone, so 05/03/2024 00:00:00 becomes
// "05/03/2024". Milliseconds are not written.
QString Value::toString() const
{
    return std::visit(Overloaded{
        [](std::monostate) { return QString(); },
        [](int64_t v) { return QString::number(v); },
        [](double v) { return doubleText(v); },
        [](Currency v) { return decimalText(v); },
        [](const QString& v) { return v; },
        [](const QByteArray& v) { return QString::fromLatin1(v); },
        [](const QDate& v) { return v.toString(kDate); },
        [](const QTime& v) { return v.toString(kTime); },
        [](const QDateTime& v) {
            // The stored date and time, also where the local clock skips them.
            return v.time() == QTime(0, 0) ? v.date().toString(kDate)
                                           : v.date().toString(kDate) + QLatin1Char(' ') + v.time().toString(kTime);
        },
        [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); },
    }, v_);
}

// Doubles and decimals round half away from zero: -2.5 - 0.5 truncates to -3. Text must be a whole
// number or blank, so "12,5" raises DbError. Dates give their day count, and a timestamp drops its
// time. Some lambdas name int64_t because std::visit needs one return type.
int64_t Value::toInt64() const
{
    return std::visit(Overloaded{
        [](std::monostate) -> int64_t { return 0; },
        [](int64_t v) { return v; },
        [](double v) { return int64_t(v < 0 ? v - 0.5 : v + 0.5); },
        [](Currency v) { return v.rounded(0, Rounding::HalfAwayFromZero).raw() / Currency::Scale; },
        [](const QString& v) -> int64_t {
            bool ok = false;
            const QString t = v.trimmed();
            if (t.isEmpty())
                return 0;
            int64_t n = t.toLongLong(&ok);
            if (!ok)
                throw DbError(regional::invalidIntegerText(v));
            return n;
        },
        [](const QByteArray& v) -> int64_t { return v.trimmed().toLongLong(); },
        [](const QDate& v) -> int64_t { return v.isValid() ? v.toJulianDay() - QDate(1899, 12, 30).toJulianDay() : 0; },
        [](const QTime&) -> int64_t { return 0; },
        [](const QDateTime& v) -> int64_t { return v.isValid() ? v.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay() : 0; },
        [](bool v) -> int64_t { return v ? 1 : 0; },
    }, v_);
}

// Text is read by toCurrency() and raises the same error. A time is its share of the day, which a
// timestamp adds to its day count: 01/01/1900 18:00 is 2 + 0.75 = 2.75, the form stampOfDays()
// reads.
double Value::toDouble() const
{
    return std::visit(Overloaded{
        [](std::monostate) { return 0.0; },
        [](int64_t v) { return double(v); },
        [](double v) { return v; },
        [](Currency v) { return v.toDouble(); },
        [this](const QString&) { return toCurrency().toDouble(); },
        [](const QByteArray&) { return 0.0; },
        [this](const QDate&) { return double(toInt64()); },
        [](const QTime& v) { return v.msecsSinceStartOfDay() / 86400000.0; },
        [](const QDateTime& v) {
            return double(v.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay()) +
                   v.time().msecsSinceStartOfDay() / 86400000.0;
        },
        [](bool v) { return v ? 1.0 : 0.0; },
    }, v_);
}

Currency Value::toCurrency() const
{
    return std::visit(Overloaded{
        [](std::monostate) { return Currency(); },
        [](int64_t v) { return Currency::fromUnits(v); },
        [](double v) { return Currency::fromDouble(v); },
        [](Currency v) { return v; },
        [](const QString& v) {
            const QString t = v.trimmed();
            if (t.isEmpty())
                return Currency();
            auto c = Currency::parse(t.toStdString());
            if (!c)
                throw DbError(regional::invalidNumberText(v));
            return *c;
        },
        [](const QByteArray&) { return Currency(); },
        [this](const QDate&) { return Currency::fromUnits(toInt64()); },
        [this](const QTime&) { return Currency::fromDouble(toDouble()); },
        [this](const QDateTime&) { return Currency::fromDouble(toDouble()); },
        [](bool v) { return Currency::fromUnits(v ? 1 : 0); },
    }, v_);
}

// Numbers count days from kDiaZero, and a time alone falls on that day. Currency, bytes and
// booleans give an invalid QDateTime. A timestamp held for a skipped time is moved to one that
// exists; others keep their time spec.
QDateTime Value::toDateTime() const
{
    return std::visit(Overloaded{
        [](std::monostate) { return QDateTime(); },
        [](int64_t v) { return localDateTime(kDiaZero.addDays(v), QTime(0, 0)); },
        [](double v) {
            QDate d;
            QTime t;
            stampOfDays(v, &d, &t);
            return localDateTime(d, t);
        },
        [](Currency) { return QDateTime(); },
        [](const QString& v) {
            QDate d;
            QTime t;
            return stampOfText(v, &d, &t) ? localDateTime(d, t) : QDateTime();
        },
        [](const QByteArray&) { return QDateTime(); },
        [](const QDate& v) { return localDateTime(v, QTime(0, 0)); },
        [](const QTime& v) { return localDateTime(kDiaZero, v); },
        [](const QDateTime& v) { return horaPulada(v) ? localDateTime(v.date(), v.time()) : v; },
        [](bool) { return QDateTime(); },
    }, v_);
}

// Dates, timestamps, text and doubles are answered without building a local QDateTime, which could
// shift a skipped time. The outputs may be written even when the answer is false.
bool Value::toStamp(QDate* d, QTime* t) const
{
    if (auto x = std::get_if<QDate>(&v_)) {
        *d = *x;
        *t = QTime(0, 0);
        return x->isValid();
    }
    if (auto x = std::get_if<QDateTime>(&v_)) {
        *d = x->date();
        *t = x->time();
        return d->isValid() && t->isValid();
    }
    if (auto x = std::get_if<QString>(&v_))
        return stampOfText(*x, d, t);
    if (auto x = std::get_if<double>(&v_)) {
        stampOfDays(*x, d, t);
        return true;
    }
    const QDateTime dt = toDateTime();
    *d = dt.date();
    *t = dt.time();
    return dt.isValid();
}

QDate Value::toDate() const
{
    if (auto d = std::get_if<QDate>(&v_))
        return *d;
    if (auto dt = std::get_if<QDateTime>(&v_))
        return dt->date();
    // The whole text must parse, so a bad time raises DbError although only the date is used.
    if (auto s = std::get_if<QString>(&v_)) {
        QDate d;
        QTime t;
        return stampOfText(*s, &d, &t) ? d : QDate();
    }
    return toDateTime().date();
}

QTime Value::toTime() const
{
    if (auto s = std::get_if<QString>(&v_)) {
        // A slash or hyphen marks text with a date, since the time forms have neither: "18/03/2024
        // 07:45" gives 07:45.
        if (s->contains(QLatin1Char('/')) || s->contains(QLatin1Char('-'))) {
            QDate d;
            QTime t;
            return stampOfText(*s, &d, &t) ? t : QTime();
        }
        return parseTime(*s);
    }
    if (auto t = std::get_if<QTime>(&v_))
        return *t;
    if (auto dt = std::get_if<QDateTime>(&v_))
        return dt->time();
    return toDateTime().time();
}

// Numbers are true when not zero and bytes when not empty; dates and times are false. Text must be
// one of the textBool() words, so "2" raises DbError although the number 2 is true.
bool Value::toBool() const
{
    return std::visit(Overloaded{
        [](std::monostate) { return false; },
        [](int64_t v) { return v != 0; },
        [](double v) { return v != 0.0; },
        [](Currency v) { return !v.isZero(); },
        [](const QString& v) {
            bool ok = false;
            bool b = textBool(v, &ok);
            if (!ok)
                throw DbError(QStringLiteral("Valor inválido: '%1' não é um valor lógico.").arg(v));
            return b;
        },
        [](const QByteArray& v) { return !v.isEmpty(); },
        [](const QDate&) { return false; },
        [](const QTime&) { return false; },
        [](const QDateTime&) { return false; },
        [](bool v) { return v; },
    }, v_);
}

QByteArray Value::toBytes() const
{
    if (auto b = std::get_if<QByteArray>(&v_))
        return *b;
    if (auto s = std::get_if<QString>(&v_))
        return s->toUtf8();
    return toString().toUtf8();
}

// A Currency goes out as formatted text, so fromVariant() brings it back as text and not as a
// Currency.
QVariant Value::toVariant() const
{
    return std::visit(Overloaded{
        [](std::monostate) { return QVariant(); },
        [](int64_t v) { return QVariant(qlonglong(v)); },
        [](double v) { return QVariant(v); },
        [](Currency v) { return QVariant(QString::fromStdString(v.format(2, true))); },
        [](const QString& v) { return QVariant(v); },
        [](const QByteArray& v) { return QVariant(v); },
        [](const QDate& v) { return QVariant(v); },
        [](const QTime& v) { return QVariant(v); },
        [](const QDateTime& v) { return QVariant(horaPulada(v) ? localDateTime(v.date(), v.time()) : v); },
        [](bool v) { return QVariant(v); },
    }, v_);
}

Value Value::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: return Value(static_cast<long long>(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QTime: return v.toTime();
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QByteArray: return v.toByteArray();
    // Types not listed above are stored as the text QVariant makes of them.
    default: return v.toString();
    }
}

Value Value::convertedTo(FieldType t) const
{
    // NULL stays NULL ahead of the conversions, which would give 0 or "". Empty text is not NULL:
    // it becomes 0 for an Integer field, but NULL for a Date field because its date is invalid.
    if (isNull())
        return {};
    switch (t) {
    case FieldType::Integer:
    case FieldType::BigInt: return Value(static_cast<long long>(toInt64()));
    case FieldType::Text:
    case FieldType::Memo: return toString();
    case FieldType::Double: return toDouble();
    case FieldType::Decimal: return toCurrency();
    case FieldType::Date: {
        if (std::holds_alternative<QDate>(v_))
            return *this;
        QDate d = toDate();
        return d.isValid() ? Value(d) : Value();
    }
    case FieldType::Time: {
        QTime tm = toTime();
        return tm.isValid() ? Value(tm) : Value();
    }
    case FieldType::DateTime: {
        // The date and time themselves: a date is 00:00:00 of that date even
        // where the local clock skips that midnight.
        if (std::holds_alternative<QDateTime>(v_))
            return *this;
        QDate d;
        QTime t;
        return toStamp(&d, &t) ? timestamp(d, t) : Value();
    }
    case FieldType::Boolean: return toBool();
    case FieldType::Blob: return toBytes();
    case FieldType::Unknown: return *this;
    }
    return *this;
}

namespace {

struct Stamp {
    QDate date;
    QTime time;
    Qt::TimeSpec spec = Qt::LocalTime;
};

// The date, time and spec of a valid date or timestamp in local time or UTC
// (a QDate is midnight local time, as toDateTime() makes it; a timestamp
// whose local time the clocks skip is local time, by its date and time).
bool stampOf(const Value& v, Stamp& s)
{
    if (auto d = std::get_if<QDate>(&v.storage())) {
        if (!d->isValid())
            return false;
        s.date = *d;
        s.time = QTime(0, 0);
        s.spec = Qt::LocalTime;
        return true;
    }
    if (auto dt = std::get_if<QDateTime>(&v.storage())) {
        if (!dt->isValid())
            return false;
        s.spec = dt->timeSpec();
        // Another spec counts only when it holds a skipped local time; otherwise the result is
        // false and compare() falls back to toDateTime().
        if (s.spec != Qt::LocalTime && s.spec != Qt::UTC) {
            if (!horaPulada(*dt))
                return false;
            s.spec = Qt::LocalTime;
        }
        s.date = dt->date();
        s.time = dt->time();
        return true;
    }
    return false;
}

} // namespace

// The order of the rules matters: Currency is tested before double, and double before integer, so
// a mixed pair is compared in the type tested first. The integer 3 against 3.5 compares as doubles
// and gives -1.
int Value::compare(const Value& a, const Value& b, bool ci)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    const auto& va = a.v_;
    // Two values of one plain type (a row compared with its copy on every
    // post) compare at once, as the typed rules below would.
    if (va.index() == b.v_.index()) {
        if (auto x = std::get_if<int64_t>(&va))
            return sign(*x, std::get<int64_t>(b.v_));
        if (auto x = std::get_if<double>(&va))
            return sign(*x, std::get<double>(b.v_));
        if (auto x = std::get_if<Currency>(&va))
            return sign(*x, std::get<Currency>(b.v_));
        if (auto x = std::get_if<QDate>(&va)) {
            const QDate& y = std::get<QDate>(b.v_);
            if (x->isValid() && y.isValid())
                return sign(*x, y);
        }
    }
    if (std::holds_alternative<QString>(va) || std::holds_alternative<QString>(b.v_)) {
        if (std::holds_alternative<QString>(va) && std::holds_alternative<QString>(b.v_)) {
            const int c = QString::compare(std::get<QString>(va), std::get<QString>(b.v_),
                                           ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        // Mixed text and typed value: compare as the typed side's type.
        const Value& typed = std::holds_alternative<QString>(va) ? b : a;
        const Value& text = std::holds_alternative<QString>(va) ? a : b;
        Value conv;
        try {
            // The numbers are positions in Value::Storage, so reordering that variant means
            // changing them here. Text "10" against the integer 9 becomes 10 and gives 1, though
            // as text it would sort first.
            conv = text.convertedTo(typed.v_.index() == 1 ? FieldType::BigInt
                                    : typed.v_.index() == 2 ? FieldType::Double
                                    : typed.v_.index() == 3 ? FieldType::Decimal
                                    : typed.v_.index() == 6 ? FieldType::Date
                                    : typed.v_.index() == 7 ? FieldType::Time
                                    : typed.v_.index() == 8 ? FieldType::DateTime
                                    : typed.v_.index() == 9 ? FieldType::Boolean : FieldType::Blob);
        } catch (const DbError&) {
            // Text the typed side cannot match, such as "abc" against a number, is compared with
            // that side's text.
            return QString::compare(a.toString(), b.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
        }
        // conv takes the text's own side, which keeps the sign right. It is no longer a QString,
        // so the inner call does not come back here. Empty text against a date has become NULL and
        // sorts first.
        return &typed == &a ? compare(a, conv, ci) : compare(conv, b, ci);
    }
    if (std::holds_alternative<Currency>(va) || std::holds_alternative<Currency>(b.v_))
        return sign(a.toCurrency(), b.toCurrency());
    if (std::holds_alternative<double>(va) || std::holds_alternative<double>(b.v_))
        return sign(a.toDouble(), b.toDouble());
    if (std::holds_alternative<int64_t>(va) || std::holds_alternative<bool>(va))
        return sign(a.toInt64(), b.toInt64());
    if (std::holds_alternative<QDate>(va) || std::holds_alternative<QDateTime>(va)) {
        // Dates and timestamps of one time spec compare by their fields: making
        // a QDateTime of a QDate looks up the local time zone every time.
        Stamp sa, sb;
        // The time only breaks a tie: 10/03/2024 against 10/03/2024 08:00 has equal dates, and
        // 00:00 before 08:00 gives -1.
        if (stampOf(a, sa) && stampOf(b, sb) && sa.spec == sb.spec) {
            if (const int c = sign(sa.date, sb.date))
                return c;
            return sign(sa.time, sb.time);
        }
        return sign(a.toDateTime(), b.toDateTime());
    }
    if (std::holds_alternative<QTime>(va))
        return sign(a.toTime(), b.toTime());
    // Only bytes on the left get this far; the other side is turned into bytes to match.
    return sign(a.toBytes(), b.toBytes());
}

} // namespace orlavo::db
