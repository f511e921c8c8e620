#pragma once
// An Itaú account of company 1 registered online in a test Vesk (ConfigBoletos
// 4001: agency 1234, account 12345-6, wallet 109; production environment, the
// fake bank's client certificate and OAuth client), for the tests that write
// slips off at the fake Itaú API.
#include "db/ExecutarSql.h"
#include "slips/webservice/ItauServidorFalso.h"

#include <QFile>

namespace orlavo::test {

inline void ContaOnlineItau(db::Connection& vesk, const BancoItauFalso& banco, const QString& arquivoPfx)
{
    QFile f(arquivoPfx);
    f.open(QIODevice::WriteOnly);
    f.write(banco.certCliente.pfx);
    f.close();
    db::ExecutarSql(vesk, "INSERT INTO ConfigBoletos (IDPK, CODEMPRESA, NUMBANCO, AGENCIA, DIGITOAG, CONTACORRENTE, "
                          "DIGITOCC, CEDENTE, CPF_CNPJ, CARTEIRA, LAYOUT, ACEITE) VALUES (4001, 1, '341', '1234', '', "
                          "'12345', '6', 'TOVALDINE ALIMENTOS LTDA', '11.222.333/0001-81', '109', '400', 'NAO')");
    db::ExecutarSql(vesk, "INSERT INTO ConfigBoletosAPIWS (ID, IDCONFIGBOLETO, AMBIENTE, MODOGATEWAY, TIPOINSCRICAO, "
                          "CERTPATHPFX, CERTPASSWORD) VALUES (4001, 4001, 1, 0, 2, :Par0, :Par1)",
                    {arquivoPfx, QString::fromLatin1(kSenhaPfx)});
    db::ExecutarSql(vesk, "INSERT INTO ConfigBoletosAPICred (IDCONFIGBOLETOSAPIWS, CLIENTID, CLIENTSECRET) "
                          "VALUES (4001, :Par0, :Par1)",
                    {QString::fromLatin1(kClientId), QString::fromLatin1(kClientSecret)});
}

} // namespace orlavo::test
