/*
 * Puts Safra's agency, account and assignor code over the assignor that BoletoAsbace prepares, and
 * passes the layout on to it. Titles are added through titulo, which tituloPessoa also uses, and
 * both return a reference so a test can go on changing the title before it writes a file. The
 * tests share these values, so a change here shifts their expected barcodes and records.
 */
#pragma once
// A slip component set up for Banco Safra with the firm's assignor and its
// usual payer.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "UnicredComum.h"
#include "slips/banks/DARoBancoSafra.h"

namespace orlavo::teste {

struct BoletoSafra : BoletoAsbace {
    explicit BoletoSafra(TDARoLayoutRemessa layout = c400) : BoletoAsbace(cobBancoSafra, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("1234"));
        c.SetConta(QStringLiteral("1234567"));
        c.SetAgenciaDigito(QStringLiteral("3"));
        c.SetContaDigito(QStringLiteral("7"));
        c.SetCodigoCedente(QStringLiteral("123456"));
    }

    // The cast to a reference throws std::bad_cast if the component holds another bank, so a wrong
    // setup fails at once.
    TDARoBancoSafra& safra() { return dynamic_cast<TDARoBancoSafra&>(boleto.Banco().BancoClass()); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor,
                        const QString& carteira = QStringLiteral("1"))
    {
        // tituloBase takes no carteira, so it is set afterwards.
        TDARoTitulo& t = tituloBase(nossoNumero, documento, vencimento, valor);
        t.SetCarteira(carteira);
        return t;
    }

    // A person with a guarantor, a discount with its code, a rebate and a
    // write-off ten days after the due date.
    TDARoTitulo& tituloPessoa()
    {
        TDARoTitulo& t = titulo(QStringLiteral("1235"), QStringLiteral("PED0002"), Dia(2025, 3, 20), "50,55", QStringLiteral("2"));
        t.SetEspecieDoc(QStringLiteral("NP"));
        t.SetAceite(atSim);
        t.SetValorDesconto(Reais("1"));
        t.SetDataDesconto(Dia(2025, 3, 15));
        t.SetTipoDesconto(tdValorFixoAteDataInformada);
        t.SetValorAbatimento(Reais("0,50"));
        t.SetDataBaixa(Dia(2025, 3, 30));
        // The setters work on the title's own payer, replacing its details for this title alone.
        TDARoSacado& s = t.Sacado();
        s.SetPessoa(pFisica);
        s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
        s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
        s.SetLogradouro(QStringLiteral("AV PAULISTA"));
        s.SetNumero(QStringLiteral("1000"));
        s.SetComplemento(QStringLiteral("SALA 2"));
        s.SetBairro(QStringLiteral("BELA VISTA"));
        s.SetCEP(QStringLiteral("01310-100"));
        s.SacadoAvalista().SetCNPJCPF(QStringLiteral("111.444.777-35"));
        s.SacadoAvalista().SetNomeAvalista(QStringLiteral("ANA AVALISTA"));
        return t;
    }
};

} // namespace orlavo::teste
