#pragma once
// Applies a schema or data file: statements separated by a line holding only
// ";" (statements may contain ';' inside, e.g. trigger bodies). Lines starting
// with "--" outside a statement are comments.
#include "db/Connection.h"
#include <QStringList>

namespace orlavo::db {

// Splits a script text into its statements.
QStringList SplitScript(const QString& text);
// Runs every statement of the file (UTF-8) on the connection, in one transaction.
// Raises DbError naming the file and the statement's first line on failure.
void ApplyScriptFile(Connection& conn, const QString& path);
void ApplyScript(Connection& conn, const QString& text, const QString& origin = {});
// For files whose statements each stand alone and act only when needed (the
// indexes created when missing): every statement runs, one that fails does
// not stop the others. Returns the failures (the statement's first line and
// the engine's reason); empty when all ran.
QStringList ApplyScriptFileKeepGoing(Connection& conn, const QString& path);
// The folder of the schema files (db/schema in the source tree, or
// ORLAVO_SCHEMA_DIR when set).
QString SchemaDir();

} // namespace orlavo::db
