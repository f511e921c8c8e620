/*
 * Builds sort keys once, so that a sort can mostly compare plain numbers. The constructor takes
 * each field in turn, finds the family its non-null values share and fills a column in row order;
 * texts first get an id, then a rank. A field with mixed or unfit values stores no keys and is
 * read from the rows at each comparison. Less walks the columns in field order, and the first
 * difference decides.
 */
#include "db/SortKeys.h"
#include <QHash>
#include <algorithm>
#include <numeric>

namespace orlavo::db {

namespace {

// What the values of a field are, for the array that can hold them. Values
// of two families compare through conversions, so a mix is kept as values.
enum class Family { None, Integer, Currency, Real, Text, LocalStamp, UtcStamp, Time, Other };

// Bool joins the integers and a QDate joins the local date-times, as each pair fits one array
// layout. Invalid dates and times have no family, and one such value sends the whole field to
// Value::compare.
Family familyOf(const Value& v)
{
    const auto& s = v.storage();
    if (std::holds_alternative<int64_t>(s) || std::holds_alternative<bool>(s))
        return Family::Integer;
    if (std::holds_alternative<Currency>(s))
        return Family::Currency;
    if (std::holds_alternative<double>(s))
        return Family::Real;
    if (std::holds_alternative<QString>(s))
        return Family::Text;
    if (auto d = std::get_if<QDate>(&s))
        return d->isValid() ? Family::LocalStamp : Family::Other;
    if (auto dt = std::get_if<QDateTime>(&s)) {
        if (!dt->isValid())
            return Family::Other;
        const Qt::TimeSpec spec = dt->timeSpec();
        if (v.holdsSkippedLocalTime())   // local time, by its date and time
            return Family::LocalStamp;
        return spec == Qt::LocalTime ? Family::LocalStamp : spec == Qt::UTC ? Family::UtcStamp : Family::Other;
    }
    if (auto t = std::get_if<QTime>(&s))
        return t->isValid() ? Family::Time : Family::Other;
    return Family::Other;
}

Family familyOfField(const std::vector<const SortKeys::RowValues*>& rows, int field)
{
    Family f = Family::None;
    for (const auto* r : rows) {
        const Value& v = (*r)[size_t(field)];
        // NULL says nothing about the family. A field holding only NULLs ends as None, which the
        // constructor stores as an integer column with every null flag set.
        if (v.isNull())
            continue;
        const Family g = familyOf(v);
        if (g == Family::Other || (f != Family::None && g != f))
            return Family::Other;
        f = g;
    }
    return f;
}

// Compares instead of subtracting, since the difference of two int64_t values can overflow.
template <class T> int sign(T x, T y) { return x < y ? -1 : (y < x ? 1 : 0); }

} // namespace

SortKeys::SortKeys(std::vector<const RowValues*> rows, const std::vector<int>& fields) : rows_(std::move(rows))
{
    const size_t n = rows_.size();
    for (int field : fields) {
        Column c;
        c.field = field;
        const Family f = familyOfField(rows_, field);
        if (f == Family::Other) {
            c.kind = Kind::Any;
            columns_.push_back(std::move(c));
            continue;
        }
        c.nulls.resize(n);
        switch (f) {
        case Family::Real: c.kind = Kind::Real; c.reals.resize(n); break;
        case Family::Text: c.kind = Kind::Integer; c.ints.resize(n); break;
        case Family::LocalStamp:
        case Family::UtcStamp: c.kind = Kind::Stamp; c.ints.resize(n); c.times.resize(n); break;
        default: c.kind = Kind::Integer; c.ints.resize(n); break;
        }
        for (size_t i = 0; i < n; ++i) {
            const Value& v = (*rows_[i])[size_t(field)];
            if (v.isNull()) {
                c.nulls[i] = 1;
                continue;
            }
            const auto& s = v.storage();
            switch (f) {
            case Family::Integer: c.ints[i] = v.toInt64(); break;
            case Family::Currency: c.ints[i] = std::get<Currency>(s).raw(); break;
            case Family::Time: c.ints[i] = std::get<QTime>(s).msecsSinceStartOfDay(); break;
            case Family::Real: c.reals[i] = std::get<double>(s); break;
            case Family::Text: break;   // ranked below
            case Family::LocalStamp:
            case Family::UtcStamp:
                if (auto d = std::get_if<QDate>(&s)) {
                    // The time stays at the zero that resize gave it, so a plain date sorts equal
                    // to midnight of the same day.
                    c.ints[i] = d->toJulianDay();
                } else {
                    const QDateTime& dt = std::get<QDateTime>(s);
                    c.ints[i] = dt.date().toJulianDay();
                    c.times[i] = dt.time().msecsSinceStartOfDay();
                }
                break;
            default: break;
            }
        }
        if (f == Family::Text)
            RankTexts(c);
        columns_.push_back(std::move(c));
    }
}

// Texts repeat (names, codes): each distinct one is compared once, and the
// rows are sorted on its rank among them.
void SortKeys::RankTexts(Column& c) const
{
    // The keys are views into the rows' own strings, so no text is copied; the rows must not
    // change while the table is in use.
    QHash<QStringView, int64_t> ids;
    std::vector<const QString*> distinct;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (c.nulls[i])
            continue;
        const QString& t = std::get<QString>((*rows_[i])[size_t(c.field)].storage());
        auto it = ids.constFind(QStringView(t));
        if (it == ids.constEnd()) {
            it = ids.insert(QStringView(t), int64_t(distinct.size()));
            distinct.push_back(&t);
        }
        c.ints[i] = *it;
    }
    // Texts "b", "a", "b" have ids 0, 1, 0 by first appearance. Sorting the ids by text gives 1,
    // 0, so byId becomes 1, 0 and the rows end with ranks 1, 0, 1. Equal texts share a rank and
    // compare equal.
    std::vector<int64_t> byId(distinct.size());
    std::vector<size_t> sorted(distinct.size());
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    std::sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
        return QString::compare(*distinct[a], *distinct[b], Qt::CaseSensitive) < 0;
    });
    for (size_t r = 0; r < sorted.size(); ++r)
        byId[sorted[r]] = int64_t(r);
    // A NULL row keeps its 0, which is not a rank; Compare checks the null flag before it reads
    // ints.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!c.nulls[i])
            c.ints[i] = byId[size_t(c.ints[i])];
}

int SortKeys::Compare(const Column& c, size_t a, size_t b) const
{
    if (c.kind == Kind::Any)
        return Value::compare((*rows_[a])[size_t(c.field)], (*rows_[b])[size_t(c.field)]);
    // NULL sorts first, as in Value::compare.
    const bool na = c.nulls[a], nb = c.nulls[b];
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (c.kind) {
    case Kind::Integer: return sign(c.ints[a], c.ints[b]);
    case Kind::Stamp: {
        if (const int r = sign(c.ints[a], c.ints[b]))
            return r;
        return sign(c.times[a], c.times[b]);
    }
    case Kind::Real: return sign(c.reals[a], c.reals[b]);
    case Kind::Any: break;
    }
    return 0;
}

bool SortKeys::Less(size_t a, size_t b) const
{
    for (const Column& c : columns_)
        if (const int r = Compare(c, a, b))
            return r < 0;
    // Rows equal in every field give false both ways, as std::sort requires of its comparison.
    return false;
}

} // namespace orlavo::db
