// The deliveries of a seller and day: one line per customer, the products
// that do not count left out, the open amount of earlier orders with its
// strict limit one day back, the app's record of the delivery, the loose
// receipts by the seller's code, and the payment pieces of FORMAPAGTO.
#include "support/CasosSaldoAberto.h"
#include "EntregasFixture.h"
#include "delivery_app/EntregasApp.h"
#include "shell/ImpressaoQString.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::entregas;
using namespace orlavo::test;

namespace {

struct CasoPeca {
    const char* peca;
    const char* dinheiro;
    const char* cheque;
    const char* boleto;
    const char* pix;
};

TEST(FormaPagto, CadaPecaSomaNaSuaForma)
{
    const CasoPeca casos[] = {
        {"Pix: R$ 1.234,56", "0", "0", "0", "1234,56"},
        {"Dinheiro: R$ 150,00", "150", "0", "0", "0"},
        {"Cheque: R$ 12,5", "0", "12,5", "0", "0"},
        {"Boleto: R$ 1.000.000,01", "0", "0", "1000000,01", "0"},
        {"Cartão: R$ 50,00", "0", "0", "0", "0"},      // another form word adds nothing
        {"Dinheiro: R$ abc", "0", "0", "0", "0"},      // no number adds 0
        {"dinheiro: R$ 10,00", "0", "0", "0", "0"},    // the prefix as the app writes it
        {"", "0", "0", "0", "0"},
    };
    for (const CasoPeca& c : casos) {
        TotaisPagamento t;
        SomarPecaPagamento(QString::fromUtf8(c.peca), t);
        EXPECT_EQ(t.dinheiro, *Currency::parse(c.dinheiro)) << c.peca;
        EXPECT_EQ(t.cheque, *Currency::parse(c.cheque)) << c.peca;
        EXPECT_EQ(t.boleto, *Currency::parse(c.boleto)) << c.peca;
        EXPECT_EQ(t.pix, *Currency::parse(c.pix)) << c.peca;
    }
    EXPECT_EQ(PrimeiraPecaPagamento("Dinheiro: R$ 10,00|Pix: R$ 5,00"), "Dinheiro: R$ 10,00");
    TotaisPagamento t;
    SomarPecaPagamento(PrimeiraPecaPagamento("Dinheiro: R$ 10,00|Pix: R$ 5,00"), t);
    SomarPecaPagamento("Dinheiro: R$ 2,50", t);
    EXPECT_EQ(t.dinheiro, *Currency::parse("12,50"));
    EXPECT_TRUE(t.pix.isZero());
}

class EntregasTeste : public EntregasFixture {
protected:
    void SetUp() override
    {
        EntregasFixture::SetUp();
        cliente(1, "PADARIA UM LTDA", "PADARIA UM");
        cliente(2, "MERCADO DOIS");
        cliente(3, "BAR TRES");
        executar(principal(), "INSERT INTO CadProdutosSomaEnt (CODGRUPO, CODPRODUTO) VALUES ('G', 'CAIXA')");
        app = std::make_unique<TListaProdEntreguesApp>();
        filtro.codVendedor = 7;
        filtro.nomeVendedor = "ANA";
        filtro.data = saida;
    }
    void TearDown() override
    {
        app.reset();
        EntregasFixture::TearDown();
    }
    QStringList lista()
    {
        return linhas(local(), "SELECT NumeroCli, NumeroVenda, Nome, Quantidade, ValorProduto, ValorAtrasado, "
                               "ValorRecebido, ValorProxSem, IDResumo FROM ListaProdEntregaApp ORDER BY NumeroVenda");
    }

    const QDate saida{2026, 3, 10};
    std::unique_ptr<TListaProdEntreguesApp> app;
    FiltroEntregas filtro;
};

TEST_F(EntregasTeste, UmaLinhaPorClienteSemProdutosQueNaoSomam)
{
    venda(10, 1, QDate(2026, 3, 9), saida, "ANA", {{"PQ", "10", "120"}, {"CAIXA", "2", "5"}});
    venda(11, 1, QDate(2026, 3, 9), saida, "ANA", {{"PQ", "3", "36"}});   // same customer: not listed
    venda(12, 2, QDate(2026, 3, 9), saida, "ANA", {{"PQ", "1,5", "18"}});
    venda(13, 3, QDate(2026, 3, 9), saida, "BETO", {{"PQ", "9", "99"}});  // another seller
    venda(14, 2, QDate(2026, 3, 9), saida, "BETO", {{"PQ", "9", "99"}});  // another seller, same customer
    venda(15, 3, QDate(2026, 3, 9), saida.addDays(1), "ANA", {{"PQ", "9", "99"}});   // another day

    int linhasProcessadas = 0;
    app->Localizar(filtro, [&] { ++linhasProcessadas; });
    EXPECT_GT(linhasProcessadas, 0);
    EXPECT_EQ(lista(), (QStringList{"1|10|PADARIA UM|10|120||||", "2|12|MERCADO DOIS|1,5|18||||"}));
    EXPECT_EQ(app->QtdeTotal(), *Currency::parse("11,5"));
    // The first line's details are loaded: its items without the box that does not count.
    ASSERT_TRUE(app->ListaAberta());
    EXPECT_EQ(app->NumeroVendaAtual(), 10);
    EXPECT_EQ(app->Itens().RecordCount(), 1);
    EXPECT_EQ(app->Itens().FieldByName("CodProduto").AsString(), "PQ");
    // A seller without orders that day: the list is open and empty.
    filtro.nomeVendedor = "NINGUEM";
    app->Localizar(filtro);
    EXPECT_TRUE(app->ListaAberta());
    EXPECT_TRUE(app->ListaVazia());
    app->Limpar();
    EXPECT_FALSE(app->ListaAberta());
}

TEST_F(EntregasTeste, AtrasadoSoDeAntesDaVesperaEDeLinhasNaoPagas)
{
    venda(10, 1, QDate(2026, 3, 9), saida, "ANA");
    venda(11, 2, QDate(2026, 3, 9), saida, "ANA");
    // Customer 1: an order of two days before (counts) and one of the day before (not).
    venda(5, 1, QDate(2026, 3, 8), QDate(2026, 3, 8), "ANA");
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, VALORPAGTO, PAGO) "
                          "VALUES (5, 1, 100, 30, 'N')");
    venda(6, 1, QDate(2026, 3, 9), QDate(2026, 3, 9), "ANA");
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, VALORPAGTO, PAGO) "
                          "VALUES (6, 1, 500, 0, 'N')");
    // An older order whose first row is empty-paid; one paid; one cancelled (not "PD").
    venda(3, 1, QDate(2026, 2, 1), QDate(2026, 2, 1), "ANA");
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, PAGO) VALUES (3, 1, 20,'')");
    venda(4, 1, QDate(2026, 2, 2), QDate(2026, 2, 2), "ANA");
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, VALORPAGTO, PAGO) "
                          "VALUES (4, 1, 70, 70, 'S')");
    venda(2, 1, QDate(2026, 2, 3), QDate(2026, 2, 3), "ANA", {}, "PDC");
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, PAGO) VALUES (2, 1, 999, 'N')");
    // Customer 2: its only earlier order was issued the day before: no open amount at all.
    venda(7, 2, QDate(2026, 3, 9), QDate(2026, 3, 9), "ANA");
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, PAGO) VALUES (7, 2, 10, 'N')");

    app->Localizar(filtro);
    EXPECT_EQ(linhas(local(), "SELECT NumeroCli, ValorAtrasado FROM ListaProdEntregaApp ORDER BY NumeroVenda"),
              (QStringList{"1|90", "2|"}));
}

// "R$ Atras" of the route: an order paid above its bill owes nothing and
// never offsets another order.
TEST_F(EntregasTeste, AtrasadoDaTabelaDeCasosContraASomaAMao_FalhaCorrigida)
{
    venda(10, 1, QDate(2026, 3, 9), saida, "ANA");
    for (const CasoSaldoAberto& k : CasosSaldoAberto()) {
        venda(k.numeroVenda, 1, QDate(2026, 2, 1), QDate(2026, 2, 1), "ANA", {}, "PD", k.totalGeral);
        for (const ParcelaSaldo& p : k.parcelas)
            executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, NUMEROFAT, VALORFAT, VALORPAGTO, "
                                  "PAGO) VALUES (:Par0, 1, :Par1, :Par2, :Par3, :Par4)",
                     {k.numeroVenda, p.numeroFat, *Currency::parse(p.valorFat), *Currency::parse(p.valorPagto), p.pago});
    }
    app->Localizar(filtro);
    EXPECT_EQ(linhas(local(), "SELECT NumeroCli, ValorAtrasado FROM ListaProdEntregaApp ORDER BY NumeroVenda"),
              QStringList{QStringLiteral("1|%1").arg(kTotalSaldoAberto)});
}

TEST_F(EntregasTeste, RegistroDoAppEAvulsosPeloCodigoDoVendedor)
{
    venda(10, 1, QDate(2026, 3, 9), saida, "ANA");
    venda(11, 2, QDate(2026, 3, 9), saida, "ANA");
    executar(principal(), "INSERT INTO resumopd (IDRESUMO, IDVENDEDOR, DATASAIDA, NUMEROVENDA, NUMEROCLI, VLPAGOCLI, "
                          "FORMAPAGTO, QUITADEBITOANT) VALUES (55, 7, :Par0, 10, 1, 87.5, 'Pix: R$ 87,50', 'S')",
             {saida});
    executar(principal(), "INSERT INTO listaobs (NUMEROVENDA, OBSERVACOES1) VALUES (10, 'Portão azul')");
    executar(principal(), "INSERT INTO localizacao (NUMEROVENDA, LATITUDE) VALUES (10, '-19.9')");
    // Loose receipts: the seller's code 7 on the day counts, another code or day does not.
    executar(principal(), "INSERT INTO RecebimentoAvulso (IDVENDEDOR, IDCLIENTE, VALORRECEBIDO, DATARECEBIMENTO) "
                          "VALUES (7, 2, 30, :Par0)", {saida});
    executar(principal(), "INSERT INTO RecebimentoAvulso (IDVENDEDOR, IDCLIENTE, VALORRECEBIDO, DATARECEBIMENTO) "
                          "VALUES (8, 2, 40, :Par0)", {saida});
    executar(principal(), "INSERT INTO RecebimentoAvulso (IDVENDEDOR, IDCLIENTE, VALORRECEBIDO, DATARECEBIMENTO) "
                          "VALUES (7, 2, 50, :Par0)", {saida.addDays(-1)});

    app->Localizar(filtro);
    // A delivery without a resumopd row shows no received amount and no next-week amount.
    EXPECT_EQ(linhas(local(), "SELECT NumeroCli, ValorRecebido, ValorProxSem, QuitaDebitoAnt, IDResumo "
                              "FROM ListaProdEntregaApp ORDER BY NumeroVenda"),
              (QStringList{"1|87,5|0|S|55", "2||||"}));
    ASSERT_EQ(app->RecebimentosAvulsos().RecordCount(), 1);
    EXPECT_EQ(app->RecebimentosAvulsos().FieldByName("VALORRECEBIDO").AsCurrency(), Currency(30));
    EXPECT_EQ(md_->QyResumoPD->FieldByName("FORMAPAGTO").AsString().trimmed(), "Pix: R$ 87,50");
    EXPECT_EQ(md_->QyListaObs->FieldByName("OBSERVACOES1").AsString(), QStringLiteral("Portão azul"));
    EXPECT_EQ(app->Localizacao().RecordCount(), 1);
    // The second line: no app record, no notes, no locations.
    app->Lista().Next();
    EXPECT_EQ(app->NumeroVendaAtual(), 11);
    EXPECT_TRUE(md_->QyResumoPD->IsEmpty());
    EXPECT_TRUE(md_->QyListaObs->IsEmpty());
    EXPECT_TRUE(app->Localizacao().IsEmpty());
    // Marking the line written off keeps it current.
    app->MarcarBaixado();
    EXPECT_EQ(app->NumeroVendaAtual(), 11);
    EXPECT_EQ(app->Lista().FieldByName("BaixouPagtoApp").AsString(), "S");
}

TEST_F(EntregasTeste, ConsignadoSoComContratoAssinadoUmaLinhaPorItem)
{
    venda(10, 1, QDate(2026, 3, 9), saida, "ANA");
    venda(11, 2, QDate(2026, 3, 9), saida, "ANA");
    executar(principal(), "INSERT INTO CadClientesComodObsTovaldine (CODCLIENTE, ASSINADO) VALUES (1, TRUE)");
    executar(principal(), "INSERT INTO CadClientesComodObsTovaldine (CODCLIENTE, ASSINADO) VALUES (2, FALSE)");
    for (int cli : {1, 2}) {
        executar(principal(), "INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, QUANTIDADE, PRODUTO) "
                              "VALUES (:Par0, 2, 2, 'EXPOSITOR')", {cli});
        executar(principal(), "INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, QUANTIDADE, PRODUTO) "
                              "VALUES (:Par0, 1, 1, 'FREEZER')", {cli});
    }
    executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, CONTATO, OBSERVACOES) "
                          "VALUES (1, 'SR JOSE', 'ENTREGAR PELOS FUNDOS')");
    app->Localizar(filtro);
    app->Lista().First();
    EXPECT_EQ(app->Lista().FieldByName("Consignado").DisplayText(), "1 FREEZER\r2 EXPOSITOR");
    EXPECT_EQ(app->Lista().FieldByName("Contato").AsString().trimmed(), "SR JOSE");
    EXPECT_EQ(app->Lista().FieldByName("Observacoes1").AsString(), "ENTREGAR PELOS FUNDOS");
    app->Lista().Next();
    EXPECT_EQ(app->Lista().FieldByName("Consignado").DisplayText(), "");
}

} // namespace
