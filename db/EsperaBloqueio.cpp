#include "db/EsperaBloqueio.h"

#include "db/Driver.h"

#include <QString>

namespace orlavo::db {

void IniciarTransacaoComEspera(Connection& conexao, int segundos)
{
    conexao.Driver().StartTransactionWithLockTimeout(segundos);
}

void IniciarTransacaoSemEspera(Connection& conexao)
{
    conexao.Driver().StartTransactionNoWait();
}

bool ConflitoDeBloqueio(const std::exception& erro)
{
    // The engine's own texts: "lock time-out on wait transaction",
    // "deadlock", "update conflicts with concurrent update", "lock conflict
    // on no wait transaction".
    const QString texto = QString::fromUtf8(erro.what()).toLower();
    for (const char* marca : {"lock time-out", "deadlock", "update conflicts with concurrent update", "lock conflict"})
        if (texto.contains(QLatin1String(marca)))
            return true;
    return false;
}

} // namespace orlavo::db
