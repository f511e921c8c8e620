// The stock an order entry's line holds, step by step, read from the
// database; the bank slip issued between two clicks of CONCLUIR; the
// refusals of a quantity, price or discount that makes no sale; a failure
// after the store's commit.
#include "db/DatasetModel.h"
#include "orders/ConclusaoPedido.h"
#include "orders/EstoqueItensPedido.h"
#include "orders/LancamentoPedidos.h"
#include "orders/LocalizarProdutos.h"
#include "orders/RelatPedidos.h"
#include "orders/ReimpressaoPedido.h"
#include "orders/VendasLancPedidosTovaldine.h"

#include "PedidosFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::pedidos;
using orlavo::test::PedidosFixture;

namespace {

class EstoqueLinhas : public PedidosFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        PrepararVendaComEstoque();
        InstalarAcoesConclusao();
        Acoes().ReimprimirPedido = ReimprimirPedido;
        Apresentacao().RelatorioPedido = [this](const TRelatPedidosForm1&) {
            if (falharImpressao) throw std::runtime_error("impressora desligada");
        };
    }
    void TearDown() override
    {
        tela.reset();
        Acoes() = {};
        Apresentacao() = {};
        PedidosFixture::TearDown();
    }
    // The screen under the billing version of TABMETODOFAT.
    void abrirTela(int versao = 2)
    {
        executar(principal(), "UPDATE TABMETODOFAT SET VERSAOFATURAMENTO = ? WHERE IDPK = 1", {versao});
        if (versao == 1)
            executar(principal(), "INSERT INTO CadProdutosLancTV (NUMEROCLI, CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, "
                                  "PRECOATACADO) VALUES (?, '70', '7001', 'PÃO DE QUEIJO TRADICIONAL 1KG', 'PC', 18.9)",
                     {codCliente()});
        tela = std::make_unique<TVendasLancPedidosTovaldineForm1>(nullptr);
        tela->show();
        esperar(20);
        ASSERT_EQ(p().VersaoFaturamentoAtual, versao);
    }
    TLancamentoPedidos& p() { return tela->Pedido(); }
    int codCliente()
    {
        return linhas(principal(), "SELECT CODCLIENTE FROM CadClientes WHERE CPF_CNPJ = '44.555.666/0001-81'").value(0).toInt();
    }
    QString estoque() { return linhas(principal(), "SELECT QTDEATUAL FROM CadProdutos WHERE CODPRODUTO = '7001'").value(0); }
    // Today's list; orders are concluded for delivery today, so they are listed again.
    void localizar()
    {
        ASSERT_TRUE(p().EscolherVendedor("MARCOS ROTA NORTE-V"));
        tela->DateTimePicker1->setDate(QDate::currentDate());
        tela->SpeedButton1->click();
        esperar(TLancamentoPedidos::IntervaloDebounce + 150);
        selecionarCliente();
    }
    // The customer's row, as the attendant clicks it.
    void selecionarCliente()
    {
        db::Query& l = *shell::MD_SQLite->QyListaLancamentosPD;
        ASSERT_TRUE(l.Locate("NumeroCli", {codCliente()}));
        esperar(TLancamentoPedidos::IntervaloDebounce + 150);
    }
    void buscar(const QString& qtde)
    {
        qtdeBusca = qtde;
        tela->SpeedButton7->click();
    }
    // Types `texto` into the column `campo` of the cheese-bread line.
    bool editar(const char* campo, const QString& texto)
    {
        auto* m = qobject_cast<db::DatasetModel*>(tela->DBGrid2->model());
        if (!m || !m->dataset()) return false;
        db::Dataset& ds = *m->dataset();
        int linha = -1, coluna = -1;
        for (int r = 0; r < ds.RecordCount(); ++r)
            if (ds.ValueAt(r, ds.FieldByName("CodProduto").Index()).toString().trimmed() == "7001") linha = r;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->fieldAt(c) && m->fieldAt(c)->FieldName().compare(campo, Qt::CaseInsensitive) == 0) coluna = c;
        if (linha < 0 || coluna < 0) return false;
        m->setCurrentRow(linha);
        p().ItemAtualMudou();
        return m->setData(m->index(linha, coluna), texto, Qt::EditRole);
    }
    QString linhaLocal(const char* campo)
    {
        return linhas(local(), QString("SELECT %1 FROM ListaItensPD WHERE CodProduto = '7001'").arg(campo)).join(",");
    }
    void excluir()
    {
        auto* m = qobject_cast<db::DatasetModel*>(tela->DBGrid2->model());
        db::Dataset& ds = *m->dataset();
        ASSERT_TRUE(ds.Locate("CodProduto", {"7001"}));
        msgs.confirmations = {true};
        tela->SpeedButton5->click();
    }
    // The details step and CONCLUIR, without printing unless asked.
    void concluir(bool imprimir = false, const QDate& saida = QDate::currentDate())
    {
        if (p().PassoPedido == 0) tela->SpeedButton3->click();
        ASSERT_TRUE(p().estado.vistaDetalhes);
        tela->DBLookupComboBox2->setCurrentIndex(1);
        tela->Edit1->setText("SR. JOSE");
        tela->MaskEdit1->setText(saida.toString("dd/MM/yyyy"));
        tela->CheckBox1->setChecked(imprimir);
        tela->SpeedButton2->click();
    }
    QStringList pedidosDeHoje()
    {
        return linhas(principal(), "SELECT NUMEROVENDA FROM VENDAS WHERE DATAEMISSAO = CURRENT_DATE AND NUMEROCLI = " +
                                       QString::number(codCliente()));
    }

    std::unique_ptr<TVendasLancPedidosTovaldineForm1> tela;
    bool falharImpressao = false;
};

// Stock 500; the search takes 10 and every later step moves only what the
// line recorded. Stored orders hold their stock.
TEST_F(EstoqueLinhas, CorrigidoEstoqueSegueOQueALinhaTomouPassoAPasso)
{
    abrirTela(1);
    struct Passo {
        const char* nome;
        std::function<void()> acao;
        const char* estoque;
    };
    const std::vector<Passo> passos = {
        {"lista carregada", [&] { localizar(); }, "500"},
        {"busca de 10", [&] { buscar("10"); }, "490"},
        {"editada para 50", [&] { ASSERT_TRUE(editar("Quantidade", "50")); }, "450"},
        {"editada para 30", [&] { ASSERT_TRUE(editar("Quantidade", "30")); }, "470"},
        {"editada para 0", [&] { ASSERT_TRUE(editar("Quantidade", "0")); }, "500"},
        {"editada para 50 outra vez", [&] { ASSERT_TRUE(editar("Quantidade", "50")); }, "450"},
        {"excluída", [&] { excluir(); }, "500"},
        {"busca de 10 e 50 digitado", [&] { buscar("10"); ASSERT_TRUE(editar("Quantidade", "50")); }, "450"},
        {"Limpar", [&] { tela->SpeedButton11->click(); }, "500"},
        {"busca, 50 digitado", [&] { localizar(); buscar("10"); ASSERT_TRUE(editar("Quantidade", "50")); }, "450"},
        {"Localizar", [&] { tela->SpeedButton1->click(); esperar(TLancamentoPedidos::IntervaloDebounce + 150); }, "500"},
        {"busca, 50 digitado", [&] { selecionarCliente(); buscar("10"); ASSERT_TRUE(editar("Quantidade", "50")); }, "450"},
        {"nova escolha de vendedor", [&] { ASSERT_TRUE(p().EscolherVendedor("MARCOS ROTA NORTE-V")); }, "500"},
        {"busca, 50 digitado", [&] { localizar(); buscar("10"); ASSERT_TRUE(editar("Quantidade", "50")); }, "450"},
        {"concluído", [&] { msgs.clear(); concluir(); ASSERT_EQ(pedidosDeHoje().size(), 1); ASSERT_TRUE(msgs.texts().isEmpty()); }, "450"},
        {"Limpar depois de gravar", [&] { tela->SpeedButton11->click(); }, "450"},
        {"pedido gravado carregado e editado",
         [&] {
             // A stored order still listed ("PD") with 20 cheese breads, which hold their stock.
             pedido(90001, codCliente(), QDate::currentDate(), "PD", "MARCOS ROTA NORTE", "378");
             item(90001, 1, "70", "7001", "20", "18,9");
             localizar();
             ASSERT_EQ(p().NumeroVendaSelecionado(), 90001);
             ASSERT_TRUE(editar("Quantidade", "25"));
         },
         "450"},
        {"busca no pedido gravado", [&] { buscar("10"); }, "440"},
        {"linha gravada excluída", [&] { excluir(); ASSERT_EQ(linhaLocal("Quantidade"), "10"); }, "440"},
        {"reimpressão da versão 1", [&] { tela->SpeedButton15->click(); }, "440"},
        {"Limpar depois da reimpressão", [&] { tela->SpeedButton11->click(); }, "440"},
    };
    for (const Passo& passo : passos) {
        SCOPED_TRACE(passo.nome);
        passo.acao();
        EXPECT_EQ(estoque(), passo.estoque);
    }
    // The concluded order holds the 50 it was concluded with; the reprinted
    // one the line added to it.
    EXPECT_EQ(linhas(principal(), "SELECT V.NUMEROVENDA, I.QUANTIDADE FROM VENDAS V JOIN VENDASITENS I ON "
                                  "I.NUMEROVENDA = V.NUMEROVENDA WHERE V.NUMEROCLI = " + QString::number(codCliente()) +
                                  " AND I.CODPRODUTO = '7001' ORDER BY V.NUMEROVENDA"),
              (QStringList{pedidosDeHoje().value(0) + "|50", "90001|10"}));
}

// An increase follows the search's rules: asked above the stock, refused
// at a stock of 0 or less; a refused edit leaves the line and the stock.
TEST_F(EstoqueLinhas, AcrescimoPerguntaAcimaDoEstoqueERecusaSemEstoque)
{
    abrirTela(2);
    localizar();
    buscar("10");
    ASSERT_EQ(estoque(), "490");
    msgs.clear();
    EXPECT_TRUE(editar("Quantidade", "600"));              // 590 more than 490: asked, answered no
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "confirm");
    EXPECT_TRUE(msgs.shown[0].text.contains("(490)")) << msgs.shown[0].text.toStdString();
    EXPECT_EQ(linhaLocal("Quantidade"), "10");
    EXPECT_EQ(estoque(), "490");
    msgs.confirmations = {true};
    EXPECT_TRUE(editar("Quantidade", "600"));
    EXPECT_EQ(linhaLocal("Quantidade, QtdeBaixada"), "600|600");
    EXPECT_EQ(estoque(), "-100");
    msgs.clear();
    EXPECT_TRUE(editar("Quantidade", "700"));
    EXPECT_EQ(msgs.texts(), QStringList{TextoSemEstoque});
    EXPECT_EQ(linhaLocal("Quantidade"), "600");
    EXPECT_EQ(estoque(), "-100");
    // Lowering needs no stock.
    EXPECT_TRUE(editar("Quantidade", "100"));
    EXPECT_EQ(estoque(), "400");
    // "X" is refused while a line holds stock.
    msgs.clear();
    EXPECT_FALSE(p().PodeFechar());
    EXPECT_EQ(msgs.texts(), QStringList{"Antes de fechar este formulário, exclua os produtos da grade de itens lançados!"});
    excluir();
    EXPECT_EQ(estoque(), "500");
    EXPECT_TRUE(p().PodeFechar());
}

// "X" with typed lines that took no stock asks before they are lost (no
// keeps the screen, yes closes it); with a line holding stock the refusal
// stays and nothing is asked; lines loaded from stored orders are not asked about.
TEST_F(EstoqueLinhas, FecharComItensDigitadosSemEstoquePerguntaEComEstoqueRecusa)
{
    executar(principal(), "UPDATE CadProdutosComp SET BAIXAR = 'N' WHERE CODPRODUTO = '7001'");
    abrirTela(2);
    localizar();
    // A line loaded from a stored order carries no stock mark (the loader's columns).
    executar(local(), "INSERT INTO ListaItensPD (NumeroVenda, NumeroLanc, CodGrupo, CodProduto, Quantidade) "
                      "VALUES (990001, 1, '70', '7002', 3)");
    EXPECT_EQ(p().ItensNaoGravados(), 0);
    msgs.clear();
    EXPECT_TRUE(p().PodeFechar());
    EXPECT_TRUE(msgs.shown.empty());

    buscar("10");
    ASSERT_EQ(linhaLocal("BaixarEstoque"), "N");
    ASSERT_EQ(estoque(), "500");
    EXPECT_EQ(p().ItensNaoGravados(), 1);
    msgs.clear();
    msgs.confirmations = {false};
    tela->SpeedButton0->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "confirm");
    EXPECT_EQ(msgs.shown[0].text, TextoFecharComItensNaoGravados);
    EXPECT_TRUE(tela->isVisible());   // answered no: the lines stay
    EXPECT_EQ(linhaLocal("Quantidade"), "10");

    // The line removed, nothing is left to lose: closing asks nothing.
    excluir();
    EXPECT_EQ(p().ItensNaoGravados(), 0);
    msgs.clear();
    EXPECT_TRUE(p().PodeFechar());
    EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join("\n").toStdString();

    // A line holding stock: the refusal only.
    executar(principal(), "UPDATE CadProdutosComp SET BAIXAR = 'S' WHERE CODPRODUTO = '7001'");
    buscar("10");
    ASSERT_EQ(linhaLocal("BaixarEstoque"), "S");
    msgs.clear();
    msgs.confirmations = {true};
    EXPECT_FALSE(p().PodeFechar());
    EXPECT_EQ(msgs.texts(), QStringList{"Antes de fechar este formulário, exclua os produtos da grade de itens lançados!"});
    excluir();

    // Typed again without stock, answered yes: the screen closes.
    executar(principal(), "UPDATE CadProdutosComp SET BAIXAR = 'N' WHERE CODPRODUTO = '7001'");
    buscar("5");
    msgs.clear();
    msgs.confirmations = {true};
    tela->SpeedButton0->click();
    EXPECT_EQ(msgs.texts(), QStringList{TextoFecharComItensNaoGravados});
    EXPECT_FALSE(tela->isVisible());
}

// The search refuses a quantity of zero or less, and the grid a negative
// quantity, unit value or discount, in both billing versions; a quantity of
// 0 stays allowed in the grid and gives back what the line took.
TEST_F(EstoqueLinhas, CorrigidoRecusasDeQuantidadePrecoEDescontoNasDuasVersoes)
{
    for (int versao : {1, 2}) {
        SCOPED_TRACE(versao);
        abrirTela(versao);
        localizar();
        for (const char* qtde : {"0", "-5", "0,0000"}) {
            msgs.clear();
            buscar(qtde);
            EXPECT_FALSE(adicionado) << qtde;
            EXPECT_EQ(msgs.texts(), QStringList{TextoQuantidadeNaoPositiva}) << qtde;
        }
        EXPECT_EQ(contar(local(), "ListaItensPD"), 0);
        EXPECT_EQ(estoque(), "500");
        buscar("10");
        ASSERT_TRUE(adicionado);
        ASSERT_EQ(estoque(), "490");
        const struct {
            const char* campo;
            const QString& mensagem;
        } recusas[] = {{"Quantidade", TextoQuantidadeNegativa},
                       {"ValorUnitItem", TextoValorUnitarioNegativo},
                       {"Desconto", TextoDescontoNegativo}};
        for (const auto& r : recusas) {
            const QString antes = linhaLocal(r.campo);
            msgs.clear();
            editar(r.campo, "-5");
            EXPECT_EQ(msgs.texts(), QStringList{r.mensagem}) << r.campo;
            EXPECT_EQ(linhaLocal(r.campo), antes) << r.campo;
        }
        EXPECT_EQ(linhaLocal("Quantidade, ValorUnitItem, Desconto"), "10|18,9|0");
        EXPECT_EQ(estoque(), "490");
        msgs.clear();
        EXPECT_TRUE(editar("Quantidade", "0"));
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
        EXPECT_EQ(estoque(), "500");
        tela->SpeedButton11->click();
        EXPECT_EQ(estoque(), "500");
        tela.reset();
        executar(principal(), "DELETE FROM CadProdutosLancTV");
    }
}

// A failed printout leaves the order stored and CONCLUIR back; a slip the
// emitter issues before the second click (another connection) stops it, and
// nothing of the order is rewritten.
TEST_F(EstoqueLinhas, CorrigidoSegundoConcluirLeOBoletoEmitidoNoIntervalo)
{
    abrirTela(2);
    localizar();
    buscar("10");
    falharImpressao = true;
    msgs.clear();
    concluir(true);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].startsWith(PrefixoFalhaGravacao));
    EXPECT_TRUE(tela->SpeedButton2->isEnabled());
    const QStringList numero = pedidosDeHoje();
    ASSERT_EQ(numero.size(), 1);
    const QString antes = "SELECT IDPK, NUMEROFAT, VALORFAT FROM CTRLFATURAMENTO WHERE NUMEROVENDA = " + numero[0] +
                          " ORDER BY IDPK";
    const QStringList titulos = linhas(principal(), antes);
    ASSERT_FALSE(titulos.isEmpty());
    const QStringList itens = linhas(principal(), "SELECT IDPK FROM VENDASITENS WHERE NUMEROVENDA = " + numero[0]);
    const QStringList cabecalho = linhas(principal(), "SELECT HORASAIDA, SITUACAO FROM VENDAS WHERE NUMEROVENDA = " + numero[0]);

    {
        auto emissor = OpenFirebird("main.fdb");
        executar(*emissor, "INSERT INTO CTRLBOLETO (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VALORFAT) VALUES (?, 1, ?, 189)",
                 {numero[0].toInt(), numero[0] + "_1"});
    }
    falharImpressao = false;
    msgs.clear();
    tela->CheckBox1->setChecked(false);
    tela->SpeedButton2->click();
    EXPECT_EQ(msgs.texts(), QStringList{TextoBoletoEmitido});
    EXPECT_EQ(linhas(principal(), antes), titulos);
    EXPECT_EQ(linhas(principal(), "SELECT IDPK FROM VENDASITENS WHERE NUMEROVENDA = " + numero[0]), itens);
    EXPECT_EQ(linhas(principal(), "SELECT HORASAIDA, SITUACAO FROM VENDAS WHERE NUMEROVENDA = " + numero[0]), cabecalho);
    EXPECT_FALSE(tela->GroupBox4->isHidden());   // the slip shows
    EXPECT_EQ(estoque(), "490");
}

// The local list refuses the update after the commit: the failure is told,
// CONCLUIR comes back, "Limpar" gives nothing back for the stored order and
// concluding again edits it instead of storing a second one.
TEST_F(EstoqueLinhas, CorrigidoFalhaDepoisDoCommitMostradaEEstoqueSegueOBanco)
{
    abrirTela(2);
    localizar();
    buscar("10");
    ASSERT_EQ(estoque(), "490");
    executar(local(), "CREATE TRIGGER RecusaLista BEFORE UPDATE ON ListaLancamentosPD "
                      "BEGIN SELECT RAISE(ABORT, 'lista local bloqueada'); END");
    msgs.clear();
    concluir();
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].startsWith(PrefixoFalhaGravacao)) << msgs.texts()[0].toStdString();
    EXPECT_TRUE(msgs.texts()[0].contains("lista local bloqueada"));
    EXPECT_TRUE(tela->SpeedButton2->isEnabled());
    ASSERT_EQ(pedidosDeHoje().size(), 1);
    EXPECT_EQ(linhaLocal("COALESCE(BaixarEstoque, 'N'), COALESCE(QtdeBaixada, 0)"), "N|0");

    // Concluding again edits the stored order.
    executar(local(), "DROP TRIGGER RecusaLista");
    msgs.clear();
    tela->SpeedButton2->click();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
    EXPECT_EQ(pedidosDeHoje().size(), 1);
    tela->SpeedButton11->click();
    EXPECT_EQ(estoque(), "490");
}

TEST_F(EstoqueLinhas, CorrigidoFalhaDepoisDoCommitLimparNaoDevolveOEstoqueDoPedidoGravado)
{
    abrirTela(2);
    localizar();
    buscar("10");
    executar(local(), "CREATE TRIGGER RecusaLista BEFORE UPDATE ON ListaLancamentosPD "
                      "BEGIN SELECT RAISE(ABORT, 'lista local bloqueada'); END");
    concluir(false, QDate::currentDate().addDays(1));
    ASSERT_EQ(pedidosDeHoje().size(), 1);
    tela->SpeedButton11->click();
    EXPECT_EQ(estoque(), "490");
    // Released by the control panel without closing: nothing goes back either.
    localizar();
    buscar("5");
    EXPECT_EQ(estoque(), "485");
    tela.reset();
    EXPECT_EQ(estoque(), "490");
}

} // namespace

#include "orders/ListasPedidos.h"

namespace {

// Another screen rewrites the local lists the order entry shares (the
// orders of a period): the stock the listed lines took goes back once.
TEST_F(EstoqueLinhas, CorrigidoOutraTelaQueReescreveAListaDevolveOEstoque)
{
    abrirTela(2);
    localizar();
    buscar("10");
    ASSERT_EQ(estoque(), "490");
    QString erro;
    EXPECT_TRUE(CarregarPedidosVendedorPeriodo("MARCOS ROTA NORTE-V", 0, false, QDate::currentDate(),
                                               QDate::currentDate(), &erro))
        << erro.toStdString();
    EXPECT_EQ(estoque(), "500");
    tela->SpeedButton11->click();
    tela.reset();
    EXPECT_EQ(estoque(), "500");
}

} // namespace

#include "orders/GravacaoPedido.h"
#include "orders/TrocarVendedor.h"

namespace {

// Workstation B's printout failed, so the stored order stays listed; another
// workstation cancels it (status, seller and billing rows as a cancel leaves
// them); B presses CONCLUIR again: nothing of the order is written, nothing
// printed, the message names it and the row leaves the local list.
TEST_F(EstoqueLinhas, CorrigidoConcluirDepoisDeCanceladoEmOutroComputadorNaoRegrava)
{
    abrirTela(2);
    localizar();
    buscar("10");
    falharImpressao = true;
    concluir(true);
    const QStringList numero = pedidosDeHoje();
    ASSERT_EQ(numero.size(), 1);
    const QString n = numero[0];
    {
        auto outra = OpenFirebird("main.fdb");
        executar(*outra, "UPDATE VENDAS SET SITUACAO = 'PDC' WHERE NUMEROVENDA = " + n);
        executar(*outra, "UPDATE VENDASVENDEDOR SET VENDEDOR = 'PEDIDO CANCELADO' WHERE NUMEROVENDA = " + n);
        executar(*outra, "DELETE FROM CTRLFATURAMENTO WHERE NUMEROVENDA = " + n);
    }
    const QString itensAntes = linhas(principal(), "SELECT IDPK FROM VENDASITENS WHERE NUMEROVENDA = " + n).join(",");
    falharImpressao = false;
    int impressos = 0;
    Apresentacao().RelatorioPedido = [&](const TRelatPedidosForm1&) { ++impressos; };
    msgs.clear();
    tela->SpeedButton2->click();
    EXPECT_EQ(msgs.texts(), QStringList{TextoPedidoCanceladoOutroComputador.arg(n)});
    EXPECT_EQ(impressos, 0);
    EXPECT_EQ(linhas(principal(), "SELECT TRIM(SITUACAO) FROM VENDAS WHERE NUMEROVENDA = " + n), QStringList{"PDC"});
    EXPECT_EQ(linhas(principal(), "SELECT VENDEDOR FROM VENDASVENDEDOR WHERE NUMEROVENDA = " + n),
              QStringList{"PEDIDO CANCELADO"});
    EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM CTRLFATURAMENTO WHERE NUMEROVENDA = " + n), QStringList{"0"});
    EXPECT_EQ(linhas(principal(), "SELECT IDPK FROM VENDASITENS WHERE NUMEROVENDA = " + n).join(","), itensAntes);
    EXPECT_EQ(linhas(local(), "SELECT COUNT(*) FROM ListaLancamentosPD WHERE NumeroVenda = " + n), QStringList{"0"});
    EXPECT_EQ(linhas(local(), "SELECT COUNT(*) FROM ListaItensPD WHERE NumeroVenda = " + n), QStringList{"0"});
    EXPECT_EQ(estoque(), "490");   // the stored order held it; the cancel's give-back is the cancel's
}

// A stored order listed with a line the search added (10 taken); another
// workstation cancels it. The version-1 reprint rewrites nothing, prints
// nothing, and the line's 10 go back as the row leaves the list; "Trocar
// Vendedor" puts no seller back on it either.
TEST_F(EstoqueLinhas, CorrigidoReimpressaoVersao1ETrocaDeVendedorDepoisDeCancelado)
{
    abrirTela(1);
    pedido(90001, codCliente(), QDate::currentDate(), "PD", "MARCOS ROTA NORTE", "378");
    item(90001, 1, "70", "7001", "20", "18,9");
    localizar();
    ASSERT_EQ(p().NumeroVendaSelecionado(), 90001);
    buscar("10");
    ASSERT_EQ(estoque(), "490");
    executar(principal(), "UPDATE VENDAS SET SITUACAO = 'PDDVNFREJ' WHERE NUMEROVENDA = 90001");
    executar(principal(), "UPDATE VENDASVENDEDOR SET VENDEDOR = 'PEDIDO DEVOLVIDO' WHERE NUMEROVENDA = 90001");
    int impressos = 0;
    Apresentacao().RelatorioPedido = [&](const TRelatPedidosForm1&) { ++impressos; };
    msgs.clear();
    tela->SpeedButton15->click();
    EXPECT_EQ(msgs.texts(), QStringList{TextoPedidoCanceladoOutroComputador.arg(90001)});
    EXPECT_EQ(impressos, 0);
    EXPECT_EQ(linhas(principal(), "SELECT CODPRODUTO, QUANTIDADE FROM VENDASITENS WHERE NUMEROVENDA = 90001"),
              QStringList{"7001|20"});
    EXPECT_EQ(estoque(), "500");
    EXPECT_EQ(linhas(local(), "SELECT COUNT(*) FROM ListaItensPD WHERE NumeroVenda = 90001"), QStringList{"0"});
    EXPECT_EQ(linhas(local(), "SELECT COUNT(*) FROM ListaLancamentosPD WHERE NumeroVenda = 90001"), QStringList{"0"});

    const int vendedor = linhas(principal(), "SELECT FIRST 1 CODVENDEDOR FROM CADVENDEDORESTOVALDINE "
                                             "WHERE TRIM(VENDEDOR) = 'MARCOS ROTA NORTE'").value(0).toInt();
    ASSERT_GT(vendedor, 0);
    EXPECT_THROW(GravarTrocaVendedor(principal(), {90001, vendedor, "  /  /    "}), PedidoCanceladoOuDevolvido);
    EXPECT_EQ(linhas(principal(), "SELECT VENDEDOR FROM VENDASVENDEDOR WHERE NUMEROVENDA = 90001"),
              QStringList{"PEDIDO DEVOLVIDO"});
    EXPECT_EQ(linhas(principal(), "SELECT TRIM(SITUACAO) FROM VENDAS WHERE NUMEROVENDA = 90001"), QStringList{"PDDVNFREJ"});
}

// A line filled by another screen (not the grid) with a negative quantity,
// unit value or discount reaches CONCLUIR: the store refuses it with the
// grid's own message before anything is written.
TEST_F(EstoqueLinhas, CorrigidoGravacaoRecusaLinhaNegativaDeOutraTela)
{
    abrirTela(2);
    localizar();
    buscar("10");
    const QStringList itensAntes = linhas(principal(), "SELECT COUNT(*) FROM VENDASITENS");
    const struct { const char* campo; const QString* mensagem; } casos[] = {
        {"Quantidade", &TextoQuantidadeNegativa},
        {"ValorUnitItem", &TextoValorUnitarioNegativo},
        {"Desconto", &TextoDescontoNegativo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        executar(local(), QString("UPDATE ListaItensPD SET %1 = -1 WHERE CodProduto = '7001'").arg(c.campo));
        shell::MD_SQLite->QyListaItensPD->Refresh();
        msgs.clear();
        concluir();
        EXPECT_EQ(msgs.texts(), QStringList{*c.mensagem});
        EXPECT_TRUE(pedidosDeHoje().isEmpty());
        EXPECT_EQ(linhas(principal(), "SELECT COUNT(*) FROM VENDASITENS"), itensAntes);
        executar(local(), "UPDATE ListaItensPD SET Quantidade = 10, ValorUnitItem = 18.9, Desconto = 0 "
                          "WHERE CodProduto = '7001'");
        shell::MD_SQLite->QyListaItensPD->Refresh();
    }
    // Straight to the store: the same refusal, nothing written.
    ItemGravacao linha;
    linha.codGrupo = "70";
    linha.codProduto = "7001";
    linha.quantidade = Currency::fromUnits(1);
    linha.valorUnit = -Currency::fromUnits(1);
    DadosGravacao d;
    d.numeroCli = codCliente();
    d.nomeLista = "MARCOS ROTA NORTE-V";
    d.hoje = QDate::currentDate();
    d.agora = QTime(10, 0);
    EXPECT_THROW(GravarPedido(principal(), d, {linha}), std::runtime_error);
    EXPECT_TRUE(pedidosDeHoje().isEmpty());
}

// One total: the screen's "Total Geral", the stored TotalGeral, the
// installments and the printout's "Valor Total" (its lines adding up to it)
// are one amount; where the engine computed ICMS-ST it is shown beside it
// and printed under its own caption. 10 × 18,90 = 189,00; with a discount
// of 9,00 under version 2, 180,00.
TEST_F(EstoqueLinhas, CorrigidoUmTotalNaTelaNoBancoNasParcelasENoImpresso)
{
    const struct {
        const char* nome;
        int versao;
        const char* desconto;
        const char* total;
        bool comST;
    } casos[] = {
        {"versão 2 com ICMS-ST", 2, nullptr, "189,00", true},
        {"versão 2 com desconto", 2, "9", "180,00", true},
        {"versão 1 sem ICMS-ST", 1, nullptr, "189,00", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executar(principal(), "DELETE FROM CTRLFATURAMENTO");
        executar(principal(), "DELETE FROM VENDASITENS");
        executar(principal(), "DELETE FROM VENDAS");
        abrirTela(c.versao);
        localizar();
        buscar("10");
        if (c.desconto) {
            ASSERT_TRUE(editar("Desconto", c.desconto));
            p().ItemAlterado();   // as the grid tells the screen
            esperar(TLancamentoPedidos::IntervaloBonificacao + 150);
        }
        const QString tela1 = p().estado.totais;
        EXPECT_TRUE(tela1.contains(QString("| Total Geral: R$ ") + c.total)) << tela1.toStdString();
        EXPECT_EQ(tela1.contains(" | ICMS-ST: R$ "), c.comST) << tela1.toStdString();
        DadosRelatPedido impresso;
        Apresentacao().RelatorioPedido = [&](const TRelatPedidosForm1& r) { impresso = r.dados; };
        msgs.clear();
        concluir(true);
        EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join("\n").toStdString();
        const QStringList n = pedidosDeHoje();
        ASSERT_EQ(n.size(), 1);
        const Currency esperado = *Currency::parse(c.total);
        const auto valor = [&](const QString& sql) {
            return Currency::parsePlain(linhas(principal(), sql).value(0).toStdString()).value_or(Currency::fromUnits(-1));
        };
        EXPECT_EQ(valor("SELECT TOTALGERAL FROM VENDAS WHERE NUMEROVENDA = " + n[0]), esperado);
        EXPECT_EQ(valor("SELECT SUM(VALORFAT) FROM CTRLFATURAMENTO WHERE NUMEROVENDA = " + n[0]), esperado);
        EXPECT_EQ(impresso.valorTotal, c.total);
        Currency linhasImpressas;
        for (const ItemRelatPedido& i : impresso.itens)
            linhasImpressas += Currency::parse(i.valorTotal.toStdString()).value_or(Currency());
        EXPECT_EQ(linhasImpressas, esperado);
        EXPECT_EQ(!impresso.icmsST.isEmpty(), c.comST);
        if (c.comST) EXPECT_TRUE(tela1.endsWith(impresso.icmsST)) << impresso.icmsST.toStdString();
        tela.reset();
    }
}

} // namespace

namespace {

// A take that meets another workstation's lock runs again, at most five
// attempts in all, with the wait between them; after the fifth the
// workstation is told and the stock is as it was. (The conflict is the
// engine's own text, raised by a trigger while TRAVAS has a row.)
TEST_F(EstoqueLinhas, CorrigidoRetiradaTentaDeNovoNoConflitoDeBloqueio)
{
    executar(principal(), "CREATE EXCEPTION E_TRAVA 'deadlock update conflicts with concurrent update'");
    executar(principal(), "CREATE TABLE TRAVAS (N INTEGER)");
    executar(principal(), "CREATE TRIGGER T_TRAVA FOR CADPRODUTOS ACTIVE BEFORE UPDATE AS BEGIN "
                          "IF (EXISTS (SELECT 1 FROM TRAVAS)) THEN EXCEPTION E_TRAVA; END");
    const auto espera = EsperaTentativaEstoque();
    struct Volta { std::function<void(int)> f; ~Volta() { EsperaTentativaEstoque() = f; } } volta{espera};
    QList<int> esperas;
    bool soltarNaSegunda = true;
    EsperaTentativaEstoque() = [&](int ms) {
        esperas << ms;
        if (soltarNaSegunda && esperas.size() == 2) executar(principal(), "DELETE FROM TRAVAS");
    };

    executar(principal(), "INSERT INTO TRAVAS (N) VALUES (1)");
    EXPECT_NO_THROW(RetirarEstoque(principal(), "70", "7001", Currency::fromUnits(10)));
    EXPECT_EQ(esperas, (QList<int>{IntervaloTentativasEstoqueMs, IntervaloTentativasEstoqueMs}));
    EXPECT_EQ(estoque(), "490");

    esperas.clear();
    soltarNaSegunda = false;
    executar(principal(), "INSERT INTO TRAVAS (N) VALUES (1)");
    try {
        RetirarEstoque(principal(), "70", "7001", -Currency::fromUnits(10));
        ADD_FAILURE() << "a quinta tentativa deveria ter falhado";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), TextoEstoqueEmUso);
    }
    EXPECT_EQ(esperas.size(), TentativasEstoque - 1);
    executar(principal(), "DELETE FROM TRAVAS");
    EXPECT_EQ(estoque(), "490");
}

} // namespace
