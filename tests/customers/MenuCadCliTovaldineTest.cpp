// The firm menu of the customer register and its loan reports; the payment
// methods register.
#include "TovaldineFixture.h"
#include "customers/CadFormaPagto.h"
#include "customers/MenuCadCliTovaldine.h"
#include "platform/ui/TextReport.h"
#include "support/LayoutImpressao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::clientes;
using namespace orlavo::test;

namespace {

// Seeds customers, equipment and loans, then drives the firm menu without a user: the static hook
// PedirPeriodo answers the period question, and relatorios collects what would be previewed or
// printed. A test ticks an option, calls accept or reject, and reads the outcome from
// TelaEscolhida when the option names a screen, or from the captured documents when it prints a
// report. The menu takes no connection argument, so SetUp publishes a connected TMD in shell::MD
// before a test builds it. The payment methods test skips the menu and works its form directly on
// the fixture's connection.
class MenuTovaldineTeste : public TovaldineFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the inserts below need its database. Customer 7, printed as
        // PAO BOM, is not inserted here and has to come from it.
        TovaldineFixture::SetUp();
        // The blank FANTASIA makes the loan report fall back to NOME for this customer.
        executar("INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA) VALUES (8, 'MERCEARIA SEM FANTASIA LTDA', '')");
        executar("INSERT INTO CadProdComodTovaldine (PRODUTO, CONSUMOSEM) VALUES ('FREEZER', 100)");
        executar("INSERT INTO CadProdComodTovaldine (PRODUTO, CONSUMOSEM) VALUES ('ESTUFA', 50)");
        const auto emprestimo = [&](int cli, int num, const char* produto, const char* criacao, const char* entrega) {
            executar("INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, PRODUTO, DTCRIACAO, DTENTREGACONSIG) "
                     "VALUES (:Par0, :Par1, :Par2, :Par3, :Par4)",
                     {cli, num, produto, QDate::fromString(criacao, "dd/MM/yyyy"), QDate::fromString(entrega, "dd/MM/yyyy")});
        };
        // Two loans fall in March 2026 and one in April, so the default period must print the
        // first two and leave out the third.
        emprestimo(7, 1, "FREEZER", "02/03/2026", "03/03/2026");
        emprestimo(8, 1, "ESTUFA", "05/03/2026", "06/03/2026");
        emprestimo(7, 2, "ESTUFA", "10/04/2026", "11/04/2026");
        md_ = std::make_unique<shell::TMD>();
        md_->ZConnection1->Params() = EmbeddedParams(TempPath("main.fdb"));
        md_->ZConnection1->Connect();
        shell::MD = md_.get();
        // Stands in for the period dialog and answers 1 to 31 March 2026. A test that needs
        // another period assigns its own function before calling accept.
        TMenuCadCliTovaldineForm1::PedirPeriodo = [](QWidget*) {
            return std::make_optional(std::make_pair(QDate(2026, 3, 1), QDate(2026, 3, 31)));
        };
    }
    void TearDown() override
    {
        // The hook is static and would otherwise stay in force for later tests. The global pointer
        // is cleared before md_ is destroyed, so it never points to a dead object, and the module
        // goes away before the base fixture is torn down.
        TMenuCadCliTovaldineForm1::PedirPeriodo = nullptr;
        shell::MD = nullptr;
        md_.reset();
        TovaldineFixture::TearDown();
    }
    // Previews land in visualizados and direct prints in impressos; total() counts the documents
    // captured so far.
    ui::CapturaRelatorios relatorios;
    std::unique_ptr<shell::TMD> md_;
};

TEST_F(MenuTovaldineTeste, OpcaoEscolhidaDizATelaENenhumaNadaAbre)
{
    TMenuCadCliTovaldineForm1 menu;
    EXPECT_FALSE(menu.DBLookupComboBox1->isEnabled());
    // One entry for each equipment row inserted in SetUp, with no extra blank one.
    EXPECT_EQ(menu.DBLookupComboBox1->count(), 2);
    menu.reject();   // Esc with nothing ticked
    EXPECT_EQ(menu.TelaEscolhida(), "");
    EXPECT_EQ(relatorios.total(), 0);
    menu.FormShow();
    menu.RadioButton1->setChecked(true);
    menu.accept();
    // The choice can also be read as a Qt property, without knowing the menu's type.
    EXPECT_EQ(menu.property("TelaEscolhida").toString(), "TCadClientesDetTovaldineForm1");
    menu.RadioButton6->setChecked(true);
    menu.reject();   // Esc runs the ticked option too
    EXPECT_EQ(menu.TelaEscolhida(), "TCadClientesProdutoForm1");
    // The product list is enabled only while the loan report is chosen. Ticking RadioButton2
    // unticks this button and must disable the list again.
    menu.RadioButton4->setChecked(true);
    EXPECT_TRUE(menu.DBLookupComboBox1->isEnabled());
    menu.RadioButton2->setChecked(true);
    EXPECT_FALSE(menu.DBLookupComboBox1->isEnabled());
}

TEST_F(MenuTovaldineTeste, RelatorioDeComodatosDoPeriodo)
{
    TMenuCadCliTovaldineForm1 menu;
    menu.RadioButton4->setChecked(true);
    menu.accept();
    // A report option prints from accept itself and leaves no screen to open.
    EXPECT_EQ(menu.TelaEscolhida(), "");
    ASSERT_EQ(relatorios.visualizados.size(), 1u);
    // Each element is one printed line: title at 0, rule at 1, headings at 2, and loans from 4 on.
    const QStringList g = relatorios.visualizados[0].Grade(0);
    EXPECT_EQ(g[0], "Relatorio de Comodatos");
    EXPECT_EQ(g[1], QString(83, '-'));
    EXPECT_EQ(g[2], "                Produto               |Dt Criacao|             Cliente");
    // The product is padded to 38 columns, followed by a bar, the ten-character date, another bar
    // and the customer as code-name.
    EXPECT_EQ(g[4], QStringLiteral("FREEZER").leftJustified(38) + "|02/03/2026|7-PAO BOM");
    // Without a trade name the customer's legal name is printed.
    EXPECT_EQ(g[5], QStringLiteral("ESTUFA").leftJustified(38) + "|05/03/2026|8-MERCEARIA SEM FANTASIA LTDA");
    EXPECT_EQ(g.size() > 6 ? g[6] : QString(), "");

    // One product only; a period without loans prints nothing and says nothing.
    EXPECT_TRUE(ImprimirRelatorioComodatos(*principal, ui::RDprint1(), QDate(2026, 3, 1), QDate(2026, 3, 31), "ESTUFA"));
    ASSERT_EQ(relatorios.visualizados.size(), 2u);
    EXPECT_TRUE(relatorios.visualizados[1].Grade(0)[4].startsWith("ESTUFA"));
    // The result is true even with no loan in the period, so true does not mean that a document
    // was produced; the count staying at 2 shows that none was.
    EXPECT_TRUE(ImprimirRelatorioComodatos(*principal, ui::RDprint1(), QDate(2025, 1, 1), QDate(2025, 1, 31), ""));
    EXPECT_EQ(relatorios.visualizados.size(), 2u);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(MenuTovaldineTeste, RelatorioDetalhadoPorEntrega)
{
    // Replaces the March answer from SetUp. Only customer 7's ESTUFA loan, delivered on
    // 11/04/2026, is inside April, so FREEZER must not appear.
    TMenuCadCliTovaldineForm1::PedirPeriodo = [](QWidget*) {
        return std::make_optional(std::make_pair(QDate(2026, 4, 1), QDate(2026, 4, 30)));
    };
    TMenuCadCliTovaldineForm1 menu;
    menu.RadioButton5->setChecked(true);
    menu.ComboBox1->setCurrentIndex(0);
    menu.accept();
    ASSERT_EQ(relatorios.impressos.size(), 1u);   // straight to the spooler
    const ui::DocumentoRelatorio& d = relatorios.impressos[0];
    EXPECT_TRUE(d.PaginaContem(0, "Relatorio de Comodatos - Detalhado"));
    // All eleven titles, the last ones included (condensed, they fit the line).
    EXPECT_TRUE(d.PaginaContem(0, "Media compra mes|Ret Comod|Devol Consig|Vendedor Devolveu"));
    EXPECT_TRUE(d.PaginaContem(0, "7-PAO BOM"));
    EXPECT_FALSE(d.PaginaContem(0, "FREEZER"));
}

// Both loan printouts with a loan at its longest fields: no printed text runs
// into the next one or past the page's last column, no date or number is cut.
TEST_F(MenuTovaldineTeste, RelatoriosDeComodatosComValoresMaisLongosSemSobreposicao)
{
    const auto x = [](int n, char c) { return QString(n, QLatin1Char(c)); };
    // Each text is filled with one repeated letter, so a cut or an overlap shows. The code is the
    // largest signed 32-bit integer, ten digits wide, and the dates fall on the period's last day,
    // which must count as inside it.
    executar("INSERT INTO CadProdComodTovaldine (PRODUTO, CONSUMOSEM) VALUES (:Par0, 99999)", {x(54, 'P')});
    executar("INSERT INTO CadClientes (CODCLIENTE, NOME, FANTASIA) VALUES (2147483647, :Par0, :Par1)", {x(54, 'N'), x(40, 'F')});
    executar("INSERT INTO CadClientesComodTovaldine (CODCLIENTE, NUMLANCAMENTO, QUANTIDADE, PRODUTO, SOLICITACAO, DTCRIACAO, "
             "DTENTREGACONSIG, VENDEDORLEVACONSIG, VENDEDORDEVOLVE, DTRETORNOCOMODATO, DTDEVOLUCAOCONSIG) "
             "VALUES (2147483647, 1, 99999, :Par0, :Par1, '2026-03-31', '2026-03-31', :Par2, :Par3, '2026-03-31', "
             "'2026-03-31')",
             {x(54, 'P'), x(32, 'S'), x(54, 'L'), x(54, 'D')});
    // Pointers to members let one body run both report options over the same rows. The previewed
    // report must come first, because the choice of document below relies on it.
    for (QRadioButton* TMenuCadCliTovaldineForm1::*opcao :
         {&TMenuCadCliTovaldineForm1::RadioButton4, &TMenuCadCliTovaldineForm1::RadioButton5}) {
        // Captured documents pile up across the two passes, so the check is for one more than
        // before, not for a fixed total.
        const int antes = relatorios.total();
        TMenuCadCliTovaldineForm1 menu;
        (menu.*opcao)->setChecked(true);
        if (opcao == &TMenuCadCliTovaldineForm1::RadioButton5) menu.ComboBox1->setCurrentIndex(0);
        menu.accept();
        ASSERT_EQ(relatorios.total(), antes + 1);
        // In the first pass nothing has been spooled yet, so the last preview is taken; in the
        // second the detailed report has gone to impressos.
        const ui::DocumentoRelatorio& d =
            relatorios.impressos.empty() ? relatorios.visualizados.back() : relatorios.impressos.back();
        EXPECT_EQ(test::FalhasRelatorioTexto(d), std::vector<std::string>{});
        EXPECT_TRUE(d.PaginaContem(0, "2147483647"));
    }
}

TEST_F(MenuTovaldineTeste, FormasDePagamento)
{
    TCadFormaPagtoForm1 tela(*principal);
    // The two methods already there come from the base fixture.
    EXPECT_EQ(tela.Lista().RecordCount(), 2);
    tela.Edit1->setText("pix 7 dias");
    tela.Edit2->setText("7");
    tela.SpeedButton1Click();
    // The name is stored in upper case, and the boleto flag is N because the test ticks nothing
    // for it.
    EXPECT_EQ(linhas("SELECT FORMAPAGTO, DIASVENCTO, EMITIRBOLETO FROM CadClientesDetFormaPagto WHERE DIASVENCTO = 7"),
              QStringList{"PIX 7 DIAS|7|N"});
    EXPECT_TRUE(tela.Edit1->text().isEmpty());
    // An empty box stores nothing.
    tela.Edit1->setText("X");
    // Edit2 was emptied by the previous save, so the days are missing and the count stays at 3.
    tela.SpeedButton1Click();
    EXPECT_EQ(tela.Lista().RecordCount(), 3);
    // A method still used by a customer is not deleted.
    executar("INSERT INTO CadClientesDetTovaldine (CODCLIENTE, FORMAPAGTO, IDFORMAPAGTO) VALUES (7, 'BOLETO 28', 4)");
    // The delete button acts on the row under the list's cursor, so each case first positions it
    // with Locate. No answer is queued here because the refusal comes without a question.
    ASSERT_TRUE(tela.Lista().Locate("ID", {4}));
    tela.SpeedButton2Click();
    EXPECT_TRUE(msgs.last().contains("usada por 1 cliente")) << msgs.last().toStdString();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CadClientesDetFormaPagto").value(0), "3");
    ASSERT_TRUE(tela.Lista().Locate("ID", {3}));
    // An unused method is deleted only after a confirmation, answered yes here.
    msgs.confirmations = {true};
    tela.SpeedButton2Click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CadClientesDetFormaPagto WHERE ID = 3").value(0), "0");
}

} // namespace
