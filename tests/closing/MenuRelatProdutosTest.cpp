// The products and sellers report screen: the seller and attendant list,
// the checks before a run, the dispatch to the products report, and the
// scratch tables of the orders of the date.
#include "FechamentoFixture.h"
#include "closing/MenuRelatProdutos.h"
#include "closing/MenuRelatProdutosForm.h"
#include "closing/MenusFechamentoRelatorios.h"
#include "closing/RelatVendedorCli.h"
#include "platform/Paths.h"
#include "platform/ui/TextReport.h"
#include "shell/Telas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

// Dereferences the parse result unchecked, so the text must be a valid amount, such as "3".
Currency c(const char* t) { return *Currency::parse(t); }
const QDate kData(2026, 3, 9);

// Runs the real menu against the fixture's databases with its two outward calls replaced: opening
// a file does nothing, and the products report only records its request. Tests change op, click,
// then look at the recorded requests, the messages or the scratch tables in local().
class MenuRelatProdutosTeste : public FechamentoFixture {
protected:
    QStringList esquemas() const override
    {
        return {"main.sql", "main_records.sql", "main_collection.sql", "main_customer_details.sql", "main_loans.sql"};
    }
    void SetUp() override
    {
        FechamentoFixture::SetUp();
        paths::setInstallRoot(TempPath("Orlavo"));
        menu = std::make_unique<TMenuRelatProdutos>(principal(), local(), rd);
        menu->Ficha().AbrirArquivo = [](const QString&) { return true; };
        // Captures the fixture, so respostaProdutos is read at each call and a test can turn
        // acceptance into refusal between two clicks.
        menu->RelatProdutos = [this](const PedidoRelatProdutosVendedor& p) {
            pedidos.push_back(p);
            return respostaProdutos;
        };
        // These defaults pass the seller and day checks, so a test changes just the option it is
        // about.
        op.entrada = "ANA-V";
        op.diaVisita = "SEGUNDA-FEIRA";
        op.data = kData;
    }
    void TearDown() override
    {
        // The menu was built on principal(), local() and rd, so it goes first, before the base
        // fixture is torn down.
        menu.reset();
        paths::setInstallRoot({});
        FechamentoFixture::TearDown();
    }
    // Writes the order and its seller as two rows. The departure date is always kData, while an
    // invalid emissao is stored as NULL, which gives an order that belongs to the date but has no
    // issue date.
    void venda(int num, int cli, const char* vend, const QDate& emissao = kData)
    {
        executar(principal(),
                 "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, SITUACAO) "
                 "VALUES (:Par0, :Par1, 'X', :Par2, :Par3, 'PD')",
                 {num, cli, emissao.isValid() ? db::Value(emissao) : db::Value(), kData});
        executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (:Par0, :Par1)",
                 {num, QString::fromUtf8(vend)});
    }
    void item(int venda, int lanc, const char* grupo, const char* prod, const char* qtde)
    {
        executar(principal(),
                 "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, QUANTIDADE, VALORTOTALITEM) "
                 "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, 1)",
                 {venda, lanc, QString::fromUtf8(grupo), QString::fromUtf8(prod), c(qtde)});
    }

    // Declared before menu, which is built on it, so it is also destroyed after it.
    ui::TextReport rd{ui::TipoOrientacao::Paisagem};
    std::unique_ptr<TMenuRelatProdutos> menu;
    OpcoesRelatProdutos op;
    std::vector<PedidoRelatProdutosVendedor> pedidos;
    bool respostaProdutos = true;
};

TEST_F(MenuRelatProdutosTeste, ListaDeAtendentesEVendedoresPorNome)
{
    executar(principal(), "INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE, CODEMPRESA) VALUES (35201, ' CARLA ', 1)");
    executar(principal(), "INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE, CODEMPRESA) VALUES (35202, 'SEM EMPRESA', 0)");
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA) VALUES (35203, 'BRUNO', 2)");
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA, INATIVO) "
                          "VALUES (35204, 'ALDO', 1, 'S')");
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA, INATIVO) "
                          "VALUES (35205, 'DORA', 1, 'N')");
    menu->AbrirQyGeral();
    QStringList l;
    db::Query& q = *menu->QyGeral;
    for (q.First(); !q.Eof(); q.Next())
        l << q.FieldByName("CHAVE").AsString() + "|" + q.FieldByName("CODIGO").AsString() + "|" +
                 q.FieldByName("NOME").AsString();
    // Both tables are merged and sorted by the trimmed name: ' CARLA ' would come before BRUNO if
    // its leading space counted. SEM EMPRESA is left out for company 0 and ALDO for INATIVO 'S',
    // while BRUNO stays without an INATIVO value given. The suffix, -A or -V, tells which table a
    // name came from.
    EXPECT_EQ(l, (QStringList{"V-35203|35203|BRUNO-V", "A-35201|35201|CARLA-A", "V-35205|35205|DORA-V"}));
    EXPECT_EQ(TMenuRelatProdutos::NomeVendedor("CARLA-A"), "CARLA");
}

TEST_F(MenuRelatProdutosTeste, VerificacoesAntesDaExecucao)
{
    op.entrada.clear();
    EXPECT_FALSE(menu->SpeedButton1Click(op));
    EXPECT_EQ(msgs.last(), "É necessário selecionar o vendedor!");
    op.entrada = "ANA-V";
    // A single space must count as no day chosen, just like an empty text.
    op.diaVisita = " ";
    EXPECT_FALSE(menu->SpeedButton1Click(op));
    EXPECT_EQ(msgs.last(), "É necessário selecionar o dia da visita!");
    // "Imprimir Todos" needs no seller; an empty register runs without a message.
    msgs.clear();
    op.entrada.clear();
    op.diaVisita = "SEGUNDA-FEIRA";
    op.imprimirTodos = true;
    EXPECT_TRUE(menu->SpeedButton1Click(op));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(MenuRelatProdutosTeste, ProdutosTemPrioridadeERecusaMostraAMensagem)
{
    // With both reports ticked only the products one is requested. The request carries the list
    // key "ANA-V" as well as the bare name "ANA", and the day in capitals, including the accented
    // letter: "terça-feira" becomes "TERÇA-FEIRA".
    op.imprimirVendedores = true;
    op.imprimirProdutos = true;
    op.diaVisita = "terça-feira";
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].chaveLista, "ANA-V");
    EXPECT_EQ(pedidos[0].vendedor, "ANA");
    EXPECT_EQ(pedidos[0].diaVisita, "TERÇA-FEIRA");
    EXPECT_EQ(pedidos[0].dataSaida, kData);
    EXPECT_TRUE(msgs.shown.empty());
    respostaProdutos = false;
    // The click still returns true when the report is refused: the result says the checks passed,
    // and the message alone tells of the failure.
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    EXPECT_EQ(msgs.texts(), QStringList{"Não foi possível gerar o relatório!"});
}

TEST_F(MenuRelatProdutosTeste, PedidosDaDataUmPorClienteSemProdutosForaDaSoma)
{
    executar(principal(), "INSERT INTO CadProdutosSomaEnt (CODGRUPO, CODPRODUTO) VALUES ('9', 'CAIXA')");
    venda(35210, 35001, "ANA");
    venda(35211, 35001, "BETO");   // the same customer's second order that day
    venda(35212, 35002, "BETO");
    venda(35213, 35003, "ANA", QDate());   // no issue date: no items loaded
    item(35210, 1, "1", "PAO", "3");
    item(35211, 1, "1", "BOLO", "2");
    item(35211, 2, "9", "CAIXA", "1");
    item(35213, 1, "1", "PAO", "7");
    const auto lista = [this] {
        return linhas(local(), "SELECT NumeroCli, NumeroVenda, Vendedor FROM ListaLancamentos ORDER BY NumeroCli");
    };
    const auto itens = [this] {
        return linhas(local(), "SELECT NumeroVenda, CodProduto, Quantidade FROM ListaItens ORDER BY NumeroVenda, NumeroLanc");
    };

    // Visit-day list: every order of the date, the customer's last one kept, named after the chosen seller.
    op.imprimirVendedores = false;
    menu->SpeedButton1Click(op);   // empties the tables and takes the choices
    menu->CargaArquivosTMP();
    // Customer 35001 has orders 35210 and 35211, and the later one stays. Every row says ANA, even
    // for BETO's orders, because the name comes from op.entrada and not from VendasVendedor.
    EXPECT_EQ(lista(), (QStringList{"35001|35211|ANA", "35002|35212|ANA", "35003|35213|ANA"}));
    // Items follow the kept orders: PAO of 35210 goes with its dropped order, CAIXA is in
    // CadProdutosSomaEnt, and 35213 has no issue date. That leaves BOLO, quantity 2.
    EXPECT_EQ(itens(), QStringList{"35211|BOLO|2"});

    // Orders-of-the-date list: only the seller's orders, the first one kept.
    menu->EsvaziarTabelas();
    op.desconsiderarClientes = true;
    op.entrada = "BETO-V";
    menu->SpeedButton1Click(op);
    // CargaArquivosTMP takes no arguments and works from the choices handed over by the click, so
    // the click comes first; the tables are then emptied again so the load starts from nothing.
    menu->EsvaziarTabelas();
    menu->CargaArquivosTMP();
    // The expected rows are written with ANA and turned into BETO, giving "35001|35211|BETO".
    // Customer 35003 is gone because its one order is ANA's.
    EXPECT_EQ(lista(), (QStringList{"35001|35211|ANA", "35002|35212|ANA"}).replaceInStrings("ANA", "BETO"));
    EXPECT_EQ(itens(), QStringList{"35211|BOLO|2"});
}

TEST_F(MenuRelatProdutosTeste, TelaAbertaPeloMenuComAListaEODiaEmMaiusculas)
{
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA) VALUES (35220, 'ANA', 1)");
    // Registration has to come before telas::Criar, which finds the screen by its class name.
    RegistrarTelasFechamento();
    QWidget* w = telas::Criar("TMenuRelatProdutosTovaldineForm1");
    auto* tela = qobject_cast<TMenuRelatProdutosTovaldineForm1*>(w);
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->DBLookupComboBox1->count(), 1);
    EXPECT_EQ(tela->DBLookupComboBox1->itemText(0), "ANA-V");
    EXPECT_EQ(tela->DBLookupComboBox1->currentIndex(), -1);
    EXPECT_EQ(tela->ComboBox1->count(), 7);
    EXPECT_FALSE(tela->CheckBox2->isEnabled());
    EXPECT_EQ(tela->DateTimePicker1->date(), QDate::currentDate());
    for (QChar ch : QStringLiteral("sábado")) {
        // Key code 0 with only a text is enough for the line edit to insert the character. Sending
        // them one by one checks that capitals are applied while typing, "á" included.
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(tela->ComboBox1->lineEdit(), &tecla);
    }
    EXPECT_EQ(tela->ComboBox1->currentText(), "SÁBADO");
    tela->DBLookupComboBox1->setCurrentIndex(0);
    EXPECT_EQ(tela->Opcoes().entrada, "ANA-V");
    EXPECT_EQ(tela->Opcoes().diaVisita, "SÁBADO");
    tela->SpeedButton1Click();   // nothing ticked: nothing produced
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(tela->SpeedButton1->isEnabled());
    // Created without a parent, so the test has to delete it.
    delete tela;
}

TEST_F(MenuRelatProdutosTeste, FalhaAoCarregarOsItensNaoDeixaPedidosPelaMetade)
{
    executar(principal(), "INSERT INTO CadClientesDetTovaldine (CODCLIENTE, VENDEDOR, NUMITINERARIO) VALUES (35230, 'ANA', 1)");
    venda(35230, 35230, "ANA");
    venda(35231, 35231, "ANA");
    item(35230, 1, "1", "PAO", "3");
    // The trigger rejects inserts into ListaItens alone, so ListaLancamentos can still take
    // orders. Finding it empty afterwards shows that a failed load leaves no orders behind without
    // their items, and rd must not have been left open.
    executar(local(), "CREATE TRIGGER falha_itens BEFORE INSERT ON ListaItens BEGIN SELECT RAISE(ABORT, 'falha'); END");
    op.imprimirVendedores = true;
    ASSERT_TRUE(menu->SpeedButton1Click(op));
    EXPECT_EQ(msgs.texts(), QStringList{"Não foi possível gerar o relatório!"});
    EXPECT_TRUE(linhas(local(), "SELECT NumeroVenda FROM ListaLancamentos").isEmpty());
    EXPECT_FALSE(rd.EstaAberto());
}

} // namespace
