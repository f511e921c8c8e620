#pragma once
// The benchmarks' work folder and size, and the statements they fill their template databases with: prepared
// once and run with new values each time.
#include "db/Query.h"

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

inline std::unique_ptr<db::Query> Preparada(db::Connection& c, const char* sql)
{
    auto q = std::make_unique<db::Query>(&c);
    q->SQL().Add(QString::fromUtf8(sql));
    return q;
}

} // namespace orlavo::bench
