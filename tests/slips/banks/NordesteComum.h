/*
 * Gives the Nordeste tests a ready component: the constructor selects the bank and fills in agency
 * and account, and titulo() adds titles on top of the shared Asbace defaults. Expected barcodes
 * and files depend on these values.
 */
#pragma once
// A slip component set up for Banco do Nordeste with the firm's assignor.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/banks/DARoBancoNordeste.h"

namespace orlavo::teste {

struct BoletoNordeste : BoletoAsbace {
    explicit BoletoNordeste(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobBancoDoNordeste, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0101"));
        c.SetAgenciaDigito(QStringLiteral("0"));
        c.SetConta(QStringLiteral("1234567"));
        c.SetContaDigito(QStringLiteral("8"));
    }

    // Throws std::bad_cast if another bank has been selected.
    TDARoBancoNordeste& nordeste() { return dynamic_cast<TDARoBancoNordeste&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = tituloBase(nossoNumero, documento, vencimento, valor);
        t.SetCarteira(QStringLiteral("1"));
        t.Sacado().SetComplemento(QStringLiteral("SALA 2"));
        return t;
    }
};

} // namespace orlavo::teste
