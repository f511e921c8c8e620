// Pine code tables: return codes both ways with their texts and the reason
// texts by group.
#include "PineComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Drives the Pine strategy's lookups from tables of expected rows, with no file read and no title
// created. The first test takes a return code to its type, then that type back to a code and on to
// a text, so a row checks three lookups that must agree. The second asks for a reason's text by
// type and number together. A failed row is traced by its number and does not stop the rows after
// it.
TEST(PineTabelas, OcorrenciasDeRetorno)
{
    struct Caso {
        int codigo;
        TDARoTipoOcorrencia tipo;
        // The code the type gives back, which need not be the one that led to it: 1 and 2 both map
        // to the confirmed type, and that type returns "02". A single code column could not
        // express this.
        const char* volta;
        const char* descricao;
    };
    const Caso casos[] = {
        {1, toRetornoRegistroConfirmado, "02", "Entrada Confirmada"},
        {2, toRetornoRegistroConfirmado, "02", "Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03", "Entrada Rejeitada"},
        {6, toRetornoLiquidado, "06", "Liquidação Normal"},
        {8, toRetornoLiquidadoEmCartorio, "08", "Liquidação em Cartório"},
        {9, toRetornoBaixaAutomatica, "09", "Baixa Automática"},
        {10, toRetornoBaixaPorTerSidoLiquidado, "10", "Baixa por ter sido liquidado"},
        {12, toRetornoAbatimentoConcedido, "12", "Confirma Abatimento"},
        {13, toRetornoAbatimentoCancelado, "13", "Abatimento Cancelado"},
        {14, toRetornoVencimentoAlterado, "14", "Vencimento Alterado"},
        {15, toRetornoBaixaRejeitada, "15", "Baixa Rejeitada"},
        {16, toRetornoInstrucaoRejeitada, "16", "Instrução Rejeitada"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "19", "Confirma Recebimento de Ordem de Protesto"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20", "Confirma Recebimento de Ordem de Sustação"},
        {22, toRetornoAlteracaoSeuNumero, "22", "Seu número alterado"},
        {23, toRetornoEncaminhadoACartorio, "23", "Título enviado para cartório"},
        {24, toRetornoRecebimentoInstrucaoNaoProtestar, "24", "Confirma recebimento de ordem de não protestar"},
        {28, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, "28", "Débito de Tarifas/Custas – Correspondentes"},
        {40, toRetornoTarifaDeRelacaoDasLiquidacoes, "40", "Tarifa de Entrada (debitada na Liquidação)"},
        {43, toRetornoBaixaPorProtesto, "43", "Baixado por ter sido protestado"},
        {96, toRetornoTarifaInstrucao, "96", "Tarifa Sobre Instruções – Mês anterior"},
        {97, toRetornoTarifaMensalBaixasCarteira, "97", "Tarifa Sobre Baixas – Mês Anterior"},
    };
    BoletoPine b;
    TDARoBancoClass& banco = b.pine();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(banco.CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(banco.TipoOcorrenciaToCod(c.tipo), QString::fromLatin1(c.volta));
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
    }
    // Codes outside the table, one in a gap between rows and one past the last, give the none type
    // instead of an error.
    EXPECT_EQ(banco.CodOcorrenciaToTipo(5), toTipoOcorrenciaNenhum);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(98), toTipoOcorrenciaNenhum);
    // The none type has neither code nor text. QString compares null and empty as equal, so either
    // result passes.
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toTipoOcorrenciaNenhum), QString());
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toTipoOcorrenciaNenhum), QString());
}

TEST(PineTabelas, MotivosPorGrupo)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    // The same number may read differently by group: 57 ends with a full stop under a rejected
    // instruction and without one under a refused registration. Blanks at the end of a text count
    // in the comparison as well. The last row shows that a payment, which has no reason group,
    // gives an empty text.
    const Caso casos[] = {
        {toRetornoBaixaRejeitada, 8, "08-Solicitação de baixa para título em float"},
        {toRetornoBaixaRejeitada, 7, "07 - Outros Motivos"},
        {toRetornoInstrucaoRejeitada, 26, "26-Espécie de documento inválida "},
        {toRetornoInstrucaoRejeitada, 57,
         "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."},
        {toRetornoRegistroRecusado, 57,
         "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
        {toRetornoRegistroRecusado, 3, "03-CEP inválido – Não temos cobrador – Cobrador não Localizado "},
        {toRetornoRegistroRecusado, 87, "87-Excede Prazo máximo entre emissão e vencimento"},
        {toRetornoLiquidado, 5, ""},
    };
    BoletoPine b;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        EXPECT_EQ(b.pine().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), QString::fromUtf8(c.texto));
    }
}
