// Sicoob CNAB 240 remittance: a file of two titles compared with an expected
// one built from the layout tables, and the rules of segments P, Q, R and S.
#include "SicoobComum.h"

#include "slips/model/DARoCnabGenerico.h"
#include "slips/model/DARoExcecao.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::teste_sicoob;

namespace {

void Avalista(TDARoSacadoAvalista& av)
{
    av.SetPessoa(pJuridica);
    av.SetCNPJCPF("04.252.011/0001-10");
    av.SetNomeAvalista("DISTRIBUIDORA ALFA SA");
}

// Interest per day, a discount, a fine and a 50-character message; a
// carteira 9 title for a private person entered as a company, negativated
// after 30 days, with a guarantor and a species without a code.
void TitulosDoArquivo(BoletoSicoob& b)
{
    TDARoTitulo& a = b.titulo("1", "PED0001", Dia(2025, 3, 10), "1234,50");
    a.SetAceite(atSim);
    a.SetCodigoMoraJuros(cjValorDia);
    a.SetValorMoraJuros(Reais("1,50"));
    a.SetDataMoraJuros(Dia(2025, 3, 11));
    a.SetTipoDesconto(tdValorFixoAteDataInformada);
    a.SetDataDesconto(Dia(2025, 3, 5));
    a.SetValorDesconto(Reais("10"));
    a.SetPercentualMulta(Reais("2"));
    a.SetDataMulta(Dia(2025, 3, 11));
    a.Mensagem() << "Nao receber apos 30 dias do vencimento. Obrigado!!";
    PagadorJuridico(a.Sacado());
    a.Sacado().SetComplemento("SALA 2");

    // With the first title this adds up to 1234,50 + 250,50 = 1485,00, the total looked for in the
    // batch trailer.
    TDARoTitulo& c2 = b.titulo("123", "PED0002", Dia(2025, 3, 20), "250,50", "9");
    c2.OcorrenciaOriginal().SetTipo(toRemessaConcederDesconto);
    c2.SetParcela(2);
    c2.SetEspecieDoc("XX");
    c2.SetCarteiraEnvio(tceBanco);
    c2.SetCodigoNegativacao(cnNegativar);
    c2.SetDiasDeNegativacao(30);
    PagadorFisico(c2.Sacado());
    // Must come after PagadorFisico, which sets pFisica. The CPF stays while the kind now says
    // company, so the writer has to go by the document; the test below expects pFisica back in the
    // title after the remittance.
    c2.Sacado().SetPessoa(pJuridica);
    Avalista(c2.Sacado().SacadoAvalista());
}

// Compares the whole file first, then looks at what the writing left in the titles and in the bank
// object, and last writes a second remittance from the same titles.
TEST(SicoobRemessa240, ArquivoIgualAoEsperado)
{
    BoletoSicoob b(c240);
    TitulosDoArquivo(b);
    QStringList gerado = b.remessa(3);

    const QStringList esperado = LinhasDoArquivo("sicoob/remessa240_esperada.rem");
    // Twelve lines are a file header, a batch header, segments P, Q, R and S for two titles (8
    // lines) and two trailers. Both sizes are asserted because the lines are indexed below.
    ASSERT_EQ(esperado.size(), 12);
    ASSERT_EQ(gerado.size(), esperado.size());
    // The headers carry the moment they were written.
    gerado[0].replace(143, 14, QStringLiteral("DDMMAAAAHHMMSS"));
    // Offsets count from 0: this covers positions 192-199 of the batch header, and the replacement
    // before it positions 144-157 of the file header. Each filler is as long as the text it
    // covers, so the columns after it do not move.
    gerado[1].replace(191, 8, QStringLiteral("DDMMAAAA"));
    // A fatal assertion in the helper returns from the helper alone; the macro makes this test
    // stop too.
    ASSERT_NO_FATAL_FAILURE(CompararPosicoes(gerado, esperado));
    // The payer kind follows the document, the interest code the interest.
    EXPECT_EQ(b.boleto.ListadeBoletos()[1].Sacado().Pessoa(), pFisica);
    // The second title has no interest and gets code "0"; the first, with an amount per day, gets
    // "1".
    EXPECT_EQ(b.boleto.ListadeBoletos()[1].CodigoMora(), "0");
    EXPECT_EQ(b.boleto.ListadeBoletos()[0].CodigoMora(), "1");
    // The total is written once and starts again for the next remittance.
    EXPECT_EQ(b.sicoob().ValorTotalDocs(), Currency());
    // Line index 10 is the batch trailer, after 2 headers and 8 segments. It holds 123450 + 25050
    // = 148500 cents in 17 digits; a total carried over from the first remittance would make it
    // 297000.
    const QStringList segunda = b.remessa(4);
    EXPECT_EQ(Pos(segunda.at(10), 30, 46), "00000000000148500");
}

// Changes one setting of a plain title in each case and reads back the positions that depend on
// it.
TEST(SicoobRemessa240, CamposDosSegmentos)
{
    struct Caso {
        const char* nome;
        // The lambdas below capture nothing, so they convert to this plain pointer. The component
        // is passed along with the title because some rules depend on the assignor, such as who
        // issues the slip.
        void (*preparar)(TDARoBoleto&, TDARoTitulo&);
        int segmento;  // 0 P, 1 Q, 2 R, 3 S
        // Positions count from 1 and include both ends, so 38 to 47 is ten characters.
        int de, ate;
        const char* esperado;
    };
    const Caso casos[] = {
        {"nosso número zerado sem dígito", [](TDARoBoleto&, TDARoTitulo& t) { t.SetNossoNumero("0000000"); }, 0, 38, 47,
         "0000000000"},
        {"taxa mensal", [](TDARoBoleto&, TDARoTitulo& t) {
             // The 24 characters are code 2, an eight-digit date left at zeros because none is
             // set, and 2,00 as 200 cents-style digits in a width of 15.
             t.SetCodigoMoraJuros(cjTaxaMensal);
             t.SetValorMoraJuros(Reais("2"));
         }, 0, 118, 141, "200000000000000000000200"},
        {"sem juros", [](TDARoBoleto&, TDARoTitulo&) {}, 0, 118, 141, "000000000000000000000000"},
        {"protesto em dias úteis", [](TDARoBoleto&, TDARoTitulo& t) {
             // The first digit stands for working days (2), and the number of days follows in two
             // digits (05).
             t.SetTipoDiasProtesto(diUteis);
             t.SetDiasDeProtesto(5);
         }, 0, 221, 223, "205"},
        {"banco reemite", [](TDARoBoleto& b, TDARoTitulo&) { b.Cedente().SetResponEmissao(tbBancoReemite); }, 0, 61, 61, "3"},
        {"modalidade vazia", [](TDARoBoleto& b, TDARoTitulo&) { b.Cedente().SetModalidade(" "); }, 0, 50, 51, "02"},
        {"operação", [](TDARoBoleto& b, TDARoTitulo&) { b.Cedente().SetOperacao("12-3"); }, 0, 230, 239, "0000000123"},
        {"espécie NF", [](TDARoBoleto&, TDARoTitulo& t) { t.SetEspecieDoc("NF"); }, 0, 107, 108, "23"},
        {"espécie com brancos não é reconhecida", [](TDARoBoleto&, TDARoTitulo& t) { t.SetEspecieDoc(" DM"); }, 0, 107, 108,
         "99"},
        {"comando negativar", [](TDARoBoleto&, TDARoTitulo& t) {
             t.OcorrenciaOriginal().SetTipo(toRemessaNegativacaoSemProtesto);
         }, 1, 16, 17, "45"},
        {"CNPJ do pagador com pessoa física", [](TDARoBoleto&, TDARoTitulo& t) { t.Sacado().SetPessoa(pFisica); }, 1, 18, 18,
         "2"},
        {"avalista sem documento", [](TDARoBoleto&, TDARoTitulo& t) {
             t.Sacado().SacadoAvalista().SetNomeAvalista("SEM DOC");
         }, 1, 154, 154, "0"},
        {"avalista pessoa física", [](TDARoBoleto&, TDARoTitulo& t) {
             // Kind 1 is followed by the eleven CPF digits without punctuation, filled with zeros
             // on the left to 15.
             t.Sacado().SacadoAvalista().SetPessoa(pFisica);
             t.Sacado().SacadoAvalista().SetCNPJCPF("529.982.247-25");
         }, 1, 154, 169, "1000052998224725"},
        {"multa de valor fixo", [](TDARoBoleto&, TDARoTitulo& t) {
             // With this flag the number given to SetPercentualMulta is an amount: code 1, eight
             // zeros for the date, then 5,00 as 500.
             t.SetMultaValorFixo(true);
             t.SetPercentualMulta(Reais("5"));
         }, 2, 66, 89, "100000000000000000000500"},
        {"segundo desconto", [](TDARoBoleto&, TDARoTitulo& t) {
             // Written as code 1, the date 08032025 and 3,00 as 300 in 15 digits.
             t.SetTipoDesconto2(tdValorFixoAteDataInformada);
             t.SetDataDesconto2(Dia(2025, 3, 8));
             t.SetValorDesconto2(Reais("3"));
         }, 2, 18, 41, "108032025000000000000300"},
        {"data limite", [](TDARoBoleto&, TDARoTitulo& t) { t.SetDataLimitePagto(Dia(2025, 4, 9)); }, 2, 200, 207, "09042025"},
        {"mensagem em várias linhas", [](TDARoBoleto&, TDARoTitulo& t) { t.Mensagem() << "PRIMEIRA" << "SEGUNDA"; }, 3, 18, 34,
         "3PRIMEIRASEGUNDA "},
    };
    // A new fixture for each case keeps the settings of one out of the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BoletoSicoob b(c240);
        TDARoTitulo& t = b.titulo("1", "PED0001", Dia(2025, 3, 10), "100,00");
        PagadorJuridico(t.Sacado());
        // Runs after the payer is filled in, so a case can override it, as the one that sets
        // pFisica over a CNPJ does.
        c.preparar(b.boleto, t);
        const QStringList linhas = b.remessa();
        // A title gets its four segments even without a fine or a message: 2 headers + 4 segments
        // + 2 trailers = 8. Segment P is at index 2, so 2 + segmento finds the wanted one.
        ASSERT_EQ(linhas.size(), 8);
        EXPECT_EQ(Pos(linhas[2 + c.segmento], c.de, c.ate), QString::fromUtf8(c.esperado));
    }
}

TEST(SicoobRemessa240, VersaoDoArquivoNosModos)
{
    // The three-digit field must read 081 for all of these, so neither the longer number 810 nor
    // the minus sign may reach the file.
    for (int versao : {81, 810, -81}) {
        SCOPED_TRACE(versao);
        BoletoSicoob b(c240);
        b.sicoob().SetLayoutVersaoArquivo(versao);
        b.titulo("1", "PED0001", Dia(2025, 3, 10), "100,00");
        EXPECT_EQ(Pos(b.remessa().at(0), 164, 166), "081");
    }
}

TEST(SicoobRemessa240, EmissaoSemCodigoRecusadaSemMexerNoLote)
{
    BoletoSicoob b(c240);
    b.boleto.Cedente().SetResponEmissao(tbBancoPreEmite);
    b.titulo("1", "PED0001", Dia(2025, 3, 10), "100,00");
    try {
        b.remessa();
        // FAIL() records the failure and returns from the test, so the checks after the handler
        // are not reached when nothing was thrown.
        FAIL() << "a remessa deveria ter sido recusada";
    } catch (const EDARoBoleto& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("tbBancoPreEmite"))) << qPrintable(e.message());
    }
    // The fixture is new, so zeros here mean that the refused title left no counted record or
    // amount behind for a later remittance.
    EXPECT_EQ(b.sicoob().NumeroSequencialRegistroNoLote(), 0);
    EXPECT_EQ(b.sicoob().ValorTotalDocs(), Currency());
}

} // namespace
