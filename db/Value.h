#pragma once
// A typed database value: what a parameter holds and what a field stores.
// Exact decimals are orlavo::Currency, never a double.
#include "platform/Currency.h"
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <cstdint>
#include <variant>

namespace orlavo::db {

enum class FieldType {
    Unknown,
    Integer,   // 16/32-bit integer
    BigInt,    // 64-bit integer
    Text,      // CHAR / VARCHAR
    Double,    // FLOAT / DOUBLE PRECISION
    Decimal,   // NUMERIC / DECIMAL: exact, read as Currency
    Date,
    Time,
    DateTime,  // TIMESTAMP
    Boolean,
    Memo,      // text blob
    Blob,      // binary blob
};


// The local date and time of a wall-clock date and time: where the clocks
// skip that time (the start of summer time), the first local time after it
// that exists on that date.
QDateTime localDateTime(const QDate& d, const QTime& t);

class Value {
public:
    using Storage = std::variant<std::monostate, int64_t, double, Currency, QString, QByteArray,
                                 QDate, QTime, QDateTime, bool>;

    Value() = default;
    Value(int v) : v_(int64_t(v)) {}
    Value(long v) : v_(int64_t(v)) {}
    Value(long long v) : v_(int64_t(v)) {}
    Value(unsigned v) : v_(int64_t(v)) {}
    Value(unsigned long v) : v_(int64_t(v)) {}
    Value(unsigned long long v) : v_(int64_t(v)) {}
    Value(double v) : v_(v) {}
    Value(Currency v) : v_(v) {}
    Value(const QString& v) : v_(v) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(const QByteArray& v) : v_(v) {}
    Value(const QDate& v) : v_(v) {}
    Value(const QTime& v) : v_(v) {}
    Value(const QDateTime& v) : v_(v)
    {
        if (!v.isValid())
            holdStamp();
    }
    Value(bool v) : v_(v) {}

    // A timestamp of exactly this date and time as stored. A time that the
    // local clock skips is still held with its own date and time (at a fixed
    // offset), so that it is written back as it was read.
    static Value timestamp(const QDate& d, const QTime& t);

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    // A timestamp whose local time the clocks skip (see timestamp()).
    bool holdsSkippedLocalTime() const;
    const Storage& storage() const { return v_; }
    Storage& storage() { return v_; }

    // Conversions in the manner of the Delphi field accessors (NULL gives the
    // empty value: "", 0, false, an invalid date). Bad text raises DbError.
    QString toString() const;
    int64_t toInt64() const;
    double toDouble() const;
    Currency toCurrency() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;   // local time (see localDateTime)
    // The date and time a date or timestamp stores (a date is 00:00:00),
    // whatever the local clock does on that day; false for NULL or a value
    // that is no date.
    bool toStamp(QDate* d, QTime* t) const;
    bool toBool() const;
    QByteArray toBytes() const;
    QVariant toVariant() const;
    static Value fromVariant(const QVariant& v);

    // The value converted to a field's type (used when a field is assigned).
    Value convertedTo(FieldType t) const;

    // Typed comparison: -1, 0, 1 (NULL sorts first).
    static int compare(const Value& a, const Value& b, bool caseInsensitive = false);
    bool operator==(const Value& o) const { return compare(*this, o) == 0 && isNull() == o.isNull(); }

private:
    // A local date-time the clocks skip (built by the toolkit as invalid)
    // held as a timestamp of its date and time.
    void holdStamp();
    Storage v_;
};

} // namespace orlavo::db
