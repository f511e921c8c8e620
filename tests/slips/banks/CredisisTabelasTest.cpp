// CrediSIS code tables by their keys: both layouts' occurrences, the "02"
// default, the refused title described as refused and the reason groups.
#include "CredisisComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// The layout given to the component picks the table: 3 is a refused entry here and a refused
// command under CNAB 400, and 7 has a type only there.
TEST(CredisisTabelas, Ocorrencias240)
{
    BoletoCredisis b(c240);
    TDARoBancoCredisis& banco = b.credisis();
    EXPECT_EQ(banco.CodOcorrenciaToTipo(3), toRetornoRegistroRecusado);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(50), toRetornoChequePendenteCompensacao);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(7), toRetornoOutrasOcorrencias);
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoBaixaAutomatica), QStringLiteral("09"));
    // Going back loses the code that was read: 7 becomes the catch-all type, and that type is
    // written as 02, the default.
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
    // The text follows the same default as the code. This layout parts code and text with a spaced
    // en dash, CNAB 400 with a bare hyphen, and the comparison is exact.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QString::fromUtf8("02 – Entrada confirmada"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), QString::fromUtf8("06 – Liquidação"));
}

TEST(CredisisTabelas, Ocorrencias400)
{
    BoletoCredisis b;
    TDARoBancoCredisis& banco = b.credisis();
    EXPECT_EQ(banco.CodOcorrenciaToTipo(3), toRetornoComandoRecusado);
    // Reading and writing are separate mappings, not inverses: 7 is read as this type, yet the
    // type goes back as 08.
    EXPECT_EQ(banco.CodOcorrenciaToTipo(7), toRetornoLiquidadoPorConta);
    // 97 is read as a stopped protest, which goes back as 24, while 97 is what the type for the
    // protest costs gives.
    EXPECT_EQ(banco.CodOcorrenciaToTipo(97), toRetornoProtestoSustado);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(4), toRetornoOutrasOcorrencias);
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoLiquidadoPorConta), QStringLiteral("08"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoLiquidadoPorConta), QString::fromUtf8("08-Liquidação por Saldo"));
    // Automatic write-off is 09 under CNAB 240 but has no code in this layout, so it falls to 02.
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoBaixaAutomatica), QStringLiteral("02"));
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoProtestoSustado), QStringLiteral("24"));
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoDespesasSustacaoProtesto), QStringLiteral("97"));
    // The refused entry shares the text of the refused command here, although code 3 is read as
    // the latter.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoRegistroRecusado), QStringLiteral("03-Comando recusado"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
              QString::fromUtf8("02-Confirmação de Entrada de Título"));
}

// The refused command is described as refused, not as a confirmed entry.
TEST(CredisisTabelas, ComandoRecusadoDescritoComoRecusado_FalhaCorrigida)
{
    // Code and text come from two methods, so both are checked; a type missing from either would
    // fall to 02 and read as a confirmation.
    BoletoCredisis b;
    EXPECT_EQ(b.credisis().TipoOcorrenciaToCod(toRetornoComandoRecusado), QStringLiteral("03"));
    EXPECT_EQ(b.credisis().TipoOcorrenciaToDescricao(toRetornoComandoRecusado), QStringLiteral("03-Comando recusado"));
}

// Layout, occurrence type and reason number together choose the text, so one number can mean
// different things: 15 on an automatic write-off is an excluded title under CNAB 240 and a
// protested one under CNAB 400.
TEST(CredisisTabelas, Motivos)
{
    BoletoCredisis b240(c240);
    TDARoBancoCredisis& m240 = b240.credisis();
    EXPECT_EQ(m240.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 1), QStringLiteral("Por saldo"));
    // A number outside its group gives an empty string, with no error and no placeholder text.
    EXPECT_EQ(m240.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 14), QString());
    EXPECT_EQ(m240.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 15), QString::fromUtf8("15-Título Excluído"));
    EXPECT_EQ(m240.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 90), QString::fromUtf8("90-Baixa automática"));
    // The number 1 has a text for a paid title but none for a requested write-off, as groups do
    // not borrow from each other.
    EXPECT_EQ(m240.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 1), QString());
    // The blank at the end belongs to the expected text; trimming the table would break this.
    EXPECT_EQ(m240.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 29),
              QStringLiteral("Valor do desconto maior ou igual ao valor do titulo "));
    // In this group the texts come without their number in front, unlike those of the write-offs
    // and the fees.
    EXPECT_EQ(m240.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 99), QStringLiteral("Contrato inexistente"));
    EXPECT_EQ(m240.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 20),
              QString::fromUtf8("20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"));

    // A second component with the other layout repeats some keys: reason 1 of a paid title was
    // "Por saldo" above and is a normal settlement here.
    BoletoCredisis b400;
    TDARoBancoCredisis& m400 = b400.credisis();
    EXPECT_EQ(m400.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 1), QString::fromUtf8("01-Liquidação normal"));
    EXPECT_EQ(m400.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 15), QStringLiteral("15-Protestado"));
    EXPECT_EQ(m400.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 17),
              QString::fromUtf8("17-Por alteração da variação"));
    EXPECT_EQ(m400.CodMotivoRejeicaoToDescricao(toRetornoTituloPagoEmCheque, 52),
              QString::fromUtf8("52-Reembolso de título vendor ou descontado"));
    EXPECT_EQ(m400.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 67), QString::fromUtf8("66-Título/carne rejeitado"));
    // An en dash follows the number in this entry, where its neighbours have a hyphen; both are
    // compared exactly.
    EXPECT_EQ(m400.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 73),
              QString::fromUtf8("73–Numero do controle do participante inválido"));
    EXPECT_EQ(m400.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 78), QString());
}
