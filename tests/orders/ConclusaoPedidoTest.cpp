/*
 * Drives an order from seller and customer through the item list to the stored sale, its printouts
 * and the stock, and tests pieces of that path separately: fiscal validation, printer choice,
 * report layout, product search and copying from an earlier order. The form reaches its work
 * through the functions in Acoes() and shows results through those in Apresentacao(); both are
 * global, so tests that fill them empty them afterwards. Items wait in the local database until
 * the conclusion writes them to the main one, while stock is lowered as soon as an item is added.
 */
#include "orders/Bonificacao.h"
#include "orders/ConclusaoPedido.h"
#include "orders/DebitosAnteriores.h"
#include "orders/ImpressoraPedido.h"
#include "orders/LancamentoPedidos.h"
#include "orders/LocalizarProdutos.h"
#include "orders/PedidosExistentes.h"
#include "orders/RelatPedidos.h"
#include "orders/TipoImpressora.h"
#include "orders/ValidacaoFiscalPedido.h"
#include "orders/VendasLancPedidosTovaldine.h"
#include "platform/Paths.h"
#include "platform/Regional.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/TituloJanela.h"

#include "PedidosFixture.h"
#include "support/Guardas.h"
#include "support/ImpressorasTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;
using orlavo::test::PedidosFixture;
using orlavo::test::valor;

namespace {

// Returns the text of a PDF by running pdftotext, which must be on the path; "-" sends the text to
// standard output and -layout keeps words where they stand on the page. If the tool does not
// start, the result is empty and checks for expected words fail.
QString textoPdf(const QString& arquivo)
{
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs the real order window against test databases, with the order printout caught by a lambda
// instead of going to a printer.
class ConclusaoTela : public PedidosFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        PrepararVendaComEstoque();
        InstalarAcoesConclusao();
        // Takes the place of the printout: it writes a PDF the test can read, or throws when
        // falharImpressao is set. The lambda holds this fixture, so it must not outlive it. It
        // returns nothing because ASSERT_TRUE can be used only in a void function.
        Apresentacao().RelatorioPedido = [this](const TRelatPedidosForm1& r) {
            if (falharImpressao) throw std::runtime_error("impressora desligada");
            ASSERT_TRUE(r.GravarPDF(TempPath("pedido.pdf")));
        };
        tela = std::make_unique<TVendasLancPedidosTovaldineForm1>(nullptr);
        tela->show();
        esperar(20);
    }
    void TearDown() override
    {
        // The window goes first, while the global functions and the databases it works with are
        // still there. The tables are emptied next because their lambdas point into this fixture,
        // and the base class clears up last.
        tela.reset();
        Acoes() = {};
        Apresentacao() = {};
        PedidosFixture::TearDown();
    }
    TLancamentoPedidos& p() { return tela->Pedido(); }
    int codCliente()
    {
        return linhas(principal(), "SELECT CODCLIENTE FROM CadClientes WHERE CPF_CNPJ = '44.555.666/0001-81'").value(0).toInt();
    }
    // From the seller to the details step with 10 cheese breads.
    void ateDetalhes()
    {
        ASSERT_TRUE(p().EscolherVendedor("MARCOS ROTA NORTE-V"));
        tela->DateTimePicker1->setDate(QDate::currentDate());
        tela->SpeedButton1->click();
        // The customer list is refreshed by a delayed search. Waiting the debounce interval plus
        // 150 ms lets it run before the selected row is read.
        esperar(TLancamentoPedidos::IntervaloDebounce + 150);
        // A customer with no order stored yet is listed under the negative of the customer code; a
        // stored order has its own positive number.
        ASSERT_EQ(p().NumeroVendaSelecionado(), -codCliente());
        tela->SpeedButton7->click();
        EXPECT_EQ(valorBusca, "18,90");
        EXPECT_TRUE(adicionado);
        tela->SpeedButton3->click();
        ASSERT_EQ(p().PassoPedido, -2);
        // Entry 0 means no attendant chosen, which the conclusion refuses, so the first real entry
        // is taken.
        tela->DBLookupComboBox2->setCurrentIndex(1);
        tela->Edit1->setText("SR. JOSE");
        tela->CheckBox1->setChecked(true);
    }
    QString estoque()
    {
        return linhas(principal(), "SELECT QTDEATUAL FROM CadProdutos WHERE CODPRODUTO = '7001'").value(0);
    }

    std::unique_ptr<TVendasLancPedidosTovaldineForm1> tela;
    bool falharImpressao = false;
};

TEST_F(ConclusaoTela, DaEscolhaDosProdutosAoPedidoGravadoEImpresso)
{
    ateDetalhes();
    EXPECT_EQ(estoque(), "490");                  // lowered when the item was added
    // Drops the messages of the earlier steps, so that the check below sees the conclusion's
    // alone.
    msgs.clear();
    tela->SpeedButton2->click();                   // CONCLUIR
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
    const QStringList vendas = linhas(principal(), "SELECT NUMEROVENDA, NUMEROCLI, SITUACAO, TOTALGERAL FROM VENDAS "
                                                   "WHERE DATAEMISSAO = CURRENT_DATE AND NUMEROCLI = " +
                                                       QString::number(codCliente()));
    ASSERT_EQ(vendas.size(), 1);
    // linhas joins the columns of a row with "|": section 0 is the order number and the rest is
    // compared as one string. The total of 189 is 10 x 18,90, so the second line, product 7002,
    // adds nothing to it.
    const QString numero = vendas[0].section('|', 0, 0);
    EXPECT_EQ(vendas[0].section('|', 1), QString::number(codCliente()) + "|PDD|189");
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROLANC, CODPRODUTO, QUANTIDADE FROM VENDASITENS WHERE NUMEROVENDA = " + numero),
              (QStringList{"1|7001|10", "2|7002|1"}));
    // The seller was chosen with "-V" at the end of the name and is stored without it.
    EXPECT_EQ(linhas(principal(), "SELECT VENDEDOR, CONTATO FROM VENDASVENDEDOR WHERE NUMEROVENDA = " + numero),
              QStringList{"MARCOS ROTA NORTE|SR. JOSE"});
    EXPECT_EQ(estoque(), "490");                  // not touched by the store
    // The concluded row left the local list; the wizard is back at its start.
    EXPECT_EQ(linhas(local(), "SELECT COUNT(*) FROM ListaLancamentosPD WHERE NumeroCli = " + QString::number(codCliente())),
              QStringList{"0"});
    EXPECT_EQ(p().PassoPedido, 0);
    EXPECT_FALSE(p().PedidosExistentesVistos);
    EXPECT_FALSE(tela->PanelLancProd->isHidden());

    // Reads back what the fixture's lambda saved. The contact beside the phone number has an
    // accent that the one typed in the details step lacks, so it is not the typed text. The stored
    // total is 189,00 and the ICMS-ST 13,61; their sum, 202,61, must not appear as the line's
    // value.
    const QString pdf = textoPdf(TempPath("pedido.pdf"));
    // "JULIANA ATENDIMENTO" is wider than its box even at 7 pt: it is cut at
    // the box's edge instead of running over the next box.
    for (const QString& t : {QString("Nº Pedido"), numero, QString("PÃO DE QUEIJO TRADICIONAL 1KG"), QString("Motorista"),
                             QString("MARCOS"), QString("JULIANA ATEND"), QString("RUA DIREITA, 10"), QString("Cliente:"),
                             QString("Fone:"), QString("(11) 32221000 | Contato: SR. JOSÉ"), QString("Ponto Ref.:"),
                             QString("AO LADO DA FARMÁCIA"), QString("BOLETO 28 DIAS"),
                             QString("Valor Total"), QString("189,00"), QString("ICMS-ST"), QString("13,61"),
                             QString("18,90")})
        EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
    // The line prints its part of the stored total, not the total with ICMS-ST.
    EXPECT_FALSE(pdf.contains("202,61")) << pdf.toStdString();
}

// Storing comes before printing, so a printer error leaves a complete order behind. The user will
// press the button again, and that second run has to carry on with the same order.
TEST_F(ConclusaoTela, FalhaNaImpressaoNaoGeraSegundoCabecalho)
{
    ateDetalhes();
    falharImpressao = true;
    msgs.clear();
    tela->SpeedButton2->click();
    ASSERT_EQ(msgs.texts().size(), 1);
    // A failed printout is reported with the same prefix as a failed store, so the message alone
    // does not tell whether the order exists; the query below does.
    EXPECT_TRUE(msgs.texts()[0].startsWith(PrefixoFalhaGravacao)) << msgs.texts()[0].toStdString();
    const QString cli = QString::number(codCliente());
    const QStringList numero = linhas(principal(), "SELECT NUMEROVENDA FROM VENDAS WHERE DATAEMISSAO = CURRENT_DATE AND NUMEROCLI = " + cli);
    ASSERT_EQ(numero.size(), 1);
    // The local row already carries the stored number.
    EXPECT_EQ(linhas(local(), "SELECT NumeroVenda FROM ListaLancamentosPD WHERE NumeroCli = " + cli), numero);
    falharImpressao = false;
    tela->CheckBox1->setChecked(false);
    // The local row now holds the stored number instead of the negative customer code, so this run
    // writes to that order. Its items are replaced and not added again: the count stays at 2, not
    // 4.
    tela->SpeedButton2->click();
    EXPECT_EQ(linhas(principal(), "SELECT NUMEROVENDA FROM VENDAS WHERE DATAEMISSAO = CURRENT_DATE AND NUMEROCLI = " + cli),
              numero);
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM VENDASITENS WHERE NUMEROVENDA = " + numero[0]), QStringList{"2"});
}

// Sets up one obstacle after another and clears each before going on, so that each click is
// stopped by the one under test.
TEST_F(ConclusaoTela, VerificacoesNaOrdemSemNadaGravado)
{
    ateDetalhes();
    const int64_t antes = contar(principal(), "VENDAS");
    tela->DBLookupComboBox2->setCurrentIndex(0);
    msgs.clear();
    tela->SpeedButton2->click();
    EXPECT_EQ(msgs.texts(), QStringList{TextoSemAtendente});
    // The attendant is still unchosen here, yet the printer text is the one that appears: the
    // printer is checked before the attendant.
    p().estado.status[0].clear();
    msgs.clear();
    tela->SpeedButton2->click();
    EXPECT_EQ(msgs.texts(), QStringList{TextoSemImpressora});
    p().estado.status[0] = "Impressora: PDF";
    tela->DBLookupComboBox2->setCurrentIndex(1);
    // A payment method deleted from the register.
    executar(principal(), "UPDATE CadClientesDetTovaldine SET IDFORMAPAGTO = 99999 WHERE CODCLIENTE = ?", {codCliente()});
    msgs.clear();
    tela->SpeedButton2->click();
    EXPECT_EQ(msgs.texts(), QStringList{TextoFormaPagtoRemovida});
    // A null payment method is accepted, unlike an id that no longer exists; otherwise the clicks
    // below would stop here and not reach the contact.
    executar(principal(), "UPDATE CadClientesDetTovaldine SET IDFORMAPAGTO = NULL WHERE CODCLIENTE = ?", {codCliente()});
    // The box takes what its column holds (VendasVendedor.CONTATO, 54)...
    tela->Edit1->setText(QString(60, 'C'));
    EXPECT_EQ(tela->Edit1->text().size(), 54);
    // ...and a contact longer than the column that gets past it anyway is
    // refused by name.
    tela->Edit1->setMaxLength(120);
    tela->Edit1->setText(QString(60, 'C'));
    msgs.clear();
    tela->SpeedButton2->click();
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains("\"Contato\""));
    // Fiscal registration incomplete: the pending list, nothing stored.
    executar(principal(), "UPDATE CadProdutosFiscal SET CSTPIS = NULL WHERE CODPRODUTO = '7001'");
    tela->Edit1->setText("SR. JOSE");
    QString pendencias;
    // The list of fiscal gaps has its own way to the screen and does not go through msgs. The
    // lambda writes to a local variable, so it is good for this test only; TearDown removes it.
    Apresentacao().PendenciasFiscais = [&](const QString& t) { pendencias = t; };
    msgs.clear();
    tela->SpeedButton2->click();
    EXPECT_TRUE(pendencias.contains("7001 - ")) << pendencias.toStdString();
    EXPECT_TRUE(pendencias.contains("- CST PIS não informado"));
    // Compared with the count taken at the start, because the fixture's database may already hold
    // orders.
    EXPECT_EQ(contar(principal(), "VENDAS"), antes);
}

// ---- fiscal validation ----------------------------------------------------------

// The print-to-file target, confirmed when the order entry opens, counts as
// a chosen printer; with nothing confirmed CONCLUIR still refuses.
class ConclusaoImpressoraArquivo : public ConclusaoTela {
protected:
    // Opens the order entry again with the printers of `lista` and no print dialog.
    void abrirCom(const ui::ListaImpressoras& lista)
    {
        // The offered printers last until this method returns. From then on the order has just the
        // status text set by FormShow to tell it where to print.
        orlavo::test::ImpressorasTeste impressoras(lista);
        // With no dialog to call, FormShow has to settle on a printer from the list by itself. The
        // status is cleared beforehand so that a printer confirmed when the window was first
        // opened cannot pass for the new one.
        Acoes().EscolherImpressora = nullptr;
        p().estado.status[0].clear();
        p().FormShow();
    }
    // Sorted by name, which puts "debitos_" ahead of "pedido_"; the tests rely on that order when
    // they index the list.
    QStringList pdfsGravados() const
    {
        return QDir(paths::under("PDF")).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }
    // Gives an empty string when the customer has no order dated today, which tests use as
    // "nothing stored".
    QString numeroGravado()
    {
        return linhas(principal(), "SELECT NUMEROVENDA FROM VENDAS WHERE DATAEMISSAO = CURRENT_DATE AND NUMEROCLI = " +
                                       QString::number(codCliente()))
            .value(0);
    }
    // Moves the install root into the test's temporary folder. As a member it is set before SetUp
    // runs and put back after TearDown, so the PDF folder is the test's own throughout.
    orlavo::test::AoSair raiz = orlavo::test::Trocar(paths::installRoot, paths::setInstallRoot, TempPath("raiz"));
};

// A file target gets one fixed name, whether it comes from the dialog or from the list, where its
// own name is ignored. The status text built from that name is what ImprimeEmArquivo later
// recognises, so the two must stay in step.
TEST(ImpressoraPedido, DestinoArquivoDoDialogoENomesDaLista)
{
    test::qtApp();
    QPrinter arquivo;
    arquivo.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_EQ(NomeImpressoraEscolhida(arquivo), "PDF (arquivo)");
    EXPECT_EQ(NomeImpressora(ui::Impressora{"Imprimir em arquivo", "/tmp/x.pdf"}), "PDF (arquivo)");
    EXPECT_EQ(NomeImpressora(ui::Impressora{"Epson LX-300", {}}), "Epson LX-300");
    EXPECT_EQ(StatusImpressora("PDF (arquivo)"), "Impressora: PDF (arquivo)");
    // No printer gives an empty status and not a bare "Impressora: ", because the conclusion takes
    // an empty status to mean that none was chosen.
    EXPECT_EQ(StatusImpressora(""), "");
    EXPECT_TRUE(ImprimeEmArquivo("Impressora: PDF (arquivo)"));
    EXPECT_FALSE(ImprimeEmArquivo("Impressora: Epson LX-300"));
    EXPECT_FALSE(ImprimeEmArquivo(""));
}

// The order printout prints on one of the printers offered to the
// workstation, whatever queues the machine has: the default one of that
// list, a print-to-file target writing its PDF, and none refused.
TEST(ImpressoraPedido, RelatorioImprimeNasImpressorasOferecidas)
{
    test::qtApp();
    QTemporaryDir dir;
    TRelatPedidosForm1 relat;
    relat.dados.numeroPedido = "4711";
    {
        // Nothing is offered inside this block, so there is no default to fall back on and
        // printing throws.
        orlavo::test::ImpressorasTeste nenhuma;
        EXPECT_THROW(relat.Imprimir(), std::runtime_error);
    }
    {
        // A name that is not offered throws even though the list has a default printer: the report
        // does not quietly go to another one.
        orlavo::test::ImpressorasTeste fila(orlavo::test::ImpressorasTeste::Fila("Epson LX-300"));
        EXPECT_THROW(relat.Imprimir("Outra Fila"), std::runtime_error);   // not offered here
    }
    const QString pdf = dir.filePath("pedido.pdf");
    orlavo::test::ImpressorasTeste arquivo(orlavo::test::ImpressorasTeste::Arquivo(pdf));
    // Called without a name, so the single offered entry is used as the default; being a file
    // target, it writes its own path.
    relat.Imprimir();
    EXPECT_TRUE(textoPdf(pdf).contains("4711"));
}

TEST_F(ConclusaoImpressoraArquivo, PainelMostraPdfEConcluirGravaPedidoEDebitosNaPastaPDF)
{
    // This path only marks the printer as a file target. The conclusion writes under the PDF
    // folder with names of its own, and the last check of the test confirms that fila.pdf was not
    // created.
    abrirCom(orlavo::test::ImpressorasTeste::Arquivo(TempPath("fila.pdf")));
    EXPECT_EQ(p().estado.status[0], "Impressora: PDF (arquivo)");
    // An open debt of an earlier order, so that the previous-debts list prints too.
    executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, SITUACAO) VALUES (990001, ?, 'PD')", {codCliente()});
    executar(principal(),
             "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, NUMEROFAT, EMISSAO, VALORFAT, PAGO) "
             "VALUES (990001, ?, 'NF990001', CURRENT_DATE, 50, 'N')",
             {codCliente()});
    // Text printouts set to the dot-matrix kind still go to the PDF, in graphic mode.
    GravarTipoImpressora(principal(), shell::ObterNomeComputador(), ImpressoraMatricial, false);
    // Replaces both ways of showing a printout, the fixture's PDF lambda included. Neither may be
    // called when the chosen printer is a file, so the flag must stay false.
    bool apresentado = false;
    Apresentacao().RelatorioPedido = [&](const TRelatPedidosForm1&) { apresentado = true; };
    Apresentacao().DebitosAnteriores = [&](ui::TextReport&) { apresentado = true; };
    ateDetalhes();
    msgs.clear();
    tela->SpeedButton2->click();
    const QString numero = numeroGravado();
    ASSERT_FALSE(numero.isEmpty()) << msgs.texts().join("\n").toStdString();
    EXPECT_FALSE(apresentado);
    const QStringList pdfs = pdfsGravados();
    ASSERT_EQ(pdfs.size(), 2) << pdfs.join(" ").toStdString();
    // The name is the kind of printout, the order number, eight digits, a dash and six digits. The
    // digits change from run to run, so they are matched by pattern.
    const QRegularExpression debitos("^debitos_" + numero + R"(_\d{8}-\d{6}\.pdf$)");
    const QRegularExpression pedido("^pedido_" + numero + R"(_\d{8}-\d{6}\.pdf$)");
    EXPECT_TRUE(debitos.match(pdfs[0]).hasMatch()) << pdfs[0].toStdString();
    EXPECT_TRUE(pedido.match(pdfs[1]).hasMatch()) << pdfs[1].toStdString();
    const QString dir = paths::under("PDF");
    // Messages come in the order of printing, the order first and then the debts. The file list is
    // alphabetical, hence index 1 before index 0.
    EXPECT_EQ(msgs.texts(), (QStringList{TextoArquivoGravado(QDir(dir).filePath(pdfs[1])),
                                         TextoArquivoGravado(QDir(dir).filePath(pdfs[0]))}));
    EXPECT_TRUE(textoPdf(QDir(dir).filePath(pdfs[1])).contains(numero));
    const QString textoDebitos = textoPdf(QDir(dir).filePath(pdfs[0]));
    EXPECT_TRUE(textoDebitos.contains("990001")) << textoDebitos.toStdString();
    EXPECT_FALSE(QFile::exists(TempPath("fila.pdf")));
}

TEST_F(ConclusaoImpressoraArquivo, PastaPDFQueNaoPodeSerGravadaAvisaEPedidoFicaGravado)
{
    abrirCom(orlavo::test::ImpressorasTeste::Arquivo(TempPath("fila.pdf")));
    // A file where the PDF folder should be: no printout can be written there.
    QDir().mkpath(paths::installRoot());
    // The folder above has to exist first, since opening a QFile creates no directories. An empty
    // file under the name PDF then keeps a folder of that name from being made.
    QFile bloqueio(paths::under("PDF"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    ateDetalhes();
    msgs.clear();
    tela->SpeedButton2->click();
    // The order is stored although its printout fails. One message follows, naming the file that
    // could not be written.
    EXPECT_FALSE(numeroGravado().isEmpty());
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].startsWith(PrefixoFalhaGravacao)) << msgs.texts()[0].toStdString();
    EXPECT_TRUE(msgs.texts()[0].contains("pedido_")) << msgs.texts()[0].toStdString();
}

TEST_F(ConclusaoImpressoraArquivo, SemImpressoraNemArquivoConcluirRecusa)
{
    // Going through the steps without a printer is allowed; the refusal comes at the conclusion,
    // before anything is stored or written.
    abrirCom({});
    EXPECT_EQ(p().estado.status[0], "");
    ateDetalhes();
    const int64_t antes = contar(principal(), "VENDAS");
    msgs.clear();
    tela->SpeedButton2->click();
    EXPECT_EQ(msgs.texts(), QStringList{TextoSemImpressora});
    EXPECT_EQ(contar(principal(), "VENDAS"), antes);
    EXPECT_TRUE(pdfsGravados().isEmpty());
}

// Tests the order's parts without the order window, on hand-made records. Product OK has a
// complete fiscal record, FALTA has one full of gaps, and a code such as SEMFISCAL has none.
class ValidacaoFiscal : public PedidosFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        Preparar(false);
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, FINALIDADECOMPRA) VALUES (6001, 'CLI', 'c')");
        executar(principal(), "INSERT INTO CadProdutosFiscal (CODGRUPO, CODPRODUTO, NCM, ORIGEMOPERACAO, TIPOPREPARO, "
                              "CODSITTRIB, CSTIPI, CSTPIS, CSTCOFINS, CSTIBSCBS, CCLASSTRIB) VALUES "
                              "('70', 'OK', '19059090', 'P', 'A', '010', '53', '01', '01', '000', '000001')");
        executar(principal(), "INSERT INTO CadProdutosFiscal (CODGRUPO, CODPRODUTO, NCM, UTILIZACLASSIFICACAOST, ORIGEMOPERACAO, "
                              "TIPOPREPARO) VALUES ('70', 'FALTA', '', 'S', 'X', 'N')");
        // Takes the place of the tax engine. It notes each product it is asked about, so a test
        // can tell which items were sent, and it fails for the code ERRO alone.
        motor = [this](const ItemParaMotor& i) {
            chamadas << i.codProduto;
            RespostaMotor r;
            r.ok = i.codProduto != "ERRO";
            return r;
        };
    }
    // Adds an item to order 1 of the local list. The defaults make an ordinary item, and lanc goes
    // up with each call, so the items are later read in the order they were added.
    void item(const char* grupo, const char* produto, const char* total, const char* bonificado = "N",
              const char* qtde = "1")
    {
        executar(local(), "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Descricao, Quantidade, "
                          "ValorUnitItem, ValorTotalItem, Bonificado) VALUES (1, ?, ?, ?, 'DESC', ?, 1, ?, ?)",
                 {++lanc, grupo, produto, valor(qtde), valor(total), bonificado});
    }
    // Closes and reopens the shared query so that it sees rows written since the last call.
    // References from earlier calls are the same object and move with it.
    db::Query& itens()
    {
        db::Query& q = *shell::MD_SQLite->QyListaItensPD;
        q.Close();
        q.SQL().SetText("SELECT * FROM ListaItensPD ORDER BY NumeroLanc");
        q.Open();
        return q;
    }
    MotorItemPedido motor;
    QStringList chamadas;
    int lanc = 0;
};

TEST_F(ValidacaoFiscal, ItensPuladosNaoChamamOMotor)
{
    // Each row would fail or reach the engine if it were not skipped: FALTA has gaps but is in
    // group 14 or has a total of 0, and the bag products have no fiscal record. The last two rows
    // use OK, whose record is complete, so they pass the register and test just the engine's
    // skips: bonus and zero quantity.
    item("14", "FALTA", "5");
    item("70", "SAQUINHO", "5");
    item("70", "SAQUINHO 2026", "5", "N");
    item("70", "FALTA", "0");
    item("70", "OK", "5", "S");   // bonus: checked in the register, not sent to the engine
    item("70", "OK", "5", "N", "0");
    QString texto;
    EXPECT_TRUE(ValidarFiscalPedido(principal(), &principal(), &itens(), 6001, motor, texto)) << texto.toStdString();
    EXPECT_TRUE(chamadas.isEmpty()) << chamadas.join(",").toStdString();
    // The engine's walk ignores the case of the bag products; the register's does not.
    item("70", "saquinho", "5");
    EXPECT_FALSE(ValidarFiscalPedido(principal(), &principal(), &itens(), 6001, motor, texto));
    // The whole validation drops the line breaks at the end of the text; the register check on its
    // own, tested below, keeps its closing "\r\r".
    EXPECT_EQ(texto, QString("saquinho - DESC\r- Cadastro fiscal não encontrado"));
    EXPECT_TRUE(chamadas.isEmpty());
}

TEST_F(ValidacaoFiscal, CadastroIncompletoListaCadaCodigoEmOrdemEMotorSomaBloco)
{
    item("70", "FALTA", "5");
    item("70", "SEMFISCAL", "5");
    QString texto;
    EXPECT_FALSE(ValidarCadastroFiscalPedido(principal(), &itens(), 6001, texto));
    // Each product has a heading, its gaps and a blank line. In FALTA's record the empty NCM
    // counts as not filled in, the "S" in UTILIZACLASSIFICACAOST makes the ST classification
    // required, and the origin "X" is rejected although it is filled in.
    EXPECT_EQ(texto, QString("FALTA - DESC\r- NCM não informado\r- Classificação ST não informada\r"
                             "- Origem comercial do produto não informada ou inválida\r- CST ICMS não informado\r"
                             "- CST IPI não informado\r- CST PIS não informado\r- CST COFINS não informado\r"
                             "- CST IBS/CBS não informado\r- cClassTrib não informado\r\r"
                             "SEMFISCAL - DESC\r- Cadastro fiscal não encontrado\r\r"));
    // Renames the item to the code the engine fails on; it still has no fiscal record. Gaps in the
    // register do not stop the engine's walk, so both items are sent to it and its block follows
    // the register's. The reply sets nothing but ok, and the general text is shown.
    executar(local(), "UPDATE ListaItensPD SET CodProduto = 'ERRO' WHERE CodProduto = 'SEMFISCAL'");
    EXPECT_FALSE(ValidarFiscalPedido(principal(), &principal(), &itens(), 6001, motor, texto));
    EXPECT_TRUE(texto.endsWith("ERRO - DESC\r\nMotor Fiscal V2: Não foi possível calcular o imposto.")) << texto.toStdString();
    EXPECT_EQ(chamadas, (QStringList{"FALTA", "ERRO"}));
}

TEST_F(ValidacaoFiscal, FinalidadeDeCompraEConexaoVesk)
{
    item("70", "OK", "5");
    QString texto;
    EXPECT_TRUE(ValidarFiscalPedido(principal(), &principal(), &itens(), 6001, motor, texto));   // "c" passes
    // The customer's own gap comes first in the text and has no product heading.
    executar(principal(), "UPDATE CadClientes SET FINALIDADECOMPRA = ''");
    EXPECT_FALSE(ValidarCadastroFiscalPedido(principal(), &itens(), 6001, texto));
    EXPECT_EQ(texto, QString("Finalidade de compra não informada ou inválida no cadastro do cliente.\r\r"));
    // A null second connection is reported as one more block after the register's, not used.
    EXPECT_FALSE(ValidarFiscalPedido(principal(), nullptr, &itens(), 6001, motor, texto));
    EXPECT_TRUE(texto.endsWith("\r\n\r\nConexão VESK não disponível para validação fiscal."));
}

// ---- printouts and printer kind -----------------------------------------------------

TEST(RelatPedido, TextosDoPdfEmMeiaA4)
{
    test::qtApp();
    TRelatPedidosForm1 r;
    r.dados.firmaNome = "TOVALDINE ALIMENTOS";
    r.dados.cliente = "PÃO QUENTE | 3";
    r.dados.numeroPedido = "12345";
    r.dados.cadastro = "77";
    r.dados.formaPagto = "BOLETO 28 DIAS";
    // Fourteen lines are enough to need a second page. The totals below agree with them: 14 x 10 =
    // 140 and 14 x 189,00 = 2.646,00.
    for (int i = 0; i < 14; ++i) r.dados.itens.push_back({"10", "PC", "ITEM " + QString::number(i + 1), "18,90", "189,00"});
    r.dados.qtdeTotal = "140";
    r.dados.valorTotal = "2.646,00";
    EXPECT_EQ(r.Paginas(), 2);
    const QString arquivo = QDir::temp().filePath("relat_pedido_k21.pdf");
    ASSERT_TRUE(r.GravarPDF(arquivo));
    const QString t = textoPdf(arquivo);
    for (const char* s : {"TOVALDINE ALIMENTOS", "Cliente:", "PÃO QUENTE | 3", "Nº Pedido", "12345", "Nº Cadastro", "Qtde",
                          "Descrição", "Valor Unitário", "ITEM 1", "ITEM 14", "Qtde Total", "Valor Pago", "2.646,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // pdfinfo reads the saved file itself, so the page count is checked apart from what Paginas
    // says. Its sizes are in points: 210 mm is about 595.3 and 148.5 mm about 420.9, and the
    // pattern allows for rounding.
    QProcess info;
    info.start("pdfinfo", {arquivo});
    info.waitForFinished(20000);
    const QString i = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(i.contains(QRegularExpression("Pages:\\s+2\\n"))) << i.toStdString();
    // 210 x 148.5 mm
    EXPECT_TRUE(i.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 42[01](\\.\\d+)? pts"))) << i.toStdString();
    QFile::remove(arquivo);
    // The unit value is total divided by quantity with four decimals, 10 / 3 = 3,3333. A quantity
    // of zero cannot be divided by, so the text passed as the last argument is returned.
    EXPECT_EQ(TRelatPedidosForm1::ValorUnitarioFiscalPrint(valor("3"), valor("10"), "x"), "3,3333");
    EXPECT_EQ(TRelatPedidosForm1::ValorUnitarioFiscalPrint(Currency(), valor("10"), "18,90"), "18,90");
}

TEST(DebitosAnteriores, VinteESeisLinhasPoemAUltimaNaLinhaTresDaPagina2)
{
    test::qtApp();
    std::vector<DebitoAnterior> d;
    // Builds 27 debts. The first is paid and is left out of the print; the others alternate
    // between "N" and an empty mark, and both count as open, so 26 lines are printed.
    for (int i = 0; i < 27; ++i) {
        DebitoAnterior x;
        x.numeroVenda = 1000 + i;
        x.emissao = QDate(2027, 1, 4);
        x.valorFat = valor("1234,5");
        x.saldo = -x.valorFat;
        x.pago = i == 0 ? "S" : (i % 2 ? "N" : "");
        x.vendedor = "MARCOS";
        d.push_back(x);
    }
    ui::TextReport r;
    ImprimirDebitosAnteriores(r, d, PaginaTexto{66, 80, 10}, TipoImpressoraPC{}, "FIRMA", 77, "", "NOME CLIENTE");
    ASSERT_EQ(r.Paginas(), 2);
    const QStringList p1 = r.Documento().Grade(0), p2 = r.Documento().Grade(1);
    EXPECT_EQ(p1[2].trimmed(), QString("Debitos Anteriores"));
    EXPECT_EQ(p1[4].trimmed(), QString("Cliente 77 - NOME CLIENTE"));
    EXPECT_EQ(p1[8].left(71), QString("         1001  |04/01/2027|    1234,50|       0,00|   -1234,50 | MARCOS"));
    EXPECT_TRUE(p1[32].startsWith("         1025"));
    EXPECT_TRUE(p2[0].startsWith("  NumeroVenda  |Dt Emissao|"));
    EXPECT_TRUE(p2[2].startsWith("         1026"));
    EXPECT_TRUE(r.OpcoesPreview.Preview);   // no row for the workstation: graphic with preview
    r.Abortar();
}

// The printer-kind window is narrower in its controls than its caption (it
// opened 137 pixels wide, the caption cut): it opens wide enough for the
// whole "Tipo de Impressora" in the title bar, and none of its texts is cut.
TEST_F(ValidacaoFiscal, JanelaTipoDeImpressoraMostraOTituloInteiro)
{
    TVendasLancPedidosTovaldineImpressoraForm1 f;
    EXPECT_EQ(f.windowTitle(), "Tipo de Impressora");
    f.show();
    // Lets the show and layout events run, so that the widths measured below are final.
    QCoreApplication::processEvents();
    const int titulo = shell::LarguraDoTitulo(&f);
    EXPECT_GT(titulo, QFontMetrics(f.font()).horizontalAdvance("Tipo de Impressora"));
    EXPECT_GE(f.width(), titulo);
    // The minimum size has to cover the title too; a check of the opening width alone would let
    // the window be made narrower than its caption.
    EXPECT_GE(f.minimumSizeHint().width(), titulo);
    for (QWidget* w : f.findChildren<QWidget*>())
        if (w->isVisible()) EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->metaObject()->className();
    f.hide();
}

// Follows one workstation from having no setting to a stored one. An empty kind and an unknown
// kind are refused with different messages, and neither reaches the table.
TEST_F(ValidacaoFiscal, TipoDeImpressoraPorComputador)
{
    TTipoImpressora t(principal(), "PC-K21");
    t.FormShow();
    EXPECT_TRUE(t.impressora.isEmpty());
    msgs.clear();
    EXPECT_FALSE(t.Confirmar());
    t.impressora = "LASER";
    EXPECT_FALSE(t.Confirmar());
    t.impressora = "MATRICIAL";
    t.preview = true;
    EXPECT_TRUE(t.Confirmar());
    EXPECT_EQ(msgs.texts(), (QStringList{"É necessário selecionar o TIPO DE IMPRESSORA!",
                                         "Só poderá ser escolhida uma opção entre MATRICIAL e GRAFICO!",
                                         "Troca de impressora realizada com sucesso!"}));
    // Preview was asked for, yet it is stored as False: it applies to the graphic kind and not to
    // MATRICIAL.
    EXPECT_EQ(linhas(principal(), "SELECT TRIM(NOMEPC), TRIM(IMPRESSORA), PREVIEW FROM SELECIONATPIMP"),
              QStringList{"PC-K21|MATRICIAL|False"});
    EXPECT_FALSE(LerTipoImpressora(principal(), "PC-K21").comPreview());
    // preview is not set again, so the request made above takes effect once the kind is GRAFICO.
    // The count of 1 below shows that the workstation's row was updated and no second one added.
    t.impressora = "GRAFICO";
    EXPECT_TRUE(t.Confirmar());
    EXPECT_TRUE(LerTipoImpressora(principal(), "PC-K21").comPreview());
    EXPECT_EQ(contar(principal(), "SELECIONATPIMP"), 1);
}

// ---- product search ------------------------------------------------------------------

TEST_F(ValidacaoFiscal, BuscaDeProdutosEstoqueReservadoPerguntaAcimaERecusaSemEstoque)
{
    executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, QTDEATUAL, PRECOATACADO) "
                          "VALUES ('70', 'P1', 'PAO', 'PC', 1, 2.345)");
    executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, QTDEATUAL, PRECOATACADO) "
                          "VALUES ('70', 'P2', 'BATATA FRITA', 'PC', 5, 1)");
    executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, QTDEATUAL, PRECOATACADO) "
                          "VALUES ('14', 'P3', 'BRINDE', 'PC', 0, 1)");
    // BAIXAR "S" marks the products whose stock is kept. P1 has 1 in stock and P3 has 0, which
    // gives the two cases tested below.
    executar(principal(), "INSERT INTO CadProdutosComp (CODGRUPO, CODPRODUTO, BAIXAR) VALUES ('70', 'P1', 'S')");
    executar(principal(), "INSERT INTO CadProdutosComp (CODGRUPO, CODPRODUTO, BAIXAR) VALUES ('14', 'P3', 'S')");
    db::Query& it = itens();
    TLocalizarProdutos b(principal(), it, 2, 6001, 5, motor);
    b.BuscarPorDescricao("FRIT");
    EXPECT_TRUE(b.Produtos().IsEmpty());           // fried products hidden
    b.BuscarPorCodigo("P3");
    msgs.clear();
    // With no stock left the item is refused outright; the user is not asked.
    EXPECT_FALSE(b.Adicionar("1"));
    EXPECT_EQ(msgs.texts(), QStringList{TextoSemEstoque});
    b.BuscarPorCodigo("P1");
    EXPECT_EQ(b.Valor(), "2,34");                   // two decimals, halves to even
    msgs.clear();
    // More than the stock but not empty, so the user is asked, and the question shows the 1
    // available. No answer is scripted, which counts as no.
    EXPECT_FALSE(b.Adicionar("10"));                 // asked, answered no
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains("(1)")) << msgs.texts()[0].toStdString();
    msgs.confirmations = {true};
    EXPECT_TRUE(b.Adicionar("10"));
    // After a yes the full quantity is taken and stock may go below zero: 1 - 10 = -9.
    EXPECT_EQ(linhas(principal(), "SELECT QTDEATUAL FROM CadProdutos WHERE CODPRODUTO = 'P1'"), QStringList{"-9"});
    // The line total comes from the rounded price: 10 x 2,34 = 23,4, where the stored 2.345 would
    // give 23,45. The 5 is the order number given to the constructor.
    EXPECT_EQ(linhas(local(), "SELECT NumeroVenda, CodProduto, Quantidade, ValorUnitItem, ValorTotalItem, BaixarEstoque, "
                              "Bonificado FROM ListaItensPD"),
              QStringList{"5|P1|10|2,34|23,4|S|N"});
    // The refused product P3 did not get as far as the engine.
    EXPECT_EQ(chamadas, QStringList{"P1"});
    msgs.clear();
    EXPECT_FALSE(b.Adicionar(""));
    EXPECT_EQ(msgs.texts(), QStringList{TextoSelecioneProduto});
}

TEST_F(ValidacaoFiscal, CopiaDePedidoExistenteParaNoProdutoNaoEncontrado)
{
    executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE) VALUES ('70', 'P1', 'PAO', 'PC')");
    pedido(900, 6001, QDate(2027, 1, 4), "PDD", "MARCOS");
    // The two lines share code P1 but not the description. The register knows P1 as PAO, so the
    // first can be matched and the second, PAO ANTIGO, cannot.
    executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODPRODUTO, DESCRICAO, QUANTIDADE, VALORUNITITEM, "
                          "VALORTOTALITEM) VALUES (900, 1, 'P1', 'PAO', 3, 2, 6)");
    executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODPRODUTO, DESCRICAO, QUANTIDADE) "
                          "VALUES (900, 2, 'P1', 'PAO ANTIGO', 1)");
    executar(principal(), "INSERT INTO VendasObs (NUMEROVENDA, OBSERVACAO1) VALUES (900, '3|sem cebola')");
    // Opens the customer's orders in the datasets that TPedidosExistentes reads, so it has to come
    // before VendaMudou.
    ASSERT_TRUE(AbrirPedidosCliente(6001));
    db::Query& it = itens();
    TPedidosExistentes e(principal(), *md_->QyVendas, *md_->QyVendasItens, it, 5);
    e.VendaMudou();
    // What stands before the bar in the stored note, here "3", is left off, and the rest is shown
    // in capitals.
    EXPECT_EQ(e.Observacoes(), "SEM CEBOLA");
    msgs.clear();
    EXPECT_FALSE(e.Selecionar({}));
    EXPECT_EQ(msgs.texts(), QStringList{TextoSelecioneItem});
    msgs.clear();
    EXPECT_FALSE(e.Selecionar({1, 0}));
    EXPECT_EQ(msgs.texts(), QStringList{"Produto não encontrado com o código e descrição originais: P1"});
    // The result is false, but the line that was found stays copied. It goes under order 5, not
    // the old 900. Its group 70 was not in the old line and comes from the product register, and 3
    // x 2 gives the total of 6.
    EXPECT_EQ(linhas(local(), "SELECT NumeroVenda, CodGrupo, CodProduto, Quantidade, ValorTotalItem, Bonificado FROM ListaItensPD"),
              QStringList{"5|70|P1|3|6|N"});
}

} // namespace

namespace {

TEST_F(ConclusaoTela, EstoqueVoltaQuandoAListaEEsvaziadaSemGravar)
{
    ateDetalhes();
    EXPECT_EQ(estoque(), "490");
    // The 10 pieces taken when the item was added are given back, 490 + 10 = 500, because no order
    // was stored for them.
    tela->SpeedButton11->click();                  // "Limpar" empties the lists
    EXPECT_EQ(estoque(), "500");
    EXPECT_EQ(contar(local(), "ListaItensPD"), 0);
}

TEST_F(ConclusaoTela, EstoqueDoPedidoGravadoNaoVoltaAoEsvaziar)
{
    ateDetalhes();
    tela->CheckBox1->setChecked(false);
    tela->SpeedButton2->click();
    // Once the order is stored the pieces are sold. Emptying the lists now must not give them
    // back, or the stock would read 500.
    tela->SpeedButton11->click();
    EXPECT_EQ(estoque(), "490");
}

} // namespace

#include "orders/AcoesPedidos.h"

namespace {

TEST_F(ConclusaoTela, JanelaDeBuscaAdicionaPeloCodigoDigitado)
{
    ASSERT_TRUE(p().EscolherVendedor("MARCOS ROTA NORTE-V"));
    tela->DateTimePicker1->setDate(QDate::currentDate());
    tela->SpeedButton1->click();
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    // The search window works on the order of the main window, so a seller and a customer have to
    // be chosen before it is built.
    TLocalizarProdutosTovaldineForm1 f(p());
    f.Edit1->setFocus();
    f.Edit1->setText("7001");
    // setText does not emit textEdited, which Qt keeps for typing by the user. The search listens
    // for it, so the test sends it by hand.
    emit f.Edit1->textEdited("7001");
    ASSERT_EQ(f.Busca().Produtos().RecordCount(), 1);
    f.Edit3->setText("2");
    f.BitBtn1Click();
    EXPECT_EQ(linhas(local(), "SELECT CodProduto, Quantidade, BaixarEstoque FROM ListaItensPD ORDER BY NumeroLanc"),
              (QStringList{"7001|2|S"}));
    // The quantity box is emptied after a successful add, ready for the next product. Stock is
    // down by the 2 pieces, from 500 to 498.
    EXPECT_TRUE(f.Edit3->text().isEmpty());
    EXPECT_EQ(estoque(), "498");
}

// The order's product search shows the dataset's columns with captions a
// user reads ("Qtde Atual", never the raw "Qtdeatual"), and its description
// column fits a long description once the window is on screen.
TEST_F(ConclusaoTela, JanelaDeBuscaComLegendasParaOUsuarioEADescricaoInteira)
{
    ASSERT_TRUE(p().EscolherVendedor("MARCOS ROTA NORTE-V"));
    tela->DateTimePicker1->setDate(QDate::currentDate());
    tela->SpeedButton1->click();
    esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    const QString descricao = QStringLiteral("PAO FRANCES DE SAL GRANDE EMBALAGEM COM DEZ UNIDADES");
    // Stretches the description before the window opens, to a text too long for a narrow column.
    executar(principal(), "UPDATE CadProdutos SET Descricao = :Par0 WHERE CodProduto = '7001'", {descricao});
    TLocalizarProdutosTovaldineForm1 f(p());
    f.show();
    QCoreApplication::processEvents();
    f.Edit1->setFocus();
    f.Edit1->setText("7001");
    emit f.Edit1->textEdited("7001");
    // Gives the grid a chance to lay itself out with the found row before its columns are
    // measured.
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Busca().Produtos().RecordCount(), 1);
    QTableView* g = f.DBGrid1;
    QStringList legendas;
    for (int c = 0; c < g->model()->columnCount(); ++c) legendas << g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Cód. Grupo"), QStringLiteral("Cód. Produto"),
                                     QStringLiteral("Descrição"), "Unidade", QStringLiteral("Preço Atacado"),
                                     "Qtde Atual"}));
    // Column 2 is the description. Its width must be more than the bare text width, because a cell
    // also needs room for its margins.
    EXPECT_GT(g->columnWidth(2), QFontMetrics(g->font()).horizontalAdvance(descricao));
    f.hide();
}

TEST(AcoesPedidos, InstalacaoPreencheAsAcoesDestaParte)
{
    // Starts from an empty table, so that functions left by an earlier test cannot make the checks
    // pass.
    Acoes() = {};
    InstalarAcoesPedidos();
    const AcoesLancPedidos& a = Acoes();
    EXPECT_TRUE(a.Concluir && a.BuscarProdutos && a.ListarPedidos && a.PedidosExistentes && a.TipoImpressora &&
                a.EscolherImpressora);
    EXPECT_TRUE(a.TrocarVendedor && a.ReimprimirPedido && a.NumeroPDCompra);
    // Cancel and return come with the collection services, installed apart.
    EXPECT_FALSE(a.CancelarPedido || a.DevolverPedido);
    // The table is global, so it is emptied again for the tests that run after this one.
    Acoes() = {};
}

} // namespace
