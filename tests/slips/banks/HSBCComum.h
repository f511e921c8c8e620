/*
 * Prepares a slip component and its titles with fixed data, so that tests can compare generated
 * records and barcodes with literal strings. The constructor lets BoletoAsbace select the bank and
 * layout, then adds the assignor fields. A test next creates titles, which go into the component's
 * list, and calls the bank either through the component or through the typed access to its
 * strategy. Changing a value here changes the expected strings of the tests that use it.
 */
#pragma once
// A slip component set up for HSBC with the firm's assignor.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/banks/DARoBancoHSBC.h"

namespace orlavo::teste {

struct BoletoHSBC : BoletoAsbace {
    explicit BoletoHSBC(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobHSBC, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0057"));
        c.SetAgenciaDigito(QStringLiteral("0"));
        c.SetConta(QStringLiteral("12345"));
        c.SetContaDigito(QStringLiteral("6"));
        c.SetCodigoCedente(QStringLiteral("1234567"));
        // Left short on purpose of the tests: the CSB our-number pads it to 00045.
        c.SetConvenio(QStringLiteral("45"));
    }

    // The cast to a reference throws std::bad_cast if the component has been switched to another
    // bank.
    TDARoBancoHSBC& hsbc() { return dynamic_cast<TDARoBancoHSBC&>(boleto.Banco().BancoClass()); }

    // The wallet is set before the our-number, whose width it decides.
    TDARoTitulo& titulo(const QString& carteira, const QString& nossoNumero, const QString& documento,
                        DateDays vencimento, const char* valor)
    {
        // The title is created before its fields are set, so a test that expects a setter to throw
        // must clear the list before it goes on.
        TDARoTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.SetNossoNumero(nossoNumero);
        t.SetNumeroDocumento(documento);
        t.SetSeuNumero(documento);
        t.SetVencimento(vencimento);
        t.SetDataDocumento(Dia(2025, 2, 28));
        t.SetValorDocumento(Reais(valor));
        TDARoSacado& s = t.Sacado();
        s.SetPessoa(pJuridica);
        s.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
        s.SetNomeSacado(QStringLiteral("MERCADO BOA VISTA LTDA"));
        s.SetLogradouro(QStringLiteral("RUA DAS FLORES"));
        s.SetNumero(QStringLiteral("120"));
        s.SetComplemento(QStringLiteral("SALA 2"));
        s.SetBairro(QStringLiteral("CENTRO"));
        s.SetCidade(QStringLiteral("SAO PAULO"));
        s.SetUF(QStringLiteral("SP"));
        t.Sacado().SetCEP(QStringLiteral("01001000"));
        return t;
    }
};

} // namespace orlavo::teste
