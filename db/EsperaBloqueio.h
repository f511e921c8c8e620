#pragma once
// Transactions that wait a short while on rows another connection holds:
// for the runs that would rather stop and say so than wait the connection's
// usual time. The connection's other transactions keep the usual wait.
#include <exception>

namespace orlavo::db {

class Connection;

// Opens the connection's explicit transaction with lock waits of at most
// `segundos` (Firebird; SQLite opens its usual transaction).
void IniciarTransacaoComEspera(Connection& conexao, int segundos);

// Opens the connection's explicit transaction without any lock wait: a row
// another transaction holds raises a conflict at once (Firebird).
void IniciarTransacaoSemEspera(Connection& conexao);

// Whether the error is a lock conflict with another transaction: the wait
// ran out, or the row was changed by a transaction that committed meanwhile.
bool ConflitoDeBloqueio(const std::exception& erro);

} // namespace orlavo::db
