#pragma once
// Small SQL helpers of the database tests: running a statement with values
// and reading a select back as text rows.
#include "db/Query.h"

#include <QStringList>
#include <vector>

namespace orlavo::test {

// Runs a statement; each "?" takes the next value (as :P0, :P1... parameters).
inline void ExecutarSql(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
{
    QString texto;
    int n = 0;
    for (QChar ch : sql) texto += ch == '?' ? QStringLiteral(":P%1").arg(n++) : QString(ch);
    db::Query q(&c);
    q.SQL().SetText(texto);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
}

// The rows of a select, each row's fields trimmed and joined by "|"; the
// values bind to the statement's parameters in order.
inline QStringList LinhasSql(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
{
    db::Query q(&c);
    q.SQL().SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.Open();
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList campos;
        for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString().trimmed();
        out << campos.join('|');
    }
    return out;
}

} // namespace orlavo::test
