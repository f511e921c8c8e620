// HSBC code tables by their keys and defaults.
#include "HSBCComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(HSBCTabelas, OcorrenciasDeRetorno)
{
    BoletoHSBC b;
    TDARoBanco& banco = b.boleto.Banco();
    // Codes 1 and 48 have no entry of their own and fall to the default,
    // toRetornoOutrasOcorrencias.
    const std::pair<int, TDARoTipoOcorrencia> casos[] = {
        {2, toRetornoRegistroConfirmado}, {16, toRetornoLiquidado}, {31, toRetornoLiquidadoPorConta},
        {33, toRetornoRecebimentoInstrucaoAlterarDados}, {99, toRetornoRegistroRecusado},
        {38, toRetornoLiquidadoSemRegistro}, {1, toRetornoOutrasOcorrencias}, {48, toRetornoOutrasOcorrencias},
    };
    for (const auto& [codigo, tipo] : casos)
        EXPECT_EQ(banco.CodOcorrenciaToTipo(codigo), tipo) << codigo;
    // The two directions are separate tables, not inverses: code 33 reads as this type, yet the
    // type writes 22. In the same way 16 reads as toRetornoLiquidado, which writes 06, and 99
    // reads as a refusal, which writes 03.
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoAlterarDados), QStringLiteral("22"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoAlterarDados),
              QStringLiteral("22-Titulo com Pagamento Cancelado"));
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoTituloPagoEmCheque), QStringLiteral("16"));
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoLiquidado), QStringLiteral("06"));
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoRegistroRecusado), QStringLiteral("03"));
    // A type without a code of its own writes 02, so the description is that of a confirmed entry;
    // do not use it to recover the code that was read.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Confirmada"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoLiquidadoPorConta),
              QString::fromUtf8("31-Liquidação normal em Cheque/Compensação/Banco Correspondente"));
}

TEST(HSBCTabelas, ComandosEspeciesEMotivos)
{
    const std::pair<TDARoTipoOcorrencia, const char*> comandos[] = {
        {toRemessaBaixar, "02"}, {toRemessaAlterarNumeroControle, "08"}, {toRemessaCancelarInstrucaoProtesto, "19"},
        {toRemessaOutrasOcorrencias, "31"}, {toRemessaRegistrar, "01"}, {toRemessaSustarProtesto, "01"},
    };
    BoletoHSBC b;
    for (const auto& [tipo, codigo] : comandos) {
        EXPECT_EQ(HSBCTabelas::ComandoRemessa(tipo), QString::fromLatin1(codigo));
        // toRemessaSustarProtesto has no command of its own and writes the default 01, which reads
        // back as toRemessaRegistrar, so the round trip cannot hold for it.
        if (tipo != toRemessaSustarProtesto) {
            EXPECT_EQ(b.boleto.Banco().CodOcorrenciaToTipoRemessa(QString::fromLatin1(codigo).toInt()), tipo);
        }
    }
    // An unmapped command also reads as a registration.
    EXPECT_EQ(b.boleto.Banco().CodOcorrenciaToTipoRemessa(7), toRemessaRegistrar);
    // A known kind is trimmed and translated, while an unknown one such as ME passes through
    // unchanged.
    EXPECT_EQ(HSBCTabelas::EspecieRemessa(QStringLiteral(" PD ")), QStringLiteral("98"));
    EXPECT_EQ(HSBCTabelas::EspecieRemessa(QStringLiteral("ME")), QStringLiteral("ME"));
    EXPECT_EQ(b.boleto.Banco().CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 77),
              QStringLiteral("70-Transferencia para desconto nao permitido para a carteira"));
    EXPECT_EQ(b.boleto.Banco().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 123), QStringLiteral("12 - Outros Motivos"));
}
