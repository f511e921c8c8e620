#pragma once
// The schema files of one database in the order the set-up loads them
// (scripts/setup-databases.sh): "<db>.sql", "<db>_records.sql", the other
// "<db>_*.sql" in name order, "sample_<db>.sql", then the "sample_<db>_*.sql"
// in name order; files that are not there are skipped.
#include <QStringList>

namespace orlavo::test {

// `database` is "main", "vesk" or "delivery_list".
QStringList SchemaFiles(const QString& database, bool withSample = true);

} // namespace orlavo::test
