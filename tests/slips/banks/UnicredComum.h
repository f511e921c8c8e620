#pragma once
// Slip components set up for Unicred RS and Unicred ES with the firm's
// assignor and its usual payer.
#include "AsbaceComum.h"
#include "BancoTeste.h"
#include "slips/banks/DARoBancoUnicredES.h"
#include "slips/banks/DARoBancoUnicredRS.h"

namespace orlavo::teste {

struct BoletoUnicred : BoletoAsbace {
    BoletoUnicred(TDARoTipoCobranca banco, TDARoLayoutRemessa layout) : BoletoAsbace(banco, layout)
    {
        TDARoCedente& c = boleto.Cedente();
        c.SetAgencia(QStringLiteral("0101"));
        c.SetAgenciaDigito(QStringLiteral("7"));
        c.SetConta(QStringLiteral("1234567"));
        c.SetContaDigito(QStringLiteral("8"));
        c.SetCodigoCedente(QStringLiteral("1234567"));
    }

    TDARoBancoClass& banco() { return boleto.Banco().BancoClass(); }

    TDARoTitulo& titulo(const QString& nossoNumero, const QString& documento, DateDays vencimento, const char* valor,
                        const QString& carteira = QStringLiteral("1"))
    {
        TDARoTitulo& t = tituloBase(QString(), documento, vencimento, valor);
        t.SetCarteira(carteira);
        t.SetNossoNumero(nossoNumero);
        t.Sacado().SetComplemento(QStringLiteral("SALA 2"));
        return t;
    }

    // The second title of the expected files: a person with a guarantor, a
    // discount, a rebate and a protest five calendar days after the due date.
    TDARoTitulo& tituloPessoa(const QString& carteira)
    {
        TDARoTitulo& t = titulo("1235", "PED0002", Dia(2025, 3, 20), "50,55", carteira);
        t.SetValorDesconto(Reais("1"));
        t.SetDataDesconto(Dia(2025, 3, 15));
        t.SetCodigoDesconto(cdValorFixo);
        t.SetValorAbatimento(Reais("0,50"));
        t.SetDataProtesto(Dia(2025, 3, 25));
        t.OcorrenciaOriginal().SetTipo(toRemessaAlterarVencimento);
        TDARoSacado& s = t.Sacado();
        s.SetPessoa(pFisica);
        s.SetCNPJCPF(QStringLiteral("529.982.247-25"));
        s.SetNomeSacado(QString::fromUtf8("JOÃO DA SILVA"));
        s.SetLogradouro(QStringLiteral("AV PAULISTA"));
        s.SetNumero(QStringLiteral("1000"));
        s.SetComplemento(QString());
        s.SetBairro(QStringLiteral("BELA VISTA"));
        s.SetCEP(QStringLiteral("01310-100"));
        s.SacadoAvalista().SetPessoa(pFisica);
        s.SacadoAvalista().SetCNPJCPF(QStringLiteral("111.444.777-35"));
        s.SacadoAvalista().SetNomeAvalista(QStringLiteral("ANA AVALISTA"));
        return t;
    }
};

struct BoletoUnicredRS : BoletoUnicred {
    explicit BoletoUnicredRS(TDARoLayoutRemessa layout = c400) : BoletoUnicred(cobUnicredRS, layout) {}
    TDARoBancoUnicredRS& rs() { return dynamic_cast<TDARoBancoUnicredRS&>(banco()); }
};

struct BoletoUnicredES : BoletoUnicred {
    explicit BoletoUnicredES(TDARoLayoutRemessa layout = c400) : BoletoUnicred(cobUnicredES, layout) {}
    TDARoBancoUnicredES& es() { return dynamic_cast<TDARoBancoUnicredES&>(banco()); }
};

// The titles of Unicred ES's expected files: interest per day and a fine;
// the person of tituloPessoa with a protest; a fixed fine amount on a pledged
// title granting a rebate.
inline void TitulosUnicredES(BoletoUnicredES& b)
{
    TDARoTitulo& a = b.titulo("1234", "PED0001", Dia(2025, 3, 10), "150,00");
    a.SetValorMoraJuros(Reais("0,15"));
    a.SetCodigoMoraJuros(cjValorDia);
    a.SetPercentualMulta(Reais("2"));
    b.tituloPessoa(QStringLiteral("2")).SetCodigoNegativacao(cnProtestarCorrido);
    TDARoTitulo& c = b.titulo("1236", "PED0003", Dia(2025, 3, 30), "20,00");
    c.SetCodigoMulta(cmPercentual);
    c.SetMultaValorFixo(true);
    c.SetPercentualMulta(Reais("3,50"));
    c.SetCodigoMoraJuros(cjTaxaMensal);
    c.SetCaracTitulo(tcCaucionada);
    c.SetValorAbatimento(Reais("2"));
    c.OcorrenciaOriginal().SetTipo(toRemessaConcederAbatimento);
}

// A CNAB 240 remittance compared with the expected file after the moment of
// writing is masked: the file header's date and time (144-157) and the batch
// header's date (192-199).
inline void CompararRemessa240(QStringList gerado, const QString& arquivoEsperado)
{
    ASSERT_GE(gerado.size(), 2);
    ASSERT_EQ(gerado[0].size(), 240);
    ASSERT_EQ(gerado[1].size(), 240);
    gerado[0].replace(143, 14, QStringLiteral("DDMMAAAAHHMMSS"));
    gerado[1].replace(191, 8, QStringLiteral("DDMMAAAA"));
    const QStringList esperado = LinhasDoArquivo(arquivoEsperado);
    ASSERT_FALSE(esperado.isEmpty()) << qPrintable(arquivoEsperado);
    CompararPosicoes(gerado, esperado, 240);
}

} // namespace orlavo::teste
