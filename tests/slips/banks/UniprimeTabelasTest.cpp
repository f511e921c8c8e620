// Uniprime code tables by layout, the remittance codes and the reason rows
// over the common table.
#include "UniprimeComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// The layout passed to BoletoUniprime decides which table answers, so every code is asked of both
// a CNAB 240 and a CNAB 400 slip. Code 24 shows why the tables can't be merged: it reads as
// toRetornoRetiradoDeCartorio in one and toRetornoEntradaRejeitaCEPIrregular in the other.
TEST(UniprimeTabelas, OcorrenciasPorLeiaute)
{
    struct Caso {
        int codigo;
        TDARoTipoOcorrencia c240, c400;
    };
    // Code 99 falls to toRetornoOutrasOcorrencias in both layouts, while 48 and 74 do so in just
    // one of them, so a code known to one table may be unknown to the other.
    const Caso casos[] = {
        {2, toRetornoRegistroConfirmado, toRetornoRegistroConfirmado},
        {15, toRetornoBaixadoFrancoPagamento, toRetornoLiquidadoEmCartorio},
        {24, toRetornoRetiradoDeCartorio, toRetornoEntradaRejeitaCEPIrregular},
        {48, toRemessaTransferenciaCarteira, toRetornoOutrasOcorrencias},
        {74, toRetornoOutrasOcorrencias, toRetornoConfirmacaoPedidoExclNegativacao},
        {99, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
    };
    for (const Caso& c : casos) {
        BoletoUniprime b240(c240);
        BoletoUniprime b400(c400);
        EXPECT_EQ(b240.boleto.Banco().CodOcorrenciaToTipo(c.codigo), c.c240) << c.codigo;
        EXPECT_EQ(b400.boleto.Banco().CodOcorrenciaToTipo(c.codigo), c.c400) << c.codigo;
    }
    BoletoUniprime b240(c240);
    BoletoUniprime b400(c400);
    // The way back depends on the layout too: the same type is written as 46 in CNAB 240 and as 20
    // in CNAB 400.
    EXPECT_EQ(b240.boleto.Banco().TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), QStringLiteral("46"));
    EXPECT_EQ(b400.boleto.Banco().TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto), QStringLiteral("20"));
    // The CNAB 240 slip answers this type with the text of code 02, while CNAB 400 has a row 18
    // for it.
    EXPECT_EQ(b240.boleto.Banco().TipoOcorrenciaToDescricao(toRetornoAcertoDepositaria), QStringLiteral("02-Entrada Confirmada"));
    EXPECT_EQ(b400.boleto.Banco().TipoOcorrenciaToDescricao(toRetornoAcertoDepositaria),
              QString::fromUtf8("18-Acerto de Depositária"));
    EXPECT_EQ(b400.boleto.Banco().TipoOcorrenciaToCod(toRetornoRegistroConfirmado), QStringLiteral("02"));
    EXPECT_EQ(b240.boleto.Banco().TipoOcorrenciaToCod(toRetornoComandoRecusado), QStringLiteral("26"));
    EXPECT_EQ(b400.boleto.Banco().TipoOcorrenciaToCod(toRetornoComandoRecusado), QStringLiteral("32"));
}

TEST(UniprimeTabelas, ComandosEspeciesEMotivos)
{
    const std::pair<TDARoTipoOcorrencia, const char*> comandos[] = {
        {toRemessaProtestoFinsFalimentares, "03"}, {toRemessaAlterarValorTitulo, "20"},
        {toRemessaDevTransferenciaCarteira, "24"}, {toRemessaOutrasOcorrencias, "31"}, {toRemessaRegistrar, "01"},
    };
    for (const auto& [tipo, codigo] : comandos)
        EXPECT_EQ(UniprimeTabelas::ComandoRemessa(tipo), QString::fromLatin1(codigo));
    // Blanks around the species are ignored, so " REC " still gives 05. A text without a match,
    // such as "dm", comes back unchanged instead of becoming 99.
    EXPECT_EQ(UniprimeTabelas::EspecieRemessa(QStringLiteral(" REC ")), QStringLiteral("05"));
    EXPECT_EQ(UniprimeTabelas::EspecieRemessa(QStringLiteral("Outros")), QStringLiteral("99"));
    EXPECT_EQ(UniprimeTabelas::EspecieRemessa(QStringLiteral("dm")), QStringLiteral("dm"));

    BoletoUniprime b;
    TDARoBanco& banco = b.boleto.Banco();
    // Reading a remittance code is not the inverse of ComandoRemessa: 20 is written for
    // toRemessaAlterarValorTitulo above, yet here it reads as toRemessaRegistrar.
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(22), toRemessaTransfCessaoCreditoIDProd10);
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(20), toRemessaRegistrar);
    // The occurrence type is part of the key, so a reason number means nothing without it. Codes
    // may have three digits (110), and the last case shows a row with a padded code and a spaced
    // dash.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 42),
              QStringLiteral("42-Codigo para baixa/devolucao invalido"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 13), QStringLiteral("13-Tarifa titulo pago no Uniprime"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 110), QStringLiteral("110-Tarifa reg/pagto Uniprime"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 12), QStringLiteral("12-Tarifa de registro"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoBaixaSimples, 7), QStringLiteral("07 - Outros Motivos"));
}
