// Unicred ES code tables by their keys, defaults and rows.
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Looks up the bank's code tables in both directions and pins what comes back for keys they do not
// hold. The defaults differ by table: an unknown return code becomes another occurrence, an
// unknown command is a registration, an unmapped origin has an "XX" text, and unknown complements
// or settlement channels give an empty string. Commands and descriptions also depend on the CNAB
// layout the slip is built with, so those tests build slips for the layout under check.
TEST(UnicredESTabelas, OcorrenciasDeRetorno)
{
    BoletoUnicredES b;
    TDARoBanco& banco = b.boleto.Banco();
    const std::pair<int, TDARoTipoOcorrencia> casos[] = {
        {1, toRetornoLiquidadoEmCartorio}, {2, toRetornoRegistroConfirmado}, {3, toRetornoInstrucaoRejeitada},
        {7, toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor}, {14, toRetornoTituloDescontavel},
        {5, toRetornoOutrasOcorrencias}, {48, toRetornoOutrasOcorrencias},
    };
    for (const auto& [codigo, tipo] : casos) {
        EXPECT_EQ(banco.CodOcorrenciaToTipo(codigo), tipo) << codigo;
        // Codes such as 5 and 48 share the fallback type, so it cannot lead back to the code it
        // came from.
        if (tipo != toRetornoOutrasOcorrencias) {
            EXPECT_EQ(banco.TipoOcorrenciaToCod(tipo), IntToStrZero(codigo, 2));
        }
    }
    // A type outside the table gets "02", the same code as toRetornoRegistroConfirmado, so the way
    // back is not unique.
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoRegistroRecusado), QStringLiteral("02"));
}

TEST(UnicredESTabelas, DescricoesPorComandoOuRetorno)
{
    struct Caso {
        TDARoLayoutRemessa layout;
        TDARoTipoOcorrencia tipo;
        const char* texto;
    };
    // A command type is described only if the slip's layout has that command: status change of a
    // discount is 40 in CNAB 400 but falls to the text of return code 02 in CNAB 240.
    // toRemessaRegistrar ends in that default too.
    const Caso casos[] = {
        {c400, toRemessaBaixar, "02-Pedido de Baixa"},
        {c400, toRemessaAlterarStatusDesconto, "40-Alteração de status desconto"},
        {c240, toRemessaAlterarStatusDesconto, "02-Instrução Confirmada"},
        {c240, toRemessaCancelarInstrucaoProtestoBaixa, "25-Sustar protesto e baixar título"},
        {c400, toRetornoLiquidado, "06-Liquidação Normal"},
        {c400, toRetornoOutrasOcorrencias, "02-Instrução Confirmada"},
        {c400, toRemessaRegistrar, "02-Instrução Confirmada"},
        {c240, toRetornoTituloDescontado, "13-Título Utilizado Como Garantia em Operação de Desconto"},
    };
    for (const Caso& c : casos) {
        // The layout is fixed when the slip is built, hence a new one for each row.
        BoletoUnicredES b(c.layout);
        EXPECT_EQ(b.boleto.Banco().TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.texto));
    }
}

TEST(UnicredESTabelas, ComandosDeRemessa)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        const char* c240;
        const char* c400;
    };
    // "01" is both the registration command and the answer for a type the layout lacks. Changing
    // the seu número is 22 only in CNAB 400, while 22 in CNAB 240 changes the participant control.
    const Caso casos[] = {
        {toRemessaBaixar, "02", "02"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "25", "01"},
        {toRemessaAlterarControleParticipante, "22", "01"},
        {toRemessaAlterarSeuNumero, "01", "22"},
        {toRemessaSustarProtestoManterCarteira, "01", "11"},
        {toRemessaProtestoAutomatico, "01", "26"},
        {toRemessaOutrasOcorrencias, "01", "01"},
        {toRemessaRegistrar, "01", "01"},
    };
    for (const Caso& c : casos) {
        // The bare c240 and c400 are layout values; the members of the same name, reached through
        // c, hold the expected codes.
        BoletoUnicredES b240(c240);
        BoletoUnicredES b400(c400);
        EXPECT_EQ(b240.boleto.Banco().TipoOcorrenciaToCodRemessa(c.tipo), QString::fromLatin1(c.c240));
        EXPECT_EQ(b400.boleto.Banco().TipoOcorrenciaToCodRemessa(c.tipo), QString::fromLatin1(c.c400));
    }
    // Built without a layout, the slip uses CNAB 400, which is why 11, 26 and 40 are known here.
    // Codes 3 and 8 fall back to registration.
    BoletoUnicredES b;
    const std::pair<int, TDARoTipoOcorrencia> remessa[] = {
        {2, toRemessaBaixar}, {11, toRemessaSustarProtestoManterCarteira}, {26, toRemessaProtestoAutomatico},
        {40, toRemessaAlterarStatusDesconto}, {3, toRemessaRegistrar}, {8, toRemessaRegistrar},
    };
    for (const auto& [codigo, tipo] : remessa)
        EXPECT_EQ(b.boleto.Banco().CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

TEST(UnicredESTabelas, OrigensComplementosECanais)
{
    BoletoUnicredES b;
    TDARoBanco& banco = b.boleto.Banco();
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 0),
              QString::fromUtf8("00 – Sem Tipo de Instrução Origem a informar"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 26), QString::fromUtf8("26 – Protesto automático"));
    // The origin number decides the text; an unmapped one gives the same "XX" answer for a return
    // type and a remittance type.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 3), QString::fromUtf8("XX – Evento Não Mapeado"));
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRemessaRegistrar, 3), QString::fromUtf8("XX – Evento Não Mapeado"));

    struct Caso {
        const char* codigo;
        const char* texto;
    };
    // Keys are text, but a number may lack its leading zero: "1" finds the row of "01", whereas
    // "0" does not find "00". Gaps such as "02" and numbers past either end, such as "-1" and
    // "171", give an empty string. Some texts use a long dash and others a hyphen, and the
    // comparison is exact.
    const Caso complementos[] = {
        {"00", "00 - Sem Complemento a informar"},
        {"0", ""},
        {"-1", ""},
        {"01", "01 - Código do Banco Inválido"},
        {"1", "01 - Código do Banco Inválido"},
        {"02", ""},
        {"86", "86 - Seu Número Inválido"},
        {"100", ""},
        {"101", "101 - Data da apresentação inferior à data de vencimento"},
        {"170", "170 - Dados do Cedente em branco ou inválido"},
        {"171", ""},
        {"A5", "A5 - Título Liquidado"},
        {"C2", ""},
        {"", ""},
        {"C10", "C10 - Protesto: Título precisa estar em Aberto"},
        {"E10", "E10 – Instrução \"09 – Protestar\", usada erroneamente para título a vencer ou ainda dentro do "
                "período de Carência de \"1 dia\" do vencimento, referente a liquidação por Compensação"},
        {"E25", "E25 - Modelo de calculo invalido para titulo com pagamentos parciais"},
    };
    for (const Caso& c : complementos)
        EXPECT_EQ(b.es().CodComplementoMovimento(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.texto)) << c.codigo;
    // Every number from 101 to 170 has a text.
    for (int n = 101; n <= 170; ++n)
        EXPECT_TRUE(b.es().CodComplementoMovimento(QString::number(n)).startsWith(QString::number(n) + u' ')) << n;

    EXPECT_EQ(b.es().CodigoLiquidacaoDescricao(0), QString::fromUtf8("000 Sem informação relevante"));
    EXPECT_EQ(b.es().CodigoLiquidacaoDescricao(168), QStringLiteral("168 Banco Correspondente"));
    EXPECT_EQ(b.es().CodigoLiquidacaoDescricao(333), QStringLiteral("333 Pix"));
    // A number just past 168 has no text; codes are matched exactly, not by the nearest row. A
    // null QString equals an empty one here.
    EXPECT_EQ(b.es().CodigoLiquidacaoDescricao(169), QString());
}
