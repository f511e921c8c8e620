// The branch route's daily closing: its summary lines (worked by hand), the
// returned quantity summed over the route's rows, the verdict on the first
// route row only and the note kept in the branch's closing table, once per
// route, away from the sellers' order notes.
#include "EntregasFixture.h"
#include "delivery_app/FechamentoRotaAbas.h"
#include "delivery_app/TotalizacaoPedidosAppPilo.h"
#include "delivery_app/TotalizacaoPedidosAppPiloForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::entregas;
using namespace orlavo::test;

namespace {

const QDate kDia(2026, 3, 10);

// Finalizar takes no seller or date: it works on the route that the last Localizar call on `t`
// found, so each test locates before it closes.
class TotalPiloTeste : public EntregasFixture {
protected:
    // The branch tables come from their own script, added after the base ones.
    QStringList esquemas() const override { return EntregasFixture::esquemas() << "main_delivery_app_pilo.sql"; }
    void SetUp() override
    {
        EntregasFixture::SetUp();
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (7, 'ANA', 'N')");
    }
    // Expenses 10 + 30 = 40.
    void rota(int id)
    {
        executar(principal(),
                 "INSERT INTO RESUMO_PILO (ID, IDVENDEDOR, DATASAIDA, PLACAVEICULO, VLALMOCO, VLCOMBUSTIVEL, QTDEDINHEIRO, "
                 "VLDINHEIRO, QTDECHEQUES, VLCHEQUE, QTDEPIX, VLPIX, QTDEBOLETOS, VLBOLETO, QTDEDESCONTOS, VLDESCONTO, "
                 "QTDENAOPAGOS, VLNAOPAGOS, VLTOTALPEDIDOS, QTDEPRODUTOS) VALUES (:Par0, 7, :Par1, 'XYZ9K87', 10, 30, 2, "
                 "100, 1, 20, 1, 5.5, 1, 50, 1, 7, 1, 3, 200, 12)",
                 {id, kDia});
    }
    // The quantity is text with a decimal point, such as "1.5", and must be a valid number because
    // the parse result is used without a check. The route itself need not exist.
    void devolvido(int rota, const char* qtde)
    {
        executar(principal(), "INSERT INTO resumoitensdevolvidos_pilo (IDRESUMO_PILO, NUMEROVENDA_APP, NUMEROVENDA_CRM, "
                              "QTDEDEVOL) VALUES (:Par0, 1, 0, :Par1)",
                 {rota, *Currency::parse(qtde)});
    }
    // Reads the closing table directly, one "route|seller|note" text per row in key order, so a
    // duplicate note would show as a second entry.
    QStringList notas()
    {
        return linhas(principal(), "SELECT IDRESUMO_PILO, IDVENDEDOR, OBSERVACAO FROM RESUMOFINALIZA_PILO ORDER BY IDPK");
    }
    TTotalizacaoPedidosAppPilo t;
};

TEST_F(TotalPiloTeste, LinhasDaRotaPilo_DevolvidosSomadosNaRota)
{
    rota(20);
    devolvido(20, "2");
    devolvido(20, "1.5");
    // Belongs to another route, so its 9 must stay out of the sum: 2 + 1,5 = 3,5.
    devolvido(99, "9");
    LinhasTotalizacao l;
    t.Localizar(7, kDia, l);
    // received = 100 + 20 + 5,50 + 50; net = 175,50 - 7 - (40 + 3)
    const std::pair<const QString*, const char*> casos[] = {
        {&l.dinheiroRotulo, "Qtde em Dinheiro: 2 "},
        {&l.dinheiroValor, " Total: 100,00 - 40,00 = 60,00"},
        {&l.chequeValor, " Total: 20,00"},
        {&l.pixValor, " Total: 5,50"},
        {&l.boletoValor, " Total: 50,00"},
        {&l.descontoValor, " Total: 7,00"},
        {&l.naoPagosValor, " Total: 3,00"},
        {&l.avulsoValor, ""},
        {&l.devolvidosRotulo, "Qtde Devolvidos: 3,5 "},
        {&l.devolvidosValor, ""},
        {&l.recebidoValor, " Total: 175,50"},
        {&l.totalPedidos, "Valor Total Pedidos: 200,00"},
        {&l.qtdeProdutos, "Qtde Total Produtos: 12"},
        {&l.totalGastos, "Total Gastos: 40,00"},
        {&l.totalLiquido, "Total Líquido: 125,50"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(*texto, QString::fromUtf8(esperado));
    EXPECT_EQ(l.campos[0], "XYZ9K87");
    EXPECT_EQ(l.campos[3], "30,00");
}

TEST_F(TotalPiloTeste, SemRotaZerosERecusa)
{
    LinhasTotalizacao l;
    // Finding no route is not an error: the lines are filled with zeros, and it is Finalizar that
    // refuses afterwards.
    t.Localizar(7, kDia, l);
    EXPECT_EQ(l.devolvidosRotulo, "Qtde Devolvidos: 0 ");
    EXPECT_EQ(l.recebidoValor, " Total: 0,00");
    EXPECT_EQ(l.totalLiquido, "Total Líquido: 0,00");
    EXPECT_FALSE(t.Finalizar(0, "x"));
    EXPECT_EQ(msgs.last(), "Não existem dados suficiente para fazer a finalização!");
}

TEST_F(TotalPiloTeste, FinalizarDuasVezesUmaNotaSoNaPrimeiraRota)
{
    rota(20);
    // A second route of the same seller and day, to show that the verdict and the note go to route
    // 20 and leave 21 open.
    rota(21);
    // A seller's order note under sale numbers 0 and 0, which closing the route must neither
    // overwrite nor remove.
    executar(principal(), "INSERT INTO RESUMOPD_OBS_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, OBSERVACOES) "
                          "VALUES (0, 0, 'nota do vendedor')");
    LinhasTotalizacao l;
    t.Localizar(7, kDia, l);
    // -1 stands for no verdict chosen; it is refused before anything is written.
    EXPECT_FALSE(t.Finalizar(-1, "x"));
    EXPECT_EQ(msgs.last(), "É necessário selecionar o tipo de finalização!");
    ASSERT_TRUE(t.Finalizar(1, "faltou um pacote"));
    // Closing again is allowed: it changes the type from 1 to 0 and replaces the note of the first
    // closing instead of adding a row.
    ASSERT_TRUE(t.Finalizar(0, "conferida"));
    EXPECT_EQ(msgs.last(), "Gravação realizada com sucesso!");
    EXPECT_EQ(notas(), QStringList{"20|7|conferida"});
    // A NULL type reads as empty text, so "21|" is a route still not closed.
    EXPECT_EQ(linhas(principal(), "SELECT ID, TIPOFINALIZACAO FROM RESUMO_PILO ORDER BY ID"),
              (QStringList{"20|0", "21|"}));
    EXPECT_EQ(linhas(principal(), "SELECT OBSERVACOES FROM RESUMOPD_OBS_PILO"), QStringList{"nota do vendedor"});
    // A fresh structure, so the type and note checked below can only come from the tables.
    LinhasTotalizacao de_novo;
    t.Localizar(7, kDia, de_novo);
    EXPECT_EQ(de_novo.tipoFinalizacao, 0);
    EXPECT_EQ(de_novo.observacao, "conferida");
}

TEST_F(TotalPiloTeste, FalhaAoGravarANotaDesfazOTipo)
{
    rota(20);
    executar(principal(), "CREATE EXCEPTION E_FALHA_TESTE 'falha simulada'");
    // Makes the insert of the note fail inside the database. The type set on the route has to go
    // back to NULL with it, so the two writes must stay in one transaction.
    executar(principal(), "CREATE TRIGGER TR_FALHA_TESTE FOR RESUMOFINALIZA_PILO BEFORE INSERT AS "
                          "BEGIN EXCEPTION E_FALHA_TESTE; END");
    LinhasTotalizacao l;
    t.Localizar(7, kDia, l);
    EXPECT_ANY_THROW(t.Finalizar(1, "x"));
    EXPECT_EQ(linhas(principal(), "SELECT TIPOFINALIZACAO FROM RESUMO_PILO"), QStringList{""});
    EXPECT_TRUE(notas().isEmpty());
}

TEST_F(TotalPiloTeste, TelaSemAvulsosNemPedidosLocalizaEGrava)
{
    rota(20);
    TTotalizacaoPedidosAppPiloForm1 tela;
    EXPECT_EQ(tela.PageControl1->count(), 1);
    EXPECT_EQ(tela.PageControl1->tabText(0), "Fechamento Diário");
    // The form is never shown, so isVisible would be false for every label; isHidden is true only
    // for those hidden on purpose.
    EXPECT_TRUE(tela.Diario->LabelAvulso->isHidden());
    EXPECT_TRUE(tela.Diario->LabelQtdePedidos->isHidden());
    // No seller is selected yet, so the search stops with a message. Selecting index 0 then takes
    // ANA, the only seller registered.
    tela.SpeedButton1Click();
    EXPECT_EQ(msgs.last(), "É necessário selecionar o vendedor!");
    tela.DBLookupComboBox1->setCurrentIndex(0);
    tela.DateTimePicker1->setDate(kDia);
    tela.SpeedButton1Click();
    EXPECT_EQ(tela.Diario->LabelTotalLiquido->text(), "Total Líquido: 125,50");
    tela.Diario->RadioOK->setChecked(true);
    tela.Diario->Memo1->setPlainText("ok");
    // Goes through the button rather than the handler, so its connection is covered too.
    tela.Diario->SpeedButton2->click();
    EXPECT_EQ(notas(), QStringList{"20|7|ok"});
}

} // namespace
