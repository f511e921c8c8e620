/*
 * Prepares the component for the Pine tests: the constructor selects the bank and fills in the
 * assignor, and titulo() adds titles of wallet 112. Agency, wallet and operation enter the
 * expected barcode.
 */
#pragma once
// A slip component set up for Banco Pine with the firm's assignor.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/banks/DARoBancoPine.h"

namespace orlavo::teste {

struct BoletoPine : BoletoAsbace {
    explicit BoletoPine(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobBancoPine, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0001"));
        c.SetConta(QStringLiteral("123456"));
        c.SetContaDigito(QStringLiteral("7"));
        c.SetAgenciaDigito(QStringLiteral("0"));
        c.SetCodigoCedente(QStringLiteral("PINE123"));
        c.SetOperacao(QStringLiteral("7654321"));
        // Client issue makes the remittance carry the real our-number; tests of bank issue switch
        // it afterwards.
        c.SetResponEmissao(tbCliEmite);
    }

    // Throws std::bad_cast if another bank is selected.
    TDARoBancoPine& pine() { return dynamic_cast<TDARoBancoPine&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = tituloBase(nossoNumero, documento, vencimento, valor);
        t.SetCarteira(QStringLiteral("112"));
        return t;
    }
};

} // namespace orlavo::teste
