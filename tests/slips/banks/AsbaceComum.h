#pragma once
// Test helpers shared by the banks of the ASBACE key (Banrisul, Banestes): a
// slip component with the firm's assignor and one payer, the remittance as
// lines, a return read from bytes, and a record-by-record comparison with an
// expected file.
#include "ItauComum.h"
#include "platform/SlipText.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

namespace orlavo::teste {

struct BoletoAsbace {
    TDARoBoleto boleto;

    BoletoAsbace(TDARoTipoCobranca banco, TDARoLayoutRemessa layout)
    {
        boleto.Banco().SetTipoCobranca(banco);
        boleto.SetLayoutRemessa(layout);
        TDARoCedente& c = boleto.Cedente();
        c.SetNome(QStringLiteral("TOVALDINE ALIMENTOS LTDA"));
        c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
        c.SetTipoInscricao(pJuridica);
        boleto.SetNomeArqRemessa(QStringLiteral("remessa.rem"));
        boleto.SetNomeArqRetorno(QStringLiteral("retorno.ret"));
    }

    // A title of the firm's usual payer.
    TDARoTitulo& tituloBase(const QString& nossoNumero, const QString& documento, DateDays vencimento,
                            const char* valor)
    {
        TDARoTitulo& t = boleto.CriarTituloNaLista();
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
        s.SetBairro(QStringLiteral("CENTRO"));
        s.SetCidade(QStringLiteral("SAO PAULO"));
        s.SetUF(QStringLiteral("SP"));
        s.SetCEP(QStringLiteral("01001-000"));
        return t;
    }

    // The remittance as the file's lines (Windows-1252 decoded).
    QStringList remessa(int numero = 1)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto.GerarRemessaStream(numero, buffer);
        return SplitLines(FromCp1252(buffer.data()));
    }

    void lerRetorno(const QByteArray& bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
    }
};

// Compares a CNAB 400 remittance with the expected file, position by position;
// the header's date (positions 95-100) is written as "DDMMAA" in the file.
inline void CompararRemessa400(QStringList gerado, const QString& arquivoEsperado)
{
    const QStringList esperado = SplitLines(FromCp1252(LerDadosTeste(arquivoEsperado)));
    ASSERT_FALSE(esperado.isEmpty()) << qPrintable(arquivoEsperado);
    ASSERT_EQ(gerado.size(), esperado.size());
    ASSERT_EQ(gerado[0].size(), 400);
    gerado[0].replace(94, 6, QStringLiteral("DDMMAA"));
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_EQ(gerado[i].size(), 400);
        for (int p = 0; p < 400; ++p)
            ASSERT_EQ(gerado[i][p], esperado[i][p]) << "posição " << p + 1 << "\n" << qPrintable(gerado[i]);
    }
}

} // namespace orlavo::teste
