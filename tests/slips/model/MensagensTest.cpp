// Standard instruction lines of a slip and the occurrence pick lists.
#include "slips/model/DARoBoletoMensagens.h"

#include "BoletoTeste.h"
#include "slips/model/DARoBoleto.h"

#include <gtest/gtest.h>

#include <functional>

namespace orlavo {
namespace {

using namespace Qt::StringLiterals;
using teste::Data;

// Dereferences the parse result without testing it, so texto has to be an amount that parses,
// written with a decimal comma as in "1234,5".
Currency Valor(const char* texto) { return *Currency::parse(texto); }

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// just letters, digits or underscores; preparar fills a new title, and esperado lists the added
// lines without the one already present.
struct CasoMensagem {
    const char* nome;
    std::function<void(TDARoTitulo&)> preparar;
    QStringList esperado;
};

// The instantiation below registers these cases as Mensagens/MensagensPadroes, so the plain TESTs
// named MensagensPadroes form a suite of their own. This matters because GoogleTest rejects a
// suite that mixes fixture classes.
class MensagensPadroes : public ::testing::TestWithParam<CasoMensagem> {};

TEST_P(MensagensPadroes, LinhasNaOrdem)
{
    teste::BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    GetParam().preparar(t);
    // Starting with a line in the list shows that the call appends and leaves earlier lines where
    // they were.
    QStringList linhas{u"existente"_s};
    b.boleto.AdicionarMensagensPadroes(t, linhas);
    EXPECT_EQ(linhas, QStringList{u"existente"_s} + GetParam().esperado);
}

const CasoMensagem kCasos[] = {
    {"ProtestoUteisSemDias",
     [](TDARoTitulo& t) {
         // Neither a day count nor a due date is set: the type and the protest date are enough for
         // the line, which then names day 1.
         t.SetTipoDiasProtesto(diUteis);
         t.SetDataProtesto(Data(2025, 1, 13));
     },
     {u"Protestar no 1º dia útil após o vencimento"_s}},
    {"ProtestoUteisComDias",
     [](TDARoTitulo& t) {
         t.SetVencimento(Data(2025, 1, 10)); // a Friday
         t.SetTipoDiasProtesto(diUteis);
         t.SetDiasDeProtesto(3);
     },
     {u"Protestar no 3º dia útil após o vencimento"_s}},
    {"NegativacaoCorridos",
     [](TDARoTitulo& t) {
         t.SetVencimento(Data(2025, 1, 10));
         // No kind of day is chosen here, and the 15 days come out as calendar days ("corridos").
         t.SetDiasDeNegativacao(15);
     },
     {u"Negativar em 15 dias corridos após o vencimento"_s}},
    {"AbatimentoComData",
     [](TDARoTitulo& t) {
         // The text is compared character for character, so 1234,5 must gain its thousands point
         // and second decimal, and "ate" is expected without an accent.
         t.SetValorAbatimento(Valor("1234,5"));
         t.SetDataAbatimento(Data(2025, 1, 5));
     },
     {u"Conceder abatimento de R$ 1.234,50 para pagamento ate 05/01/2025"_s}},
    {"DescontoPercentualAteData",
     [](TDARoTitulo& t) {
         // With a percentage type the discount value is a rate: 5% of 200,00 gives the R$ 10,00 of
         // the line.
         t.SetValorDocumento(Currency(200));
         t.SetValorDesconto(Currency(5));
         t.SetTipoDesconto(tdPercentualAteDataInformada);
         t.SetDataDesconto(Data(2025, 1, 10));
     },
     {u"Conceder desconto de R$ 10,00 para pagamento até 10/01/2025"_s}},
    {"DescontoValorFixoSemDataDaLinhaVazia",
     [](TDARoTitulo& t) {
         // Without a discount date this type still adds one line, but an empty one. QString()
         // equals any empty string, so the case fixes the number of lines and not whether the text
         // is null.
         t.SetValorDesconto(Currency(2));
         t.SetTipoDesconto(tdValorFixoAteDataInformada);
     },
     {QString()}},
    {"TresDescontos",
     [](TDARoTitulo& t) {
         t.SetValorDocumento(Valor("333,33"));
         t.SetValorDesconto(Valor("1,5"));
         // Even with this type a first discount of 1,5 yields the calendar-day line, with the
         // value shown as money. The third discount has the same 1,5 but as a percentage of the
         // document value.
         t.SetTipoDesconto(tdNaoConcederDesconto);
         t.SetValorDesconto2(Valor("0,25"));
         t.SetTipoDesconto2(tdValorAntecipacaoDiaUtil);
         t.SetValorDesconto3(Valor("1,5"));
         t.SetTipoDesconto3(tdPercentualSobreValorNominalDiaCorrido);
     },
     {u"Conceder desconto de R$ 1,50 por dia de antecipaçao corrido."_s,
      u"Conceder desconto de R$ 0,25 por dia de antecipaçao útil."_s,
      // 333,33 x 1,5 / 100 = 4,99995 -> 5,00
      u"Conceder desconto de R$ 5,00 por dia de antecipaçao corrido."_s}},
    {"JurosTaxaMensalPeloCodigoMora",
     [](TDARoTitulo& t) {
         t.SetVencimento(Data(2025, 1, 10));
         t.SetValorMoraJuros(Valor("1,5"));
         t.SetCodigoMora(u"2"_s);
         // CodigoMora "2" prevails over this value, although it is set later: the expected line is
         // the monthly rate, not an exemption.
         t.SetCodigoMoraJuros(cjIsento);
         // A date equal to the due date gives "após o vencimento". In the next case it is one day
         // later, and the line quotes the date instead.
         t.SetDataMoraJuros(Data(2025, 1, 10));
     },
     {u"Cobrar juros de  1,50% ao mês de atraso para pagamento após o vencimento."_s}},
    {"JurosValorDiaAPartirDe",
     [](TDARoTitulo& t) {
         t.SetVencimento(Data(2025, 1, 10));
         t.SetValorMoraJuros(Valor("0,33"));
         t.SetCodigoMoraJuros(cjValorDia);
         t.SetDataMoraJuros(Data(2025, 1, 11));
     },
     {u"Cobrar juros de R$ 0,33 por dia de atraso para pagamento a partir de 11/01/2025."_s}},
    {"MultaPercentual",
     [](TDARoTitulo& t) { t.SetPercentualMulta(Currency(2)); },
     {u"Cobrar multa de 2,00%  para pagamento após o vencimento."_s}},
    {"MultaValorFixoComData",
     [](TDARoTitulo& t) {
         t.SetVencimento(Data(2025, 1, 10));
         t.SetMultaValorFixo(true);
         // With the fixed-value flag on, this field holds an amount in reais, so 1500 prints as R$
         // 1.500,00 and not as a rate.
         t.SetPercentualMulta(Valor("1500"));
         t.SetDataMulta(Data(2025, 1, 12));
     },
     {u"Cobrar multa de R$ 1.500,00 para pagamento a partir de 12/01/2025."_s}},
    {"LimitePagamento",
     [](TDARoTitulo& t) {
         t.SetVencimento(Data(2025, 1, 10));
         // From 10 January to 9 February there are 21 + 9 = 30 days, the number the line must
         // show.
         t.SetDataLimitePagto(Data(2025, 2, 9));
     },
     {u"Não Receber após 30 dias do vencimento."_s}},
    {"LimiteNoVencimento",
     [](TDARoTitulo& t) {
         t.SetVencimento(Data(2025, 1, 10));
         // Zero days after the due date switches to the wording without a count.
         t.SetDataLimitePagto(Data(2025, 1, 10));
     },
     {u"Não Receber após o Vencimento."_s}},
};

// The generator names each instance after its row, so a failure reads
// LinhasNaOrdem/MultaPercentual rather than showing an index.
INSTANTIATE_TEST_SUITE_P(Mensagens, MensagensPadroes, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// Adding the messages also changes the title: CodigoMora "2" is written back as cjTaxaMensal over
// cjIsento. Code that reads CodigoMoraJuros afterwards sees the new value, so the moment of the
// call matters.
TEST(MensagensPadroes, CodigoMoraJurosFicaAlterado)
{
    teste::BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    t.SetValorMoraJuros(Valor("1,5"));
    t.SetCodigoMora(u"2"_s);
    t.SetCodigoMoraJuros(cjIsento);
    QStringList linhas;
    b.boleto.AdicionarMensagensPadroes(t, linhas);
    EXPECT_EQ(t.CodigoMoraJuros(), cjTaxaMensal);
    // With no interest date the sentence has nothing after "pagamento", which leaves a blank
    // before the full stop.
    EXPECT_EQ(linhas, QStringList{u"Cobrar juros de  1,50% ao mês de atraso para pagamento ."_s});
}

// Fills one of each kind of instruction, so that the order of the whole block is fixed: protest,
// negative listing, rebate, discount, interest, fine and payment limit.
TEST(MensagensPadroes, TodasAsLinhasNaOrdemDoSlip)
{
    teste::BoletoComBancoTeste b;
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    t.SetVencimento(Data(2025, 1, 10));
    t.SetDiasDeProtesto(5);
    t.SetDiasDeNegativacao(20);
    t.SetValorAbatimento(Currency(1));
    t.SetValorDesconto(Currency(1));
    t.SetTipoDesconto(tdValorAntecipacaoDiaCorrido);
    t.SetValorMoraJuros(Currency(1));
    t.SetCodigoMoraJuros(cjTaxaDiaria);
    t.SetPercentualMulta(Currency(1));
    // One day before the due date, a difference of -1: the line is the same as for zero days.
    t.SetDataLimitePagto(Data(2025, 1, 9));
    QStringList linhas;
    b.boleto.AdicionarMensagensPadroes(t, linhas);
    // The outer parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(linhas, (QStringList{u"Protestar em 5 dias corridos após o vencimento"_s,
                                   u"Negativar em 20 dias corridos após o vencimento"_s,
                                   u"Conceder abatimento de R$ 1,00"_s,
                                   u"Conceder desconto de R$ 1,00 por dia de antecipaçao corrido."_s,
                                   u"Cobrar juros de  1,00% ao dia de atraso para pagamento ."_s,
                                   u"Cobrar multa de 1,00%  para pagamento após o vencimento."_s,
                                   u"Não Receber após o Vencimento."_s}));
}

// With the standard messages off, the call must leave both the list and the title alone, even
// though protest, fine and interest are all filled in.
TEST(MensagensPadroes, DesligadasNaoAcrescentamNada)
{
    teste::BoletoComBancoTeste b;
    b.boleto.SetImprimirMensagemPadrao(false);
    TDARoTitulo& t = b.boleto.CriarTituloNaLista();
    t.SetVencimento(Data(2025, 1, 10));
    t.SetDiasDeProtesto(5);
    t.SetPercentualMulta(Currency(2));
    t.SetValorMoraJuros(Currency(1));
    t.SetCodigoMora(u"1"_s);
    QStringList linhas{u"a"_s};
    b.boleto.AdicionarMensagensPadroes(t, linhas);
    EXPECT_EQ(linhas, QStringList{u"a"_s});
    // The interest code keeps its initial value despite CodigoMora "1", so switching the messages
    // off also skips the write-back to the title.
    EXPECT_EQ(t.CodigoMoraJuros(), cjIsento);
}

TEST(OcorrenciasPadrao, ListasDeRemessaERetorno)
{
    TDARoBoleto boleto;
    const TDARoOcorrenciasRemessa remessa = boleto.GetOcorrenciasRemessa();
    const TDARoOcorrenciasRetorno retorno = boleto.GetOcorrenciasRetorno();
    // The sizes are asserted, not just expected, because the code below indexes the lists. Adding
    // or removing an occurrence in either list means updating these counts.
    ASSERT_EQ(remessa.size(), 91u);
    ASSERT_EQ(retorno.size(), 254u);
    EXPECT_EQ(remessa[0].Tipo, toRemessaRegistrar);
    EXPECT_EQ(remessa[0].Descricao, u"Remessa Registrar"_s);
    EXPECT_EQ(remessa[1].Tipo, toRemessaBaixar);
    EXPECT_EQ(remessa[1].Descricao, u"Remessa Baixar"_s);
    for (const auto& o : remessa)
        EXPECT_TRUE(NomeValor(o.Tipo).startsWith(u"toRemessa"_s));
    for (const auto& o : retorno) {
        EXPECT_TRUE(NomeValor(o.Tipo).startsWith(u"toRetorno"_s));
        EXPECT_NE(o.Tipo, toTipoOcorrenciaNenhum);
    }
    // Strictly increasing values also rule out duplicates. The shipping list gets no such check,
    // just its first two entries.
    for (std::size_t i = 1; i < retorno.size(); ++i)
        EXPECT_LT(retorno[i - 1].Tipo, retorno[i].Tipo);
}

// Some descriptions differ from a plain split of the name: "Juros e Mora" gains a word, and "Ate
// 03" separates digits that SepararPalavras would leave attached, as in "Prod10".
TEST(OcorrenciasPadrao, Descricoes)
{
    const std::pair<TDARoTipoOcorrencia, QString> casos[] = {
        {toRemessaRegistrar, u"Remessa Registrar"_s},
        {toRetornoIOFInvalido, u"Retorno IOF Invalido"_s},
        {toRemessaTransfCessaoCreditoIDProd10, u"Remessa Transf Cessao Credito ID Prod10"_s},
        {toTipoOcorrenciaNenhum, u"Tipo Ocorrencia Nenhum"_s},
        {toRemessaAlterarJurosMora, u"Remessa Alterar Juros e Mora"_s},
        {toRetornoExclusaoNegativacaoRejeitada, u"Retorno Exlusão de Negativação Rejeitada"_s},
        {toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,
         u"Retorno Tarifa Mensal Por Boleto Ate 03 Envio Cobranca Ativa Eletronica"_s},
        {toRetornoConfirmacaoInstrucaoAnuencia, u"Retorno Confirmação Instrução Anuência"_s},
        {toRetornoLiquidado, u"Retorno Liquidado"_s},
    };
    for (const auto& [tipo, texto] : casos)
        EXPECT_EQ(DescricaoTipoOcorrenciaPadrao(tipo), texto) << NomeValor(tipo).toStdString();
    // A number outside the enumeration gives an empty text rather than an error.
    EXPECT_EQ(DescricaoTipoOcorrenciaPadrao(static_cast<TDARoTipoOcorrencia>(60000)), QString());
}

// A capital that starts a word gets a blank before it, while a run of capitals and the digits
// after it stay together: CNAB240Lido becomes "CNAB240 Lido".
TEST(OcorrenciasPadrao, SepararPalavras)
{
    EXPECT_EQ(SepararPalavras(u"RetornoCNAB240Lido"_s), u"Retorno CNAB240 Lido"_s);
    EXPECT_EQ(SepararPalavras(u"A1B"_s), u"A1 B"_s);
    EXPECT_EQ(SepararPalavras(QString()), QString());
}

} // namespace
} // namespace orlavo
