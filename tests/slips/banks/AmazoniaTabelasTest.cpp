// Banco da Amazônia code tables: occurrences both ways per layout, texts,
// reason texts (quoted rows, keys and defaults), commands and species.
#include "AmazoniaComum.h"

#include <gtest/gtest.h>

#include <vector>

namespace orlavo::teste_amazonia {
namespace {

using namespace AmazoniaTabelas;

// Checks the free functions that translate between the bank's codes, the component's occurrence
// types and their texts. The layout is an argument, because one code can mean different things in
// CNAB 240 and CNAB 400. The row lists below hold the pairs that translate both ways, and a
// separate test covers the CNAB 400 rows that do not. Reason texts depend on the occurrence type
// as well as the code, so they are checked by groups of types. The last test covers the remittance
// side, where types and abbreviations become codes.
struct Linha {
    int codigo;
    TDARoTipoOcorrencia tipo;
};

// These rows hold in both layouts. A row belongs here if code and type match in each of them;
// otherwise it goes in the list of its own layout.
const std::vector<Linha> kAmbos = {
    {2, toRetornoRegistroConfirmado},  {3, toRetornoRegistroRecusado},    {6, toRetornoLiquidado},
    {11, toRetornoTituloEmSer},         {12, toRetornoAbatimentoConcedido}, {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},  {19, toRetornoRecebimentoInstrucaoProtestar},
    {23, toRetornoEntradaEmCartorio},   {44, toRetornoChequeDevolvido},
};

// Some codes here reappear in the CNAB 400 list with another type: 15 is
// toRetornoBaixadoFrancoPagamento here and toRetornoLiquidadoEmCartorio there. Some types also
// change code: toRetornoChequePendenteCompensacao is 50 here and 46 there.
const std::vector<Linha> k240 = {
    {4, toRetornoTransferenciaCarteiraEntrada}, {5, toRetornoTransferenciaCarteiraBaixa},
    {9, toRetornoBaixaAutomatica},              {15, toRetornoBaixadoFrancoPagamento},
    {17, toRetornoLiquidadoSemRegistro},        {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {24, toRetornoRetiradoDeCartorio},          {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},          {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},               {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},    {50, toRetornoChequePendenteCompensacao},
};

// Codes 7 and 97 are left out on purpose. They translate to a type whose own code is different, so
// the two-way test would fail on them.
const std::vector<Linha> k400 = {
    {5, toRetornoLiquidadoSemRegistro},
    {8, toRetornoLiquidadoSaldoRestante},
    {10, toRetornoBaixaSolicitada},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoConfirmacaoAlteracaoJurosMora},
    {20, toRetornoDebitoEmConta},
    {21, toRetornoNomeSacadoAlterado},
    {22, toRetornoEnderecoSacadoAlterado},
    {24, toRetornoProtestoSustado},
    {25, toRetornoJurosDispensados},
    {28, toRetornoManutencaoTituloVencido},
    {31, toRetornoDescontoConcedido},
    {32, toRetornoDescontoCancelado},
    {33, toRetornoDescontoRetificado},
    {34, toRetornoAlterarDataDesconto},
    {35, toRetornoRecebimentoInstrucaoAlterarJuros},
    {36, toRetornoRecebimentoInstrucaoDispensarJuros},
    {37, toRetornoDispensarIndexador},
    {38, toRetornoDispensarPrazoLimiteRecebimento},
    {39, toRetornoAlterarPrazoLimiteRecebimento},
    {46, toRetornoChequePendenteCompensacao},
    {72, toRetornoTipoCobrancaAlterado},
    {96, toRetornoDespesasProtesto},
    {98, toRetornoDebitoCustasAntecipadas},
};

// Pads to two digits, so 5 becomes 05. Longer numbers are not cut: 100 stays 100, and the search
// for reason keys below goes that far.
QString Dois(int codigo) { return QString::number(codigo).rightJustified(2, u'0'); }

TEST(AmazoniaTabelas, OcorrenciasNosDoisSentidos)
{
    for (TDARoLayoutRemessa layout : {c240, c400}) {
        // The shared rows are copied for each layout, so rows added for CNAB 240 do not carry over
        // to the CNAB 400 pass.
        std::vector<Linha> linhas = kAmbos;
        const auto& proprias = layout == c240 ? k240 : k400;
        linhas.insert(linhas.end(), proprias.begin(), proprias.end());
        for (const Linha& l : linhas) {
            EXPECT_EQ(CodOcorrenciaToTipo(l.codigo, layout), l.tipo) << l.codigo << " " << int(layout);
            EXPECT_EQ(TipoOcorrenciaToCod(l.tipo, layout), Dois(l.codigo)) << l.codigo << " " << int(layout);
            // Just the leading code is compared, because the separator after it differs: CNAB 240
            // texts use a spaced dash and CNAB 400 texts a plain hyphen.
            EXPECT_TRUE(TipoOcorrenciaToDescricao(l.tipo, layout).startsWith(Dois(l.codigo))) << l.codigo;
        }
    }
}

TEST(AmazoniaTabelas, CodigosSemLinhaENuncaUmaOcorrenciaDeRemessa)
{
    // Code 9 has a row in CNAB 240 alone and code 8 in CNAB 400 alone, while 0 has none in CNAB
    // 240. A code without a row gives toRetornoOutrasOcorrencias instead of an error, so an
    // unexpected code does not stop the reading of a file.
    EXPECT_EQ(CodOcorrenciaToTipo(9, c400), toRetornoOutrasOcorrencias);
    EXPECT_EQ(CodOcorrenciaToTipo(8, c240), toRetornoOutrasOcorrencias);
    EXPECT_EQ(CodOcorrenciaToTipo(0, c240), toRetornoOutrasOcorrencias);
    // All two-digit codes are tried, known or not. The result must be a return occurrence, since a
    // remittance type on a title that was read could be taken for a command.
    for (TDARoLayoutRemessa layout : {c240, c400})
        for (int codigo = 0; codigo <= 99; ++codigo)
            EXPECT_TRUE(EhOcorrenciaRetorno(CodOcorrenciaToTipo(codigo, layout))) << codigo;
}

TEST(AmazoniaTabelas, LinhasDoCnab400QueNaoSeInvertem)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        const char* codigo;
        const char* texto;
    };
    // Two types share code 08, and code 8 translates back to toRetornoLiquidadoSaldoRestante
    // alone.
    for (const Caso& c : {Caso{toRetornoLiquidadoPorConta, "08", "08-Liquidação por Saldo"},
                          Caso{toRetornoLiquidadoSaldoRestante, "08", "08-Liquidação por Saldo"},
                          Caso{toRetornoProtestoSustado, "24", "24-Sustar Protesto"},
                          Caso{toRetornoDespesasSustacaoProtesto, "97", "97-Despesas de Sustação de Protesto"}}) {
        EXPECT_EQ(TipoOcorrenciaToCod(c.tipo, c400), QString::fromLatin1(c.codigo));
        EXPECT_EQ(TipoOcorrenciaToDescricao(c.tipo, c400), QString::fromUtf8(c.texto));
    }
    // Going from code to type and back does not return the same code here: 7 gives
    // toRetornoLiquidadoPorConta, whose code is 08, and 97 gives toRetornoProtestoSustado, whose
    // code is 24.
    EXPECT_EQ(CodOcorrenciaToTipo(7, c400), toRetornoLiquidadoPorConta);
    EXPECT_EQ(CodOcorrenciaToTipo(97, c400), toRetornoProtestoSustado);
}

TEST(AmazoniaTabelas, TextosPorLeiaute)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        TDARoLayoutRemessa layout;
        const char* texto;
    };
    // The same type can have another wording and even another code in each layout, as with the
    // cheque awaiting clearance: 50 in CNAB 240 and 46 in CNAB 400.
    for (const Caso& c : {
             Caso{toRetornoLiquidado, c240, "06 – Liquidação"},
             Caso{toRetornoLiquidado, c400, "06-Liquidação Normal"},
             Caso{toRetornoRemessaRejeitada, c240, "02 – Entrada confirmada"},
             Caso{toRetornoRemessaRejeitada, c400, "02-Confirmação de Entrada de Título"},
             Caso{toRetornoDebitoTarifas, c240, "28 – Débito de Tarifas/Custas"},
             Caso{toRetornoChequePendenteCompensacao, c240, "50 – Título pago com cheque pendente de compensação"},
             Caso{toRetornoChequePendenteCompensacao, c400, "46-Título pago com cheque, aguardando compensação"},
         }) {
        // These texts hold accents and long dashes in UTF-8, so they need fromUtf8 to compare
        // equal.
        EXPECT_EQ(TipoOcorrenciaToDescricao(c.tipo, c.layout), QString::fromUtf8(c.texto)) << c.texto;
    }
    // Through the strategy, with the component's layout.
    BoletoAmazonia b;
    // The strategy's method takes no layout and uses the one set on the component. Changing that
    // setting affects the very next call, with no need to build the strategy again.
    EXPECT_EQ(b.boleto.Banco().BancoClass().TipoOcorrenciaToDescricao(toRetornoLiquidado), QStringLiteral("06 – Liquidação"));
    b.boleto.SetLayoutRemessa(c400);
    EXPECT_EQ(b.boleto.Banco().BancoClass().TipoOcorrenciaToDescricao(toRetornoLiquidado),
              QStringLiteral("06-Liquidação Normal"));
}

TEST(AmazoniaTabelas, MotivosCitados)
{
    struct Caso {
        TDARoTipoOcorrencia tipo;
        int codigo;
        TDARoLayoutRemessa layout;
        const char* texto;
    };
    // Whole texts are compared, dashes and spacing included: row 77 has a long dash without
    // spaces, unlike its neighbours. Correcting the wording in the table would break these rows.
    for (const Caso& c : {
             Caso{toRetornoBaixado, 15, c400, "15-Protestado"},
             Caso{toRetornoBaixaSolicitada, 15, c240, "15-Título Excluído"},
             Caso{toRetornoDebitoEmConta, 46, c400, "46-Por alteração da variação"},
             Caso{toRetornoBaixado, 47, c240, "47-Por alteração da variação"},
             Caso{toRetornoComandoRecusado, 1, c400, "01-Identificação inválida"},
             Caso{toRetornoComandoRecusado, 77, c240, "77–Titulo vencido transferido para a conta 1 – Carteira vinculada"},
             Caso{toRetornoComandoRecusado, 99, c400, "99-Outros motivos"},
             Caso{toRetornoLiquidadoEmCartorio, 5, c400, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
             Caso{toRetornoTipoCobrancaAlterado, 0, c240,
                  "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
         }) {
        EXPECT_EQ(CodMotivoRejeicaoToDescricao(c.tipo, c.codigo, c.layout), QString::fromUtf8(c.texto)) << c.texto;
    }
    // A code without a row gives an empty text. Code 99 means other reasons for a refused command,
    // but that row does not serve as a default for other types.
    EXPECT_EQ(CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 99, c240), QString());
}

// Every key of a group has a text beginning with its code; any other code of
// the group, and any type outside the groups, has none.
TEST(AmazoniaTabelas, ChavesDosMotivos)
{
    // The keys for a refused command are 1 to 77, 80 to 84 and 99, which makes 77 + 5 + 1 = 83.
    // Codes 0, 78 and 79 must stay without a text.
    std::vector<int> recusado;
    for (int c = 1; c <= 77; ++c) recusado.push_back(c);
    for (int c = 80; c <= 84; ++c) recusado.push_back(c);
    recusado.push_back(99);
    std::vector<int> tarifas;
    for (int c = 1; c <= 20; ++c) tarifas.push_back(c);
    // The types of one group share the same set of keys, so a key added for one of them has to
    // work for them all, in both layouts.
    struct Grupo {
        std::vector<TDARoTipoOcorrencia> tipos;
        std::vector<int> chaves;
    };
    const std::vector<Grupo> grupos = {
        {{toRetornoBaixado, toRetornoBaixaSolicitada, toRetornoDebitoEmConta},
         {0, 14, 15, 18, 19, 31, 32, 33, 34, 46, 47, 51, 90}},
        {{toRetornoComandoRecusado}, recusado},
        {{toRetornoDebitoTarifas}, tarifas},
        {{toRetornoLiquidado, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoEmCartorio,
          toRetornoLiquidadoPorConta, toRetornoLiquidadoSemRegistro, toRetornoTituloPagoEmCheque},
         {1, 2, 3, 4, 5, 7, 9}},
        {{toRetornoRegistroConfirmado}, {0, 11, 16, 17, 18}},
        {{toRetornoTipoCobrancaAlterado}, {0, 52}},
    };
    // Guards the loops that built the list: a wrong bound there would otherwise look like an error
    // in the table.
    EXPECT_EQ(recusado.size(), 83u);
    for (const Grupo& g : grupos)
        for (TDARoTipoOcorrencia tipo : g.tipos)
            for (TDARoLayoutRemessa layout : {c240, c400})
                for (int codigo = 0; codigo <= 120; ++codigo) {
                    const QString texto = CodMotivoRejeicaoToDescricao(tipo, codigo, layout);
                    // The search runs past 99 and so covers gaps, both ends of the two-digit range
                    // and some three-digit codes. A code that is no key must give an empty text.
                    const bool chave = std::find(g.chaves.begin(), g.chaves.end(), codigo) != g.chaves.end();
                    if (chave)
                        EXPECT_TRUE(texto.startsWith(Dois(codigo))) << NomeValor(tipo).toStdString() << " " << codigo;
                    else
                        EXPECT_TRUE(texto.isEmpty()) << NomeValor(tipo).toStdString() << " " << codigo;
                }
    // This type belongs to no group, so even a low code that other types know gives nothing.
    EXPECT_EQ(CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 1, c240), QString());
}

TEST(AmazoniaTabelas, ComandosEEspeciesDaRemessa)
{
    struct Comando {
        TDARoTipoOcorrencia tipo;
        const char* codigo;
    };
    // Registration and toRemessaSustarProtesto both give 01, so a command code alone does not
    // identify the type it came from.
    for (const Comando& c : {Comando{toRemessaRegistrar, "01"}, Comando{toRemessaBaixar, "02"},
                             Comando{toRemessaConcederAbatimento, "04"}, Comando{toRemessaCancelarAbatimento, "05"},
                             Comando{toRemessaAlterarVencimento, "06"}, Comando{toRemessaConcederDesconto, "07"},
                             Comando{toRemessaCancelarDesconto, "08"}, Comando{toRemessaProtestar, "09"},
                             Comando{toRemessaCancelarInstrucaoProtesto, "10"},
                             Comando{toRemessaAlterarNomeEnderecoSacado, "12"}, Comando{toRemessaDispensarJuros, "31"},
                             Comando{toRemessaSustarProtesto, "01"}})
        EXPECT_EQ(ComandoRemessa240(c.tipo), QString::fromLatin1(c.codigo)) << c.codigo;

    struct Especie {
        const char* sigla;
        const char* codigo;
    };
    // An abbreviation without a row, such as ME, is returned unchanged, and so is a value that is
    // already a code. The second point matters because writing a remittance stores the code in the
    // title, and the next one must find 02 and keep it.
    for (const Especie& e : {Especie{"DM", "02"}, Especie{"RC", "17"}, Especie{"NP", "12"}, Especie{"NS", "16"},
                             Especie{"ND", "19"}, Especie{"DS", "04"}, Especie{"ME", "ME"}, Especie{"02", "02"}})
        EXPECT_EQ(EspecieDoc240(QString::fromLatin1(e.sigla)), QString::fromLatin1(e.codigo)) << e.sigla;
}

} // namespace
} // namespace orlavo::teste_amazonia
