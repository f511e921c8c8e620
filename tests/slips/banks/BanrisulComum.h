/*
 * Sets up the component the Banrisul tests work on: the base fixture is built first for the chosen
 * layout, then the constructor overwrites the assignor's agency, account and codes, and tests add
 * titles on top.
 */
#pragma once
// A slip component set up for Banrisul with the firm's assignor.
#include "AsbaceComum.h"
#include "slips/banks/DARoBancoBanrisul.h"

namespace orlavo::teste {

struct BoletoBanrisul : BoletoAsbace {
    explicit BoletoBanrisul(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobBanrisul, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0100"));
        c.SetConta(QStringLiteral("1234567"));
        c.SetContaDigito(QStringLiteral("5"));
        c.SetCodigoCedente(QStringLiteral("123456789"));
        c.SetConvenio(QStringLiteral("54321"));
    }

    // The reference cast throws std::bad_cast if the active bank strategy is not the Banrisul one.
    TDARoBanrisul& banrisul() { return dynamic_cast<TDARoBanrisul&>(boleto.Banco().BancoClass()); }

    // Adds a fixed processing date and address complement to the base title.
    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = tituloBase(nossoNumero, documento, vencimento, valor);
        t.SetDataProcessamento(Dia(2025, 2, 28));
        t.Sacado().SetComplemento(QStringLiteral("SALA 2"));
        return t;
    }
};

} // namespace orlavo::teste
