#pragma once
// Several writes as one unit: runs a function inside one transaction of the
// connection, committing when it returns and rolling back when it throws.
// Called while a transaction is already open, it just runs the function
// inside that one (the outer caller commits).
#include "db/Connection.h"

#include <utility>

namespace orlavo::db {

template <class F>
auto EmTransacao(Connection& conexao, F&& fn) -> decltype(fn())
{
    if (conexao.InTransaction()) return fn();
    conexao.StartTransaction();
    try {
        if constexpr (std::is_void_v<decltype(fn())>) {
            fn();
            conexao.Commit();
        } else {
            auto r = fn();
            conexao.Commit();
            return r;
        }
    } catch (...) {
        if (conexao.InTransaction()) conexao.Rollback();
        throw;
    }
}

} // namespace orlavo::db
