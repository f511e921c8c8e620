/*
 * Prepares a slip component for Banestes so that each test starts from the same valid assignor.
 * The base fixture creates it for the chosen layout, the constructor fills in branch and account,
 * and titles are then added through the helper, whose returned reference lets a test change single
 * fields.
 */
#pragma once
// A slip component set up for Banestes with the firm's assignor.
#include "AsbaceComum.h"
#include "slips/banks/DARoBancoBanestes.h"

namespace orlavo::teste {

struct BoletoBanestes : BoletoAsbace {
    explicit BoletoBanestes(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobBanestes, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("123"));
        c.SetConta(QStringLiteral("123456789"));
        c.SetContaDigito(QStringLiteral("0"));
    }

    TDARoBancoBanestes& banestes() { return dynamic_cast<TDARoBancoBanestes&>(boleto.Banco().BancoClass()); }

    // Carteira "11" (simple portfolio).
    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = tituloBase(nossoNumero, documento, vencimento, valor);
        t.SetCarteira(QStringLiteral("11"));
        return t;
    }
};

} // namespace orlavo::teste
