/*
 * Builds the BRB component on BoletoAsbace, which supplies the assignor's name, the remittance as
 * lines and the return reader. The constructor fills the account fields the key is made of, and a
 * test may change them through boleto before the call it checks. Each titulo() call adds to the
 * component's list, which remessa() then writes.
 */
#pragma once
// A slip component set up for BRB with the firm's assignor and a payer in
// Brasília.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/banks/DARoBancoBRB.h"

namespace orlavo::teste {

struct BoletoBRB : BoletoAsbace {
    explicit BoletoBRB(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobBRB, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("010"));
        c.SetAgenciaDigito(QStringLiteral("0"));
        c.SetConta(QStringLiteral("123456"));
        c.SetContaDigito(QStringLiteral("7"));
        c.SetModalidade(QStringLiteral("1"));
    }

    // The cast is on a reference, so a component holding another bank class throws std::bad_cast.
    TDARoBancoBRB& brb() { return dynamic_cast<TDARoBancoBRB&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = tituloBase(nossoNumero, documento, vencimento, valor);
        TDARoSacado& s = t.Sacado();
        s.SetLogradouro(QStringLiteral("SCS QUADRA 2"));
        s.SetComplemento(QStringLiteral("SALA 2"));
        s.SetCidade(QStringLiteral("BRASILIA"));
        s.SetUF(QStringLiteral("DF"));
        s.SetCEP(QStringLiteral("70.300-500"));
        return t;
    }
};

} // namespace orlavo::teste
