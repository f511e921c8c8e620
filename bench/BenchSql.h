#pragma once
// The benchmarks' work folder and size, and the statements they fill their template databases with: prepared
// once and run with new values each time.
#include "db/Query.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace orlavo::bench {

// The number of rows a benchmark works on: `padrao`, or ORLAVO_BENCH_TITULOS
// when set (profiling).
inline int Contagem(int padrao)
{
    return qEnvironmentVariableIsEmpty("ORLAVO_BENCH_TITULOS") ? padrao : qEnvironmentVariableIntValue("ORLAVO_BENCH_TITULOS");
}

// The benchmark's temporary folder, removed at its end.
inline QTemporaryDir& Pasta()
{
    static QTemporaryDir dir;
    return dir;
}

inline void Executar(db::Query& q, const std::vector<db::Value>& valores)
{
    q.Close();
    for (size_t i = 0; i < valores.size(); ++i)
        q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
}

// Runs `insercao` (statements ending in ';') for i = 1 .. n inside the engine,
// one statement for all the rows: a large template fills in seconds. A
// second loop variable `l` is declared for nested rows.
inline void EmBloco(db::Connection& c, int n, const QString& insercao)
{
    c.ExecuteDirect(QStringLiteral("EXECUTE BLOCK AS DECLARE i INTEGER = 1; DECLARE l INTEGER; BEGIN "
                                   "WHILE (i <= %1) DO BEGIN %2 i = i + 1; END END")
                        .arg(n)
                        .arg(insercao));
}

// Recomputes the statistics of every index for the rows just written: the
// engine chooses its plans by them.
inline void RecalcularEstatisticas(db::Connection& c)
{
    db::Query indices(&c);
    indices.SQL().SetText("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    indices.Open();
    QStringList nomes;
    for (indices.First(); !indices.Eof(); indices.Next()) nomes << indices.Fields(0).AsString();
    for (const QString& i : nomes) c.ExecuteDirect("SET STATISTICS INDEX \"" + i + '"');
}

inline std::unique_ptr<db::Query> Preparada(db::Connection& c, const char* sql)
{
    auto q = std::make_unique<db::Query>(&c);
    q->SQL().Add(QString::fromUtf8(sql));
    return q;
}

} // namespace orlavo::bench
