// Banrisul code tables: occurrences by layout both ways, remittance commands
// and reason texts.
#include "BanrisulComum.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste;
namespace T = orlavo::BanrisulTabelas;

// Each row is checked three ways: code to type, type back to code, and type to text. Only codes
// that survive the round trip belong here; those that do not are in the next test.
TEST(BanrisulTabelas, OcorrenciasNosDoisSentidos)
{
    struct Caso {
        int codigo;
        TDARoLayoutRemessa layout;
        TDARoTipoOcorrencia tipo;
        const char* descricao;
    };
    // The layout decides the meaning: 4 is a settlement by public notice in CNAB 400 but a
    // portfolio transfer in CNAB 240, and 25 changes from a return to a protest.
    const Caso casos[] = {
        {2, c400, toRetornoRegistroConfirmado, "02–Confirmação de entrada"},
        {2, c240, toRetornoRegistroConfirmado, "02–Entrada Confirmada"},
        {6, c400, toRetornoLiquidado, "06-Liquidação Normal"},
        {6, c240, toRetornoLiquidado, "06–Liquidação"},
        {23, c240, toRetornoEntradaEmCartorio, "23–Remessa a Cartório"},
        {4, c400, toRetornoBaixaLiquidadoEdital, "04-Baixa de Título Liquidado por Edital"},
        {4, c240, toRetornoTransferenciaCarteira, "04–Reembolso e Transf. ou Transf. de Carteira"},
        {25, c400, toRetornoBaixadoPorDevolucao, "25-Devolução, Liquidado Anteriormente"},
        {25, c240, toRetornoBaixaPorProtesto, "25–Protestado e Baixado"},
        {69, c400, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
        {30, c240, toRetornoAlteracaoDadosRejeitados, "30–Alteração de Dados Rejeitada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(T::CodOcorrenciaToTipo(c.codigo, c.layout), c.tipo);
        EXPECT_EQ(T::TipoOcorrenciaToCod(c.tipo, c.layout), IntToStrZero(c.codigo, 2));
        // The texts are compared exactly, and some have a hyphen after the code where others have
        // a longer dash, so retyping one can break the match.
        EXPECT_EQ(T::TipoOcorrenciaToDescricao(c.tipo, c.layout), QString::fromUtf8(c.descricao));
    }
}

TEST(BanrisulTabelas, CodigosForaDaTabela)
{
    // Unknown codes and remittance codes read from a return give other occurrences.
    EXPECT_EQ(T::CodOcorrenciaToTipo(77, c400), toRetornoOutrasOcorrencias);
    // 9 is the protest command of a remittance, as the command table below shows, and must not be
    // taken for a return occurrence.
    EXPECT_EQ(T::CodOcorrenciaToTipo(9, c400), toRetornoOutrasOcorrencias);
    EXPECT_EQ(T::CodOcorrenciaToTipo(68, c240), toRetornoOutrasOcorrencias);
    // A type in neither table converts to "02".
    EXPECT_EQ(T::TipoOcorrenciaToCod(toRetornoProtestado, c400), QStringLiteral("02"));
    // Partial settlement reads in CNAB 240 but has no code there.
    EXPECT_EQ(T::CodOcorrenciaToTipo(7, c240), toRetornoLiquidadoParcialmente);
    // Since a missing type falls back to 02, going from code to type and back is not lossless: 7
    // comes out as 02.
    EXPECT_EQ(T::TipoOcorrenciaToCod(toRetornoLiquidadoParcialmente, c240), QStringLiteral("02"));
    // The text follows the fallback code, so a partial settlement is described as a confirmed
    // entry.
    EXPECT_EQ(T::TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente, c240), QString::fromUtf8("02–Entrada Confirmada"));
    // In transit ("AB", passed as 999).
    EXPECT_EQ(T::CodOcorrenciaToTipo(999, c240), toRetornoEmTransito);
    EXPECT_EQ(T::TipoOcorrenciaToDescricao(toRetornoEmTransito, c240),
              QString::fromUtf8("AB – Cobrança a Creditar (em trânsito)*"));
    // The in-transit text belongs to CNAB 240 alone; the other layout gives the general text.
    EXPECT_EQ(T::TipoOcorrenciaToDescricao(toRetornoEmTransito, c400), QString::fromUtf8("Outras ocorrências"));
}

TEST(BanrisulTabelas, ComandosDeRemessa)
{
    struct Caso {
        int codigo;
        TDARoTipoOcorrencia tipo;
    };
    // The last two rows share a result: 1 is the registration itself, and 31, which has no command
    // of its own here, is read as a registration too.
    const Caso casos[] = {{2, toRemessaBaixar},           {4, toRemessaConcederAbatimento},
                          {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento},
                          {9, toRemessaProtestar},        {10, toRemessaSustarProtesto},
                          {16, toRemessaAlterarNumeroDiasProtesto}, {1, toRemessaRegistrar},
                          {31, toRemessaRegistrar}};
    // The lookup goes through the bank strategy of a component, not through the table functions
    // used above, and takes no layout.
    BoletoBanrisul b;
    for (const Caso& c : casos)
        EXPECT_EQ(b.boleto.Banco().BancoClass().CodOcorrenciaToTipoRemessa(c.codigo), c.tipo) << c.codigo;
}

TEST(BanrisulTabelas, MotivosDeRejeicao)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        const char* motivo;
        const char* texto;
    };
    // The occurrence picks the table before the reason is looked up, so one code can have several
    // texts: 08 is an invalid nosso número for a refusal but a registry office for a settlement,
    // and AA is a payment or a form fee. Refusal texts carry their code in front, the others do
    // not. A reason missing from its table gives the code followed by a general text, as 03 does
    // for a refusal and 00 for a write-off.
    const Caso casos[] = {
        {toRetornoRegistroRecusado, "01", "01-Código do Banco inválido"},
        {toRetornoRegistroRecusado, "02", "02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada"},
        {toRetornoInstrucaoRejeitada, "08", "08-Nosso Número inválido"},
        {toRetornoAlteracaoDadosRejeitados, "37",
         "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
        {toRetornoRegistroRecusado, "39",
         "39-Pedido de protesto não permitido para o título - não permite protesto para as carteiras R,S,N e X"},
        {toRetornoRegistroRecusado, "62", "62-Tipo de impressão inválido - Segmento 3S - Analisar motivos(*)"},
        {toRetornoRegistroRecusado, "86", "86-Seu número inválido (para retorno de alteração)"},
        {toRetornoRegistroRecusado, "03", "03 - Outros Motivos"},
        {toRetornoBaixado, "AA", "Baixa por pagamento"},
        {toRetornoBaixado, "00", "00 - Outros Motivos"},
        {toRetornoBaixado, "12", "Decurso prazo - cliente"},
        {toRetornoDebitoTarifas, "AA", "Tarifa de formulário Pré-Impresso"},
        {toRetornoDebitoTarifas, "11", "Reservado"},
        {toRetornoLiquidado, "04", "Compensação Eletrônica"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, "08", "Em Cartório"},
        {toRetornoLiquidado, "09", "09 - Outros Motivos"},
        {toRetornoRegistroConfirmado, "A4", "Sacado DDA"},
        {toRetornoRegistroConfirmado, "01", "01 - Outros Motivos"},
        {toRetornoTituloEmSer, "97", "Título em cartório"},
        {toRetornoProtestado, "70", "70 - Outros Motivos"},
    };
    BoletoBanrisul b;
    TDARoBancoClass& banco = b.boleto.Banco().BancoClass();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        // Reasons are passed as text because some hold letters, such as AA and A4, which an
        // integer could not carry.
        EXPECT_EQ(banco.CodMotivoRejeicaoToDescricaoTexto(c.tipo, QString::fromLatin1(c.motivo)),
                  QString::fromUtf8(c.texto));
    }
    // The integer form reaches the same texts.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 8), QString::fromUtf8("08-Nosso Número inválido"));
}
