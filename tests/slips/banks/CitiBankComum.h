/*
 * Gives the Citibank tests a ready slip whose assignor data are fixed at construction, together
 * with titles to put in it. A test chooses the layout, adds titles with the helpers, adjusts them
 * through the returned references, and then writes a remittance or asks the bank strategy for
 * single fields. Return tests start from the same slip but let the reader create the titles. The
 * strategy keeps state between calls, such as the running total, so each test builds its own
 * object.
 */
#pragma once
// A slip component set up for Citibank with the firm's assignor and its
// usual payer.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "UnicredComum.h"
#include "slips/banks/DARoBancoCitiBank.h"

namespace orlavo::teste {

struct BoletoCitiBank : BoletoAsbace {
    explicit BoletoCitiBank(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobCitiBank, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetConvenio(QStringLiteral("1234567"));
        // Return tests replace this code with 1234567, because the reader refuses a file whose
        // company code does not match the assignor's.
        c.SetCodigoCedente(QStringLiteral("CITI1234"));
        // Agency and account are given shorter than the bank's widths of 5 and 12, so the tests
        // also exercise the zeros put in front.
        c.SetAgencia(QStringLiteral("0120"));
        c.SetConta(QStringLiteral("0123456789"));
        c.SetContaDigito(QStringLiteral("5"));
        c.SetModalidade(QStringLiteral("1"));
    }

    // The cast throws std::bad_cast if the slip holds another bank. The reference is to the slip's
    // own strategy, so totals left by a remittance can be read through it.
    TDARoBancoCitiBank& citi() { return dynamic_cast<TDARoBancoCitiBank&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor)
    {
        TDARoTitulo& t = tituloBase(nossoNumero, documento, vencimento, valor);
        // One digit is all the CNAB 400 record holds; the barcode widens it to 001.
        t.SetCarteira(QStringLiteral("1"));
        return t;
    }

    // 3% a month on 1000.00, three message lines, protest five days after
    // the due date (CNAB 240), accepted.
    TDARoTitulo& tituloA()
    {
        TDARoTitulo& t = titulo(QStringLiteral("00000001234"), QStringLiteral("PED0001"), Dia(2025, 3, 10), "1000,00");
        t.SetCodigoMoraJuros(cjTaxaMensal);
        t.SetValorMoraJuros(Reais("3"));
        t.SetMensagem({QString::fromUtf8("Pagável em qualquer banco"), QString::fromUtf8("Após o vencimento, juros"),
                       QString::fromUtf8("Não receber após 30 dias")});
        return t;
    }

    // A person with a guarantor, a discount and a rebate.
    TDARoTitulo& tituloB(const QString& especie)
    {
        TDARoTitulo& t = titulo(QStringLiteral("00000001235"), QStringLiteral("PED0002"), Dia(2025, 3, 20), "50,55");
        t.SetEspecieDoc(especie);
        t.SetCodigoMoraJuros(cjValorDia);
        t.SetValorMoraJuros(Reais("0,15"));
        // Five days before the due date.
        t.SetDataDesconto(Dia(2025, 3, 15));
        t.SetValorDesconto(Reais("1"));
        t.SetValorAbatimento(Reais("0,50"));
        TDARoSacado& s = t.Sacado();
        s.SetPessoa(pFisica);
        s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
        s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
        s.SetLogradouro(QStringLiteral("AV PAULISTA"));
        s.SetNumero(QStringLiteral("1000"));
        s.SetBairro(QStringLiteral("BELA VISTA"));
        s.SetCEP(QStringLiteral("01310-100"));
        TDARoSacadoAvalista& a = s.SacadoAvalista();
        a.SetPessoa(pFisica);
        a.SetCNPJCPF(QStringLiteral("111.444.777-35"));
        a.SetNomeAvalista(QStringLiteral("ANA AVALISTA"));
        a.SetLogradouro(QStringLiteral("RUA B"));
        a.SetNumero(QStringLiteral("10"));
        a.SetBairro(QStringLiteral("VILA NOVA"));
        a.SetCEP(QStringLiteral("04567-000"));
        a.SetCidade(QStringLiteral("CAMPINAS"));
        a.SetUF(QStringLiteral("SP"));
        return t;
    }
};

} // namespace orlavo::teste
