/*
 * Builds the ordered list of SQL file names for one database. It first gathers candidates, fixed
 * names mixed with what a pattern finds in the schema folder, then keeps the ones that exist, each
 * at its first place.
 */
#include "support/SchemaFiles.h"

#include "db/SchemaLoader.h"

#include <QDir>
#include <algorithm>

namespace orlavo::test {

namespace {

// The files "<prefix>_*.sql" other than `skip`, in byte order (LC_ALL=C sort).
QStringList extras(const QDir& dir, const QString& prefix, const QString& skip)
{
    QStringList out;
    for (const QString& f : dir.entryList({prefix + "_*.sql"}, QDir::Files))
        if (f != skip) out << f;
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    return out;
}

} // namespace

QStringList SchemaFiles(const QString& database, bool withSample)
{
    const QDir dir(db::SchemaDir());
    const QString records = database + "_records.sql";
    QStringList wanted{database + ".sql", records};
    // The pattern "main_*.sql" also matches "main_records.sql", which already stands second, so it
    // is skipped here.
    wanted << extras(dir, database, records);
    if (withSample) {
        wanted << "sample_" + database + ".sql";
        wanted << extras(dir, "sample_" + database, QString());
    }
    QStringList out;
    for (const QString& f : wanted)
        if (dir.exists(f) && !out.contains(f)) out << f;
    return out;
}

} // namespace orlavo::test
