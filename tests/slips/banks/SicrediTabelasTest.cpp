// Sicredi code tables: occurrence codes both ways per layout, occurrence
// texts, and the reason texts with their groups and fallbacks.
#include "SicrediComum.h"

#include <gtest/gtest.h>
#include <span>

using namespace orlavo;
using namespace orlavo::teste;
using namespace orlavo::SicrediTabelas;

namespace {

// Checks the Sicredi code tables without reading any file, calling the conversion functions with a
// type, a code and a layout. The pairs of code and type are run in both directions: those common
// to the layouts under CNAB 240 and CNAB 400, the others only under the layout they belong to.
// Texts are compared in full, since the number and the separator in front are part of what the
// functions return. Reasons are looked up by occurrence type as well as by code, so the same code
// can have different texts, and the last test makes sure that listed keys do not end in a
// fallback.
struct Ocorrencia {
    int codigo;
    TDARoTipoOcorrencia tipo;
};

// Codes whose type gives the same code back.
const Ocorrencia kComum[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEntradaEmCartorio},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
    {78, toRetornoConfRecPedidoNegativacao},
    {79, toRetornoConfRecPedidoExclusaoNegativacao},
    {80, toRetornoConfEntradaNegativacao},
    {81, toRetornoEntradaNegativacaoRejeitada},
    {82, toRetornoConfExclusaoNegativacao},
    {83, toRetornoExclusaoNegativacaoRejeitada},
    {84, toRetornoExcusaoNegativacaoOutrosMotivos},
    {85, toRetornoOcorrenciaInfOutrosMotivos},
};

// Pairs that hold in CNAB 240 only. Codes 7, 24 and 27 mean something else in CNAB 400, and the
// intention to pay is 91 here but 7 there. Only pairs that survive the way back belong in these
// tables, which is why code 10 is tested apart.
const Ocorrencia k240[] = {
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente},
    {36, toRetornoBaixaRejeitada},
    {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador},
    {91, toRetornoIntensaoPagamento},
};

// Pairs that hold in CNAB 400 only. Some types of k240 return under another number: a refused
// write-off is 27 here and 36 there, a refused instruction 32 and 26, a withdrawal from the
// notary's office 34 and 24.
const Ocorrencia k400[] = {
    {7, toRetornoIntensaoPagamento},
    {10, toRetornoBaixadoInstAgencia},
    {15, toRetornoLiquidadoEmCartorio},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {27, toRetornoBaixaRejeitada},
    {29, toRetornoRejeicaoSacado},
    {32, toRetornoInstrucaoRejeitada},
    {33, toRetornoAlteracaoDadosNovaEntrada},
    {34, toRetornoRetiradoDeCartorio},
    {35, toRetornoAceiteSacado},
};

// Takes each pair from code to type and back again. The way back gives text of at least two
// digits, so 2 has to return as "02".
void ConferirIdaEVolta(std::span<const Ocorrencia> tabela, TDARoLayoutRemessa layout)
{
    for (const Ocorrencia& o : tabela) {
        // Names the code in the failure message, which would otherwise show only the two types.
        SCOPED_TRACE(o.codigo);
        EXPECT_EQ(CodOcorrenciaToTipo(o.codigo, layout), o.tipo);
        EXPECT_EQ(TipoOcorrenciaToCod(o.tipo, layout), QString::number(o.codigo).rightJustified(2, u'0'));
    }
}

TEST(SicrediTabelas, OcorrenciasNosDoisSentidos)
{
    for (TDARoLayoutRemessa layout : {c240, c400}) {
        SCOPED_TRACE(NomeValor(layout).toStdString());
        ConferirIdaEVolta(kComum, layout);
        // The explicit span gives both arms of the choice one type, even if the two tables come to
        // differ in length.
        ConferirIdaEVolta(layout == c240 ? std::span<const Ocorrencia>(k240) : k400, layout);
        // Unknown codes, and the remittance command 01, are other occurrences.
        for (int codigo : {0, 1, 4, 99})
            EXPECT_EQ(CodOcorrenciaToTipo(codigo, layout), toRetornoOutrasOcorrencias) << codigo;
        // A one-way case: the type gives "09", but code 9 reads back as
        // toRetornoBaixadoViaArquivo, so the pair cannot stand in kComum.
        EXPECT_EQ(TipoOcorrenciaToCod(toRetornoBaixado, layout), "09");
        // "02" is also what a type without a code of its own gets. An unknown 99 therefore becomes
        // toRetornoOutrasOcorrencias and would be written back as "02", not as 99.
        EXPECT_EQ(TipoOcorrenciaToCod(toRetornoOutrasOcorrencias, layout), "02");
        EXPECT_EQ(TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias, layout), "02-Entrada Confirmada");
    }
    // Code 10 in CNAB 240 comes from the common table; its type maps to "02".
    EXPECT_EQ(CodOcorrenciaToTipo(10, c240), toRetornoBaixadoInstAgencia);
    EXPECT_EQ(TipoOcorrenciaToCod(toRetornoBaixadoInstAgencia, c240), "02");
}

TEST(SicrediTabelas, TextosDasOcorrencias)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        TDARoLayoutRemessa layout;
        const char* texto;
    };
    // The number in front belongs to the text and is not built from TipoOcorrenciaToCod: the
    // intention to pay starts with 07 in both layouts, while its CNAB 240 code is 91. The last
    // case passes a remittance type, which falls back to the text of 02.
    const Caso casos[] = {
        {toRetornoLiquidado, c240, "06-Liquidação"},
        {toRetornoLiquidado, c400, "06-Liquidação"},
        {toRetornoIntensaoPagamento, c240, "07-Intenção de pagamento"},
        {toRetornoIntensaoPagamento, c400, "07-Intenção de pagamento"},
        {toRetornoRecebimentoInstrucaoConcederDesconto, c240, "07-Confirmação do Recebimento da Instrução de desconto"},
        {toRetornoBaixaRejeitada, c240, "36-Baixa Rejeitada"},
        {toRetornoBaixaRejeitada, c400, "27-Baixa Rejeitada"},
        {toRetornoRetiradoDeCartorio, c240, "24-Retirada de Cartório e Manutenção em Carteira"},
        {toRetornoRetiradoDeCartorio, c400, "34-Retirado de Cartório e Manutenção em Carteira"},
        {toRetornoBaixadoInstAgencia, c400, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
        {toRetornoEntradaRejeitaCEPIrregular, c400, "24-Entrada Rejeitada Por Cep Irregular"},
        {toRetornoTituloDDANaoReconhecidoPagador, c240, "52-Título Dda não Reconhecido Pelo Pagador"},
        {toRetornoRecebimentoInstrucaoSustarProtesto, c400,
         "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {toRetornoOcorrenciaInfOutrosMotivos, c240, "85-Ocorrência Informacional por Outros Motivos"},
        {toRemessaRegistrar, c400, "02-Entrada Confirmada"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TipoOcorrenciaToDescricao(c.tipo, c.layout), QString::fromUtf8(c.texto))
            << NomeValor(c.tipo).toStdString();
}

// Covers the lookup rules around the plain entries. A single digit is filled to two, so "1" finds
// 01 and an unknown "7" comes back as "07", while the letters A and D stay as they are. The type
// picks the group: 09 is a write-off ordered by the bank under toRetornoBaixado, but has only the
// fallback under toRetornoLiquidado.
TEST(SicrediTabelas, MotivosCitadosEPadroes)
{
    struct Caso {
        TDARoLayoutRemessa layout;
        TDARoTipoOcorrencia tipo;
        const char* codigo;
        const char* texto;
    };
    // The fallback depends on the layout. CNAB 240 ends in "Outros motivos"; CNAB 400 ends in
    // "Motivos não identificados", except that 99 gives "Outros Motivos" with a capital. Spacing
    // and dashes vary between entries and are part of the expected value, such as the two spaces
    // in P1.
    const Caso casos[] = {
        // CNAB 240.
        {c240, toRetornoRegistroRecusado, "01", "01 - Código do banco inválido"},
        {c240, toRetornoRegistroRecusado, "1", "01 - Código do banco inválido"},
        {c240, toRetornoRegistroConfirmado, "A5", "A5 - Registro Rejeitado – Título já Liquidado"},
        {c240, toRetornoRegistroConfirmado, "P1", "P1 -  Confirmado COM QrCode"},
        {c240, toRetornoLiquidado, "61", "61 - Liquidação PIX "},
        {c240, toRetornoBaixado, "09", "09 - Comandada banco"},
        {c240, toRetornoLiquidado, "09", "09 - Outros motivos"},
        {c240, toRetornoDebitoTarifas, "S4", "S4 - Tarifa de Inclusão Negativação"},
        {c240, toRetornoDebitoTarifas, "07", "07 - Outros motivos"},
        {c240, toRetornoRegistroRecusado, "65", "65 - Outros motivos"},
        {c240, toRetornoRegistroRecusado, "Z9", "Z9 - Outros motivos"},
        {c240, toRetornoChequeDevolvido, "7", "07 - Outros motivos"},
        // CNAB 400.
        {c400, toRetornoRegistroConfirmado, "00", "00-Ocorrência aceita, entrada confirmada"},
        {c400, toRetornoRecebimentoInstrucaoProtestar, "A", "A-Aceito"},
        {c400, toRetornoRecebimentoInstrucaoProtestar, "D", "D-Desprezado"},
        {c400, toRetornoLiquidado, "X6", "X6-Pago com cheque - bloqueado 24 horas"},
        {c400, toRetornoLiquidado, "C6", "C6-Título já Liquidado"},
        {c400, toRetornoBaixaRejeitada, "C6", "C6-Título já liquidado"},
        {c400, toRetornoEntradaEmCartorio, "G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
        {c400, toRetornoInstrucaoRejeitada, "G4",
         "G4-Título aceito: Falta título (cooperativa/ag. beneficiária deverá enviá-lo)"},
        {c400, toRetornoEntradaNegativacaoRejeitada, "S1", "S1 – Rejeitado pela empresa de negativação parceira."},
        {c400, toRetornoExclusaoNegativacaoRejeitada, "S2", "S2 - Motivos não identificados"},
        {c400, toRetornoLiquidado, "99", "99 - Outros Motivos"},
        {c400, toRetornoLiquidado, "X9", "X9-Pago com cheque - bloqueado 96 horas"},
        {c400, toRetornoRegistroRecusado, "4", "04-Código de ocorrência não permitida para a carteira"},
        {c400, toRetornoChequeDevolvido, "7", "07 - Motivos não identificados"},
    };
    // The table holds UTF-8 literals, so the expected text goes through fromUtf8 to keep its
    // accents.
    for (const Caso& c : casos)
        EXPECT_EQ(CodMotivoRejeicaoToDescricao(c.tipo, c.codigo, c.layout), QString::fromUtf8(c.texto))
            << NomeValor(c.layout).toStdString() << " " << NomeValor(c.tipo).toStdString() << " " << c.codigo;
}

// Every key a group lists has a text of its own, never the fallback.
TEST(SicrediTabelas, ChavesDosGruposTemTexto)
{
    struct Grupo {
        TDARoLayoutRemessa layout;
        TDARoTipoOcorrencia tipo;
        QStringList chaves;
    };
    // Builds the keys of one letter and a run of digits, both ends included: A from 1 to 8 gives
    // A1, A2 and so on up to A8.
    const auto faixa = [](QChar letra, char de, char ate) {
        QStringList l;
        for (char c = de; c <= ate; ++c)
            l << QString(letra) + QChar(c);
        return l;
    };
    QStringList numeros240;
    // Gives "01" to "64", zero-filled because the later check wants the text to start with the key
    // exactly as listed.
    for (int i = 1; i <= 64; ++i)
        numeros240 << QString::number(i).rightJustified(2, u'0');
    // A key belongs to its type and layout, not to the code alone. The 99 listed for a refused
    // CNAB 240 instruction must have its own text, whereas 99 on a paid CNAB 400 title is a
    // fallback in the test above.
    const Grupo grupos[] = {
        {c240, toRetornoInstrucaoRejeitada,
         numeros240 + QStringList{"79", "80", "84", "99", "P1", "P2", "P3", "P6"} + faixa(u'A', '1', '8')},
        {c240, toRetornoBaixadoViaArquivo, {"01", "08", "09", "15", "30", "31", "61"}},
        {c240, toRetornoDebitoTarifas, {"01", "06", "08", "13", "17", "20", "S4", "S5"}},
        {c400, toRetornoRegistroRecusado,
         faixa(u'I', '1', '9') + faixa(u'J', '1', '9') + faixa(u'K', '1', '9') + faixa(u'C', '1', '9') +
             QStringList{"A1", "A4", "A6", "B4", "B9", "D5", "D7", "D9", "F6", "H7", "H9", "L1", "L4", "L7",
                         "02", "05", "09", "44", "50", "63"}},
        {c400, toRetornoInstrucaoRejeitada,
         QStringList{"A1", "A6", "B4", "C4", "C9", "D1", "D2", "F3", "F9", "G1", "G9", "H1", "I9", "J3", "J8", "K1",
                     "K9", "L3", "L4", "L6", "01", "05", "07", "41", "45", "47", "60"}},
        {c400, toRetornoLiquidado, faixa(u'X', '0', '9') + QStringList{"XA", "XB", "00", "A8", "H5", "H6", "H8"}},
        {c400, toRetornoDebitoTarifas, {"A9", "B1", "B2", "B3", "E1", "F5", "S4", "S5", "03", "04", "08"}},
        {c400, toRetornoExcusaoNegativacaoOutrosMotivos, faixa(u'N', '1', '5')},
        {c400, toRetornoAlteracaoDadosNovaEntrada, {"H4"}},
        {c400, toRetornoOcorrenciasDoSacado, {"M2"}},
        {c400, toRetornoIntensaoPagamento, {"H5"}},
    };
    for (const Grupo& g : grupos)
        for (const QString& chave : g.chaves) {
            const QString texto = CodMotivoRejeicaoToDescricao(g.tipo, chave, g.layout);
            // A fallback also starts with the key, so the start alone proves nothing. "Outros"
            // catches both spellings of one fallback and "identificados" catches the other. The
            // search is by plain words, so a key whose real text contains either of them cannot be
            // listed here.
            EXPECT_TRUE(texto.startsWith(chave) && !texto.contains("Outros") && !texto.contains("identificados"))
                << NomeValor(g.tipo).toStdString() << " " << chave.toStdString() << ": " << texto.toStdString();
        }
}

} // namespace
