/*
 * Builds a Daycoval slip component with fixed assignor data, so that the tests can state barcodes
 * and record columns as literals. The base selects the bank and layout first; the constructor then
 * fills in the assignor. Titles added through titulo go into the component's list, from which a
 * remittance is written.
 */
#pragma once
// A slip component set up for Banco Daycoval with the firm's assignor.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/banks/DARoBancoDaycoval.h"
#include "slips/banks/DARoCnab400Anexos.h"

namespace orlavo::teste {

struct BoletoDaycoval : BoletoAsbace {
    explicit BoletoDaycoval(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobDaycoval, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("1234"));
        c.SetAgenciaDigito(QStringLiteral("5"));
        c.SetConta(QStringLiteral("0012345"));
        c.SetContaDigito(QStringLiteral("6"));
        c.SetCodigoCedente(QStringLiteral("day12345"));
        // These seven digits go into the barcode's free field, between the wallet and our number.
        c.SetOperacao(QStringLiteral("7654321"));
    }

    // The cast throws std::bad_cast if the component holds another bank's class.
    TDARoBancoDaycoval& daycoval() { return dynamic_cast<TDARoBancoDaycoval&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& carteira, const QString& nossoNumero, const QString& documento,
                        DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = tituloBase(nossoNumero, documento, vencimento, valor);
        t.SetCarteira(carteira);
        return t;
    }
};

} // namespace orlavo::teste
