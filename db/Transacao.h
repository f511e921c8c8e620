#pragma once
// Runs a unit of several writes in one transaction on a connection: committed
// when the unit ends, rolled back (and the failure raised again) when any
// write fails, so that nothing partial stays. A connection already inside a
// transaction is left to its owner.
#include "db/Connection.h"

namespace orlavo::db {

template <class Unidade>
void EmTransacao(Connection& conexao, Unidade&& unidade)
{
    if (conexao.InTransaction()) {
        unidade();
        return;
    }
    conexao.StartTransaction();
    try {
        unidade();
        conexao.Commit();
    } catch (...) {
        if (conexao.InTransaction())
            conexao.Rollback();
        throw;
    }
}

} // namespace orlavo::db
