// The delivery-app screens headless: the app-data menu in the control panel
// (options by module, the held buttons handed to the opened screen, every
// other way out giving them back), the deliveries screen's search, green
// rows, photographs, checked grid edits, the write-off window and its close.
#include "EntregasFixture.h"
#include "support/FabricaTelaTeste.h"
#include "db/DatasetModel.h"
#include "delivery_app/BaixaPagtoApp.h"
#include "delivery_app/ListaProdEntrBaixaPagtoAppForm.h"
#include "delivery_app/ListaProdEntreguesAppForm.h"
#include "delivery_app/MenuAcessoDadosApp.h"
#include "delivery_app/FechamentoRotaAbas.h"
#include "delivery_app/ListaPedidosAppPiloForm.h"
#include "delivery_app/TotalizacaoPedidosAppPiloForm.h"
#include "delivery_app/TotalizacaoEntregasAppForm.h"
#include "platform/Paths.h"
#include "shell/Comum.h"
#include "shell/ImpressaoQString.h"
#include "shell/PainelCtrl.h"
#include "shell/Telas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::entregas;
using namespace orlavo::test;

namespace {

// Forms that close through deleteLater stay alive until a DeferredDelete event reaches them, and
// the test body runs no event loop to deliver it. Sending just that event type destroys them at
// once, so the QPointer globals turn null without other queued events running.
void processarExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Base for the screen tests. It swaps process-wide state (the install root, the factories and the
// user's modules), so whatever SetUp changes has to be put back or the next test starts from it.
class TelasTeste : public EntregasFixture {
protected:
    // The screen factories as they were, back when the test ends.
    test::FabricasTelasTeste fabricas;

    void SetUp() override
    {
        EntregasFixture::SetUp();
        // Read before the next line overwrites it; TearDown needs the earlier root.
        raizAntes = paths::installRoot();
        paths::setInstallRoot(raiz.path());
        RegistrarTelasEntregasApp();
        // A bare widget takes the place of the order entry. The panel tests look just at whether
        // it is hidden, so none of the real form's behaviour is needed.
        telas::RegistrarFabrica("TVendasLancPedidosTovaldineForm1", [](QWidget* p) { return new QWidget(p); });
        // With this single module the menu offers options 1, 3 and 4; option 2 needs a second one,
        // which the tests that use it add themselves.
        shell::ModulosUsuario = {"Lista Produtos Entregues App"};
    }
    void TearDown() override
    {
        shell::ModulosUsuario.clear();
        // The root stops pointing at the temporary folder here, before the fixture's destructor
        // deletes that folder.
        paths::setInstallRoot(raizAntes);
        EntregasFixture::TearDown();
    }
    QTemporaryDir raiz;
    QString raizAntes;
};

TEST_F(TelasTeste, MenuHabilitaOpcoesPorModulo)
{
    // The menu is built on its own, without a panel: the options are enabled from the module list
    // during construction.
    TMenuAcessoDadosAppForm1 menu;
    EXPECT_TRUE(menu.RadioButton1->isEnabled());
    EXPECT_FALSE(menu.RadioButton2->isEnabled());   // without "Totalização Entrega App"
    EXPECT_TRUE(menu.RadioButton3->isEnabled());
    EXPECT_TRUE(menu.RadioButton4->isEnabled());
}

// A right withdrawn while the menu was open used to open its screen still.
TEST_F(TelasTeste, DireitoRetiradoComOMenuAbertoNegaOAcesso)
{
    // Both modules are granted while the menu is being built, so both options start enabled and
    // the refusal below can come only from the check made on OK.
    shell::ModulosUsuario = {"Lista Produtos Entregues App", "Totalização Entrega App"};
    int criadas = 0;
    // Counting factories replace the two real screens. A refused option must stop before its
    // factory runs, so criadas has to remain 0. They hold a reference to this local counter, hence
    // the fixture's restoring of the factories afterwards.
    for (const char* classe : {"TListaProdEntreguesAppForm1", "TTotalizacaoEntregasAppForm1"})
        telas::RegistrarFabrica(classe, [&criadas](QWidget* p) {
            ++criadas;
            return new QWidget(p);
        });
    QWidget painel;
    auto* menu = new TMenuAcessoDadosAppForm1(&painel);
    // The QPointer turns null if the menu is destroyed, which lets the test tell a menu that
    // stayed from one that closed itself.
    QPointer<TMenuAcessoDadosAppForm1> vivo(menu);
    for (QRadioButton* opcao : {menu->RadioButton1, menu->RadioButton2}) {
        ASSERT_TRUE(opcao->isEnabled());
        // The radio button stays enabled, since it reflects the modules at construction.
        // SpeedButton1Click therefore has to look at the list again when pressed.
        shell::ModulosUsuario.clear();
        msgs.clear();
        opcao->setChecked(true);
        EXPECT_EQ(menu->SpeedButton1Click(), nullptr);
        EXPECT_EQ(msgs.texts(), QStringList{"Acesso negado!"}) << opcao->text().toStdString();
        EXPECT_EQ(criadas, 0);
        // Without this a menu that had scheduled its own deletion would still look alive on the
        // next line.
        processarExclusoes();
        ASSERT_TRUE(vivo);   // the menu stays for another choice
        // The second option must begin with its right in place too, so that each round withdraws
        // it afresh.
        shell::ModulosUsuario = {"Lista Produtos Entregues App", "Totalização Entrega App"};
    }
    delete menu;
}

TEST_F(TelasTeste, PainelSemModuloNegaEMenuDevolveOsBotoesEmToda_SaidaSemTela)
{
    shell::TPainelCtrlTovaldineForm1 painel;
    // The global points at a panel on the stack, so it is set back to null at the end of the test,
    // before the panel is destroyed.
    shell::PainelCtrlTovaldineForm1 = &painel;
    // The order entry is opened first because the menu hides it, and the test has to see whether
    // it comes back.
    painel.Abrir(painel.btLancPedidos);
    QWidget* pedido = painel.PedidoAberto();
    ASSERT_NE(pedido, nullptr);

    // Here the panel button itself refuses, before a menu exists; the module is then granted again
    // for the loop.
    shell::ModulosUsuario.clear();
    painel.Abrir(painel.btListaPedEntApp);
    EXPECT_EQ(msgs.last(), "Acesso negado!");
    shell::ModulosUsuario = {"Lista Produtos Entregues App"};

    // "X" and "OK" with nothing ticked both give the buttons back and show the order entry.
    for (int saida = 0; saida < 2; ++saida) {
        painel.Abrir(painel.btListaPedEntApp);
        ASSERT_FALSE(MenuAcessoDadosAppForm1.isNull());
        auto* menu = qobject_cast<TMenuAcessoDadosAppForm1*>(MenuAcessoDadosAppForm1.data());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->pos(), QPoint(5, 5));
        // The panel's buttons are held from the moment the menu opens, not from the moment a
        // screen is chosen.
        EXPECT_FALSE(painel.btCadClientes->isEnabled());
        EXPECT_FALSE(painel.btJuntarRemessas->isEnabled());
        EXPECT_TRUE(pedido->isHidden());
        if (saida == 0)
            menu->SpeedButton0->click();
        else
            menu->SpeedButton1Click();
        // The menu goes by deferred deletion, so its global is null only after the events are
        // delivered.
        processarExclusoes();
        EXPECT_TRUE(MenuAcessoDadosAppForm1.isNull());
        EXPECT_TRUE(painel.btCadClientes->isEnabled()) << saida;
        EXPECT_TRUE(painel.btJuntarRemessas->isEnabled()) << saida;
        EXPECT_FALSE(pedido->isHidden()) << saida;
    }
    shell::PainelCtrlTovaldineForm1 = nullptr;
}

TEST_F(TelasTeste, OKAbreEntregasQueSeguraOsBotoesEAoFecharNaoMostraOPedido)
{
    shell::TPainelCtrlTovaldineForm1 painel;
    // A known size gives Panel1 a real area, so that comparing the opened screen's geometry with
    // the panel's rectangle means something.
    painel.resize(1200, 800);
    shell::PainelCtrlTovaldineForm1 = &painel;
    painel.Abrir(painel.btLancPedidos);
    QWidget* pedido = painel.PedidoAberto();
    painel.Abrir(painel.btListaPedEntApp);
    auto* menu = qobject_cast<TMenuAcessoDadosAppForm1*>(MenuAcessoDadosAppForm1.data());
    ASSERT_NE(menu, nullptr);
    // Option 1 is the deliveries screen, which fills Panel1 instead of standing at 5, 5.
    menu->RadioButton1->setChecked(true);
    QWidget* tela = menu->SpeedButton1Click();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(ListaProdEntreguesAppForm1.data(), tela);
    EXPECT_EQ(tela->parentWidget(), painel.Panel1);
    EXPECT_EQ(tela->geometry(), painel.Panel1->rect());
    // The menu is destroyed while the new screen is open. Its destruction must not release the
    // buttons, because holding them has passed to that screen.
    processarExclusoes();
    EXPECT_TRUE(MenuAcessoDadosAppForm1.isNull());
    EXPECT_FALSE(painel.btCadClientes->isEnabled());   // held by the deliveries screen now
    EXPECT_FALSE(painel.btJuntarRemessas->isEnabled());
    EXPECT_TRUE(pedido->isHidden());
    // A picture left in the work folder goes with the screen.
    QDir().mkpath(raiz.path() + "/TMP");
    // The content does not matter, just that a file exists in TMP under the temporary root when
    // the screen closes.
    QFile f(raiz.path() + "/TMP/foto.png");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // Closing has three effects checked below: the form is destroyed, the work folder loses its
    // picture, and the panel's buttons are enabled again.
    tela->close();
    processarExclusoes();
    EXPECT_TRUE(ListaProdEntreguesAppForm1.isNull());
    EXPECT_FALSE(QFile::exists(raiz.path() + "/TMP/foto.png"));
    EXPECT_TRUE(painel.btCadClientes->isEnabled());
    EXPECT_TRUE(painel.btJuntarRemessas->isEnabled());
    EXPECT_TRUE(pedido->isHidden());   // only the menu's own close shows the order entry
    shell::PainelCtrlTovaldineForm1 = nullptr;
}

TEST_F(TelasTeste, OKAbreAsOutrasTelasNoTopo5Esquerda5OuPreenchendo)
{
    // The second module is needed because option 2, the first row of the table, is disabled
    // without it.
    shell::ModulosUsuario = {"Lista Produtos Entregues App", "Totalização Entrega App"};
    shell::TPainelCtrlTovaldineForm1 painel;
    painel.resize(1200, 800);
    shell::PainelCtrlTovaldineForm1 = &painel;
    // Each row holds an index into the radios array, the global that must receive the screen, and
    // whether it fills Panel1. Index 1 is RadioButton2, index 2 RadioButton3 and so on; index 0,
    // the deliveries screen, has its own test above.
    const std::tuple<int, QPointer<QWidget>*, bool> opcoes[] = {{1, &TotalizacaoEntregasAppForm1, false},
                                                                {2, &ListaPedidosAppPiloForm1, true},
                                                                {3, &TotalizacaoPedidosAppPiloForm1, false}};
    for (const auto& [opcao, global, preenche] : opcoes) {
        // The menu destroys itself after opening a screen, so each round has to open it again from
        // the panel. That works because the previous screen released the buttons when it closed.
        painel.Abrir(painel.btListaPedEntApp);
        auto* menu = qobject_cast<TMenuAcessoDadosAppForm1*>(MenuAcessoDadosAppForm1.data());
        ASSERT_NE(menu, nullptr);
        QRadioButton* radios[] = {menu->RadioButton1, menu->RadioButton2, menu->RadioButton3, menu->RadioButton4};
        radios[opcao]->setChecked(true);
        QWidget* tela = menu->SpeedButton1Click();
        ASSERT_NE(tela, nullptr) << opcao;
        EXPECT_EQ(global->data(), tela);
        EXPECT_EQ(tela->parentWidget(), painel.Panel1);
        if (preenche)
            EXPECT_EQ(tela->geometry(), painel.Panel1->rect());
        else
            EXPECT_EQ(tela->pos(), QPoint(5, 5));
        // Once the menu is gone the buttons can be held only by the opened screen, which is what
        // the next check relies on.
        processarExclusoes();
        EXPECT_FALSE(painel.btCadClientes->isEnabled());
        tela->close();
        processarExclusoes();
        EXPECT_TRUE(global->isNull());
        EXPECT_TRUE(painel.btCadClientes->isEnabled());
    }
    shell::PainelCtrlTovaldineForm1 = nullptr;
}

// Adds a small day of deliveries and the screen over it. Seller ANA has orders 10 and 11 for two
// customers, and just order 10 has a received amount and photographs, so the second row serves as
// the empty case.
class TelaEntregasTeste : public TelasTeste {
protected:
    void SetUp() override
    {
        TelasTeste::SetUp();
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (7, 'ANA', 'N')");
        // An inactive seller, present to show that the combo leaves it out.
        executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (8, 'VELHO', 'S')");
        cliente(1, "PADARIA UM");
        cliente(2, "MERCADO DOIS");
        // Order 10 carries 2 items and order 11 carries 1, which gives the 3 products the totals
        // tab shows later.
        venda(10, 1, hoje.addDays(-1), hoje, "ANA", {{"PQ", "2", "100"}}, "PD", "100");
        venda(11, 2, hoje.addDays(-1), hoje, "ANA", {{"PQ", "1", "50"}}, "PD", "50");
        executar(principal(), "INSERT INTO resumopd (IDRESUMO, IDVENDEDOR, DATASAIDA, NUMEROVENDA, NUMEROCLI, VLPAGOCLI, "
                              "FORMAPAGTO) VALUES (1, 7, :Par0, 10, 1, 100, 'Dinheiro: R$ 100,00')", {hoje});
        // The 40 x 20 size is unlike the label's, so a test can tell a picture stretched to its
        // frame from one shown at its own size.
        QImage foto(40, 20, QImage::Format_RGB32);
        foto.fill(Qt::blue);
        QByteArray jpg;
        QBuffer b(&jpg);
        b.open(QIODevice::WriteOnly);
        foto.save(&b, "JPG");
        executar(principal(), "INSERT INTO comprovantepdassin (NUMEROVENDA, FOTO) VALUES (10, :Par0)", {jpg});
        executar(principal(), "INSERT INTO fotoproddefeito (NUMEROVENDA, FOTO) VALUES (10, :Par0)", {jpg});
        // The screen comes after the inserts because it fills its seller list while being
        // constructed.
        tela = std::make_unique<TListaProdEntreguesAppForm1>();
        tela->resize(1100, 700);
    }
    void TearDown() override
    {
        // The hook is static and the tests' lambdas capture locals by reference, so it must not
        // outlive the test that set it.
        TListaProdEntreguesAppForm1::ResponderBaixa = nullptr;
        // The screen works on the fixture's data, so it is destroyed before the fixture beneath it
        // is taken down.
        tela.reset();
        TelasTeste::TearDown();
    }
    void localizar()
    {
        // Index 0 is ANA, the one seller listed. setCurrentIndex does not emit activated, the
        // signal that clears the screen. The date needs no setting because the picker starts on
        // today, the day of the stored deliveries.
        tela->DBLookupComboBox1->setCurrentIndex(0);
        tela->SpeedButton1Click();
    }
    // Taken once per test object, so the stored rows and the expected texts share the same day.
    const QDate hoje = QDate::currentDate();
    std::unique_ptr<TListaProdEntreguesAppForm1> tela;
};

TEST_F(TelaEntregasTeste, LocalizaUmaLinhaPorClienteEControlesVoltam)
{
    EXPECT_EQ(tela->windowTitle(), "Lista de Produtos Entregues App");
    ASSERT_EQ(tela->DBLookupComboBox1->count(), 1);   // the inactive seller is not listed
    EXPECT_EQ(tela->DateTimePicker1->date(), hoje);
    EXPECT_EQ(tela->PageControl1->currentIndex(), 0);
    const QStringList abas = {"Entregas Ponto a Ponto", "Totalização Entregas App", "Resumo das Entregas",
                              "Foto Pedido Assinado", "Foto Produto com Defeito"};
    for (int i = 0; i < abas.size(); ++i) EXPECT_EQ(tela->PageControl1->tabText(i), abas[i]);
    // Tabs do nothing while the list is closed.
    tela->PageControl1->setCurrentIndex(TListaProdEntreguesAppForm1::AbaTotalizacao);
    EXPECT_TRUE(msgs.shown.empty());
    tela->PageControl1->setCurrentIndex(0);
    // While the search runs (it lets window messages through) its controls are
    // disabled, a second search does nothing and the screen does not close.
    bool visto = false;
    // A zero timer fires the next time events are processed, which here is inside the search
    // started by localizar. Passing tela as context drops the call if the screen is destroyed
    // first.
    QTimer::singleShot(0, tela.get(), [&] {
        visto = true;
        EXPECT_FALSE(tela->SpeedButton1->isEnabled());
        EXPECT_FALSE(tela->SpeedButton3->isEnabled());
        EXPECT_FALSE(tela->SpeedButton4->isEnabled());
        EXPECT_FALSE(tela->DBLookupComboBox1->isEnabled());
        EXPECT_FALSE(tela->DateTimePicker1->isEnabled());
        tela->SpeedButton1Click();
        // close() returns false when the form ignores the close event, as it has to while the
        // search is still using its datasets.
        EXPECT_FALSE(tela->close());
    });
    localizar();
    // Proves the timer ran before localizar returned; otherwise the checks inside the lambda would
    // have passed by not running.
    EXPECT_TRUE(visto);
    EXPECT_TRUE(tela->SpeedButton1->isEnabled());
    EXPECT_TRUE(tela->DBLookupComboBox1->isEnabled());
    QAbstractItemModel* m = tela->DBGrid1->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Cód. Cliente");
    EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), "R$ Recebido");
    EXPECT_EQ(m->data(m->index(0, 7)).toString(), "100,00");
    EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(238, 248, 249));
    // No foreground colour yet: the green text belongs to a delivery whose amount was written off.
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(tela->DBGrid3->model()->rowCount(), 1);
    EXPECT_EQ(tela->DBGrid3->model()->columnCount(), 1);
    EXPECT_EQ(tela->DBGrid3->model()->headerData(0, Qt::Horizontal).toString(), "Forma de Pagto");
    // Choosing the seller again clears the screen.
    emit tela->DBLookupComboBox1->activated(0);
    // activated is emitted by hand because Qt sends it for a user's choice, not for a change made
    // by code.
    EXPECT_FALSE(tela->Entregas().ListaAberta());
}

TEST_F(TelaEntregasTeste, EdicoesDaGradeSaoVerificadasEGravadas)
{
    localizar();
    // The cast gives access to fieldAt, which ties a grid column to its dataset field.
    auto* m = qobject_cast<db::DatasetModel*>(tela->DBGrid6->model());   // resumopd, every column
    ASSERT_NE(m, nullptr);
    // The columns are found by field name, so the test does not depend on their order in resumopd.
    int coluna = -1, colData = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->fieldAt(c)->FieldName() == "VLPAGOCLI") coluna = c;
        if (m->fieldAt(c)->FieldName() == "DATASAIDA") colData = c;
    }
    ASSERT_GE(coluna, 0);
    ASSERT_GE(colData, 0);
    // A rejected edit makes setData return false and shows a message. The query after both
    // attempts confirms that neither reached the table.
    EXPECT_FALSE(m->setData(m->index(0, coluna), "12a"));
    EXPECT_EQ(msgs.last(), "'12a' não é um número válido!");
    // The text has the right shape, but February has no day 31, so the calendar is checked as well
    // as the format.
    EXPECT_FALSE(m->setData(m->index(0, colData), "31/02/2026"));
    EXPECT_EQ(msgs.last(), "'31/02/2026' não é uma data válida!");
    EXPECT_EQ(linhas(principal(), "SELECT VLPAGOCLI, DATASAIDA FROM resumopd"),
              QStringList{"100|" + hoje.toString("dd/MM/yyyy")});
    // The dot groups thousands and the comma marks decimals, so "1.234,5" is stored as 1234.5.
    EXPECT_TRUE(m->setData(m->index(0, coluna), "1.234,5"));
    EXPECT_TRUE(m->setData(m->index(0, colData), "28/02/2026"));
    EXPECT_EQ(linhas(principal(), "SELECT VLPAGOCLI, DATASAIDA FROM resumopd"), QStringList{"1234,5|28/02/2026"});
    // The seller's notes are a memo and editable.
    executar(principal(), "INSERT INTO listaobs (NUMEROVENDA, OBSERVACOES1) VALUES (10, 'antes')");
    // The note was inserted after the search, so the detail rows are read again before the grid
    // can show it.
    tela->Entregas().CarregarDetalhes();
    QAbstractItemModel* obs = tela->DBGrid4->model();
    ASSERT_EQ(obs->rowCount(), 1);
    EXPECT_TRUE(obs->flags(obs->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(obs->setData(obs->index(0, 0), QStringLiteral("Portão azul"))) << msgs.last().toStdString();
    EXPECT_EQ(linhas(principal(), "SELECT OBSERVACOES1 FROM listaobs"), QStringList{QStringLiteral("Portão azul")});
}

TEST_F(TelaEntregasTeste, FotosNasAbasESalvarImagem)
{
    localizar();
    tela->PageControl1->setCurrentIndex(TListaProdEntreguesAppForm1::AbaFotoAssinado);
    ASSERT_FALSE(tela->FotoAssinado().isNull());
    // The signed-order photograph is scaled to the label's inner area, and the saved file has that
    // displayed size and not the stored 40 x 20.
    EXPECT_EQ(tela->FotoAssinado().size(), tela->Image1->contentsRect().size());
    tela->SpeedButton5Click();
    EXPECT_EQ(msgs.last(), "Imagem salva com sucesso!");
    // The file is named after the order number and goes into a folder of its own under the install
    // root.
    EXPECT_EQ(QImage(raiz.path() + "/Comprovantes/10.png").size(), tela->FotoAssinado().size());
    tela->PageControl1->setCurrentIndex(TListaProdEntreguesAppForm1::AbaFotoDefeito);
    EXPECT_EQ(tela->FotoDefeito().size(), QSize(40, 20));   // at its own size
    EXPECT_EQ(tela->Image2->size(), QSize(40, 20));
    tela->SpeedButton6Click();
    EXPECT_EQ(QImage(raiz.path() + "/FotoProdDefeito/10.png").size(), QSize(40, 20));
    // The second delivery has no photograph: nothing shown and saving does nothing.
    tela->PageControl1->setCurrentIndex(0);
    // Selecting a grid row moves the current delivery, and the photograph tabs follow it.
    tela->DBGrid1->selectRow(1);
    EXPECT_EQ(tela->Entregas().NumeroVendaAtual(), 11);
    // Emptied so that the later check sees only what the save button does without a picture.
    msgs.clear();
    tela->PageControl1->setCurrentIndex(TListaProdEntreguesAppForm1::AbaFotoAssinado);
    EXPECT_TRUE(tela->FotoAssinado().isNull());
    tela->SpeedButton5Click();
    EXPECT_TRUE(msgs.shown.empty());
    // The totals tab embeds the daily closing filled for the seller and day,
    // with the screen's own quantity of products; the filter bar waits.
    tela->PageControl1->setCurrentIndex(TListaProdEntreguesAppForm1::AbaTotalizacao);
    auto* totais = qobject_cast<TTotalizacaoEntregasApp1Form1*>(tela->TotalizacaoEmbutida());
    ASSERT_NE(totais, nullptr);
    EXPECT_EQ(totais->pos(), QPoint(5, 5));
    // 2 items of order 10 plus 1 of order 11. The day has no route, so the 3 comes from the
    // quantity this screen hands over.
    EXPECT_EQ(totais->Diario->LabelQtdeProdutos->text(), "Qtde Total Produtos: 3");
    // This figure counts resumopd rows, and just order 10 has one.
    EXPECT_EQ(totais->Diario->LabelQtdePedidos->text(), " Qtde Pedidos: 1");
    EXPECT_FALSE(tela->Panel2->isEnabled());
    tela->PageControl1->setCurrentIndex(0);
    // Leaving the tab discards the embedded form, which also gives the filter bar back.
    EXPECT_EQ(tela->TotalizacaoEmbutida(), nullptr);
    EXPECT_TRUE(tela->Panel2->isEnabled());
}

TEST_F(TelaEntregasTeste, BaixarPagtosPintaALinhaDeVerde)
{
    localizar();
    TListaProdEntreguesAppForm1::ResponderBaixa = [](QWidget& w) {
        auto& janela = static_cast<TListaProdEntrBaixaPagtoAppForm1&>(w);
        // Customer 1 has a single open order, number 10, so writing it off empties the list.
        EXPECT_EQ(janela.DBGrid1->model()->rowCount(), 1);
        EXPECT_EQ(janela.DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), "Valor Fat");
        janela.SpeedButton1Click();
        EXPECT_EQ(janela.result(), QDialog::Accepted);   // the last listed order closes the window
    };
    tela->SpeedButton4Click();
    QAbstractItemModel* m = tela->DBGrid1->model();
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
    EXPECT_EQ(linhas(principal(), "SELECT BAIXOUPAGTOAPP FROM Vendas WHERE NUMEROVENDA = 10"), QStringList{"S"});
    // The temporary table behind the window's list must be closed again once the window is gone.
    EXPECT_FALSE(md_->TableTemp1->Active());
    // The delivery's amount is written off: the button refuses it.
    tela->SpeedButton4Click();
    EXPECT_EQ(msgs.last(), "O valor recebido desta entrega já foi baixado!");
    // A new search finds the delivery's write-off stored: refused again, no list built.
    localizar();
    // After a new search the refusal has to come from the database, since the screen's rows were
    // built again.
    tela->SpeedButton4Click();
    EXPECT_EQ(msgs.last(), "O valor recebido desta entrega já foi baixado!");
    EXPECT_FALSE(md_->TableTemp1->Active());
}

TEST_F(TelaEntregasTeste, BaixarPagtosSemPedidoEmAbertoAvisa)
{
    // Order 10 is already billed and paid, which leaves the customer with nothing pending. The
    // callback then fails the test if the window opens anyway.
    executar(principal(), "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, VALORFAT, VALORPAGTO, PAGO) "
                          "VALUES (10, 1, 100, 100, 'S')");
    localizar();
    TListaProdEntreguesAppForm1::ResponderBaixa = [](QWidget&) { ADD_FAILURE() << "a janela abriu"; };
    tela->SpeedButton4Click();
    EXPECT_EQ(msgs.last(), "Não existe nenhum pagamento pendente para este cliente!");
}

// Without the table of the deliveries' write-offs nothing is written off.
TEST_F(TelaEntregasTeste, BaixarPagtosSemATabelaDasBaixasRecusa)
{
    principal().ExecuteDirect("DROP TABLE BAIXAPAGTOAPP_ENTREGA");
    localizar();
    TListaProdEntreguesAppForm1::ResponderBaixa = [](QWidget&) { ADD_FAILURE() << "a janela abriu"; };
    tela->SpeedButton4Click();
    EXPECT_EQ(msgs.last(), "A importação não pode ser feita: a tabela BAIXAPAGTOAPP_ENTREGA não existe no banco de "
                           "dados principal.");
    // The refusal comes before the billing rows are created, so a failed attempt leaves
    // CtrlFaturamento empty.
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CtrlFaturamento"), QStringList{"0"});
}

TEST_F(TelaEntregasTeste, UmValorRecebidoBaixaUmPedidoSo_FalhaCorrigida)
{
    // A second open order of the same customer and the same value, so the 100 received could
    // settle either one.
    venda(12, 1, hoje.addDays(-3), hoje.addDays(-2), "ANA", {}, "PD", "100");   // an older open order
    localizar();
    int janelas = 0;
    TListaProdEntreguesAppForm1::ResponderBaixa = [&](QWidget& w) {
        ++janelas;
        auto& janela = static_cast<TListaProdEntrBaixaPagtoAppForm1&>(w);
        ASSERT_EQ(janela.DBGrid1->model()->rowCount(), 2);
        janela.SpeedButton1Click();
        EXPECT_EQ(janela.result(), QDialog::Accepted);   // the amount is stored: the window closes
        // Order 12 is still open at this point. Without the guard this click would pay it with the
        // same 100 that settled order 10.
        janela.SpeedButton1Click();                      // and writes nothing more
    };
    tela->SpeedButton4Click();
    EXPECT_EQ(janelas, 1);
    // Order 12 has gained a billing row but stays unpaid with no amount: preparing the list bills
    // the open orders, and only the chosen one is written off.
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROVENDA, PAGO, VALORPAGTO FROM CtrlFaturamento ORDER BY NUMEROVENDA"),
              (QStringList{"10|S|100", "12|N|"}));
    // The same delivery again: refused, nothing opens.
    tela->SpeedButton4Click();
    // The count still at 1 shows that the refusal happened before a window was built.
    EXPECT_EQ(janelas, 1);
    EXPECT_EQ(msgs.last(), "O valor recebido desta entrega já foi baixado!");
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROVENDA, PAGO, VALORPAGTO FROM CtrlFaturamento ORDER BY NUMEROVENDA"),
              (QStringList{"10|S|100", "12|N|"}));
}

TEST_F(TelaEntregasTeste, ValorAcimaDaContaTambemFechaAJanela)
{
    venda(12, 1, hoje.addDays(-3), hoje.addDays(-2), "ANA", {}, "PD", "60");
    localizar();
    // The 100 received goes onto order 12, above its bill of 60: stored, left unpaid.
    TListaProdEntreguesAppForm1::ResponderBaixa = [&](QWidget& w) {
        auto& janela = static_cast<TListaProdEntrBaixaPagtoAppForm1&>(w);
        // The button acts on the current record of the temporary table, so moving its cursor plays
        // the part of the user picking order 12.
        ASSERT_TRUE(md_->TableTemp1->Locate("NumeroVenda", {12}));
        janela.SpeedButton1Click();
        // What closes the window is the amount having been stored, not the order having become
        // paid.
        EXPECT_EQ(janela.result(), QDialog::Accepted);
    };
    tela->SpeedButton4Click();
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROVENDA, PAGO, VALORPAGTO FROM CtrlFaturamento ORDER BY NUMEROVENDA"),
              (QStringList{"10|N|", "12|N|100"}));
    // The money went to order 12, yet the delivery of order 10 is refused: the write-off is tied
    // to the delivery that received the amount.
    tela->SpeedButton4Click();
    EXPECT_EQ(msgs.last(), "O valor recebido desta entrega já foi baixado!");
}

} // namespace

namespace {

// Esc closes the app-data menu opened from the panel, as "X" does, whatever
// of it has the focus.
TEST_F(TelasTeste, EscFechaOMenuComoOX)
{
    shell::TPainelCtrlTovaldineForm1 painel;
    shell::PainelCtrlTovaldineForm1 = &painel;
    // A widget gets the application's focus only inside a visible, active window, so the panel is
    // shown and activated first.
    painel.show();
    QApplication::setActiveWindow(&painel);
    shell::ModulosUsuario = {"Lista Produtos Entregues App"};
    painel.Abrir(painel.btListaPedEntApp);
    ASSERT_FALSE(MenuAcessoDadosAppForm1.isNull());
    auto* menu = qobject_cast<TMenuAcessoDadosAppForm1*>(MenuAcessoDadosAppForm1.data());
    ASSERT_NE(menu, nullptr);
    // The key goes where the focus is once the panel opened the menu; the
    // menu used to leave it outside, where Esc closed nothing.
    QApplication::processEvents();
    QWidget* alvo = QApplication::focusWidget();
    ASSERT_NE(alvo, nullptr);
    // isAncestorOf is false for the widget itself, so the focus has to be on a control inside the
    // menu.
    EXPECT_TRUE(menu->isAncestorOf(alvo));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key synchronously. A control that ignores it passes it up through its
    // parents, which is how the menu gets Esc from whichever child is focused.
    QApplication::sendEvent(alvo, &esc);
    processarExclusoes();
    EXPECT_TRUE(MenuAcessoDadosAppForm1.isNull());
    EXPECT_TRUE(painel.btCadClientes->isEnabled());
    shell::PainelCtrlTovaldineForm1 = nullptr;
}

} // namespace
