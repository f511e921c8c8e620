#pragma once
// One statement with positional parameters (:Par0, :Par1, ...) run on a
// connection, every value bound. Returns nothing; failures raise.
#include "db/Query.h"

#include <vector>

namespace orlavo::db {

inline void ExecutarSql(Connection& conexao, const QString& sql, const std::vector<Value>& valores = {})
{
    Query q(&conexao);
    q.SQL().Add(sql);
    for (size_t i = 0; i < valores.size(); ++i)
        q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
}

} // namespace orlavo::db
