// Banestes code tables: occurrences both ways, remittance commands by layout,
// reason groups and species.
#include "BanestesComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;
namespace T = orlavo::BanestesTabelas;

TEST(BanestesTabelas, OcorrenciasNosDoisSentidos)
{
    // Each case is checked from code to type, from type to code and from type to text, so only
    // pairs that are unique in both directions belong here.
    struct Caso {
        int codigo;
        TDARoTipoOcorrencia tipo;
        const char* descricao;
    };
    const Caso casos[] = {
        {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, toRetornoLiquidado, "06-Liquidação"},
        {9, toRetornoBaixado, "09-Baixa"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
        {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
        {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
        {99, toRetornoRemessaRejeitada, "99-Remessa Rejeitada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(T::CodOcorrenciaToTipo(c.codigo), c.tipo);
        // The code is written with two digits: 2 comes back as "02".
        EXPECT_EQ(T::TipoOcorrenciaToCod(c.tipo), IntToStrZero(c.codigo, 2));
        EXPECT_EQ(T::TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
    }
    // Codes outside the table, such as 1 and 10, share one type, so the original number cannot be
    // got back from it.
    EXPECT_EQ(T::CodOcorrenciaToTipo(1), toRetornoOutrasOcorrencias);
    EXPECT_EQ(T::CodOcorrenciaToTipo(10), toRetornoOutrasOcorrencias);
    // In the other direction a type without a code falls to 02, the confirmed entry. An unknown
    // code 10 that is read and then turned into text therefore shows as "02-Entrada Confirmada".
    EXPECT_EQ(T::TipoOcorrenciaToCod(toRetornoEmTransito), QStringLiteral("02"));
    EXPECT_EQ(T::TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QString::fromUtf8("02-Entrada Confirmada"));
}

TEST(BanestesTabelas, ComandosDeRemessaPorLeiaute)
{
    // The same command has its own code in each layout, and the same code can mean different
    // commands: 10 cancels a protest instruction in CNAB 240 and asks for no protest in CNAB 400.
    // A code must not be carried from one layout to the other.
    struct Caso {
        TDARoTipoOcorrencia tipo;
        const char* c240;
        const char* c400;
    };
    // Some commands give 01 in one of the layouts, the code of a registration: no protest in CNAB
    // 240, other changes and the cancelled automatic debit in CNAB 400.
    const Caso casos[] = {
        {toRemessaBaixar, "02", "02"},
        {toRemessaConcederDesconto, "07", "12"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "10", "20"},
        {toRemessaNaoProtestar, "01", "10"},
        {toRemessaAlterarOutrosDados, "31", "01"},
        {toRemessaAlterarValorAbatimento, "18", "19"},
        {toRemessaPedidoDesagendamentoDebietoAutom, "35", "01"},
        {toRemessaRegistrar, "01", "01"},
    };
    for (const Caso& c : casos) {
        // The bare c240 is the layout; c.c240 is the expected text of the case.
        EXPECT_EQ(T::TipoOcorrenciaToCodRemessa(c.tipo, c240), QString::fromLatin1(c.c240));
        EXPECT_EQ(T::TipoOcorrenciaToCodRemessa(c.tipo, c400), QString::fromLatin1(c.c400));
    }
}

TEST(BanestesTabelas, MotivosPorGrupo)
{
    // A reason number has a meaning only together with the occurrence. Reason 1 is an invalid bank
    // code for a refused entry, "POR SALDO" for a write-off, a statement fee for a fee debit and a
    // duplicate remittance for the other occurrences.
    struct Caso {
        TDARoTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    // Unknown reasons do not end alike. The refusal, settlement and fee groups answer with the
    // number, as in "21 - Outros Motivos"; the other occurrences, and a type in no group such as a
    // protest, answer with an empty text.
    const Caso casos[] = {
        {toRetornoRegistroRecusado, 1, "CODIGO DO BANCO INVALIDO"},
        {toRetornoRegistroConfirmado, 6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
        {toRetornoInstrucaoRejeitada, 86, "SEU NÚMERO INVÁLIDO"},
        {toRetornoAlteracaoDadosRejeitados, 92, "SACADO ELETRÔNICO - DDA"},
        {toRetornoRegistroRecusado, 98, "ERRO NA FORMAÇÃO DO CARNÊ"},
        {toRetornoRegistroRecusado, 90, "90 - Outros Motivos"},
        {toRetornoBaixado, 1, "POR SALDO"},
        {toRetornoLiquidado, 7, "DEPOIS DE FERIADO LOCAL"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, 15, "TITULO EXCLUIDO"},
        {toRetornoLiquidado, 16, "16 - Outros Motivos"},
        {toRetornoDebitoTarifas, 1, "TARIFAS DE EXTRATO DE POSIÇÃO"},
        {toRetornoTarifaOcorrencias, 2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
        {toRetornoDebitoTarifas, 20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
        {toRetornoDebitoTarifas, 21, "21 - Outros Motivos"},
        {toRetornoOutrasOcorrencias, 1, "REMESSA EM DUPLICIDADE"},
        {toRetornoOutrasOcorrencias, 8, "CONTA CORRENTE DIFERENTE DO REGISTRO HEADER"},
        {toRetornoOutrasOcorrencias, 99, "OUTROS MOTIVOS"},
        {toRetornoOutrasOcorrencias, 20, ""},
        {toRetornoProtestado, 1, ""},
    };
    for (const Caso& c : casos) {
        // The trace shows the reason only, and several cases share number 1; the expected text
        // tells which of them failed.
        SCOPED_TRACE(c.motivo);
        EXPECT_EQ(T::CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), QString::fromUtf8(c.texto));
    }
    // Every code of the first group has a text.
    for (int codigo = 1; codigo <= 86; ++codigo)
        EXPECT_FALSE(T::CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo).contains(u"Outros")) << codigo;
}

TEST(BanestesTabelas, Especies)
{
    EXPECT_EQ(T::EspecieRemessa240(QStringLiteral("DM")), QStringLiteral("02"));
    EXPECT_EQ(T::EspecieRemessa240(QStringLiteral("DD")), QStringLiteral("24"));
    // The match is case-sensitive: "dm" ends in 99 just like a species that does not exist.
    EXPECT_EQ(T::EspecieRemessa240(QStringLiteral("dm")), QStringLiteral("99"));
    EXPECT_EQ(T::EspecieRemessa240(QStringLiteral("XX")), QStringLiteral("99"));
    EXPECT_EQ(T::EspecieRetorno240(2), QStringLiteral("DM"));
    EXPECT_EQ(T::EspecieRetorno240(32), QStringLiteral("BDP"));
    // 99 does not go back to a name: whatever was written as 99 is read as an empty species.
    EXPECT_EQ(T::EspecieRetorno240(99), QString());
    // CNAB 400 has its own table, with text codes and "99" for a blank field. DM is 21 there and 2
    // in CNAB 240, so the two readers cannot share a lookup.
    EXPECT_EQ(T::EspecieRetorno400(QStringLiteral("  ")), QStringLiteral("99"));
    EXPECT_EQ(T::EspecieRetorno400(QStringLiteral("21")), QStringLiteral("DM"));
    EXPECT_EQ(T::EspecieRetorno400(QStringLiteral("31")), QStringLiteral("DS"));
    EXPECT_EQ(T::EspecieRetorno400(QStringLiteral("07")), QStringLiteral("DV"));
}
