/*
 * Builds the select for a table dataset, checking TableName and every name in IndexFieldNames
 * against one identifier pattern before it joins the SQL text, because names cannot be bound as
 * parameters.
 */
#include "db/Table.h"
#include <QRegularExpression>

namespace orlavo::db {

QString Table::SelectText()
{
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!ident.match(TableName).hasMatch())
        throw DbError(Prefixed(QStringLiteral("Nome de tabela inválido: '%1'").arg(TableName)));
    QString sql = QStringLiteral("select * from ") + TableName;
    QStringList order;
    // Empty parts are skipped, so "A; ;B" fails on its blank name but "A;;B" orders by A, B.
    for (const QString& f : IndexFieldNames.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const QString name = f.trimmed();
        if (!ident.match(name).hasMatch())
            throw DbError(Prefixed(QStringLiteral("Campo de índice inválido: '%1'").arg(name)));
        order << name;
    }
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return sql;
}

} // namespace orlavo::db
