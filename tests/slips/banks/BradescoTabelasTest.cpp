// Bradesco code tables: return occurrences of both layouts in both
// directions, remittance commands, and the reason texts with their groups.
#include "slips/banks/DARoBancoBradesco.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::BradescoTabelas;

namespace {

// Checks the Bradesco code tables through rows of data: a test loops over its rows, or over a
// whole range of codes, calls the table functions and compares their answers exactly. Occurrence
// codes are turned into a type, and that type is then turned back into a code and a text, so one
// row covers both directions. Reason texts are looked up by occurrence type together with the
// reason code, as the same code can have another text, or none, under another type. The tests
// share constant data only, so they can run in any order.
struct CasoOcorrencia {
    int codigo;
    TDARoLayoutRemessa layout;
    TDARoTipoOcorrencia tipo;
    // The code the type gives back, which can differ from the one read: 66 is read as
    // toRetornoLiquidado, and that type writes "06".
    const char16_t* codigoVolta;
    // The text follows codigoVolta, not codigo, because the description is looked up by type. Code
    // 20 in c240 therefore shows a text that starts with 46.
    const char16_t* texto;
};

// The layout is part of the key. Code 24 is toRetornoRetiradoDeCartorio in c240 but
// toRetornoEntradaRejeitaCEPIrregular in c400, where the first of these types has code 34 instead.
const CasoOcorrencia kCasosOcorrencia[] = {
    {2, c400, toRetornoRegistroConfirmado, u"02", u"02-Entrada Confirmada"},
    {6, c400, toRetornoLiquidado, u"06", u"06-Liquidação Normal"},
    {6, c240, toRetornoLiquidado, u"06", u"06-Liquidação Normal"},
    {66, c400, toRetornoLiquidado, u"06", u"06-Liquidação Normal"},
    {66, c240, toRetornoLiquidado, u"06", u"06-Liquidação Normal"},
    {24, c240, toRetornoRetiradoDeCartorio, u"24", u"24-Retirada de Cartório e Manutenção em Carteira"},
    {34, c400, toRetornoRetiradoDeCartorio, u"34", u"34-Retirado de Cartório e Manutenção Carteira"},
    {24, c400, toRetornoEntradaRejeitaCEPIrregular, u"24", u"24-Entrada Rejeitada por CEP Irregular"},
    {20, c400, toRetornoRecebimentoInstrucaoSustarProtesto, u"20",
     u"20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {20, c240, toRetornoRecebimentoInstrucaoSustarProtesto, u"46", u"46-Instrução para Cancelar Protesto Confirmada"},
    {46, c240, toRetornoRecebimentoInstrucaoSustarProtesto, u"46", u"46-Instrução para Cancelar Protesto Confirmada"},
    {26, c240, toRetornoComandoRecusado, u"26", u"26-Instrução Rejeitada"},
    {32, c400, toRetornoComandoRecusado, u"32", u"32-Instrução Rejeitada"},
    {21, c400, toRetornoAcertoControleParticipante, u"21", u"21-Acerto do Controle do Participante"},
    {41, c240, toRetornoAcertoControleParticipante, u"41",
     u"41-Confirmação da Alteração do Número Controle do Participante"},
    {25, c400, toRetornoProtestoImediatoFalencia, u"25", u"25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {47, c240, toRetornoProtestoImediatoFalencia, u"47",
     u"47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, c240, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, u"48",
     u"48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {73, c400, toRetornoConfirmacaoRecebPedidoNegativacao, u"73", u"73-Confirmação Recebimento Pedido de Negativação"},
    {74, c400, toRetornoConfirmacaoPedidoExclNegativacao, u"74", u"74-Confirmação Pedido de Exclusão de Negatativação"},
    {35, c240, toRetornoDesagendamentoDebitoAutomatico, u"35", u"35-Desagendamento do débito automático"},
    {54, c240, toRetornoBaixaTituloNegativadoSemProtesto, u"54",
     u"54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};

TEST(BradescoTabelas, OcorrenciasIdaEVolta)
{
    for (const auto& c : kCasosOcorrencia) {
        // Code and layout are both traced because several codes, such as 6, 20 and 24, have a row
        // for each layout.
        SCOPED_TRACE(std::to_string(c.codigo) + (c.layout == c240 ? " 240" : " 400"));
        EXPECT_EQ(CodOcorrenciaToTipo(c.codigo, c.layout), c.tipo);
        // The type from the row is passed on, not the result of the line above, so a wrong reading
        // does not hide or cause a failure here.
        EXPECT_EQ(TipoOcorrenciaToCod(c.tipo, c.layout), QString::fromUtf16(c.codigoVolta));
        EXPECT_EQ(TipoOcorrenciaToDescricao(c.tipo, c.layout), QString::fromUtf16(c.texto));
    }
}

TEST(BradescoTabelas, CodigosForaDoLeiaute)
{
    // Most of these codes have a meaning in one layout only: 48 is known in c240 and 74 in c400,
    // and each is tried here in the other. An unknown code gives the catch-all type rather than an
    // error.
    const std::pair<int, TDARoLayoutRemessa> casos[] = {
        {1, c400}, {10, c240}, {16, c240}, {48, c400}, {4, c400}, {99, c240}, {0, c400}, {74, c240},
    };
    for (const auto& [codigo, layout] : casos) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(CodOcorrenciaToTipo(codigo, layout), toRetornoOutrasOcorrencias);
    }
    // A type with no code of its own is described as the confirmed entry.
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoBaixaSimples, c400), "02");
    EXPECT_EQ(TipoOcorrenciaToDescricao(toRetornoBaixaSimples, c240), "02-Entrada Confirmada");
    // A result of "02" is thus ambiguous: toRetornoRegistroConfirmado gives it as its own code,
    // and a type without a code in the layout gives it as the fallback.
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoBaixadoInstAgencia, c240), "02");
}

// Every code read from a return gives a return type whose code reads back
// as the same type.
TEST(BradescoTabelas, RetornoNuncaTemTipoDeRemessa)
{
    for (const TDARoLayoutRemessa layout : {c400, c240}) {
        for (int codigo = 0; codigo <= 99; ++codigo) {
            SCOPED_TRACE(codigo);
            const TDARoTipoOcorrencia tipo = CodOcorrenciaToTipo(codigo, layout);
            // Comparing by number relies on the order of the enum: remittance types have to stand
            // before toRetornoAbatimentoCancelado, and return types from there on. A return type
            // placed ahead of it would fail here.
            EXPECT_GE(int(tipo), int(toRetornoAbatimentoCancelado));
            // The catch-all type stands for many codes, so there is no single code it could read
            // back from.
            if (tipo == toRetornoOutrasOcorrencias)
                continue;
            // The type has to survive the round trip, not the code: 66 gives toRetornoLiquidado,
            // which gives "06", which is read as 6 and gives toRetornoLiquidado again. A type that
            // lacks its own code would come back as the confirmed entry through the "02" fallback
            // and fail, so a new code in the reading table needs its type in the writing table
            // too.
            EXPECT_EQ(CodOcorrenciaToTipo(TipoOcorrenciaToCod(tipo, layout).toInt(), layout), tipo);
            EXPECT_FALSE(TipoOcorrenciaToDescricao(tipo, layout).isEmpty());
        }
    }
}

// One remittance type with the two-digit command expected for it in each layout.
struct CasoComando {
    TDARoTipoOcorrencia tipo;
    const char* cnab240;
    const char* cnab400;
};

TEST(BradescoTabelas, ComandosDeRemessa)
{
    // A type without a command in a layout falls back to "01", the command of toRemessaRegistrar.
    // toRemessaConcederDesconto is "07" in CNAB 240 and falls back in CNAB 400,
    // toRemessaAlterarNumeroControle does the reverse, and toRemessaSustarProtesto falls back in
    // both.
    const CasoComando casos[] = {
        {toRemessaRegistrar, "01", "01"},
        {toRemessaBaixar, "02", "02"},
        {toRemessaConcederAbatimento, "04", "04"},
        {toRemessaCancelarAbatimento, "05", "05"},
        {toRemessaConcederDesconto, "07", "01"},
        {toRemessaCancelarDesconto, "08", "01"},
        {toRemessaAlterarVencimento, "06", "06"},
        {toRemessaProtestar, "09", "09"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "10", "18"},
        {toRemessaCancelarInstrucaoProtesto, "11", "19"},
        {toRemessaDispensarJuros, "13", "01"},
        {toRemessaAlterarNomeEnderecoSacado, "31", "01"},
        {toRemessaDispensarMulta, "15", "01"},
        {toRemessaNegativacaoSemProtesto, "45", "01"},
        {toRemessaBaixaTituloNegativadoSemProtesto, "46", "01"},
        {toRemessaAlterarNumeroControle, "01", "08"},
        {toRemessaOutrasOcorrencias, "01", "31"},
        {toRemessaAlterarControleParticipante, "01", "07"},
        {toRemessaTransferenciaCarteira, "01", "23"},
        {toRemessaDevTransferenciaCarteira, "01", "24"},
        {toRemessaProtestoFinsFalimentares, "01", "03"},
        {toRemessaAlterarValorTitulo, "01", "20"},
        {toRemessaSustarProtesto, "01", "01"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        EXPECT_EQ(TipoOcorrenciaToCodRemessa(c.tipo, c240), c.cnab240);
        EXPECT_EQ(TipoOcorrenciaToCodRemessa(c.tipo, c400), c.cnab400);
    }
}

TEST(BradescoTabelas, ComandosDeRemessaDeVolta)
{
    // The reading function takes no layout and follows the CNAB 400 numbers: 7 is
    // toRemessaAlterarControleParticipante, although CNAB 240 writes "07" for a discount. Codes 20
    // and 99 end in toRemessaRegistrar, the default.
    const std::pair<int, TDARoTipoOcorrencia> casos[] = {
        {2, toRemessaBaixar},
        {3, toRemessaProtestoFinsFalimentares},
        {4, toRemessaConcederAbatimento},
        {5, toRemessaCancelarAbatimento},
        {6, toRemessaAlterarVencimento},
        {7, toRemessaAlterarControleParticipante},
        {8, toRemessaAlterarNumeroControle},
        {9, toRemessaProtestar},
        {18, toRemessaCancelarInstrucaoProtestoBaixa},
        {19, toRemessaCancelarInstrucaoProtesto},
        {22, toRemessaTransfCessaoCreditoIDProd10},
        {23, toRemessaTransferenciaCarteira},
        {24, toRemessaDevTransferenciaCarteira},
        {31, toRemessaOutrasOcorrencias},
        {68, toRemessaAcertarRateioCredito},
        {69, toRemessaCancelarRateioCredito},
        {1, toRemessaRegistrar},
        {20, toRemessaRegistrar},
        {99, toRemessaRegistrar},
    };
    for (const auto& [codigo, tipo] : casos) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(CodOcorrenciaToTipoRemessa(codigo), tipo);
        // The CNAB 400 commands read back to the code they came from.
        if (tipo != toRemessaRegistrar && codigo != 22 && codigo != 68 && codigo != 69) {
            // Rows of toRemessaRegistrar cannot be checked this way, since 20 and 99 would come
            // back as 1. For 22, 68 and 69 only the reading direction is checked.
            EXPECT_EQ(TipoOcorrenciaToCodRemessa(tipo, c400).toInt(), codigo);
        }
    }
}

struct CasoMotivo {
    TDARoTipoOcorrencia tipo;
    const char* codigo;
    const char* texto;
};

TEST(BradescoTabelas, MotivosCitados)
{
    // The texts have no common shape: some start with the code and a hyphen, one with "10=", and
    // some carry no code at all, so a caller cannot cut the code out of the text. "3" and "03"
    // find the same entry. A code unknown to the group is echoed in front of " - Outros Motivos",
    // even when another group has a text for it, as P1 under toRetornoLiquidado shows.
    const CasoMotivo casos[] = {
        {toRetornoRegistroConfirmado, "P1", "P1-Registrado com QR CODE PIX"},
        {toRetornoRegistroConfirmado, "P8",
         "P8-Alteração Não Permitida - QR CODE concluído, removido pelo PSP ou removido pelo usuário recebedor"},
        {toRetornoVencimentoAlterado, "P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"},
        {toRetornoAbatimentoConcedido, "P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"},
        {toRetornoLiquidado, "00", "00-Titulo pago com dinheiro"},
        {toRetornoBaixadoViaArquivo, "10", "10=Baixa comandada pelo cliente"},
        {toRetornoRegistroRecusado, "08", "Nosso numero invalido"},
        {toRetornoRegistroRecusado, "09", "Nosso numero duplicado"},
        {toRetornoRegistroRecusado, "03", "03-Codigo da Ocorrencia Invalida"},
        {toRetornoRegistroRecusado, "3", "03-Codigo da Ocorrencia Invalida"},
        {toRetornoLiquidado, "99", "99 - Outros Motivos"},
        {toRetornoTituloEmSer, "03", "03 - Outros Motivos"},
        {toRetornoRegistroRecusado, "AB", "AB - Outros Motivos"},
        {toRetornoLiquidado, "P1", "P1 - Outros Motivos"},
        {toRetornoVencimentoAlterado, "08", "08 - Outros Motivos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CodMotivoRejeicaoToDescricao(c.tipo, c.codigo), QString::fromUtf8(c.texto));
    }
}

struct CasoGrupo {
    TDARoTipoOcorrencia tipo;
    // The reason codes with a text, as whole numbers and PIX codes.
    QStringList codigos;
};

// Both ends are included, so Intervalo(2, 6) gives 2, 3, 4, 5 and 6. The numbers are not padded,
// which matches how the test below records the codes it finds.
QStringList Intervalo(int de, int ate)
{
    QStringList r;
    for (int i = de; i <= ate; ++i)
        r << QString::number(i);
    return r;
}

// Keeps the order given. The lists have to be ascending, because they are compared element by
// element with codes found in ascending order.
QStringList Numeros(std::initializer_list<int> lista)
{
    QStringList r;
    for (int i : lista)
        r << QString::number(i);
    return r;
}

const QStringList kPix = {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"};

// Finds which codes have a text by trying them all, so it catches a code missing from a group as
// well as one that slipped into it.
TEST(BradescoTabelas, ChavesDosGruposDeMotivos)
{
    const CasoGrupo grupos[] = {
        {toRetornoAbatimentoCancelado, {"P8"}},
        {toRetornoAbatimentoConcedido, {"P8"}},
        {toRetornoVencimentoAlterado, {"P8"}},
        {toRetornoAlteracaoOutrosDadosRejeitada,
         Numeros({1, 4, 5, 8, 15, 16, 17, 18, 24, 26, 27, 28, 29, 30, 31, 32, 33, 34, 38, 39, 40, 42, 46, 48, 53, 54,
                  57, 58, 60, 79, 80, 85, 88, 91})},
        {toRetornoBaixadoInstAgencia, Numeros({0, 14, 15, 16, 20})},
        {toRetornoBaixadoViaArquivo, Numeros({0, 10})},
        {toRetornoBaixaRejeitada, Numeros({4, 7, 8, 10, 15, 40, 42, 60, 77, 85})},
        {toRetornoComandoRecusado,
         Numeros({1, 2, 4, 5, 7, 8, 10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30, 31, 33, 34, 36, 38, 39, 40, 41,
                  42, 45, 46, 47, 48, 50, 53, 60, 85, 86, 94})},
        {toRetornoDebitoTarifas, Intervalo(2, 6) + Numeros({8}) + Intervalo(12, 107) + Numeros({110})},
        {toRetornoDesagendamentoDebitoAutomatico, Numeros({81, 82, 83, 84})},
        {toRetornoEntradaRejeitaCEPIrregular, Numeros({48})},
        {toRetornoLiquidado, Numeros({0, 15, 42})},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, Numeros({0, 15})},
        {toRetornoLiquidadoEmCartorio, Numeros({0, 15})},
        {toRetornoOcorrenciasDoSacado, Numeros({78, 116})},
        {toRetornoRegistroConfirmado,
         Numeros({0, 1, 4, 15, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75,
                  76, 86, 89, 90}) + kPix},
        {toRetornoRegistroRecusado,
         Numeros({2, 3, 4, 5, 7, 8, 9, 10, 13, 16, 18, 20, 21, 22, 24, 28, 38, 44, 45, 46, 47, 48, 50, 63, 65, 66,
                  68, 69, 70, 71, 72, 73, 74, 75})},
        {toRetornoTituloEmSer, {}},
    };
    // Guards the expected list itself, which is built from ranges: 5 + 1 + 96 + 1 = 103 codes for
    // toRetornoDebitoTarifas. The index is the row's position, so a row inserted above it shifts
    // the check to another group.
    EXPECT_EQ(grupos[8].codigos.size(), 103);
    for (const auto& g : grupos) {
        SCOPED_TRACE(int(g.tipo));
        QStringList comTexto;
        // The limit lies above the highest code listed, 116. A text added for a code over 120
        // would go unnoticed until the limit is raised.
        for (int i = 0; i <= 120; ++i) {
            // Codes are asked for with at least two digits: 5 becomes "05", while 116 stays as it
            // is.
            const QString codigo = QString::number(i).rightJustified(2, u'0');
            // The fallback ending is the sign that a code has no text, so changing that wording
            // means changing it here and in the PIX loop too.
            if (!CodMotivoRejeicaoToDescricao(g.tipo, codigo).endsWith(" - Outros Motivos"))
                comTexto << QString::number(i);
        }
        for (const QString& p : kPix)
            if (!CodMotivoRejeicaoToDescricao(g.tipo, p).endsWith(" - Outros Motivos"))
                comTexto << p;
        // Order counts in this comparison: numbers first, then PIX codes, as in the row of
        // toRetornoRegistroConfirmado. For toRetornoTituloEmSer the empty list demands that every
        // code tried falls back.
        EXPECT_EQ(comTexto, g.codigos);
    }
}

} // namespace
