// Ailos code tables: return occurrences of each layout by their keys, the
// lower code of a type two codes share, remittance commands and the reason
// texts with each group's own default.
#include "AilosComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Looks up the Ailos code tables in both directions, from code to occurrence type and from type
// back to code and text, without reading or writing a file. The layout given to BoletoAilos picks
// the table, so the same code or type can answer differently in CNAB 240 and CNAB 400. Reason
// texts depend on the occurrence type as well as the code: types fall into groups, each with its
// own default, and a type outside them gives an empty string.
TEST(AilosTabelas, Ocorrencias240)
{
    BoletoAilos b(c240);
    TDARoBancoAilos& banco = b.ailos();
    EXPECT_EQ(banco.CodOcorrenciaToTipo(2), toRetornoRegistroConfirmado);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(3), toRetornoRegistroRecusado);
    // Code 76 shares its type with 06, so the way back gives 06: going from code to type and back
    // does not always return the same code.
    EXPECT_EQ(banco.CodOcorrenciaToTipo(76), toRetornoLiquidado);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(77), toRetornoLiquidadoAposBaixaOuNaoRegistro);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(95), toRetornoConfirmacaoEmailSMS);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(97), toRetornoConfirmacaoInstrucaoAnuencia);
    // 48 is not in the table; an unknown return code becomes toRetornoOutrasOcorrencias instead of
    // an error.
    EXPECT_EQ(banco.CodOcorrenciaToTipo(48), toRetornoOutrasOcorrencias);
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoLiquidado), QStringLiteral("06"));
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoEmailSMSRejeitado), QStringLiteral("37"));
    // Code 3 is a refused registration in this layout, so the refused command has no code and
    // gives an empty string. CNAB 400 has it the other way round.
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoComandoRecusado), QString());
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoRegistroRecusado), QStringLiteral("03"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(banco.CodOcorrenciaToTipo(76)), QString::fromUtf8("06-Liquidação"));
    // Code 95 takes the text of 36, the lower code of its type.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(banco.CodOcorrenciaToTipo(95)),
              QString::fromUtf8("36-Confirmação de envio de e-mail e SMS"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoDebitoTarifas), QString::fromUtf8("28-Débito de Tarifas/Custas"));
    // The catch-all type has no text, so callers must expect an empty description.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QString());
}

TEST(AilosTabelas, Ocorrencias400)
{
    BoletoAilos b(c400);
    TDARoBancoAilos& banco = b.ailos();
    // The same code 3 that means toRetornoRegistroRecusado in CNAB 240.
    EXPECT_EQ(banco.CodOcorrenciaToTipo(3), toRetornoComandoRecusado);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(15), toRetornoLiquidadoEmCartorio);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(25), toRetornoProtestado);
    // 76 is a payment in CNAB 240 only; here it must not be taken for one.
    EXPECT_EQ(banco.CodOcorrenciaToTipo(76), toRetornoOutrasOcorrencias);
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoComandoRecusado), QStringLiteral("03"));
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoRegistroRecusado), QString());
    // The CNAB 240 text of this type is the shorter "06-Liquidação".
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), QString::fromUtf8("06-Liquidação Normal"));
    // An en dash after the code.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoDebitoTarifas), QString::fromUtf8("28–Débito de tarifas/custas"));
}

TEST(AilosTabelas, ComandosDeRemessa)
{
    BoletoAilos b;
    // 99 is in no table and still gives toRemessaRegistrar, the same as 1. An unknown remittance
    // command is thus a registration, whereas an unknown return code becomes another occurrence.
    const std::pair<int, TDARoTipoOcorrencia> casos[] = {
        {2, toRemessaBaixar},           {4, toRemessaConcederAbatimento},
        {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento},
        {7, toRemessaAlterarControleParticipante}, {8, toRemessaAlterarNumeroControle},
        {9, toRemessaProtestar},        {10, toRemessaCancelarInstrucaoProtestoBaixa},
        {11, toRemessaDispensarJuros},  {12, toRemessaAlterarNomeEnderecoSacado},
        {31, toRemessaOutrasOcorrencias}, {32, toRemessaCancelarDesconto},
        {1, toRemessaRegistrar},        {99, toRemessaRegistrar},
    };
    // The code is streamed so that a failure inside the loop shows which pair broke.
    for (const auto& [codigo, tipo] : casos)
        EXPECT_EQ(b.ailos().CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

TEST(AilosTabelas, Motivos240)
{
    BoletoAilos b(c240);
    TDARoBancoAilos& banco = b.ailos();
    // Confirmed, refused and rejected-instruction occurrences (02, 03, 26) share one group of
    // reasons, and its default names the three codes.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 0),
              QStringLiteral("Ocorrencia(02,03,26)- retorno não mapeado"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 95),
              QStringLiteral("95-Contrato não permite o envio de e-mail"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 8),
              QString::fromUtf8("08-Nosso Número Inválido"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 20),
              QString::fromUtf8("20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"));
    // 20 has a text and 21 does not, so the tariff group's default answers.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 21),
              QString::fromUtf8("Tarifas, retorno não mapeado"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidadoAposBaixaOuNaoRegistro, 37),
              QString::fromUtf8("37-Liquidado por meio de Central de Atendimento (Telefone)"));
    // In this layout a write-off shares the group of the payments, so its default says
    // "Liquidado"; CNAB 400 gives write-offs a default of their own.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 16),
              QString::fromUtf8("Liquidado, retorno não mapeado"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoDevolvidoPeloCartorio, 99),
              QString::fromUtf8("99-Estorno por rejeição cartorária"));
    // The notary group has a text for 99 but none for 69.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoDevolvidoPeloCartorio, 69),
              QString::fromUtf8("Devolvido Cartorio, retorno não mapeado"));
    // A protested title belongs to no reason group: the result is empty, not a default text.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoProtestado, 1), QString());
}

TEST(AilosTabelas, Motivos400)
{
    BoletoAilos b(c400);
    TDARoBancoAilos& banco = b.ailos();
    // Reason 0 has a text here, while CNAB 240 answers the same type and code with the group
    // default.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 0),
              QString::fromUtf8("00-Por meio magnético"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 1),
              QString::fromUtf8("Confirmado, retorno não mapeado"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 90), QString::fromUtf8("90-Baixa automática"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 1), QString::fromUtf8("Baixado, Motivo não mapeado"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 99), QStringLiteral("99-Outros motivos"));
    // Refused commands have gaps in their codes: 2 is unmapped although 8 and 99 have texts.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 2),
              QString::fromUtf8("Recusado, Motivo não mapeado"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidadoEmCartorio, 9),
              QString::fromUtf8("09-Liquidação em cartório"));
    // This is the text the CNAB 400 reader puts on a paid title whose reason is 00.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 0),
              QString::fromUtf8("Liquidado, retorno não mapeado"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoProtestado, 1), QString());
}
