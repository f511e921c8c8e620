// Daycoval code tables: return codes both ways with their texts, the
// remittance codes read back and the reason texts by group.
#include "DaycovalComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

TEST(DaycovalTabelas, OcorrenciasDeRetorno)
{
    // Each row gives the code as read, the type it becomes, and the code and text that type gives
    // back, which may belong to another code.
    struct Caso {
        int codigo;
        TDARoTipoOcorrencia tipo;
        const char* volta;
        const char* descricao;
    };
    // Several codes share a type, so the way back is not an inverse: 22 returns as 05, and 40, 96
    // and 99 all return as 28. Code kept only as a type has lost which of them the bank sent.
    const Caso casos[] = {
        {1, toRetornoEntradaConfirmadaNaCip, "01", "01 Entrada Confirmada na CIP"},
        {2, toRetornoRegistroConfirmado, "02", "02 Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03", "03 Entrada Rejeitada"},
        {5, toRetornoAlteracaoSeuNumero, "05", "05 Campo Livre Alterado"},
        {22, toRetornoAlteracaoSeuNumero, "05", "05 Campo Livre Alterado"},
        {6, toRetornoLiquidado, "06", "06 Liquidação Normal"},
        {8, toRetornoLiquidadoEmCartorio, "08", "08 Liquidação em Cartório"},
        {9, toRetornoBaixaAutomatica, "09", "09 Baixa Automática"},
        {10, toRetornoBaixaPorTerSidoLiquidado, "10", "10 Baixa pôr ter sido liquidado"},
        {12, toRetornoAbatimentoConcedido, "12", "12 Confirma Abatimento"},
        {13, toRetornoAbatimentoCancelado, "13", "13 Abatimento Cancelado"},
        {14, toRetornoVencimentoAlterado, "14", "14 Vencimento Alterado"},
        {15, toRetornoBaixaRejeitada, "15", "15 Baixa Rejeitada"},
        {16, toRetornoInstrucaoRejeitada, "16", "16 Instrução Rejeitada"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "19", "19 Confirma Recebimento de Ordem de Protesto"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20", "20 Confirma Recebimento de Ordem de Sustação"},
        {23, toRetornoEncaminhadoACartorio, "23", "23 Título enviado para Cartório"},
        {24, toRetornoRecebimentoInstrucaoNaoProtestar, "24", "24 Confirma recebimento de ordem de não protestar"},
        {28, toRetornoDebitoTarifas, "28", "28 Débito de tarifas/custas – Correspondentes"},
        {40, toRetornoDebitoTarifas, "28", "28 Débito de tarifas/custas – Correspondentes"},
        {96, toRetornoDebitoTarifas, "28", "28 Débito de tarifas/custas – Correspondentes"},
        {99, toRetornoDebitoTarifas, "28", "28 Débito de tarifas/custas – Correspondentes"},
        {43, toRetornoProtestado, "43", "43 Baixado por ter sido protestado"},
    };
    // One component serves all the rows, as nothing is set on it between the lookups.
    BoletoDaycoval b;
    TDARoBancoClass& banco = b.daycoval();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(banco.CodOcorrenciaToTipo(c.codigo), c.tipo);
        // Checked against volta and not against codigo, because of the shared types.
        EXPECT_EQ(banco.TipoOcorrenciaToCod(c.tipo), QString::fromLatin1(c.volta));
        // The texts hold accents and an en dash, so they are decoded as UTF-8; the codes are plain
        // ASCII.
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
    }
    // 48 and 0 stand for codes outside the table: they give the catch-all type and raise no error.
    EXPECT_EQ(banco.CodOcorrenciaToTipo(48), toRetornoOutrasOcorrencias);
    EXPECT_EQ(banco.CodOcorrenciaToTipo(0), toRetornoOutrasOcorrencias);
    // A type that has no return code here is given 02, and its text follows, so it reads like a
    // confirmed entry.
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoTituloEmSer), QStringLiteral("02"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoTituloEmSer), QStringLiteral("02 Entrada Confirmada"));
}

TEST(DaycovalTabelas, CodigosDeRemessa)
{
    // Here a code of the remittance is turned into a type. An unknown one such as 99 becomes a
    // registration, the same as 1, so a caller cannot tell the two apart.
    const std::pair<int, TDARoTipoOcorrencia> casos[] = {
        {2, toRemessaBaixar}, {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
        {6, toRemessaAlterarVencimento}, {7, toRemessaAlterarUsoEmpresa}, {8, toRemessaAlterarSeuNumero},
        {9, toRemessaProtestar}, {10, toRemessaCancelarInstrucaoProtesto}, {11, toRemessaProtestoFinsFalimentares},
        {18, toRemessaCancelarInstrucaoProtestoBaixa}, {30, toRemessaExcluirSacadorAvalista},
        {31, toRemessaOutrasAlteracoes}, {34, toRemessaBaixaporPagtoDiretoCedente}, {35, toRemessaCancelarInstrucao},
        {37, toRemessaAlterarVencimentoSustarProtesto}, {38, toRemessaCedenteDiscordaSacado},
        {47, toRemessaCedenteSolicitaDispensaJuros}, {1, toRemessaRegistrar}, {99, toRemessaRegistrar}};
    BoletoDaycoval b;
    for (const auto& [codigo, tipo] : casos) {
        SCOPED_TRACE(codigo);
        // This is a lookup apart from CodOcorrenciaToTipo: 6 is a change of due date here and a
        // payment among the return codes.
        EXPECT_EQ(b.daycoval().CodOcorrenciaToTipoRemessa(codigo), tipo);
    }
}

TEST(DaycovalTabelas, MotivosPorGrupo)
{
    // The reason is a text because some codes have letters, such as AA and DT.
    struct Caso {
        TDARoTipoOcorrencia tipo;
        const char* codigo;
        const char* texto;
    };
    // The occurrence type picks the group before the code is looked up: 99 has one text for a
    // refused instruction and another for a refused entry. Within a group a missing code gives the
    // code and "Motivo desconhecido", as with 04. A type without a group gives an empty text, even
    // for AA, which a refused entry knows.
    const Caso casos[] = {
        {toRetornoBaixaRejeitada, "08", "08-Solicitação de baixa para título em float"},
        {toRetornoBaixaRejeitada, "04", "04-Motivo desconhecido"},
        {toRetornoInstrucaoRejeitada, "40", "40-Instrução recusada - cobrança vinculada / caucionada"},
        {toRetornoInstrucaoRejeitada, "99", "99-Ocorrência desconhecida na remessa"},
        {toRetornoRegistroRecusado, "99", "99-Título não acatado pelo banco – entrar em contato Gerente da conta"},
        {toRetornoRegistroRecusado, "37",
         "37-Valor de permanência inconsistente, pois, dentro de um  mês, será maior que o valor do título"},
        {toRetornoRegistroRecusado, "15", "15-37"},
        {toRetornoRegistroRecusado, "Va",
         "Valor -or de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
        {toRetornoRegistroRecusado, "DT", "DT-Nosso Número do Correspondente não deve ser informado"},
        {toRetornoRegistroRecusado, "aa", "aa-Motivo desconhecido"}, // compared exactly
        {toRetornoLiquidado, "AA", ""},
    };
    BoletoDaycoval b;
    for (const Caso& c : casos) {
        // The trace shows the code alone, so for 99, which occurs twice, the texts in the failure
        // tell the group.
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(b.daycoval().CodMotivoRejeicaoToDescricaoTexto(c.tipo, QString::fromLatin1(c.codigo)),
                  QString::fromUtf8(c.texto));
    }
}
