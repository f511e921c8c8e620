// Two workstations on one database at the same moment. Each case is a row:
// what the database holds first, what each workstation does, and what must
// hold after both are done. Every row runs on the embedded engine (two
// attachments of this process, each workstation in a thread of its own) and
// on this run's private Firebird server (each workstation a process of its
// own, as in an office), so locks and commit order are the engine's, not a
// simulation's.
#include "collection/BaixaRemessas.h"
#include "collection/HistoricoCliente.h"
#include "platform/Excecao.h"
#include "closing/BaixaPedidos.h"
#include "customers/ComodatoCliente.h"
#include "db/MemTable.h"
#include "delivery_app/BaixaPagtoApp.h"
#include "delivery_app/ImportacaoPilo.h"
#include "orders/EstoqueItensPedido.h"
#include "orders/GravacaoPedido.h"
#include "orders/RegrasFiscaisST.h"
#include "orders/ReimpressaoPedido.h"
#include "orders/TrocarVendedor.h"
#include "products/GravacaoProduto.h"
#include "products/ManutencaoProduto.h"
#include "orders/stored/CancelamentoPedido.h"
#include "slips/model/DARoBoleto.h"
#include "db/Query.h"
#include "shell/ModuloDados.h"
#include "support/DbFixture.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"
#include "support/ServidorFirebird.h"
#include "tests/collection/CobrancaTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <functional>
#include <latch>
#include <thread>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// The databases a workstation works on: the main one and, where the case
// needs it, Vesk's.
struct Bancos {
    db::Connection& principal;
    // Null when the case lists no Vesk schema. A step that dereferences it therefore belongs to a
    // row with esquemasVesk filled in.
    db::Connection* vesk;
    QString pasta;   // shared by both workstations: files and signals between them
};

// Signals between the two workstations, as files in the shared folder.
void sinalizar(const QString& pasta, const char* nome)
{
    // Only the existence of the file counts, so it stays empty. Nothing takes a signal back, so
    // each name stands for one moment of a case and is not reused within it.
    QFile f(pasta + '/' + QLatin1String(nome));
    f.open(QIODevice::WriteOnly);
}
// Polls for the signal and answers false once the time is up: 12000 rounds of 10 ms are about two
// minutes. That is shorter than the four minutes rodarNoServidor waits for a process, so a missing
// partner shows up as a failed wait inside the step. Callers must check the result, since a step
// that went on would touch the database in the wrong order.
bool esperarSinal(const QString& pasta, const char* nome)
{
    // Ends as soon as the signal is there; the bound only catches a
    // workstation that died.
    for (int i = 0; i < 12000; ++i) {
        if (QFile::exists(pasta + '/' + QLatin1String(nome))) return true;
        QThread::msleep(10);
    }
    return false;
}

// One workstation's part of a case: its databases and its number (1 or 2).
using Passo = std::function<void(Bancos, int)>;

// One row of the table in casos(). The rows are filled by position, so a new field belongs at the
// end with a default, as mensagens has. preparar and conferir run once per test in the main
// process, while passo runs twice, possibly in other processes; its two runs may share only the
// databases and the files in pasta, not a captured variable.
struct Caso {
    const char* nome;
    QStringList esquemas;                              // schema files of the main database
    QStringList esquemasVesk;                          // of Vesk's, when the case has it
    std::function<void(Bancos)> preparar;              // rows both workstations find
    Passo passo;
    // Gets the main database only, so anything that must hold in Vesk has to be checked inside
    // passo.
    std::function<void(db::Connection&)> conferir;     // what holds after both (main database)
    QStringList mensagens = {};                        // texts a workstation may show (any other fails the case)
};

// Runs a statement whose '?' marks take `valores` in order.
void executar(db::Connection& c, QString sql, const std::vector<db::Value>& valores = {})
{
    // Turns each '?' into a numbered parameter: "VALUES (?, 1, ?)" becomes "VALUES (:Par0, 1,
    // :Par1)". The search resumes at the spot just replaced, which no longer holds a '?', so it
    // moves on to the next mark. A '?' inside a quoted text would be replaced as well, so such
    // texts are passed as values.
    for (int i = 0, pos = 0; (pos = int(sql.indexOf('?', pos))) >= 0; ++i)
        sql.replace(pos, 1, QStringLiteral(":Par%1").arg(i));
    db::Query q(&c);
    q.SQL().Add(sql);
    // Values are bound by position, so there must be as many as there are marks. No transaction is
    // opened here: a caller that has started one on the connection, such as the holder in
    // BaixaDoRetornoContraRegistroPreso, keeps the statement inside it.
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
}

// Returns the first column of every row as text, in the order of the query, and an empty list when
// there are no rows. Comparisons are made on that text, which is why the queries trim names and
// statuses and cast amounts.
QStringList valores(db::Connection& c, const QString& sql)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    q.Open();
    QStringList l;
    for (q.First(); !q.Eof(); q.Next()) l << q.Fields(0).AsString();
    return l;
}

// An order of workstation B still listed after its printout failed: stored
// live, with a seller, an item and a billing row.
void pedidoListado(db::Connection& c, int numero, const QString& situacao)
{
    // numero serves as order, customer and billing number at once: 28101 gives customer 28101 and
    // billing row 28101_DN. The amounts agree with each other: 10 units at 15 make the 150 of the
    // item, the order and the billing row.
    const QDate emissao(2026, 12, 20);
    executar(c, "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (?, 'MERCADO BOA VISTA LTDA')", {numero});
    executar(c, "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA) VALUES (7, 'ANA', 1)");
    executar(c, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, SITUACAO, STATUS, TOTALGERAL) "
                "VALUES (?, ?, 'MERCADO', ?, ?, ?, 0, 150)",
             {numero, numero, emissao, emissao.addDays(1), situacao});
    executar(c, "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR, CODEMPRESA) VALUES (?, 'ANA', 1)", {numero});
    executar(c, "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, DESCRICAO, QUANTIDADE, "
                "VALORUNITITEM, VALORTOTALITEM) VALUES (?, 1, '70', '7001', 'PAO DE QUEIJO', 10, 15, 150)",
             {numero});
    // The row is here so that its absence later means something: conferirDesfeito expects none,
    // which fails if the cancel leaves it or the other workstation stores it again.
    executar(c, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, NUMEROFAT, VALORFAT, PAGO) "
                "VALUES (?, ?, 1, ?, 150, 'N')",
             {numero, numero, QStringLiteral("%1_DN").arg(numero)});
}

// Workstation B stores its listed order again (CONCLUIR) with the line it has.
void concluirDeNovo(db::Connection& c, int numero)
{
    pedidos::DadosGravacao d;
    d.numeroCli = numero;
    d.nome = QStringLiteral("MERCADO");
    d.numeroVenda = numero;
    d.carregaItens = QStringLiteral("1");
    d.nomeLista = QStringLiteral("ANA-V");
    d.codEmpresa = 1;
    d.hoje = QDate(2026, 12, 27);
    d.agora = QTime(10, 0);
    pedidos::ItemGravacao i;
    i.codGrupo = QStringLiteral("70");
    i.codProduto = QStringLiteral("7001");
    i.descricao = QStringLiteral("PAO DE QUEIJO");
    // Twelve units at 15 make 180, against the 10 units and 150 stored by pedidoListado. If the
    // store went through, the item would hold 12 and the check for 10 in conferirDesfeito would
    // fail.
    i.quantidade = Currency::fromUnits(12);
    i.valorUnit = Currency::fromUnits(15);
    i.valorTotal = Currency::fromUnits(180);
    EXPECT_THROW(pedidos::GravarPedido(c, d, {i}), pedidos::PedidoCanceladoOuDevolvido);
}

// What a cancel or return leaves, untouched by the other workstation's writes.
void conferirDesfeito(db::Connection& c, int numero, const char* situacao, const char* vendedor)
{
    const QString n = QString::number(numero);
    EXPECT_EQ(valores(c, "SELECT TRIM(SITUACAO) FROM Vendas WHERE NUMEROVENDA = " + n), QStringList{situacao});
    EXPECT_EQ(valores(c, "SELECT TRIM(VENDEDOR) FROM VendasVendedor WHERE NUMEROVENDA = " + n), QStringList{vendedor});
    EXPECT_EQ(valores(c, "SELECT COUNT(*) FROM CtrlFaturamento WHERE NUMEROVENDA = " + n), QStringList{"0"});
    EXPECT_EQ(valores(c, "SELECT CAST(QUANTIDADE AS INTEGER) FROM VendasItens WHERE NUMEROVENDA = " + n),
              QStringList{"10"});
}

const QStringList kEsquemasCancelamento = {"main.sql", "main_records.sql", "main_billing_limits.sql", "main_collection.sql",
                                           "main_invoices.sql", "main_order_billing.sql", "main_order_cancel.sql",
                                           "main_orders.sql"};
const QStringList kEsquemasVeskCancelamento = {"vesk.sql", "vesk_records.sql", "vesk_collection.sql", "vesk_invoices.sql",
                                               "vesk_orders.sql"};

// Workstation 1 undoes the order and says so; workstation 2 then writes it.
Passo desfazerEntao(pedidos::OperacaoDesfazer op, int numero, const std::function<void(db::Connection&)>& escrever)
{
    // Everything is captured by value because the closure is stored in the static table of cases
    // and outlives the arguments, among them the temporary that escrever refers to.
    return [op, numero, escrever](Bancos b, int n) {
        if (n == 1) {
            TDARoBoleto boleto;
            pedidos::TCancelamentoPedido desfazer(b.principal, *b.vesk, boleto, QDate(2026, 12, 27));
            QString mensagem;
            desfazer.Executar(op, {numero, numero, std::nullopt, "CLIENTE DESISTIU DA COMPRA"}, mensagem);
            // Given only after Executar has returned, so workstation 2 meets the finished undo and
            // not the middle of it. If Executar throws, the signal is never given and workstation
            // 2 fails when its wait runs out.
            sinalizar(b.pasta, "desfeito");
            return;
        }
        ASSERT_TRUE(esperarSinal(b.pasta, "desfeito"));
        escrever(b.principal);
    };
}

// Both workstations take numbers from the same sequence at once.
void conferirNumerosDistintos(db::Connection& c, const QString& sql, int esperados)
{
    // With 30 expected, a lost insert gives 29 rows and fails both checks, while a number given
    // twice keeps the count at 30 and fails only the second, which then prints the list.
    const QStringList n = valores(c, sql);
    EXPECT_EQ(n.size(), esperados);
    EXPECT_EQ(QSet<QString>(n.begin(), n.end()).size(), esperados) << n.join(',').toStdString();
}

// The settlement's schema, with the billing-row claims and the delivery write-offs.
QStringList esquemasDaBaixa()
{
    return {"main.sql", "main_records.sql", "main_collection.sql", "main_delivery_app.sql",
            "main_delivery_app_pilo.sql", "main_delivery_app_pilo_vendas.sql", "main_settlement.sql",
            "main_billing_creation.sql", "main_delivery_writeoffs.sql"};
}

// Twenty sales of March of customer 1, 100,00 each, without billing rows.
void vendasSemFaturamento(Bancos b)
{
    executar(b.principal, "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (1, 'PADARIA BOA VISTA')");
    // Sales 3001 to 3020, 2000,00 in all, dated inside the month that the steps load.
    // EntregaBaixadaEmDoisComputadores picks 3001 and 3002 from them. With no billing row stored,
    // both workstations can find the same rows missing at the same time.
    for (int i = 1; i <= 20; ++i)
        executar(b.principal, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATAEMISSAO, TOTALGERAL, SITUACAO) "
                              "VALUES (?, 1, ?, 100, 'PD')",
                 {3000 + i, QDate(2026, 3, 5)});
}

// The settlement of March as "Localizar" loads it.
void carregarBaixaDeMarco(db::Connection& c, int linhasEsperadas)
{
    db::MemTable grade;
    closing::TBaixaPedidos baixa(grade, c);
    baixa.DefinirTabela();
    baixa.Localizar(QDate(2026, 3, 1), QDate(2026, 3, 31), 0);
    EXPECT_EQ(grade.RecordCount(), linhasEsperadas);
}

// A sale has at most one billing row per installment: the rows' sum is the sales' sum.
void conferirUmFaturamentoPorVenda(db::Connection& c, const QString& vendas)
{
    // The three checks work together. For 20 sales, 20 rows and 20 distinct sales mean exactly one
    // row per sale, and equal sums of 2000 mean the amounts were carried over. The sums are
    // compared as text, so both columns must print with the same decimals.
    EXPECT_EQ(valores(c, "SELECT COUNT(*) FROM CtrlFaturamento"), QStringList{vendas});
    EXPECT_EQ(valores(c, "SELECT COUNT(DISTINCT NUMEROVENDA) FROM CtrlFaturamento"), QStringList{vendas});
    EXPECT_EQ(valores(c, "SELECT CAST(SUM(VALORFAT) AS VARCHAR(20)) FROM CtrlFaturamento"),
              valores(c, "SELECT CAST(SUM(TOTALGERAL) AS VARCHAR(20)) FROM Vendas"));
}

// The table of all cases. Google Test receives a position in it, while a workstation process
// receives the name and searches for it, so each nome must be unique and made of letters, digits
// and underscores only, as it also becomes part of the test name.
const std::vector<Caso>& casos()
{
    // Built once, at the first call, and kept for the whole run, so the references and pointers
    // that caso() and casoPorNome hand out stay valid.
    static const std::vector<Caso> c = {
        {"NumerosDePedido", {"main.sql", "main_records.sql"}, {}, nullptr,
         [](Bancos b, int) {
             db::Connection& conn = b.principal;
             // The order store's own insert: the database gives each order its number.
             shell::TMD md;
             // Taken from the workstation's own connection, so the same step attaches to the
             // embedded file or to the server without knowing which.
             md.ZConnection1->Params() = conn.Params();
             md.ZConnection1->Connect();
             for (int i = 0; i < 15; ++i) EXPECT_GT(md.InserirVenda({}), 0);
         },
         [](db::Connection& c) { conferirNumerosDistintos(c, "SELECT NumeroVenda FROM Vendas", 30); }},

        {"NumerosDeComodato",
         {"main.sql", "main_records.sql", "main_customer_details.sql", "main_loans.sql"}, {},
         [](Bancos b) {
             b.principal.ExecuteDirect("INSERT INTO CadProdComodTovaldine (PRODUTO, CONSUMOSEM) VALUES ('FORNO WICTORY', 300)");
         },
         [](Bancos b, int) {
             // Both workstations register for customer 7, so they compete for the same run of
             // numbers: 4 loans each, 8 in all.
             clientes::ComodatoCliente dados(b.principal, 7);
             dados.Abrir();
             // Four each: a workstation that keeps losing the number to the
             // other one tries again, up to the register's retry limit.
             for (int i = 0; i < 4; ++i) {
                 clientes::EntradaComodato e;
                 e.quantidade = "1";
                 e.produto = "FORNO WICTORY";
                 e.marca = "WICTORY";
                 e.voltagem = "220V";
                 e.valor = "4.500,00";
                 EXPECT_TRUE(dados.Registrar(e, QDate(2026, 3, 10)).has_value());
             }
         },
         [](db::Connection& c) {
             conferirNumerosDistintos(c, "SELECT NUMLANCAMENTO FROM CadClientesComodTovaldine WHERE CODCLIENTE = 7", 8);
             // Eight distinct numbers with 8 as the highest mean that the numbering ran from 1 to
             // 8 without a gap: an attempt lost to the other workstation used up no number.
             EXPECT_EQ(valores(c, "SELECT MAX(NUMLANCAMENTO) FROM CadClientesComodTovaldine"), QStringList{"8"});
         }},

        // Both cancel the same order: it is cancelled once and its billing
        // accumulations are given back once.
        {"CancelamentoContraCancelamento",
         {"main.sql", "main_records.sql", "main_billing_limits.sql", "main_collection.sql", "main_invoices.sql",
          "main_order_billing.sql", "main_order_cancel.sql", "main_orders.sql"},
         {"vesk.sql", "vesk_records.sql", "vesk_collection.sql", "vesk_invoices.sql", "vesk_orders.sql"},
         [](Bancos b) {
             const QDate emissao(2026, 12, 20);
             executar(b.principal, "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (28001, 'MERCADO BOA VISTA LTDA')");
             executar(b.principal, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO, DATASAIDA, SITUACAO, "
                                   "STATUS, TOTALGERAL) VALUES (28001, 28001, 'MERCADO', ?, ?, 'PD', 0, 150)",
                      {emissao, emissao.addDays(1)});
             // Two equal rows, so the final count tells the outcomes apart: 2 when nothing was
             // given back, 1 when it was done once, 0 when both workstations did it.
             for (int i = 0; i < 2; ++i)
                 executar(b.principal, "INSERT INTO TabFaturamentoAcum (NUMEROCLI, VALOR, DATAFAT) VALUES (28001, 150, ?)",
                          {emissao});
             executar(b.principal, "INSERT INTO TABFATURAMENTOACUMANUAL (CODEMPRESA, NUMEROCLI, NUMEROVENDA, DATAFAT, "
                                   "VALOR, COMNF) VALUES (1, 28001, 28001, ?, 150, 'S')",
                      {emissao});
             // Starting from 1000 and 400, one give-back of 150 leaves 850 and 250; a second would
             // leave 700 and 100.
             executar(b.principal, "INSERT INTO TABLIMITEFATANUAL (CODEMPRESA, VALORATUAL, VALORATUALDIA, DATAATUAL) "
                                   "VALUES (1, 1000, 400, ?)",
                      {emissao});
         },
         [](Bancos b, int) {
             // No signals here: both start together and either may win. What Executar answers to
             // each workstation can depend on who came first, so only the stored result is judged.
             TDARoBoleto boleto;
             pedidos::TCancelamentoPedido cancelamento(b.principal, *b.vesk, boleto, QDate(2026, 12, 27));
             QString mensagem;
             cancelamento.Executar(pedidos::OperacaoDesfazer::Cancelar,
                                   {28001, 28001, std::nullopt, "CLIENTE DESISTIU DA COMPRA"}, mensagem);
         },
         [](db::Connection& c) {
             EXPECT_EQ(valores(c, "SELECT TRIM(SITUACAO) FROM Vendas WHERE NUMEROVENDA = 28001"), QStringList{"PDC"});
             EXPECT_EQ(valores(c, "SELECT CAST(VALORATUAL AS VARCHAR(20)) || ' ' || CAST(VALORATUALDIA AS VARCHAR(20)) "
                                  "FROM TABLIMITEFATANUAL"),
                       QStringList{"850.00 250.00"});
             EXPECT_EQ(valores(c, "SELECT COUNT(*) FROM TabFaturamentoAcum"), QStringList{"1"});
             EXPECT_EQ(valores(c, "SELECT COUNT(*) FROM TABFATURAMENTOACUMANUAL"), QStringList{"0"});
         }},

        // B's CONCLUIR after A cancelled the order: nothing of it is written
        // again (no live status, no seller back, no billing row).
        {"ConcluirDepoisDeCancelado", kEsquemasCancelamento, kEsquemasVeskCancelamento,
         [](Bancos b) { pedidoListado(b.principal, 28101, "PD"); },
         desfazerEntao(pedidos::OperacaoDesfazer::Cancelar, 28101, [](db::Connection& c) { concluirDeNovo(c, 28101); }),
         [](db::Connection& c) { conferirDesfeito(c, 28101, "PDC", "PEDIDO CANCELADO"); }},
        {"ConcluirDepoisDeDevolvido", kEsquemasCancelamento, kEsquemasVeskCancelamento,
         [](Bancos b) { pedidoListado(b.principal, 28102, "PD"); },
         desfazerEntao(pedidos::OperacaoDesfazer::Devolver, 28102, [](db::Connection& c) { concluirDeNovo(c, 28102); }),
         [](db::Connection& c) { conferirDesfeito(c, 28102, "PDDV", "PEDIDO DEVOLVIDO"); }},
        // The version-1 reprint and "Trocar Vendedor" of B after A's cancel.
        {"ReimpressaoETrocaDeVendedorDepoisDeCancelado", kEsquemasCancelamento, kEsquemasVeskCancelamento,
         [](Bancos b) { pedidoListado(b.principal, 28103, "PD"); },
         desfazerEntao(pedidos::OperacaoDesfazer::Cancelar, 28103,
                       [](db::Connection& c) {
                           // The SELECT itself puts in 12 units and 180 in place of the stored 10
                           // and 150. A rewrite that got through would therefore change the
                           // quantity that conferirDesfeito reads.
                           db::Query itens(&c);
                           itens.SQL().Add("SELECT NUMEROLANC AS NumeroLanc, CODGRUPO AS CodGrupo, CODPRODUTO AS "
                                           "CodProduto, DESCRICAO AS Descricao, 12 AS Quantidade, VALORUNITITEM AS "
                                           "ValorUnitItem, 180 AS ValorTotalItem FROM VendasItens WHERE NUMEROVENDA = 28103");
                           itens.Open();
                           EXPECT_THROW(pedidos::RegravarItensPedido(c, 28103, itens), pedidos::PedidoCanceladoOuDevolvido);
                           EXPECT_THROW(pedidos::GravarTrocaVendedor(c, {28103, 7, QStringLiteral("  /  /    ")}),
                                        pedidos::PedidoCanceladoOuDevolvido);
                       }),
         [](db::Connection& c) { conferirDesfeito(c, 28103, "PDC", "PEDIDO CANCELADO"); }},
        // Both take stock of one product at once, 60 units each: no engine
        // text reaches anyone and the stock is exact.
        {"RetiradasDeEstoqueAoMesmoTempo", {"main.sql", "main_records.sql"}, {},
         [](Bancos b) {
             // Of 500 units, two workstations taking 60 each leave the 380 checked below.
             executar(b.principal, "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, QTDEATUAL) "
                                   "VALUES ('70', '7001', 'PAO DE QUEIJO', 500)");
         },
         [](Bancos b, int) {
             // A withdrawal that keeps meeting the other's lock gives up and
             // asks to try again, as the attendant then does; none is lost.
             for (int i = 0; i < 60; ++i)
                 for (;;) {
                     // Repeats the whole withdrawal until it goes through, with no limit on the
                     // attempts. This holds only if a refused withdrawal has taken nothing;
                     // otherwise the final stock would be below 380.
                     try {
                         pedidos::RetirarEstoque(b.principal, "70", "7001", Currency::fromUnits(1));
                         break;
                     } catch (const std::runtime_error& e) {
                         // The refusal is known by its text alone. Any other error is thrown again
                         // and ends the step, and the case fails.
                         if (QString::fromStdString(e.what()) != pedidos::TextoEstoqueEmUso) throw;
                     }
                 }
         },
         [](db::Connection& c) {
             EXPECT_EQ(valores(c, "SELECT CAST(QTDEATUAL AS INTEGER) FROM CadProdutos WHERE CODPRODUTO = '7001'"),
                       QStringList{"380"});
         }},

        // A opens the product (500 in stock); B's order takes 10; A saves a
        // price change without touching "Qtde. Ent.": the 490 stand.
        {"ProdutoGravadoEnquantoPedidoRetira", {"main.sql", "main_records.sql", "main_products_screens.sql"}, {},
         [](Bancos b) {
             executar(b.principal, "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, UNIDADE, QTDEATUAL, "
                                   "PRECOATACADO) VALUES ('70', '7001', 'PAO DE QUEIJO', 'PC', 500, 18.9)");
             executar(b.principal, "INSERT INTO CadProdutosComp (CODGRUPO, CODPRODUTO, BAIXAR) VALUES ('70', '7001', 'S')");
         },
         [](Bancos b, int n) {
             if (n == 1) {
                 produtos::ManutencaoProduto m(b.principal);
                 const auto aberto = m.Carregar("70", "7001");
                 ASSERT_TRUE(aberto.has_value());
                 // The two signals fix the order: open, withdraw, save. Either workstation going
                 // ahead alone would no longer test a save from an outdated screen.
                 sinalizar(b.pasta, "aberto");
                 ASSERT_TRUE(esperarSinal(b.pasta, "retirado"));
                 produtos::TelaProduto t = aberto->Tela;
                 t.Modo = produtos::ModoManutencao::Alteracao;
                 t.CodProdutoAtual = QStringLiteral("7001");
                 t.GrupoAtivo = QStringLiteral("70");
                 // Read value and current value are equal, as on a screen where the quantity was
                 // left alone. Writing the screen's 500 back would undo the withdrawal of 10.
                 t.QtdeAtualLida = t.QtdeAtual;
                 t.PrecoAtacado = QStringLiteral("20,00");
                 EXPECT_TRUE(produtos::GravacaoProduto(b.principal).Gravar(t).has_value());
                 return;
             }
             ASSERT_TRUE(esperarSinal(b.pasta, "aberto"));
             pedidos::RetirarEstoque(b.principal, "70", "7001", Currency::fromUnits(10));
             sinalizar(b.pasta, "retirado");
         },
         [](db::Connection& c) {
             EXPECT_EQ(valores(c, "SELECT CAST(QTDEATUAL AS INTEGER) || ' ' || CAST(PRECOATACADO AS NUMERIC(9, 2)) "
                                  "FROM CadProdutos WHERE CODPRODUTO = '7001'"),
                       QStringList{"490 20.00"});
         },
         {QStringLiteral("Gravação realizada com sucesso!")}},

        // One workstation holds the second title's receivable in Vesk while
        // the other writes the return off: the write-off waits a short while,
        // then stops naming the sale; the title before it stays written off.
        {"BaixaDoRetornoContraRegistroPreso",
         {"main.sql", "main_records.sql", "main_collection.sql", "main_slip_reissue.sql"},
         {"vesk.sql", "vesk_records.sql", "vesk_collection.sql", "vesk_merges.sql"},
         [](Bancos b) {
             db::Connection& v = *b.vesk;
             executar(v, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL, CNPJ) VALUES (1, "
                         "'TOVALDINE ALIMENTOS LTDA', '11.222.333/0001-81')");
             executar(v, "INSERT INTO ConfigBoletos (CODEMPRESA, NUMBANCO, CONTACORRENTE, DIGITOCC, AGENCIA, DIGITOAG, "
                         "CEDENTE, CPF_CNPJ, LAYOUT, CARTEIRA) VALUES (1, '341-7', '12345', '7', '0057', '1', "
                         "'TOVALDINE ALIMENTOS LTDA', '11.222.333/0001-81', '400', '109')");
             std::vector<teste_cobranca::TituloItau> titulos;
             // Each pass stores one title in both databases and adds it to the return file's list.
             // For sale 101 that is customer 601, billing number PED101 and nosso 12345678; the
             // last one ties CtrlBoleto to NUMDOCUMENTO in Vesk and to the file. The order
             // matters: 101 comes before 102, so the first title is through when the second meets
             // the lock.
             for (const auto& [venda, nosso] : {std::pair{101, "12345678"}, std::pair{102, "22334455"}}) {
                 const QString fat = QStringLiteral("PED%1").arg(venda);
                 executar(b.principal, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, DATAEMISSAO) VALUES "
                                       "(?, ?, 'MERCADO BOA VISTA LTDA', ?)",
                          {venda, 500 + venda, QDate(2025, 2, 28)});
                 executar(b.principal, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, "
                                       "VALORFAT, NOSSONUMERO, PAGO) VALUES (?, 1, ?, ?, 120, ?, 'N')",
                          {venda, fat, QDate(2025, 3, 10), QString::fromLatin1(nosso)});
                 executar(b.principal, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, COBRANCA, "
                                       "NUMEROFAT, VENCIMENTOFAT, VALORFAT, PAGO) VALUES (?, ?, 1, 'BE', ?, ?, 120, 'N')",
                          {venda, 500 + venda, fat, QDate(2025, 3, 10)});
                 executar(v, "INSERT INTO Vendas (NUMEROVENDA, CODEMPRESA) VALUES (?, 1)", {venda});
                 executar(v, "INSERT INTO ContaCorrente (CODEMPRESA, NUMDOCUMENTO, PAGO, DATAVENCTO) VALUES (1, ?, 'N', ?)",
                          {QString::fromLatin1(nosso), QDate(2025, 3, 10)});
                 executar(v, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROFAT, COBRANCA, PAGO) VALUES (?, ?, 'BE', 'N')",
                          {venda, fat});
                 teste_cobranca::TituloItau t;
                 t.documento = fat;
                 t.nossoNumero = QString::fromLatin1(nosso);
                 t.recebido = QStringLiteral("120,00");
                 titulos.push_back(t);
             }
             // The file goes to the shared folder, where workstation 2 reads it. f is closed when
             // preparar returns, so the content is complete before either workstation starts.
             QFile f(b.pasta + "/CN170325.RET");
             f.open(QIODevice::WriteOnly);
             f.write(WriteCp1252Lines(teste_cobranca::RetornoItau400(titulos)));
         },
         [](Bancos b, int n) {
             if (n == 1) {
                 // The holder: a write on the receivable, not committed until
                 // the other workstation is done.
                 b.vesk->StartTransaction();
                 // The uncommitted update keeps the row of sale 102 locked, while the row of sale
                 // 101 stays free. It is signalled only once the lock is held.
                 executar(*b.vesk, "UPDATE ContaCorrente SET HISTORICO = 'EM USO' WHERE NUMDOCUMENTO = '22334455'");
                 sinalizar(b.pasta, "preso");
                 // EXPECT and not ASSERT, so that the rollback below still runs when the signal
                 // fails to come.
                 EXPECT_TRUE(esperarSinal(b.pasta, "pronto"));
                 b.vesk->Rollback();
                 return;
             }
             ASSERT_TRUE(esperarSinal(b.pasta, "preso"));
             TDARoBoleto boleto;
             ui::TextReport impressora;
             ui::CapturaRelatorios capturados;
             cobranca::TBaixaRemessas baixa(b.principal, *b.vesk, nullptr, boleto, impressora);
             const QString empresa = QStringLiteral("1-TOVALDINE ALIMENTOS LTDA");
             int id = 0;
             baixa.Conferir(empresa, "341-7", "12345", id);
             QString erro;
             // The error is kept as text instead of ending the step, because "pronto" has to be
             // given either way: without it the holder would keep its lock until its wait ran out.
             // If nothing is thrown, erro stays empty and the check on it fails.
             try {
                 baixa.Executar(empresa, id, b.pasta + "/CN170325.RET");
             } catch (const Exception& e) {
                 erro = e.message();
             }
             sinalizar(b.pasta, "pronto");
             EXPECT_TRUE(erro.contains(QString::fromUtf8("Outro computador está gravando os mesmos registros (venda 102)")))
                 << erro.toStdString();
         },
         [](db::Connection& c) {
             EXPECT_EQ(valores(c, "SELECT PAGO FROM CtrlBoleto ORDER BY NUMEROVENDA"), (QStringList{"S", "N"}));
             EXPECT_EQ(valores(c, "SELECT COUNT(*) FROM RetornoRemessa WHERE NUMEROVENDA = 102"), QStringList{"0"});
         }},
        // Both save new fiscal rules of their own at once: every rule is
        // stored, each with its own number.
        {"NumerosDeRegraFiscal", {"main_records.sql"}, {}, nullptr,
         [](Bancos b, int n) {
             for (int i = 0; i < 3; ++i) {
                 fiscal::EntradaRegraFiscal e = fiscal::novaRegraFiscal(QDate(2026, 1, 1));
                 // Gives ST10 to ST12 on workstation 1 and ST20 to ST22 on workstation 2, so the
                 // six rules differ in content and only their numbers can clash.
                 e.ClassificacaoST = QStringLiteral("ST%1%2").arg(n).arg(i);
                 e.SituacaoST = "SUBSTITUTO";
                 e.RegimeTributario = "3";
                 e.FinalidadeCompra = "R";
                 e.OrigemOperacao = "P";
                 e.IndIEDest = "1";
                 e.CST = "10";
                 e.CFOP = "5.401";
                 e.AliquotaICMS = "18";
                 e.AliquotaICMSST = "18";
                 e.IVA_ST = "40,5";
                 EXPECT_GT(fiscal::CadastroRegrasFiscais(&b.principal).gravar(e, std::nullopt), 0);
             }
         },
         [](db::Connection& c) { conferirNumerosDistintos(c, "SELECT ID FROM REGRASFISCAISST", 6); }},

        // Both import the branch's app orders of the same seller and day at
        // once: each order becomes one sale.
        {"ImportacaoDoMesmoLoteDaFilial",
         {"main.sql", "main_records.sql", "main_collection.sql", "main_customer_details.sql", "main_loans.sql",
          "main_delivery_app.sql", "main_zz_delivery_app.sql", "main_delivery_app_pilo.sql",
          "main_delivery_app_pilo_vendas.sql"},
         {},
         [](Bancos b) {
             db::Connection& c = b.principal;
             executar(c, "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, CODEMPRESA, INATIVO) "
                         "VALUES (7, 'ANA', 3, 'N')");
             executar(c, "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO) VALUES ('G1', 'P1', 'PAO')");
             // Six orders of one batch, with app numbers 1 to 6 and customers 501 to 506. Seller 7
             // and the day match the arguments of the import, so both workstations ask for the
             // same six. Each order has one item of 2 at 1,25, which is the 2,50 paid.
             for (int app = 1; app <= 6; ++app) {
                 const int cliente = 500 + app;
                 executar(c, "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (?, 'PADARIA')", {cliente});
                 executar(c, "INSERT INTO RESUMOPD_PILO (IDRESUMO_PILO, IDVENDEDOR, DATASAIDA, HORAENVIO, "
                             "NUMEROVENDA_APP, NUMEROVENDA_CRM, NUMEROCLI, NOME, FINALIZASEMPAGTO, FORMAPAGTO, VLPAGOCLI) "
                             "VALUES (70, 7, ?, ?, ?, 0, ?, 'PADARIA', 'N', 'Pix: R$ 2,50', 2.5)",
                          {QDate(2026, 3, 10), QTime(9, 0), app, cliente});
                 executar(c, "INSERT INTO RESUMOPD_ITENS_PILO (NUMEROVENDA_APP, NUMEROVENDA_CRM, NUMEROLANC, CODGRUPO, "
                             "CODPRODUTO, DESCRICAO, QUANTIDADE, VALORUNITITEM, VALORTOTALITEM) "
                             "VALUES (?, 0, 1, 'G1', 'P1', 'PAO', 2, 1.25, 2.5)",
                          {app});
             }
         },
         [](Bancos b, int) {
             entregas::ImportarPedidosPilo(b.principal, {7, "ANA", 3}, QDate(2026, 3, 10));
         },
         [](db::Connection& c) {
             // Twelve sales would mean that both workstations stored every order. Sales, items and
             // app links are counted separately, so a half-stored order shows as well.
             EXPECT_EQ(valores(c, "SELECT COUNT(*) FROM Vendas"), QStringList{"6"});
             EXPECT_EQ(valores(c, "SELECT COUNT(*) FROM VendasItens"), QStringList{"6"});
             EXPECT_EQ(valores(c, "SELECT COUNT(DISTINCT NUMEROVENDA_APP) FROM VENDAS_APP_PILO"), QStringList{"6"});
         }},
        // One workstation loads the settlement of the month; the other then
        // writes the customer's delivery payment off; the first presses
        // "Gravar" without touching the row: the payment stands.
        {"BaixaDePedidosContraPagamentoDeEntrega",
         {"main.sql", "main_records.sql", "main_collection.sql", "main_delivery_app.sql",
          "main_delivery_app_pilo.sql", "main_delivery_app_pilo_vendas.sql", "main_settlement.sql",
          "main_delivery_writeoffs.sql"},
         {},
         [](Bancos b) {
             executar(b.principal, "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (1, 'PADARIA BOA VISTA')");
             executar(b.principal, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATAEMISSAO, TOTALGERAL, SITUACAO) "
                                   "VALUES (101, 1, ?, 120, 'PD')",
                      {QDate(2026, 3, 5)});
             executar(b.principal, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, NUMEROFAT, EMISSAO, "
                                   "VALORFAT, PAGO) VALUES (101, 1, 1, '101_DN', ?, 120, 'N')",
                      {QDate(2026, 3, 5)});
         },
         [](Bancos b, int n) {
             if (n == 1) {
                 db::MemTable grade;
                 closing::TBaixaPedidos baixa(grade, b.principal);
                 baixa.DefinirTabela();
                 // Loads the sale while it is still unpaid. From here on the grid holds an old
                 // state, which Gravar must not write over the payment.
                 baixa.Localizar(QDate(2026, 3, 1), QDate(2026, 3, 31), 0);
                 sinalizar(b.pasta, "carregado");
                 EXPECT_TRUE(esperarSinal(b.pasta, "pago"));
                 const closing::ResultadoGravar r = baixa.Gravar();
                 EXPECT_EQ(r.gravadas, 0);
                 return;
             }
             ASSERT_TRUE(esperarSinal(b.pasta, "carregado"));
             shell::TMD md;
             md.ZConnection1->Params() = b.principal.Params();
             md.ZConnection1->Connect();
             // The calls below name no connection and work through this global, so it must point
             // at a live, connected module first. In the embedded run both workstations share the
             // process, hence only workstation 2 may set it.
             shell::MD = &md;
             // Clears the global when the step ends, also by an exception. It is declared after md
             // and therefore destroyed before it, so the pointer never refers to a dead module.
             struct Fim { ~Fim() { shell::MD = nullptr; } } fim;
             EXPECT_EQ(entregas::ListarPagamentosPendentes(1), 1);
             EXPECT_EQ(entregas::BaixarPagamento(*Currency::parse("120"), 101), entregas::ResultadoBaixa::Paga);
             entregas::LimparPagamentosPendentes();
             sinalizar(b.pasta, "pago");
         },
         [](db::Connection& c) {
             EXPECT_EQ(valores(c, "SELECT PAGO || ' ' || CAST(VALORPAGTO AS VARCHAR(20)) FROM CtrlFaturamento "
                                  "WHERE NUMEROVENDA = 101"),
                       QStringList{"S 120.0000"});
         }},
        // Both press "Localizar" on the same month at once: each sale gets one billing row.
        {"DuasCargasDaBaixaDoMesmoMes", esquemasDaBaixa(), {}, vendasSemFaturamento,
         [](Bancos b, int) { carregarBaixaDeMarco(b.principal, 20); },
         [](db::Connection& c) { conferirUmFaturamentoPorVenda(c, "20"); }},
        // One loads the settlement while the other lists the customer's history.
        {"BaixaAoLadoDoHistoricoDoCliente", esquemasDaBaixa(), {}, vendasSemFaturamento,
         [](Bancos b, int n) {
             if (n == 1) {
                 carregarBaixaDeMarco(b.principal, 20);
                 return;
             }
             db::MemTable tabela;
             cobranca::THistoricoCliente historico(tabela, b.principal);
             historico.DefinirTabela();
             historico.Listar(QDate(2026, 3, 1), QDate(2026, 3, 31), 1);
             EXPECT_EQ(tabela.RecordCount(), 20);
         },
         [](db::Connection& c) { conferirUmFaturamentoPorVenda(c, "20"); }},
        // One loads the settlement while the other lists the customer's orders
        // for a delivery payment.
        {"BaixaAoLadoDaListaDePagamentosDaEntrega", esquemasDaBaixa(), {}, vendasSemFaturamento,
         [](Bancos b, int n) {
             if (n == 1) {
                 carregarBaixaDeMarco(b.principal, 20);
                 return;
             }
             db::MemTable lista;
             // The overload that takes a connection and a list needs no shell::MD, so both
             // workstations can use it within one process.
             EXPECT_EQ(entregas::ListarPagamentosPendentes(b.principal, lista, 1), 20);
             entregas::LimparPagamentosPendentes(lista);
         },
         [](db::Connection& c) { conferirUmFaturamentoPorVenda(c, "20"); }},
        // One loads the settlement; the other writes the sale off by a return
        // file; "Ajustar" on the first then writes nothing: the bank's payment stands.
        {"AjustarDepoisDoPagamentoNoOutroComputador", esquemasDaBaixa(), {},
         [](Bancos b) {
             executar(b.principal, "INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (1, 'PADARIA BOA VISTA')");
             executar(b.principal, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATAEMISSAO, TOTALGERAL, SITUACAO) "
                                   "VALUES (101, 1, ?, 100, 'PD')",
                      {QDate(2026, 3, 5)});
             executar(b.principal, "INSERT INTO CtrlFaturamento (NUMEROVENDA, NUMEROCLI, CODEMPRESA, NUMEROFAT, EMISSAO, "
                                   "VALORFAT, PAGO) VALUES (101, 1, 1, '101_DN', ?, 100, 'N')",
                      {QDate(2026, 3, 5)});
         },
         [](Bancos b, int n) {
             if (n == 1) {
                 db::MemTable grade;
                 closing::TBaixaPedidos baixa(grade, b.principal);
                 baixa.DefinirTabela();
                 baixa.Localizar(QDate(2026, 3, 1), QDate(2026, 3, 31), 0);
                 sinalizar(b.pasta, "carregado");
                 ASSERT_TRUE(esperarSinal(b.pasta, "pago"));
                 bool alterada = false;
                 // The refusal comes back as the return value and not as a message on screen, so
                 // this case lists no mensagens. alterada must also turn true.
                 EXPECT_EQ(baixa.Ajustar("100,00", "90", "DESCONTO", &alterada),
                           QString::fromUtf8("Venda 101: alterada em outro computador. Localize novamente antes de ajustar."));
                 EXPECT_TRUE(alterada);
                 // The grid row shows the stored payment.
                 EXPECT_EQ(grade.FieldByName("Pago").AsString(), "S");
                 EXPECT_EQ(grade.FieldByName("ValorPagto").AsCurrency(), Currency(100));
                 EXPECT_EQ(grade.FieldByName("Historico").AsString(), "BAIXA AUT. CNAB");
                 return;
             }
             ASSERT_TRUE(esperarSinal(b.pasta, "carregado"));
             executar(b.principal, "UPDATE CtrlFaturamento SET PAGO = 'S', VALORPAGTO = 100, DATAPAGTO = ?, "
                                   "HISTORICO = 'BAIXA AUT. CNAB' WHERE NUMEROVENDA = 101",
                      {QDate(2026, 3, 20)});
             sinalizar(b.pasta, "pago");
         },
         [](db::Connection& c) {
             EXPECT_EQ(valores(c, "SELECT PAGO || '|' || CAST(VALORPAGTO AS VARCHAR(20)) || '|' || HISTORICO "
                                  "FROM CtrlFaturamento"),
                       QStringList{"S|100.0000|BAIXA AUT. CNAB"});
             EXPECT_EQ(valores(c, "SELECT CAST(TOTALGERAL AS VARCHAR(20)) FROM Vendas"), QStringList{"100.0000"});
             EXPECT_EQ(valores(c, "SELECT COUNT(*) FROM VendasAjuste"), QStringList{"0"});
             conferirUmFaturamentoPorVenda(c, "1");
         }},
        // Both list the customer's orders for the same delivery of 100,00 and
        // write it off at once, one onto order 3001, the other onto 3002: it
        // is written off once, and each order has one billing row.
        {"EntregaBaixadaEmDoisComputadores", esquemasDaBaixa(), {},
         vendasSemFaturamento,
         [](Bancos b, int n) {
             // The list and write-off of the deliveries screen, on this workstation's own list.
             db::MemTable lista;
             EXPECT_EQ(entregas::ListarPagamentosPendentes(b.principal, lista, 1), 20);
             // Both lists are built before either writes off: the write-offs meet.
             sinalizar(b.pasta, n == 1 ? "listado1" : "listado2");
             ASSERT_TRUE(esperarSinal(b.pasta, n == 1 ? "listado2" : "listado1"));
             ASSERT_TRUE(lista.Locate("NumeroVenda", {3000 + n}));
             // Both pass the same amount and the same 5000, though onto different orders: they
             // share no billing row, so the clash has to be found by the delivery itself.
             const entregas::ResultadoBaixa r = entregas::BaixarPagamento(b.principal, lista, Currency(100), 5000);
             // Either answer is right for one workstation, as nobody knows who comes first. That
             // exactly one succeeded is checked by the single row in BAIXAPAGTOAPP_ENTREGA.
             EXPECT_TRUE(r == entregas::ResultadoBaixa::Paga || r == entregas::ResultadoBaixa::EntregaJaBaixada);
             entregas::LimparPagamentosPendentes(lista);
         },
         [](db::Connection& c) {
             EXPECT_EQ(valores(c, "SELECT COUNT(*) FROM BAIXAPAGTOAPP_ENTREGA"), QStringList{"1"});
             EXPECT_EQ(valores(c, "SELECT CAST(SUM(VALORPAGTO) AS VARCHAR(20)) FROM CtrlFaturamento"),
                       QStringList{"100.0000"});
             // The winner is unknown, so the paid order is compared with the one the delivery
             // record names, not with a fixed number.
             EXPECT_EQ(valores(c, "SELECT F.NUMEROVENDA FROM CtrlFaturamento F WHERE F.PAGO = 'S'"),
                       valores(c, "SELECT NUMEROVENDA_BAIXADA FROM BAIXAPAGTOAPP_ENTREGA"));
             conferirUmFaturamentoPorVenda(c, "20");
         },
         {QString::fromUtf8("O valor recebido desta entrega já foi baixado!")}},
    };
    return c;
}

const Caso* casoPorNome(const QString& nome)
{
    for (const Caso& c : casos())
        if (nome == QLatin1String(c.nome)) return &c;
    return nullptr;
}

enum class Motor { Embutido, Servidor };

// An embedded attachment to a database file; none for an empty path.
std::unique_ptr<db::Connection> conectarEmbutido(const QString& arquivo)
{
    if (arquivo.isEmpty()) return nullptr;
    auto c = db::Connection::Firebird(test::EmbeddedParams(arquivo));
    c->Connect();
    return c;
}

// Runs each case once per engine, as told by the parameter pair: the engine and the position in
// casos(). The two run functions differ in how they host the workstations, as threads or as
// processes, and both wait for the steps to end, so the test body can check the database right
// after.
class Estacoes : public test::DbFixture, public ::testing::WithParamInterface<std::tuple<Motor, int>> {
protected:
    const Caso& caso() const { return casos()[size_t(std::get<1>(GetParam()))]; }
    bool noServidor() const { return std::get<0>(GetParam()) == Motor::Servidor; }

    void rodarEmbutido(const QString& banco, const QString& vesk, const QString& pasta)
    {
        // Both threads attach first and then meet here, so the time one takes to connect does not
        // let the other run ahead.
        std::latch largada(2);
        std::vector<std::thread> estacoes;
        // n is captured by value because it changes with the loop; the rest is captured by
        // reference and stays alive until the joins below.
        for (int n = 1; n <= 2; ++n)
            estacoes.emplace_back([&, n] {
                auto conn = conectarEmbutido(banco);
                auto v = conectarEmbutido(vesk);
                largada.arrive_and_wait();
                // An exception leaving a thread function would end the whole process, so it is
                // turned into a failure that names the workstation.
                try {
                    caso().passo({*conn, v.get(), pasta}, n);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "estação " << n << ": " << e.what();
                }
            });
        for (auto& t : estacoes) t.join();
    }

    // Starts this test binary twice, each copy running only DISABLED_Passo, and tells it through
    // environment variables which case, number and databases to use. A start signal is given once
    // both run, and the exit codes carry the verdict back.
    void rodarNoServidor(const QString& banco, const QString& vesk, const QString& pasta)
    {
        test::ServidorFirebird& servidor = test::ServidorFirebird::Instancia();
        const QString sinal = TempPath("largada");
        std::vector<std::unique_ptr<QProcess>> estacoes;
        for (int n = 1; n <= 2; ++n) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("ORLAVO_ESTACAO_CASO", caso().nome);
            env.insert("ORLAVO_ESTACAO_NUMERO", QString::number(n));
            env.insert("ORLAVO_ESTACAO_BANCO", banco);
            env.insert("ORLAVO_ESTACAO_VESK", vesk);
            env.insert("ORLAVO_ESTACAO_PASTA", pasta);
            env.insert("ORLAVO_ESTACAO_PORTA", QString::number(servidor.Porta()));
            env.insert("ORLAVO_ESTACAO_SENHA", servidor.Senha());
            env.insert("ORLAVO_ESTACAO_SINAL", sinal);
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::MergedChannels);
            // Both flags are needed. The filter picks the one test, but its DISABLED_ prefix keeps
            // it from running unless disabled tests are allowed; it would then be skipped and the
            // process could still exit with 0, which looks like success.
            p->start(QCoreApplication::applicationFilePath(),
                     {"--gtest_also_run_disabled_tests", "--gtest_filter=EstacaoDeTrabalho.DISABLED_Passo"});
            ASSERT_TRUE(p->waitForStarted(30000));
            estacoes.push_back(std::move(p));
        }
        QFile f(sinal);   // both wait for it, so their steps start together
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        for (auto& p : estacoes) {
            // Four minutes per workstation, twice the bound of a single esperarSinal, so a step
            // whose wait ran out can still end and report it.
            ASSERT_TRUE(p->waitForFinished(240000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        }
    }
};

// Builds fresh databases, prepares them, runs the two workstations on the chosen engine, and then
// judges the messages shown and the stored rows. The order is fixed: conferir needs both
// workstations finished.
TEST_P(Estacoes, BothWorkstationsAtOnce)
{
    test::qtApp();
    const QString banco = TempPath("estacoes.fdb");
    // An empty path stands for "no Vesk" all the way: no database is made, conectarEmbutido
    // answers null, and the server workstation skips its second connection.
    const QString vesk = caso().esquemasVesk.isEmpty() ? QString() : TempPath("vesk.fdb");
    const QString pasta = TempPath("comum");
    QDir().mkpath(pasta);
    test::MakeFirebirdDatabase(banco, caso().esquemas);
    if (!vesk.isEmpty()) test::MakeFirebirdDatabase(vesk, caso().esquemasVesk);
    if (caso().preparar) {
        // The block ends these embedded attachments before the workstations start, so in a server
        // case the server opens a file that this process no longer holds.
        auto conn = conectarEmbutido(banco);
        auto v = conectarEmbutido(vesk);
        caso().preparar({*conn, v.get(), pasta});
    }
    // Set up after preparar, so it records what the workstation threads show. Server workstations
    // are separate processes and keep a record of their own.
    test::ScriptedMessages mensagens;
    if (noServidor())
        rodarNoServidor(banco, vesk, pasta);
    else
        rodarEmbutido(banco, vesk, pasta);
    // Rejects messages outside the row's list but does not demand the listed ones. In the server
    // run the processes make the same check themselves.
    for (const auto& m : mensagens.shown)
        if (!caso().mensagens.contains(m.text)) ADD_FAILURE() << "mensagem mostrada: " << m.text.toStdString();
    // A new connection, opened after both workstations are done, sees only what they committed. It
    // goes through the engine that the case ran on.
    std::unique_ptr<db::Connection> conn;
    if (noServidor()) {
        conn = db::Connection::Firebird(test::ServidorFirebird::Instancia().Params(banco));
        conn->Connect();
    } else {
        conn = conectarEmbutido(banco);
    }
    caso().conferir(*conn);
}

std::string nomeDoCaso(const ::testing::TestParamInfo<std::tuple<Motor, int>>& info)
{
    return std::string(casos()[size_t(std::get<1>(info.param))].nome) +
           (std::get<0>(info.param) == Motor::Servidor ? "_Servidor" : "_Embutido");
}

// Crosses both engines with each position in the table: 17 rows make 34 tests. The range follows
// the size of casos(), so a new row is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Multiposto, Estacoes,
                         ::testing::Combine(::testing::Values(Motor::Embutido, Motor::Servidor),
                                            ::testing::Range(0, int(casos().size()))),
                         nomeDoCaso);

// The workstation process of a server case: run only when a case above
// starts this binary as a workstation.
TEST(EstacaoDeTrabalho, DISABLED_Passo)
{
    test::qtApp();
    const Caso* caso = casoPorNome(qEnvironmentVariable("ORLAVO_ESTACAO_CASO"));
    ASSERT_NE(caso, nullptr);
    auto conectar = [](const QString& arquivo) {
        db::ConnectionParams p;
        p.HostName = "localhost";
        p.Port = qEnvironmentVariableIntValue("ORLAVO_ESTACAO_PORTA");
        p.Database = arquivo;
        p.Password = qEnvironmentVariable("ORLAVO_ESTACAO_SENHA");
        auto conn = db::Connection::Firebird(p);
        conn->Connect();
        return conn;
    };
    auto conn = conectar(qEnvironmentVariable("ORLAVO_ESTACAO_BANCO"));
    std::unique_ptr<db::Connection> vesk;
    if (!qEnvironmentVariable("ORLAVO_ESTACAO_VESK").isEmpty()) vesk = conectar(qEnvironmentVariable("ORLAVO_ESTACAO_VESK"));
    test::ScriptedMessages mensagens;
    const QString sinal = qEnvironmentVariable("ORLAVO_ESTACAO_SINAL");
    // The connections are already open at this point, so both processes leave the wait within
    // about 5 ms of the signal. 24000 rounds of 5 ms bound it at about two minutes.
    for (int i = 0; i < 24000 && !QFile::exists(sinal); ++i) QThread::msleep(5);
    // No try block is needed: Google Test reports an exception from the step as a failure, and the
    // exit code tells the parent.
    caso->passo({*conn, vesk.get(), qEnvironmentVariable("ORLAVO_ESTACAO_PASTA")},
                qEnvironmentVariableIntValue("ORLAVO_ESTACAO_NUMERO"));
    // The parent cannot see these messages, so the check is made here and reaches it through the
    // exit code.
    for (const auto& m : mensagens.shown)
        if (!caso->mensagens.contains(m.text)) ADD_FAILURE() << "mensagem mostrada: " << m.text.toStdString();
}

} // namespace
