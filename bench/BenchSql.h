#pragma once
// Statements the benchmarks fill their template databases with: prepared
// once and run with new values each time.
#include "db/Query.h"

#include <memory>
#include <vector>

namespace orlavo::bench {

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
