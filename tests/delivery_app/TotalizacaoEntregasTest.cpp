// The daily route closing: the route fields and summary lines of a worked
// route (expected texts computed by hand), a day without a route, the
// closing stored once per route and the verdict and note rolled back
// together, and the screens opened by the menu and the deliveries tab.
#include "EntregasFixture.h"
#include "delivery_app/FechamentoRotaAbas.h"
#include "delivery_app/TotalizacaoEntregas.h"
#include "delivery_app/TotalizacaoEntregasAppForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::entregas;
using namespace orlavo::test;

namespace {

// A fixed day keeps the expected texts independent of the date the tests run on.
const QDate kDia(2026, 3, 10);

// Fixture for the closing calculation and its two forms. Each helper inserts one kind of row, so a
// test builds just the day it needs.
class TotalizacaoTeste : public EntregasFixture {
protected:
    void SetUp() override
    {
        EntregasFixture::SetUp();
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (7, 'ANA', 'N')");
        // Another seller registered under the same name.
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (8, 'ANA', 'N')");
    }
    // The worked route of seller 7: expenses 25 + 8 + 120 + 12,50 = 165,50.
    void rota(int id = 1, const QDate& dia = kDia)
    {
        // The columns left out stay null, TIPOFINALIZACAO among them, so a new route has no
        // verdict. The 31 products are the figure from which returned items are deducted.
        executar(principal(),
                 "INSERT INTO resumo (ID, IDVENDEDOR, DATASAIDA, PLACAVEICULO, VLALMOCO, VLESTACIONAMENTO, "
                 "VLCOMBUSTIVEL, KMCOMBUSTIVEL, VLOUTROS1, DETOUTROS1, VLOUTROS2, QTDE10, QTDE20, VLTOTALNOTAS, "
                 "VLTOTALMOEDAS, QTDEDINHEIRO, VLDINHEIRO, QTDECHEQUES, VLCHEQUE, QTDEPIX, VLPIX, QTDEBOLETOS, VLBOLETO, "
                 "QTDEDESCONTOS, VLDESCONTO, QTDENAOPAGOS, VLNAOPAGOS, QTDEDEVOLVIDOS, VLTOTALPEDIDOS, QTDEPRODUTOS) "
                 "VALUES (:Par0, 7, :Par1, 'ABC1D23', 25, 8, 120, '48210', 12.5, 'LAVAGEM', 0, 5, 2, 1400, 10.25, "
                 "1, 150, 2, 1234.5, 1, 87.5, 1, 200, 1, 10, 1, 42, 1, 1700, 31)",
                 {id, dia});
    }
    void pedidoDaRota(int idResumo, int venda, const char* devolvido, const QDate& dia = kDia)
    {
        // IDRESUMO ties the order to a route, while seller and day are stored on the row as well.
        // The two links matter separately: returns follow the route, the order count follows
        // seller and day.
        executar(principal(), "INSERT INTO resumopd (IDRESUMO, IDVENDEDOR, DATASAIDA, NUMEROVENDA, DEVOLVIDO) "
                              "VALUES (:Par0, 7, :Par1, :Par2, :Par3)",
                 {idResumo, dia, venda, devolvido});
    }
    void avulso(int vendedor, const char* valor, const QDate& dia)
    {
        // The amount is parsed from text into Currency, which keeps it exact. The result is
        // dereferenced directly, so callers must pass a valid number.
        executar(principal(), "INSERT INTO RecebimentoAvulso (IDVENDEDOR, IDCLIENTE, VALORRECEBIDO, DATARECEBIMENTO) "
                              "VALUES (:Par0, 1, :Par1, :Par2)",
                 {vendedor, *Currency::parse(valor), dia});
    }
    // Returned order 10 (2 + 1,5 items worth 100 + 20), order 11 delivered,
    // a returned order 12 of another route of the same day.
    void diaCompleto()
    {
        rota();
        venda(10, 1, kDia, kDia, "ANA", {{"PQ", "2", "100"}, {"BQ", "1.5", "20"}});
        // Delivered, so its 4 items and 200 stay out of the returned totals.
        venda(11, 2, kDia, kDia, "ANA", {{"PQ", "4", "200"}});
        venda(12, 3, kDia, kDia, "ANA", {{"PQ", "9", "900"}});
        pedidoDaRota(1, 10, "S");
        pedidoDaRota(1, 11, "N");
        // Marked as returned but under route 99. It must add nothing to route 1's returns, yet it
        // still counts among the seller's orders of the day.
        pedidoDaRota(99, 12, "S");
        avulso(7, "30", kDia);
        // The next day's receipt, which the total for kDia must leave out.
        avulso(7, "5", kDia.addDays(1));
        avulso(8, "100", kDia);   // the namesake's receipt is not this seller's
    }
    QStringList resumoFinaliza()
    {
        // Ordered by the table's key, so rows come back in a fixed order and a duplicate closing
        // would show up as a second line.
        return linhas(principal(), "SELECT IDRESUMO, IDVENDEDOR, OBSERVACAO FROM resumofinaliza ORDER BY IDPK");
    }
    // Localizar leaves the located route in this object and Finalizar works on it, taking just the
    // verdict and the note. The calls must therefore come in that order.
    TTotalizacaoEntregas t;
};

TEST_F(TotalizacaoTeste, LinhasDoResumoDeUmaRota_AvulsosPeloCodigoDoVendedor)
{
    diaCompleto();
    LinhasTotalizacao l;
    // The returned 120,00 is order 10's 100 + 20, and its 3,5 items bring 31 products down to
    // 27,5. Three orders are counted because order 12 shares the seller and day. Cash less
    // expenses may go negative: 150 - 165,50 = -15,50.
    t.Localizar(7, kDia, l);
    // received = 150 + 1234,50 + 87,50 + 30 + 200 - 120 - 10 = 1572,00; net = 1572 - (165,50 + 42)
    const std::pair<const QString*, const char*> casos[] = {
        {&l.dinheiroRotulo, "Qtde em Dinheiro: 1 "},
        {&l.dinheiroValor, " Total: 150,00 - 165,50 = -15,50"},
        {&l.chequeRotulo, "Qtde em Cheque: 2 "},
        {&l.chequeValor, " Total: 1.234,50"},
        {&l.pixRotulo, "Qtde em Pix: 1 "},
        {&l.pixValor, " Total: 87,50"},
        {&l.boletoRotulo, "Qtde em Boleto: 1 "},
        {&l.boletoValor, " Total: 200,00"},
        {&l.descontoRotulo, "Qtde em Descontos: 1 "},
        {&l.descontoValor, " Total: 10,00"},
        {&l.naoPagosRotulo, "Qtde Não Pagos: 1 "},
        {&l.naoPagosValor, " Total: 42,00"},
        {&l.avulsoValor, " Total: 30,00"},
        {&l.qtdePedidos, " Qtde Pedidos: 3"},
        {&l.devolvidosRotulo, "Qtde Devolvidos: 1 "},
        {&l.devolvidosValor, " Total: 120,00"},
        {&l.recebidoRotulo, "Valor Total Recebido: "},
        {&l.recebidoValor, " Total: 1.572,00"},
        {&l.totalPedidos, "Valor Total Pedidos: 1.700,00"},
        {&l.qtdeProdutos, "Qtde Total Produtos: 27,5"},
        {&l.totalGastos, "Total Gastos: 165,50"},
        {&l.totalLiquido, "Total Líquido: 1.364,50"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(*texto, QString::fromUtf8(esperado));
    // Values missing from the route appear as "0,00" or as empty text, depending on the field.
    // These edit texts carry no thousands separator, "1400,00", unlike the summary lines.
    const QStringList campos = {"ABC1D23", "25,00", "8,00", "120,00", "48210", "12,50", "LAVAGEM", "0,00", "",
                                "0,00", "", "", "", "5", "2", "", "", "", "1400,00", "10,25"};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(l.campos[size_t(i)], campos[i]) << "Edit" << i + 1;
    // -1 stands for a route without a verdict, since 0 is itself a valid one.
    EXPECT_EQ(l.tipoFinalizacao, -1);
    EXPECT_EQ(l.observacao, "");

    // The deliveries screen's tab counts its own quantity less the returned items.
    LinhasTotalizacao aba;
    // The optional quantity replaces the route's 31: 40 less the 3,5 returned items gives 36,5.
    t.Localizar(7, kDia, aba, *Currency::parse("40"));
    EXPECT_EQ(aba.qtdeProdutos, "Qtde Total Produtos: 36,5");
}

TEST_F(TotalizacaoTeste, DiaSemRotaMostraZerosContaPedidosERecusaGravar)
{
    // An order of this seller and day without a row in resumo, so there is something to count but
    // no route to close.
    pedidoDaRota(0, 10, "N");
    LinhasTotalizacao l;
    t.Localizar(7, kDia, l);
    EXPECT_EQ(l.campos[0], "");
    EXPECT_EQ(l.campos[1], "0,00");
    EXPECT_EQ(l.dinheiroValor, " Total: 0,00 - 0,00 = 0,00");
    EXPECT_EQ(l.devolvidosValor, " Total: 0,00");
    EXPECT_EQ(l.qtdeProdutos, "Qtde Total Produtos: 0");
    EXPECT_EQ(l.totalLiquido, "Total Líquido: 0,00");
    EXPECT_EQ(l.qtdePedidos, " Qtde Pedidos: 1");
    // The verdict 0 is valid, so the refusal comes from the missing route alone.
    EXPECT_FALSE(t.Finalizar(0, "x"));
    EXPECT_EQ(msgs.last(), "Não existem dados suficiente para fazer a finalização!");
    EXPECT_TRUE(resumoFinaliza().isEmpty());
}

TEST_F(TotalizacaoTeste, FinalizarDuasVezesAtualizaAMesmaLinha)
{
    rota(1);
    rota(2);                          // a second route of the same day
    rota(3, kDia.addDays(1));         // another day keeps its verdict
    LinhasTotalizacao l;
    t.Localizar(7, kDia, l);
    // A missing verdict is refused before anything is written.
    EXPECT_FALSE(t.Finalizar(-1, "x"));
    EXPECT_EQ(msgs.last(), "É necessário selecionar o tipo de finalização!");
    ASSERT_TRUE(t.Finalizar(1, "faltou troco"));
    EXPECT_EQ(msgs.last(), "Gravação realizada com sucesso!");
    // The second closing replaces the first one's verdict and note instead of adding a row.
    ASSERT_TRUE(t.Finalizar(0, "conferido"));
    // The note is kept once, under route 1, although the day has two routes.
    EXPECT_EQ(resumoFinaliza(), QStringList{"1|7|conferido"});
    // The verdict goes to both routes of the day, while route 3 of the next day stays null, which
    // reads as empty text.
    EXPECT_EQ(linhas(principal(), "SELECT ID, TIPOFINALIZACAO FROM resumo ORDER BY ID"),
              (QStringList{"1|0", "2|0", "3|"}));
    // A fresh structure shows that verdict and note are read back from the database.
    LinhasTotalizacao de_novo;
    t.Localizar(7, kDia, de_novo);
    EXPECT_EQ(de_novo.tipoFinalizacao, 0);
    EXPECT_EQ(de_novo.observacao, "conferido");
}

TEST_F(TotalizacaoTeste, FalhaAoGravarANotaDesfazOTipo)
{
    rota(1);
    executar(principal(), "CREATE EXCEPTION E_FALHA_TESTE 'falha simulada'");
    // The trigger makes the insert of the note fail, which forces an error in the middle of the
    // closing. The exception it raises has to be created first.
    executar(principal(), "CREATE TRIGGER TR_FALHA_TESTE FOR resumofinaliza BEFORE INSERT AS "
                          "BEGIN EXCEPTION E_FALHA_TESTE; END");
    LinhasTotalizacao l;
    t.Localizar(7, kDia, l);
    // The error reaches the caller instead of being swallowed, and the verdict must be null again
    // afterwards.
    EXPECT_ANY_THROW(t.Finalizar(0, "x"));
    EXPECT_EQ(linhas(principal(), "SELECT TIPOFINALIZACAO FROM resumo"), QStringList{""});
    EXPECT_TRUE(resumoFinaliza().isEmpty());
}

TEST_F(TotalizacaoTeste, TelaLocalizaEGravaPelosControles)
{
    diaCompleto();
    TTotalizacaoEntregasAppForm1 tela;
    EXPECT_EQ(tela.PageControl1->currentIndex(), TTotalizacaoRotaBase::AbaDiario);
    EXPECT_EQ(tela.PageControl1->tabText(0), "Fechamento Diário");
    EXPECT_EQ(tela.PageControl1->tabText(1), "Fechamento Mensal");
    // The caption from before a search, which differs from the "0,00" a search without a route
    // produces.
    EXPECT_EQ(tela.Diario->PanelDinheiro->text(), " Total: 0");
    tela.SpeedButton1Click();
    EXPECT_EQ(msgs.last(), "É necessário selecionar o vendedor!");
    ASSERT_EQ(tela.DBLookupComboBox1->count(), 2);
    // Both sellers are called ANA, so the entry is chosen by its code; the text could not tell
    // them apart.
    tela.DBLookupComboBox1->setCurrentIndex(tela.DBLookupComboBox1->findData(7));
    tela.DateTimePicker1->setDate(kDia);
    tela.SpeedButton1Click();
    EXPECT_EQ(tela.Diario->LabelTotalLiquido->text(), "Total Líquido: 1.364,50");
    EXPECT_EQ(tela.Diario->Edit[0]->text(), "ABC1D23");
    // This option stores verdict 1, and RadioOK stores 0.
    tela.Diario->RadioProblemas->setChecked(true);
    tela.Diario->Memo1->setPlainText("sem nota");
    // Clicking the real button also checks that the daily page's button is connected to the form's
    // save.
    tela.Diario->SpeedButton2->click();
    EXPECT_EQ(resumoFinaliza(), QStringList{"1|7|sem nota"});
    EXPECT_EQ(linhas(principal(), "SELECT TIPOFINALIZACAO FROM resumo"), QStringList{"1"});
}

TEST_F(TotalizacaoTeste, AbaDaTelaDeEntregasGravaARotaCarregada)
{
    diaCompleto();
    TTotalizacaoEntregasApp1Form1 aba;
    // This form has its seller, day and quantity handed to it, so filling it also locates the
    // route that the save below closes.
    aba.PreencherDiario(7, "ANA", kDia, *Currency::parse("40"));
    EXPECT_EQ(aba.Diario->LabelQtdeProdutos->text(), "Qtde Total Produtos: 36,5");
    EXPECT_EQ(aba.PageControl1->currentIndex(), TTotalizacaoRotaBase::AbaDiario);
    aba.Diario->RadioOK->setChecked(true);
    aba.SpeedButton2Click();
    EXPECT_EQ(linhas(principal(), "SELECT TIPOFINALIZACAO FROM resumo"), QStringList{"0"});
    // With nothing typed in the memo the closing row is still added, its note reading as empty.
    EXPECT_EQ(resumoFinaliza(), QStringList{"1|7|"});
}

} // namespace
