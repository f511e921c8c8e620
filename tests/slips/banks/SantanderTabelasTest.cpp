// Santander code tables: return occurrences both ways per layout, their texts,
// the rejection and settlement reasons, remittance commands and return species.
#include "SantanderComum.h"

#include <gtest/gtest.h>

#include <set>

using namespace orlavo;
using namespace orlavo::teste;
namespace tab = orlavo::SantanderTabelas;

namespace {

// One row holds what a single bank code must read as in each CNAB layout. Two type fields are
// needed because the same number can mean different things: 17 is a settlement after write-off in
// CNAB 240 but a settlement at the notary in CNAB 400. The same rows also drive the check in the
// opposite direction, from type to code.
struct Ocorrencia {
    int codigo;
    TDARoTipoOcorrencia tipo240;
    TDARoTipoOcorrencia tipo400;
};

// Every code of the return tables, read in each layout.
const Ocorrencia kOcorrencias[] = {
    {1, toRetornoTituloNaoExiste, toRetornoTituloNaoExiste},
    {2, toRetornoRegistroConfirmado, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSaldoRestante},
    {9, toRetornoBaixaAutomatica, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado, toRetornoProtestado},
    {16, toRetornoTituloJaBaixado, toRetornoTituloJaBaixado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoEmCartorio},
    {19, toRetornoRecebimentoInstrucaoProtestar, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoEncaminhadoACartorio, toRetornoEncaminhadoACartorio},
    {22, toRetornoRetiradoDeCartorio, toRetornoRetiradoDeCartorio},
    {23, toRetornoEntradaEmCartorio, toRetornoEntradaEmCartorio},
    {24, toRetornoRetiradoDeCartorio, toRetornoCustasCartorio},
    {25, toRetornoBaixaPorProtesto, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoInstrucaoRejeitada, toRetornoRecebimentoInstrucaoSustarProtesto},
    {27, toRetornoAlteracaoUsoCedente, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados, toRetornoAlteracaoDadosRejeitados},
    {32, toRetornoIOFInvalido, toRetornoIOFInvalido},
    {35, toRetornoTituloDDAReconhecidoPagador, toRetornoOutrasOcorrencias},
    {36, toRetornoTituloDDANaoReconhecidoPagador, toRetornoOutrasOcorrencias},
    {37, toRetornoTituloDDARecusadoCIP, toRetornoOutrasOcorrencias},
    {38, toRetornoRecebimentoInstrucaoNaoProtestar, toRetornoRecebimentoInstrucaoNaoProtestar},
    {51, toRetornoOutrasOcorrencias, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoOutrasOcorrencias, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoOutrasOcorrencias, toRetornoTituloDDARecusadoCIP},
    {61, toRetornoConfirmacaoAlteracaoValorNominal, toRetornoConfirmacaoAlteracaoValorNominal},
    {62, toRetornoOutrasOcorrencias, toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
    {63, toRetornoOutrasOcorrencias, toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
    {91, toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, toRetornoOutrasOcorrencias},
    {92, toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, toRetornoOutrasOcorrencias},
    {0, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
    {18, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
    {99, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
};

// Runs the table forward first, code to type, then backward, type to code. A new row is therefore
// checked in both directions unless its type is toRetornoOutrasOcorrencias or the code and layout
// pair is listed in naoReversiveis.
TEST(SantanderTabelas, OcorrenciasDeRetornoNosDoisSentidos)
{
    for (const Ocorrencia& o : kOcorrencias) {
        // The trace adds the code to a failure message, which would otherwise show only two enum
        // values and not the row they came from.
        SCOPED_TRACE(o.codigo);
        EXPECT_EQ(tab::CodOcorrenciaToTipo(o.codigo, c240), o.tipo240);
        EXPECT_EQ(tab::CodOcorrenciaToTipo(o.codigo, c400), o.tipo400);
    }
    // Each type writes back the code it was read from, except 22, which
    // shares its type with 24 in CNAB 240, and 19 and 20, which share theirs
    // with 25 and 26 in CNAB 400.
    const std::set<std::pair<int, TDARoLayoutRemessa>> naoReversiveis = {
        {22, c240}, {19, c400}, {20, c400}};
    // Backward pass: a type has one code to write per layout, so when two codes read as the same
    // type, only one of them can come back. In CNAB 240 both 22 and 24 read as
    // toRetornoRetiradoDeCartorio, and the answer is 24, so row 22 has to be left out here.
    for (const Ocorrencia& o : kOcorrencias) {
        for (TDARoLayoutRemessa layout : {c240, c400}) {
            const TDARoTipoOcorrencia tipo = layout == c240 ? o.tipo240 : o.tipo400;
            // toRetornoOutrasOcorrencias is where codes such as 0, 18 and 99 end up, so it can't
            // be turned back into the number that was read. The pair lookup includes the layout
            // because 19 fails to come back only in CNAB 400; in CNAB 240 it is still checked.
            if (tipo == toRetornoOutrasOcorrencias || naoReversiveis.count({o.codigo, layout}))
                continue;
            SCOPED_TRACE(std::to_string(o.codigo) + (layout == c240 ? " c240" : " c400"));
            // Codes are read as integers but written as two characters, so the number is padded
            // before comparing: 6 becomes "06", while 17 stays "17".
            EXPECT_EQ(tab::TipoOcorrenciaToCod(tipo, layout), QString::number(o.codigo).rightJustified(2, u'0'));
        }
    }
    // The rows skipped above are settled here by naming the code that wins. The same type gives 24
    // in CNAB 240 and 22 in CNAB 400, where 24 has a type of its own, toRetornoCustasCartorio.
    EXPECT_EQ(tab::TipoOcorrenciaToCod(toRetornoRetiradoDeCartorio, c240), "24");
    EXPECT_EQ(tab::TipoOcorrenciaToCod(toRetornoRetiradoDeCartorio, c400), "22");
    // In CNAB 400 the later code of each pair wins, 25 over 19 and 26 over 20. In CNAB 240 the
    // same two types write 19 and 20, which the loop has already checked.
    EXPECT_EQ(tab::TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoProtestar, c400), "25");
    EXPECT_EQ(tab::TipoOcorrenciaToCod(toRetornoRecebimentoInstrucaoSustarProtesto, c400), "26");
}

// A type with no code in the requested layout is written as "02", which is also the true code of
// toRetornoRegistroConfirmado. The text "02" alone therefore doesn't tell a confirmation from a
// fallback. An unlisted code does not survive a round trip either: 99 reads as
// toRetornoOutrasOcorrencias and is written as "02".
TEST(SantanderTabelas, TiposSemCodigoProprio)
{
    // Columns are the type, its CNAB 240 code and its CNAB 400 code. Several rows have a code in
    // one layout only: toRetornoCustasCartorio gives "24" in CNAB 400 and falls back in CNAB 240.
    // The last row passes a remittance type, which gets the same fallback as an unlisted return
    // type.
    const std::tuple<TDARoTipoOcorrencia, const char*, const char*> casos[] = {
        {toRetornoRegistroConfirmado, "02", "02"},
        {toRetornoBaixaPorProtesto, "25", "02"},
        {toRetornoInstrucaoRejeitada, "26", "02"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, "17", "02"},
        {toRetornoCustasCartorio, "02", "24"},
        {toRetornoLiquidadoEmCartorio, "02", "17"},
        {toRetornoOutrasOcorrencias, "02", "02"},
        {toRemessaRegistrar, "02", "02"},
    };
    for (const auto& [tipo, cod240, cod400] : casos) {
        // The enum is streamed as an int so that a failure names the row by its number.
        EXPECT_EQ(tab::TipoOcorrenciaToCod(tipo, c240), cod240) << int(tipo);
        EXPECT_EQ(tab::TipoOcorrenciaToCod(tipo, c400), cod400) << int(tipo);
    }
}

// The description depends on both type and layout, and its two-digit prefix is the code that
// layout writes for the type. toRetornoRecebimentoInstrucaoProtestar, for example, is described
// under 19 in CNAB 240 and under 25 in CNAB 400, with different wording.
TEST(SantanderTabelas, DescricoesDasOcorrencias)
{
    const std::tuple<TDARoTipoOcorrencia, TDARoLayoutRemessa, const char*> casos[] = {
        {toRetornoRegistroConfirmado, c240, "02-Entrada Tít.Confirmada"},
        {toRetornoRegistroConfirmado, c400, "02-Entrada Tít.Confirmada"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, c240, "17-Liq. Após Baixa/Liq.Tít. não Registrado"},
        {toRetornoLiquidadoEmCartorio, c400, "17-Liquidado em Cartório"},
        {toRetornoRetiradoDeCartorio, c240, "24-Retirada de Cartório/Manutenção em Carteira"},
        {toRetornoRetiradoDeCartorio, c400, "22-Tít. Retirado de Cartório"},
        {toRetornoCustasCartorio, c400, "24-Custas de Cartório"},
        {toRetornoBaixaPorProtesto, c240, "25-Protestado e Baixado"},
        {toRetornoRecebimentoInstrucaoProtestar, c400, "25-Protestar Título"},
        {toRetornoRecebimentoInstrucaoProtestar, c240, "19-Recebimento da Instrução Protesto"},
        {toRetornoInstrucaoRejeitada, c240, "26-Instrução Rejeitada"},
        {toRetornoRecebimentoInstrucaoSustarProtesto, c400, "26-Sustar Protesto"},
        {toRetornoLiquidado, c400, "06-Liquidação"},
        {toRetornoTituloJaBaixado, c240, "16-Tít.Já Baixado/Liquidado"},
        {toRetornoIOFInvalido, c400, "32-Código IOF Inválido"},
        {toRetornoRecebimentoInstrucaoNaoProtestar, c240, "38-Recebimento da Instrução Não Protestar"},
        // The DDA answers are described under the code each layout writes back.
        {toRetornoTituloDDAReconhecidoPagador, c240, "35-Título DDA Reconhecido Pelo Sacado"},
        {toRetornoTituloDDANaoReconhecidoPagador, c400, "52-Título DDA Não Reconhecido Pelo Sacado"},
        {toRetornoTituloDDARecusadoCIP, c400, "53-Título DDA Recusado Pela CIP"},
        // Codes without a text.
        {toRetornoConfirmacaoAlteracaoValorNominal, c240, ""},
        {toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, c400, ""},
    };
    // Expected texts contain accented letters, so they are decoded as UTF-8 before the exact
    // comparison.
    for (const auto& [tipo, layout, texto] : casos)
        EXPECT_EQ(tab::TipoOcorrenciaToDescricao(tipo, layout), QString::fromUtf8(texto)) << int(tipo);
}

// In CNAB 240 the occurrence type picks the reason table before the number is looked up. Reason 1
// is an invalid bank code for a refused registration but "01-Por saldo" for a settlement.
// Rejection texts carry no number, settlement texts begin with two digits, and the remaining types
// tested give the number followed by " - Outros Motivos".
TEST(SantanderTabelas, MotivosCnab240)
{
    // toRetornoInstrucaoRejeitada gets the generic text despite its name; the rejection rows here
    // use toRetornoRegistroRecusado and toRetornoComandoRecusado. The text for reason 29 ends in a
    // space, which the exact comparison requires, so trimming it would fail the test.
    const std::tuple<TDARoTipoOcorrencia, int, const char*> casos[] = {
        {toRetornoRegistroRecusado, 1, "Codigo do banco invalido"},
        {toRetornoComandoRecusado, 8, "Nosso numero invalido"},
        {toRetornoRegistroRecusado, 9, "Nosso numero duplicado"},
        {toRetornoRegistroRecusado, 19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
        {toRetornoRegistroRecusado, 29, "Valor do desconto maior ou igual ao valor do titulo "},
        {toRetornoRegistroRecusado, 63, "Entrada para titulo ja cadastrado"},
        {toRetornoRegistroRecusado, 65, "A espécie de título não permite a instrução"},
        {toRetornoRegistroRecusado, 72, "Entrada de título Sem Registro"},
        {toRetornoRegistroRecusado, 90, "Identificador/Quantidade de Parcelas de carnê invalido"},
        {toRetornoComandoRecusado, 92, "Data de Desconto Inválida"},
        {toRetornoRegistroRecusado, 66, ""},
        {toRetornoLiquidado, 1, "01-Por saldo"},
        {toRetornoLiquidadoEmCartorio, 3, "03-No próprio banco"},
        {toRetornoLiquidadoPorConta, 4, "04-Compensação eletrônica"},
        {toRetornoLiquidadoSaldoRestante, 8, "08-Em cartório"},
        {toRetornoLiquidadoSemRegistro, 9, "09-Pagamento Parcial"},
        {toRetornoLiquidado, 10, ""},
        {toRetornoBaixaAutomatica, 7, "07 - Outros Motivos"},
        {toRetornoInstrucaoRejeitada, 45, "45 - Outros Motivos"},
    };
    for (const auto& [tipo, motivo, texto] : casos)
        EXPECT_EQ(tab::CodMotivoRejeicaoToDescricao(tipo, motivo, c240), QString::fromUtf8(texto)) << motivo;

    // Reasons 1 to 65, 72, 90 and 92 carry a text in the rejection group.
    int comTexto = 0;
    // The scan starts at 0 and runs through 99, so an entry added outside the known reasons
    // changes the total. Each non-empty text adds one.
    for (int m = 0; m <= 99; ++m)
        comTexto += !tab::CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, m, c240).isEmpty();
    // 65 consecutive reasons plus 72, 90 and 92 make 68. The total catches an added or lost entry,
    // but not one entry swapped for another; the sampled rows above cover some of those.
    EXPECT_EQ(comTexto, 68);
}

// CNAB 400 has a single reason table with three-digit prefixes, whatever the occurrence type. A
// number outside the table still produces text, in a slightly different form: "022-CODIGO
// OCORRENCIA INVALIDO" is an entry, while "023 - Outros Motivos" is the fallback. The spaces
// around the hyphen are what tells them apart.
TEST(SantanderTabelas, MotivosCnab400)
{
    const std::pair<int, const char*> casos[] = {
        {1, "001-NOSSO NUMERO NAO NUMERICO"},
        {22, "022-CODIGO OCORRENCIA INVALIDO"},
        {92, "092-NOSSO NUMERO JA CADASTRADO"},
        {99, "099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO"},
        {218, "218-BCO COMPENSACAO NAO NUMERICO (D3Q)"},
        {261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
        {23, "023 - Outros Motivos"},
        {7, "007-ESPECIE DO DOCUMENTO INVALIDA"},
        {300, "300 - Outros Motivos"},
    };
    for (const auto& [motivo, texto] : casos) {
        // The occurrence type is not consulted.
        EXPECT_EQ(tab::CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, motivo, c400), QString::fromUtf8(texto));
        // Repeating the lookup with a settlement type matters because in CNAB 240 that type would
        // switch to another table.
        EXPECT_EQ(tab::CodMotivoRejeicaoToDescricao(toRetornoLiquidado, motivo, c400), QString::fromUtf8(texto));
    }

    // The keys of the table: each text begins with its own three digits.
    std::set<int> chaves;
    // The table's keys are recovered from the outside, by asking for each number and keeping those
    // that don't answer with the fallback. The range goes past the highest entry, 261, so that
    // stray additions up to 270 are noticed.
    for (int m = 1; m <= 270; ++m) {
        const QString texto = tab::CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, m, c400);
        const QString prefixo = QString::number(m).rightJustified(3, u'0');
        // An assertion rather than an expectation: if the prefix is wrong, the text can't be
        // classified and the test stops at that number.
        ASSERT_TRUE(texto.startsWith(prefixo)) << m;
        if (!texto.endsWith(" - Outros Motivos")) {
            // In a table entry the hyphen follows the digits directly, at index 3. The fallback
            // has a space there.
            EXPECT_EQ(texto.mid(3, 1), "-") << m;
            chaves.insert(m);
        }
    }
    // The size and the ranges below work together. The ranges add up to 179 distinct numbers, so
    // if each one is present and the set holds exactly 179, no other key can exist. When an entry
    // is added or removed, both must change.
    EXPECT_EQ(chaves.size(), 179u);
    // Checks that every number from de to ate, both ends included, is a key. It reports each
    // missing number instead of stopping at the first.
    const auto faixa = [&](int de, int ate) {
        for (int m = de; m <= ate; ++m)
            EXPECT_TRUE(chaves.count(m)) << m;
    };
    faixa(1, 22); faixa(24, 30); faixa(39, 39); faixa(41, 49); faixa(51, 82); faixa(84, 87); faixa(89, 124);
    faixa(126, 136); faixa(138, 138); faixa(140, 142); faixa(144, 152); faixa(154, 158); faixa(160, 170);
    faixa(199, 202); faixa(218, 226); faixa(228, 229); faixa(246, 254); faixa(258, 261);
}

// Remittance commands use their own code table, separate from the return codes: 06 here changes
// the due date, while as a return code it is a settlement. CNAB 400 has fewer distinct commands,
// so granting a discount, cancelling one and changing other data are all written as "01" there,
// against "10", "11" and "31" in CNAB 240.
TEST(SantanderTabelas, ComandosDeRemessa)
{
    const std::tuple<TDARoTipoOcorrencia, const char*, const char*> casos[] = {
        {toRemessaBaixar, "02", "02"},
        {toRemessaConcederAbatimento, "04", "04"},
        {toRemessaCancelarAbatimento, "05", "05"},
        {toRemessaAlterarVencimento, "06", "06"},
        {toRemessaAlterarControleParticipante, "07", "07"},
        {toRemessaAlterarNumeroControle, "08", "08"},
        {toRemessaProtestar, "09", "09"},
        {toRemessaConcederDesconto, "10", "01"},
        {toRemessaCancelarDesconto, "11", "01"},
        {toRemessaCancelarInstrucaoProtesto, "18", "18"},
        {toRemessaAlterarOutrosDados, "31", "01"},
        {toRemessaAlteracaoValorNominal, "47", "47"},
        {toRemessaAlterarValorMinimo, "48", "48"},
        {toRemessaAlterarValorMaximo, "49", "49"},
        {toRemessaNaoProtestar, "98", "98"},
        {toRemessaRegistrar, "01", "01"},
        {toRemessaSustarProtesto, "01", "01"},
    };
    for (const auto& [tipo, cod240, cod400] : casos) {
        SCOPED_TRACE(int(tipo));
        EXPECT_EQ(tab::TipoOcorrenciaToCodRemessa(tipo, c240), cod240);
        EXPECT_EQ(tab::TipoOcorrenciaToCodRemessa(tipo, c400), cod400);
        // Back from the CNAB 240 code, which is unique per type.
        const TDARoTipoOcorrencia volta = tab::CodOcorrenciaToTipoRemessa(QString(cod240).toInt());
        // toRemessaRegistrar and toRemessaSustarProtesto both write "01", and reading 1 gives
        // toRemessaRegistrar, so the second doesn't come back as itself. Other rows do:
        // toRemessaConcederDesconto writes "10", and 10 reads as the same type.
        EXPECT_EQ(volta, QString(cod240) == u"01" ? toRemessaRegistrar : tipo);
    }
    // Codes that no row writes, such as 3 and 0, also read as registration, so that result doesn't
    // prove that the input was 1.
    EXPECT_EQ(tab::CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
    EXPECT_EQ(tab::CodOcorrenciaToTipoRemessa(0), toRemessaRegistrar);
}

// Species codes are looked up as text, leading zero included, so input that isn't a number, such
// as "XX", can be passed without a conversion first.
TEST(SantanderTabelas, EspecieDoRetorno400)
{
    const std::pair<const char*, const char*> casos[] = {
        {"01", "DM"}, {"02", "NP"}, {"03", "NS"}, {"05", "RC"}, {"06", "DS"}, {"07", "LS"},
        {"08", "BDP"}, {"19", "BCC"}, {"04", ""}, {"XX", ""}, {"", ""},
    };
    for (const auto& [codigo, especie] : casos)
        EXPECT_EQ(tab::CodEspecieDocToTipo(codigo), especie) << codigo;
}

// The component's methods take no layout argument and follow the layout set on the slip component
// at the time of the call. The same reference s gives other answers after SetLayoutRemessa, so
// nothing may be cached when the bank object is created.
TEST(SantanderTabelas, TabelasSeguemOLeiauteDoComponente)
{
    BoletoSantander b(c240);
    TDARoBancoSantander& s = b.santander();
    EXPECT_EQ(s.CodOcorrenciaToTipo(17), toRetornoLiquidadoAposBaixaOuNaoRegistro);
    EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), "10");
    b.boleto.SetLayoutRemessa(c400);
    EXPECT_EQ(s.CodOcorrenciaToTipo(17), toRetornoLiquidadoEmCartorio);
    EXPECT_EQ(s.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), "01");
    // Reason 23 shows that the CNAB 400 table is in use: the three-digit fallback comes from
    // there, whereas in CNAB 240 a refused registration has a text of its own for 23.
    EXPECT_EQ(s.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 23), "023 - Outros Motivos");
}

} // namespace
