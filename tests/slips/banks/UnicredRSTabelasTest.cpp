// Unicred RS code tables by their keys, defaults and rows.
#include "UnicredComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;

// Return codes are mapped to types and back. Codes without a row, here 1, 48 and 0, all become
// "other occurrences", so that type cannot lead back to the code it came from.
TEST(UnicredRSTabelas, OcorrenciasDeRetorno)
{
    BoletoUnicredRS b;
    TDARoBanco& banco = b.boleto.Banco();
    const std::pair<int, TDARoTipoOcorrencia> casos[] = {
        {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {6, toRetornoLiquidado},
        {9, toRetornoBaixadoViaArquivo}, {21, toRetornoAcertoControleParticipante},
        {24, toRetornoEntradaRejeitaCEPIrregular}, {33, toRetornoRecebimentoInstrucaoAlterarDados},
        {1, toRetornoOutrasOcorrencias}, {48, toRetornoOutrasOcorrencias}, {0, toRetornoOutrasOcorrencias},
    };
    for (const auto& [codigo, tipo] : casos) {
        EXPECT_EQ(banco.CodOcorrenciaToTipo(codigo), tipo) << codigo;
        // The way back is checked only for mapped codes, as with 6 to settled to "06"; the
        // catch-all type has its own default below.
        if (tipo != toRetornoOutrasOcorrencias) {
            EXPECT_EQ(banco.TipoOcorrenciaToCod(tipo), IntToStrZero(codigo, 2));
        }
    }
    // Types without a code fall back to "02", and the description follows that code. Even a
    // remittance type such as toRemessaRegistrar gets the confirmation text, so callers must test
    // the type and not the text.
    EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), QString::fromUtf8("06-Liquidação Normal"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoInstrucaoRejeitada), QString::fromUtf8("32-Instrução Rejeitada"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Confirmada"));
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRemessaRegistrar), QStringLiteral("02-Entrada Confirmada"));
}

// One command may have a different code in each layout: cancelling protest and write-off is "25"
// in CNAB 240 and "18" in CNAB 400. A type with no code of its own gets "01", the code that
// registers a title, so a missing row shows up as a registration and not as an error.
TEST(UnicredRSTabelas, ComandosDeRemessaPorLeiaute)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        const char* c240;
        const char* c400;
    };
    const Caso casos[] = {
        {toRemessaBaixar, "02", "02"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "25", "18"},
        {toRemessaCancelarInstrucaoProtesto, "11", "19"},
        {toRemessaAlterarControleParticipante, "22", "01"},
        {toRemessaAlterarNumeroControle, "01", "08"},
        {toRemessaOutrasOcorrencias, "01", "31"},
        {toRemessaExcluirNegativacaoManterEmCarteira, "01", "47"},
        {toRemessaRegistrar, "01", "01"},
        {toRemessaAlterarSeuNumero, "01", "01"},
    };
    for (const Caso& c : casos) {
        // The layout is fixed when the component is built, so each case needs two.
        BoletoUnicredRS b240(c240);
        BoletoUnicredRS b400(c400);
        EXPECT_EQ(b240.boleto.Banco().TipoOcorrenciaToCodRemessa(c.tipo), QString::fromLatin1(c.c240));
        EXPECT_EQ(b400.boleto.Banco().TipoOcorrenciaToCodRemessa(c.tipo), QString::fromLatin1(c.c400));
    }
    BoletoUnicredRS b;
    // The reverse lookup runs on the default layout, CNAB 400. There 22 is a credit assignment,
    // although CNAB 240 writes 22 for a change of participant control. An unknown code such as 99
    // is read as a registration.
    const std::pair<int, TDARoTipoOcorrencia> remessa[] = {
        {2, toRemessaBaixar}, {3, toRemessaProtestoFinsFalimentares}, {22, toRemessaTransfCessaoCreditoIDProd10},
        {69, toRemessaCancelarRateioCredito}, {1, toRemessaRegistrar}, {99, toRemessaRegistrar},
    };
    for (const auto& [codigo, tipo] : remessa)
        EXPECT_EQ(b.boleto.Banco().CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

TEST(UnicredRSTabelas, OcorrenciaOutrosGeraNoveNoveNoveNove)
{
    BoletoUnicredRS b;
    TDARoTitulo& t = b.titulo("1", "PED1", Dia(2025, 3, 10), "10,00");
    // The type is set before the remittance is built because it drives two fields of the detail:
    // the command at 109-110, and 157-160, which is filled with 9999.
    t.OcorrenciaOriginal().SetTipo(toRemessaOutrasOcorrencias);
    const QStringList l = b.remessa();
    EXPECT_EQ(Pos(l[1], 109, 110), QStringLiteral("31"));
    EXPECT_EQ(Pos(l[1], 157, 160), QStringLiteral("9999"));
}

// A reason text is chosen by layout, occurrence type and code, so the same number can have
// different meanings: 0 is "CEP invalido" for one type and "Baixado comandada" for another.
// Without a row the answer is the code and "Outros Motivos", except for a settled title in CNAB
// 240, which gives an empty text.
TEST(UnicredRSTabelas, MotivosPorLeiaute)
{
    struct Caso {
        TDARoLayoutRemessa layout;
        TDARoTipoOcorrencia tipo;
        int codigo;
        const char* texto;
    };
    // Texts are compared to the letter, with their mixed separators and accents. The key decides,
    // not the number inside the text: 77 returns the text that starts with 70, while 70 itself has
    // no row. The default prefix holds two characters, so 108 comes out as "10".
    const Caso casos[] = {
        {c240, toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
        {c240, toRetornoRegistroConfirmado, 5, "05 - Outros Motivos"},
        {c240, toRetornoRegistroRecusado, 1, "01 - Código do Banco Inválido"},
        {c240, toRetornoRegistroRecusado, 27, "27–Valor de juros inválido"},
        {c240, toRetornoRegistroRecusado, 2, "02 - Outros Motivos"},
        {c240, toRetornoLiquidado, 5, ""},
        {c400, toRetornoLiquidado, 5, "05 - Outros Motivos"},
        {c400, toRetornoLiquidado, 42, "42-Rateio nao efetuado"},
        {c400, toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
        {c400, toRetornoBaixaRejeitada, 70, "70 - Outros Motivos"},
        {c400, toRetornoBaixaRejeitada, 7, "07-Agencia\\Conta\\Digito invalidos"},
        {c400, toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
        {c400, toRetornoBaixadoInstAgencia, 0, "00-Baixado comandada"},
        {c400, toRetornoDesagendamentoDebitoAutomatico, 0, "00 - Outros Motivos"},
        {c400, toRetornoEntradaRejeitaCEPIrregular, 0, "00-CEP invalido"},
        {c400, toRetornoInstrucaoRejeitada, 86, "86-Seu número inválido"},
        {c400, toRetornoAlteracaoOutrosDadosRejeitada, 85, "85-Título com Pagamento Vinculado."},
        {c400, toRetornoAlteracaoOutrosDadosRejeitada, 26, "26 - Outros Motivos"},
        {c400, toRetornoRegistroRecusado, 63, "63-Entrada para titulo ja cadastrado"},
        {c400, toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
        {c400, toRetornoRegistroConfirmado, 108, "10 - Outros Motivos"},
        {c400, toRemessaRegistrar, 3, "03 - Outros Motivos"},
    };
    for (const Caso& c : casos) {
        BoletoUnicredRS b(c.layout);
        // The expected texts hold accents and a long dash, so they are decoded as UTF-8; the code
        // is printed to tell which row failed.
        EXPECT_EQ(b.boleto.Banco().CodMotivoRejeicaoToDescricao(c.tipo, c.codigo), QString::fromUtf8(c.texto))
            << c.codigo;
    }
}
