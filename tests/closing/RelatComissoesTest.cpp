// Commission report of attendants and sellers: weekday sales only, the goals
// of 640 kg over the period and 540 kg a day, and both printouts.
#include "FechamentoFixture.h"
#include "closing/RelatComissoes.h"
#include "closing/RelatComissoesForm.h"
#include "platform/ui/TextReport.h"
#include "support/LayoutImpressao.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>
#include <QComboBox>
#include "shell/Comum.h"
#include "shell/ImpressaoQString.h"
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::closing;
using namespace orlavo::test;

namespace {

// Records sales with known weights and commissions, lets Pesquisar total them for an attendant, a
// seller or both, and checks the totals and the pages printed from them. Pesquisar fills the local
// tables and the summary of each side; ImprimirDiario and ImprimirDetalhado print from that
// result, so a search has to come first and be repeated after new sales. The printed documents
// collect in relatorios.visualizados in the order of the calls. The two tests at the end go
// through the form instead.
class RelatComissoesTeste : public FechamentoFixture {
protected:
    void SetUp() override
    {
        // The base has to be set up first, because the inserts and the report object below use its
        // connections.
        FechamentoFixture::SetUp();
        // 1 kg a piece; the attendant earns 0,10 and the seller 0,20 a piece.
        executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, PESOKG, COMISATEND, COMISVEND) "
                              "VALUES ('G', 'P1', 'PAO DE QUEIJO 1KG', 1, 0.10, 0.20)");
        executar(principal(), "INSERT INTO CadProdutos (CODGRUPO, CODPRODUTO, DESCRICAO, PESOKG, COMISATEND, COMISVEND) "
                              "VALUES ('G', 'P2', 'BISCOITO 100G', 0.1, 0.01, 0.02)");
        relat = std::make_unique<TRelatComissoes>(principal(), *md_->ZConnection2, local());
        f.dataInicial = QDate(2026, 3, 1);
        f.dataFinal = QDate(2026, 3, 31);
    }

    // A sale of the attendant 5 and the seller "ANA" leaving on the date.
    void venda(int numero, const QDate& saida, const QList<std::pair<const char*, const char*>>& itens,
               const char* situacao = "PD")
    {
        // The departure date is the one that places a sale in the period and on a weekday. The
        // customer is number 1 in each sale.
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATASAIDA, SITUACAO) VALUES (:Par0, 1, :Par1, :Par2)",
                 {numero, saida, situacao});
        // The entry number starts again at 1 in each sale, since it counts the items within that
        // sale.
        int lanc = 0;
        for (const auto& [produto, qtde] : itens)
            executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, DESCRICAO, "
                                  "QUANTIDADE) VALUES (:Par0, :Par1, 'G', :Par2, :Par3, :Par4)",
                     {numero, ++lanc, produto, QStringLiteral("ITEM %1").arg(produto), *Currency::parse(qtde)});
        executar(principal(), "INSERT INTO VendasAtendente (NUMEROVENDA, NUMATENDENTE) VALUES (:Par0, 5)", {numero});
        // The seller is stored by name and the attendant by number. A test that searches for a
        // seller has to put the same name in the filter, as the code 9 appears nowhere in the
        // sale.
        executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (:Par0, 'ANA')", {numero});
    }

    std::unique_ptr<TRelatComissoes> relat;
    FiltroRelatComissoes f;
};

// Takes the total to just under the goal, then up to it, to show that 640 kg itself counts as
// reached. Weekend sales of 500 kg each would pass the goal at once if they were counted.
TEST_F(RelatComissoesTeste, SoDiasUteisContamEMetaDoPeriodo)
{
    venda(1, QDate(2026, 3, 2), {{"P1", "300"}, {"P2", "9"}});   // Monday: 300,9 kg
    venda(2, QDate(2026, 3, 3), {{"P1", "339"}}, "PDC");        // Tuesday, cancelled: counts
    venda(3, QDate(2026, 3, 7), {{"P1", "500"}});                // Saturday: never counts
    venda(4, QDate(2026, 3, 8), {{"P1", "500"}});                // Sunday
    f.codAtendente = 5;
    f.nomeAtendente = "PATRICIA";
    relat->Pesquisar(f);
    const ResumoComissoes& a = relat->Resumo(LadoComissao::Atendente);
    // Both counted sales belong to customer 1, so the 2 is not a count of distinct customers.
    EXPECT_EQ(a.qtdeClientes, "Qtde Clientes: 2");
    // 300 + 9 + 339 = 648 pieces. The commission is 300 x 0,10 + 9 x 0,01 + 339 x 0,10 = 63,99,
    // and the weight 300 + 0,9 + 339 = 639,9 kg.
    EXPECT_EQ(a.qtdePacotes, "Qtde Pacotes: 648");
    EXPECT_EQ(a.totalComissoes, "Total Comissões: 63,99");
    EXPECT_EQ(a.totalKG, "Meta não atingida - Total KG: 639,9");
    EXPECT_TRUE(a.negrito);
    EXPECT_FALSE(a.metaAtingida);
    // Only an attendant chosen: the seller side is empty, its weight label red with no number.
    const ResumoComissoes& v = relat->Resumo(LadoComissao::Vendedor);
    EXPECT_EQ(v.qtdeClientes, "Qtde Clientes: ");
    EXPECT_EQ(v.totalKG, "Meta não atingida - Total KG: ");
    EXPECT_FALSE(relat->TemDiario(LadoComissao::Vendedor));

    // The new sale does not reach the summary by itself; the search has to run again, and the
    // summary is fetched again after it.
    venda(5, QDate(2026, 3, 4), {{"P2", "1"}});   // 0,1 kg more: 640 kg
    relat->Pesquisar(f);
    EXPECT_EQ(relat->Resumo(LadoComissao::Atendente).totalKG, "Meta atingida - Total KG: 640");
    EXPECT_TRUE(relat->Resumo(LadoComissao::Atendente).metaAtingida);
}

// An item whose product is not registered keeps its row and its quantity but has no weight and no
// commission to multiply. It must neither drop out of the list nor disturb the totals of the day.
TEST_F(RelatComissoesTeste, ProdutoForaDoCadastroSomaSoAQuantidade)
{
    venda(1, QDate(2026, 3, 2), {{"P1", "10"}, {"XX", "7"}});
    f.codVendedor = 9;
    f.nomeVendedor = "ANA";
    relat->Pesquisar(f);
    // P1 gives 10 kg and 10 x 0,20 = 2; XX has its 7 pieces with weight and commission blank.
    // Sorting by rowid checks the order in which the rows were written.
    EXPECT_EQ(linhas(local(), "SELECT CodProduto, QtdeProd, TotalKG, TotalComis FROM RelatComissaoTotalVend ORDER BY rowid"),
              (QStringList{"P1|10|10|2", "XX|7||"}));
    // The day is far below 540 kg and still has its commission of 2 in the table. The daily goal
    // is thus applied when the daily report is printed, not when the search stores the day.
    EXPECT_EQ(linhas(local(), "SELECT Dia, TotalKG, TotalComis FROM TotalComisVend"), QStringList{"2|10|2"});
}

// Two days on either side of the daily goal, printed both ways. The daily report withholds the
// commission of the day below 540 kg, while the detailed one adds up the commission of both.
TEST_F(RelatComissoesTeste, DiarioContaComissaoSoDe540KgDetalhadoTotaliza)
{
    venda(1, QDate(2026, 3, 2), {{"P1", "539"}});   // 539 kg: weight shown, no commission
    venda(2, QDate(2026, 3, 3), {{"P1", "540"}});   // 540 kg: counts
    f.codVendedor = 9;
    f.nomeVendedor = "ANA";
    relat->Pesquisar(f);

    relat->ImprimirDiario(LadoComissao::Vendedor, f, ui::RDprint1());
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    const QStringList d = relatorios.visualizados[0].Grade(0);
    EXPECT_EQ(d[0], "Periodo de: 01/03/2026 ate: 31/03/2026 | Vendedor: ANA");
    EXPECT_EQ(d[1], QString(82, '-'));
    EXPECT_EQ(d[2], "Dia| Total KG |Total Comis");
    // The weight of the day is shown, but the commission column stays blank; 539 x 0,20 = 107,80
    // is also left out of the sum below.
    EXPECT_EQ(d[4], "2  |      539 |");
    EXPECT_EQ(d[5], QString(82, '-'));
    EXPECT_EQ(d[6], "3  |      540 |       108");
    // Only the second day counts: 540 x 0,20 = 108. The sum has two fixed decimals and ends at
    // column 25, under the commission column.
    EXPECT_EQ(d[8], QString(19, ' ') + "108,00");

    relat->ImprimirDetalhado(LadoComissao::Vendedor, f, ui::RDprint1());
    ASSERT_EQ(relatorios.visualizados.size(), 2u);
    const QStringList t = relatorios.visualizados[1].Grade(0);
    EXPECT_EQ(t[2], QString(19, ' ') + "Descricao" + QString(22, ' ') + "|Qtde Prod| Total KG|Total Comis");
    // The description comes from the item of the sale, ITEM P1, not from the product register. 539
    // + 540 = 1079 pieces of 1 kg give 1079 x 0,20 = 215,8.
    EXPECT_EQ(t[4], QStringLiteral("ITEM P1").leftJustified(50) + "|    1079 |    1079 |     215,8");
    // The printout writes the label without the accent, unlike the summary on the screen.
    EXPECT_EQ(t[6], QStringLiteral("Total Comissões: 215,8").replace("õ", "o").rightJustified(82));
}

// 70 lines a page: the first page's rows take two lines each from line 5
// (33 rows), the next pages' rows from line 1 with no heading (35 rows); the
// closing total moves to a new page under the heading when the last row
// ends on line 70.
namespace {
struct PosicaoComissao {
    int pagina, linha;
};
PosicaoComissao PosicaoDaLinha(int i)
{
    if (i < 33) return {0, 5 + 2 * i};
    return {1 + (i - 33) / 35, 1 + 2 * ((i - 33) % 35)};
}
PosicaoComissao PosicaoDoTotal(int n)
{
    const PosicaoComissao ultima = PosicaoDaLinha(n - 1);
    if (ultima.linha + 2 > 70) return {ultima.pagina + 1, 5};
    return {ultima.pagina, ultima.linha + 2};
}
// A page or a line that does not exist gives an empty text, so a missing total fails its
// comparison with a readable message instead of reading outside the list.
QString LinhaEm(const ui::DocumentoRelatorio& d, PosicaoComissao p)
{
    return p.pagina < d.Paginas() ? d.Grade(p.pagina).value(p.linha - 1) : QString();
}
} // namespace

TEST_F(RelatComissoesTeste, DetalhadoNaoPerdeOTotalNoFimDaPagina_MendedFault)
{
    // 33 rows fill the first page and 68 fill the first two, so the total needs a page of its own;
    // 34 leaves room below the last row.
    for (const int n : {33, 34, 68}) {
        SCOPED_TRACE(std::to_string(n) + " produtos");
        // The rounds reuse sale number 1, so the previous one has to be removed before it is
        // written again.
        executar(principal(), "DELETE FROM VendasItens");
        executar(principal(), "DELETE FROM VendasAtendente");
        executar(principal(), "DELETE FROM VendasVendedor");
        executar(principal(), "DELETE FROM Vendas");
        // P1 earns 0,20; the other products are not registered and earn nothing.
        std::vector<QByteArray> codigos{"P1"};
        // Two digits with a leading zero keep the codes in the same order whether sorted as text
        // or by insertion.
        for (int i = 1; i < n; ++i) codigos.push_back(QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8());
        QList<std::pair<const char*, const char*>> itens;
        // The items hold bare pointers into the byte arrays, so codigos has to stay alive and
        // unchanged until venda() returns.
        for (const QByteArray& c : codigos) itens.push_back({c.constData(), "1"});
        venda(1, QDate(2026, 3, 2), itens);
        f.codVendedor = 9;
        f.nomeVendedor = "ANA";
        relat->Pesquisar(f);
        relatorios.visualizados.clear();
        relat->ImprimirDetalhado(LadoComissao::Vendedor, f, ui::RDprint1());
        ASSERT_EQ(relatorios.visualizados.size(), 1u);
        const ui::DocumentoRelatorio& d = relatorios.visualizados[0];
        for (int i = 0; i < n; ++i) {
            const PosicaoComissao p = PosicaoDaLinha(i);
            EXPECT_TRUE(LinhaEm(d, p).startsWith(QStringLiteral("ITEM ") + QString::fromUtf8(codigos[size_t(i)])))
                << "produto " << i + 1 << ": " << LinhaEm(d, p).toStdString();
            EXPECT_EQ(LinhaEm(d, {p.pagina, p.linha + 1}), QString(82, '-')) << "produto " << i + 1;
        }
        const PosicaoComissao t = PosicaoDoTotal(n);
        EXPECT_EQ(d.Paginas(), t.pagina + 1);
        EXPECT_EQ(LinhaEm(d, t), QStringLiteral("Total Comissoes: 0,2").rightJustified(82));
        if (t.linha == 5) {
            EXPECT_EQ(LinhaEm(d, {t.pagina, 1}), "Periodo de: 01/03/2026 ate: 31/03/2026 | Vendedor: ANA");
            EXPECT_TRUE(LinhaEm(d, {t.pagina, 3}).contains("|Qtde Prod| Total KG|Total Comis"));
        }
    }
}

TEST_F(RelatComissoesTeste, DiarioNaoPerdeASomaNoFimDaPagina_MendedFault)
{
    // 34 weekdays from 2 March reach 16 April, so the period has to be longer than the month set
    // in SetUp.
    f.dataFinal = QDate(2026, 4, 30);
    int dias = 0;
    for (QDate d(2026, 3, 2); dias < 34; d = d.addDays(1)) {
        // Qt numbers the days from Monday as 1 to Sunday as 7, so this skips the weekend. The date
        // still advances, but the day is not counted.
        if (d.dayOfWeek() > 5) continue;
        venda(100 + dias, d, {{"P1", "540"}});   // 540 kg: 108,00 a day
        ++dias;
        // Sales pile up from one turn to the next, and the report is checked at 33 days, which
        // fill the first page, and at 34, which spill onto the second.
        if (dias != 33 && dias != 34) continue;
        SCOPED_TRACE(std::to_string(dias) + " dias");
        f.codVendedor = 9;
        f.nomeVendedor = "ANA";
        relat->Pesquisar(f);
        relatorios.visualizados.clear();
        relat->ImprimirDiario(LadoComissao::Vendedor, f, ui::RDprint1());
        ASSERT_EQ(relatorios.visualizados.size(), 1u);
        const ui::DocumentoRelatorio& doc = relatorios.visualizados[0];
        // Some day numbers occur in both months, such as 2 March and 2 April. Finding 540 kg in
        // each row shows that they stay separate rows instead of being added together.
        for (int i = 0; i < dias; ++i) {
            const PosicaoComissao p = PosicaoDaLinha(i);
            EXPECT_TRUE(LinhaEm(doc, p).endsWith("|      540 |       108")) << "dia " << i + 1 << ": "
                                                                             << LinhaEm(doc, p).toStdString();
        }
        const PosicaoComissao t = PosicaoDoTotal(dias);
        EXPECT_EQ(doc.Paginas(), t.pagina + 1);
        // 33 days give 33 x 108 = 3564,00 and 34 give 3672,00.
        EXPECT_EQ(LinhaEm(doc, t), QStringLiteral("%1,00").arg(108 * dias).rightJustified(25));
        if (t.linha == 5) {
            EXPECT_EQ(LinhaEm(doc, {t.pagina, 3}), "Dia| Total KG |Total Comis");
        }
    }
}

// Both printouts of both sides with the longest names and descriptions and
// the largest quantities: no printed text runs into the next one or past the
// page's last column, no number is cut.
TEST_F(RelatComissoesTeste, ValoresMaisLongosSemSobreposicao)
{
    // 2 to 6 March are Monday to Friday, so all five sales count. The rows are written directly
    // because venda() has a fixed seller and builds short descriptions.
    for (int dia = 2; dia <= 6; ++dia) {
        const int numero = 99999900 + dia;
        executar(principal(), "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, DATASAIDA, SITUACAO) VALUES (:Par0, 1, :Par1, 'PD')",
                 {numero, QDate(2026, 3, dia)});
        executar(principal(), "INSERT INTO VendasItens (NUMEROVENDA, NUMEROLANC, CODGRUPO, CODPRODUTO, DESCRICAO, "
                              "QUANTIDADE) VALUES (:Par0, 1, 'G', 'P1', :Par1, 99999.99)",
                 {numero, QString(240, QLatin1Char('D'))});
        executar(principal(), "INSERT INTO VendasAtendente (NUMEROVENDA, NUMATENDENTE) VALUES (:Par0, 5)", {numero});
        executar(principal(), "INSERT INTO VendasVendedor (NUMEROVENDA, VENDEDOR) VALUES (:Par0, :Par1)",
                 {numero, QString(54, QLatin1Char('V'))});
    }
    f.codAtendente = 5;
    f.nomeAtendente = QString(54, QLatin1Char('A'));
    f.codVendedor = 9;
    // Has to repeat the 54 letters stored with the sales, since the seller's sales are found by
    // name; otherwise that side would print without the long values.
    f.nomeVendedor = QString(54, QLatin1Char('V'));
    relat->Pesquisar(f);
    for (const LadoComissao lado : {LadoComissao::Atendente, LadoComissao::Vendedor}) {
        relat->ImprimirDiario(lado, f, ui::RDprint1());
        relat->ImprimirDetalhado(lado, f, ui::RDprint1());
    }
    ASSERT_EQ(relatorios.visualizados.size(), 4u);
    for (const ui::DocumentoRelatorio& d : relatorios.visualizados)
        EXPECT_EQ(FalhasRelatorioTexto(d), std::vector<std::string>{}) << d.Grade(0).join('\n').toStdString();
}

TEST_F(RelatComissoesTeste, TelaPesquisaEImprimeOsDoisLados)
{
    executar(principal(), "INSERT INTO CadAtendentes (NUMATENDENTE, ATENDENTE) VALUES (5, 'PATRICIA')");
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (9, 'ANA', 'N')");
    executar(principal(), "INSERT INTO CadVendedoresTovaldine (CODVENDEDOR, VENDEDOR, INATIVO) VALUES (10, 'INATIVO', 'S')");
    // Read before the form is built, for comparison with the first of the month that clearing the
    // form brings back.
    const QDate hoje = QDate::currentDate();
    TRelatComissoesForm1 tela;
    // The list leaves out the seller marked as inactive. The registers are filled before the form
    // is created because it has loaded them by this point.
    EXPECT_EQ(tela.DBLookupComboBox2->count(), 1);
    tela.BitBtn3Click();
    EXPECT_EQ(msgs.last(), "É necessário selecionar Atendente ou Vendedor!");
    tela.DateTimePicker1->setDate(QDate(2026, 3, 1));
    tela.DateTimePicker2->setDate(QDate(2026, 3, 31));
    // Recorded after the form opened: the search reads the sales at the click. At 700 kg the goal
    // is reached, and the seller earns 700 x 0,20 = 140.
    venda(1, QDate(2026, 3, 2), {{"P1", "700"}});
    tela.DBLookupComboBox1->setCurrentIndex(0);
    tela.DBLookupComboBox2->setCurrentIndex(0);
    tela.BitBtn1Click();
    EXPECT_EQ(tela.LabelAtKG->text(), "Meta atingida - Total KG: 700");
    EXPECT_EQ(tela.LabelVdComissoes->text(), "Total Comissões: 140");
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    // Stands in for the user in the print menu and ticks both reports. The hook is static, so it
    // is taken off right after the click.
    TRelatComissoesForm1::ResponderMenu = [](TMenuRelatComissoesImpForm1& m) {
        m.CheckBox1->setChecked(true);
        m.CheckBox2->setChecked(true);
    };
    tela.BitBtn3Click();
    TRelatComissoesForm1::ResponderMenu = nullptr;
    // Daily and detailed, first for the attendant, then for the seller.
    ASSERT_EQ(relatorios.visualizados.size(), 4u);
    EXPECT_TRUE(relatorios.visualizados[0].PaginaContem(0, "Atendente: PATRICIA"));
    EXPECT_TRUE(relatorios.visualizados[3].PaginaContem(0, "Vendedor: ANA"));
    // Clearing empties the grid and puts the period back on the current month.
    tela.BitBtn2Click();
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(tela.DateTimePicker1->date(), QDate(hoje.year(), hoje.month(), 1));
    tela.close();
}

// A distributor's user reads the product register from the distributor's
// product database; when it cannot be connected the search says so with the
// connection message and reads nothing (no fall-back to the main database).
TEST_F(RelatComissoesTeste, UsuarioDeDistribuidoraSemBancoDeProdutosVeAMensagemDeConexao)
{
    venda(1, QDate(2026, 3, 2), {{"P1", "700"}});
    // Closed beforehand so that the search has to open the connection itself and runs into the
    // failure.
    md_->ZConnection2->Disconnect();
    shell::IdDistribuidoraUsuario = 9;
    TRelatComissoesForm1 tela;
    tela.DateTimePicker1->setDate(QDate(2026, 3, 1));
    tela.DateTimePicker2->setDate(QDate(2026, 3, 31));
    tela.DBLookupComboBox2->setCurrentIndex(0);
    // Discards what opening the form may have reported, so that the single message counted below
    // belongs to the search.
    msgs.clear();
    tela.BitBtn1Click();
    // The user's distributor is a global value. It is put back before the assertions, because a
    // failing ASSERT leaves the test at once and the next tests would run as a distributor's user.
    shell::IdDistribuidoraUsuario = 0;
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.last().startsWith("Erro de conexão com o banco de dados! ")) << msgs.last().toStdString();
    // The database name is made with the distributor's number, so the message shows which one was
    // tried.
    EXPECT_TRUE(msgs.last().contains("Distribuidora9")) << msgs.last().toStdString();
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
    tela.close();
}

} // namespace
