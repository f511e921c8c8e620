// The " Retorno de Remessas Unificadas" screen driven headless over the data
// modules: its opening state, the listing with colours and totals, the
// rejected-row message, find and full list, and the banded printout.
#include "collection/RelatRetornoRemessa.h"
#include "collection/RetornoRemessaForm.h"
#include "db/ExecutarSql.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_Comum.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/Telas.h"
#include "support/DbFixture.h"
#include "support/LayoutImpressao.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

// googletest looks for PrintTo in the namespace of the printed type, so the overload has to be
// declared in Qt's namespace, which these macros open when Qt is built with one. With it, a failed
// comparison shows the text itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace orlavo;
using namespace orlavo::cobranca;

namespace {

// Prepares both Firebird files through plain connections, then opens them again through the
// shell's data modules, which the screen reaches by global pointers. The fixture owns the modules;
// the globals only point at them.
class RetornoRemessaFormTest : public test::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        test::qtApp();
        RegistrarTelasRetornoRemessa();
        auto p = NewFirebird({"main.sql", "main_records.sql", "main_collection.sql", "main_slip_reissue.sql"},
                             "main.fdb");
        auto v = NewFirebird({"vesk.sql", "vesk_records.sql", "vesk_collection.sql", "vesk_online_config.sql"},
                             "vesk.fdb");
        db::ExecutarSql(*v, "INSERT INTO CADEMPRESAS (CODEMPRESA, RAZAOSOCIAL) VALUES (1, 'TOVALDINE ALIMENTOS LTDA')");
        // The screen opens on the current month, so the due dates are derived from today. Days 1
        // and 2 exist in every month, which keeps both slips inside the default range.
        const QDate hoje = QDate::currentDate();
        db::ExecutarSql(*p, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, SITUACAO) VALUES (4020, 4520, "
                            "'MERCADO BOA VISTA LTDA', 'PDF')");
        db::ExecutarSql(*p, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, PAGO, "
                            "NOSSONUMERO) VALUES (4020, 1, '4020/1', :Par0, 1234.56, 'N', '00004020')",
                        {QDate(hoje.year(), hoje.month(), 1)});
        db::ExecutarSql(*p, "INSERT INTO Vendas (NUMEROVENDA, NUMEROCLI, NOME, SITUACAO) VALUES (4021, 4521, "
                            "'PADARIA SOL LTDA', 'PDF')");
        db::ExecutarSql(*p, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, VENCIMENTOFAT, VALORFAT, PAGO, "
                            "DATAPAGTO) VALUES (4021, 1, '4021/1', :Par0, 10, 'S', :Par0)",
                        {QDate(hoje.year(), hoje.month(), 2)});
        // The rejection is tied to the slip by its document number, '4020/1', so only sale 4020
        // becomes a rejected row.
        db::ExecutarSql(*p, "INSERT INTO RetornoBancario (CODEMPRESA, NUMERODOCUMENTO, CODIGOOCORRENCIA, "
                            "DESCRICAOMOTIVO) VALUES (1, '4020/1', '03', 'CEP INVALIDO')");
        // The preparing connections are closed before the data modules open the same files.
        p.reset();
        v.reset();
        md_ = std::make_unique<shell::TMD>();
        md_->ZConnection1->Params() = test::EmbeddedParams(TempPath("main.fdb"));
        md_->ZConnection1->Connect();
        vesk_ = std::make_unique<shell::TMD_Vesk>();
        vesk_->FDConnection1->Params() = test::EmbeddedParams(TempPath("vesk.fdb"));
        vesk_->FDConnection1->Connect();
        comum_ = std::make_unique<shell::TMD_Comum>();
        // Replaced by an empty function before DataModuleCreate runs, so that creating the local
        // module does not start the real routine.
        shell::TMD_SQLite::BaixarComplementos = [] {};
        local_ = std::make_unique<shell::TMD_SQLite>(TempPath("local.db3"));
        local_->DataModuleCreate();
        shell::MD = md_.get();
        shell::MD_Vesk = vesk_.get();
        shell::MD_Comum = comum_.get();
        shell::MD_SQLite = local_.get();
    }
    void TearDown() override
    {
        // The order matters. The form goes first, while the modules it works with still exist;
        // then the preview hook is cleared, since it may hold references to a finished test's
        // locals; then the globals are set to null before the modules they point at are destroyed.
        // Deleting is harmless when no form was opened, because the pointer is then null.
        delete tela.data();
        TRetornoRemessaForm1::Visualizar = nullptr;
        shell::MD = nullptr;
        shell::MD_Vesk = nullptr;
        shell::MD_Comum = nullptr;
        shell::MD_SQLite = nullptr;
        local_.reset();
        comum_.reset();
        vesk_.reset();
        md_.reset();
    }
    // Creates the form by its registered name, as SetUp has registered it, and shows it: the
    // checks on isVisible mean nothing while the window itself is not shown.
    TRetornoRemessaForm1* Abrir()
    {
        tela = qobject_cast<TRetornoRemessaForm1*>(telas::Criar("TRetornoRemessaForm1"));
        tela->show();
        return tela;
    }
    test::ScriptedMessages mensagens;
    // Becomes null by itself when the form is destroyed, so TearDown cannot delete it twice.
    QPointer<TRetornoRemessaForm1> tela;
    std::unique_ptr<shell::TMD> md_;
    std::unique_ptr<shell::TMD_Vesk> vesk_;
    std::unique_ptr<shell::TMD_Comum> comum_;
    std::unique_ptr<shell::TMD_SQLite> local_;
};

} // namespace

TEST_F(RetornoRemessaFormTest, OpensWithTheCurrentMonthAndListsWithColoursTotalsAndFind)
{
    TRetornoRemessaForm1* t = Abrir();
    const QDate hoje = QDate::currentDate();
    EXPECT_TRUE(t->RadioButton1->isChecked());
    EXPECT_EQ(t->DateTimePicker1->date(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(t->DateTimePicker2->date(), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    // All companies, a line of dashes, and the one company inserted in SetUp, which is therefore
    // index 2 below.
    ASSERT_EQ(t->ComboBox1->count(), 3);
    EXPECT_EQ(t->ComboBox1->itemText(0), "TODAS EMPRESAS");
    EXPECT_EQ(t->ComboBox1->itemText(1), QString(74, u'-'));
    EXPECT_FALSE(t->SpeedButton4->isVisible());

    // No company is chosen yet, so the search is refused with a message.
    t->SpeedButton1Click();
    EXPECT_EQ(mensagens.last(), "É necessário selecionar a empresa!");
    t->ComboBox1->setCurrentIndex(2);
    // Emptied so that later checks of the last message cannot be met by the refusal above.
    mensagens.clear();
    t->SpeedButton1Click();
    ASSERT_EQ(t->DBGrid1->rowCount(), 2);
    EXPECT_EQ(t->DBGrid1->horizontalHeaderItem(3)->text(), " Nome ");
    EXPECT_EQ(t->DBGrid1->horizontalHeaderItem(13)->text(), "Recriar Boleto");
    EXPECT_EQ(t->DBGrid1->item(0, 1)->text(), "4020");
    EXPECT_EQ(t->DBGrid1->item(0, 8)->text(), "1.234,56");
    // Row 0 is sale 4020, whose rejection gives it this colour even though it is also unpaid.
    EXPECT_EQ(t->DBGrid1->item(0, 0)->background().color(), QColor(220, 190, 255));
    // 10,00 comes from the paid slip 4021/1 and 1.234,56 from the unpaid 4020/1. The four blanks
    // at the end are part of the text.
    EXPECT_EQ(t->Panel2->text(),
              "Quantidade de Clientes: 2 | Faturas Pagas = R$ 10,00 | Faturas Não Pagas = R$ 1.234,56    ");
    EXPECT_TRUE(t->DBGrid1->item(0, 13)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(t->DBGrid1->item(0, 3)->flags() & Qt::ItemIsEditable);

    // Moving to the row is enough to raise the message; no click is needed. Row 0 is unpaid and
    // rejected and row 1 is neither, so the button checked next follows the current row.
    t->DBGrid1->setCurrentCell(0, 0);
    EXPECT_EQ(mensagens.last(), "Boleto Rejeitado pelo Banco!\r\r\rCEP INVALIDO");
    EXPECT_TRUE(t->SpeedButton5->isEnabled());
    t->DBGrid1->setCurrentCell(1, 0);
    EXPECT_FALSE(t->SpeedButton5->isEnabled());

    // The answer is queued before the click, because the click itself asks for it. 4521 is the
    // customer number, not the sale number 4021. A find leaves one row and swaps the find button
    // for the full-list button.
    mensagens.inputs.push_back(QStringLiteral("4521"));
    t->SpeedButton3Click();
    EXPECT_EQ(t->DBGrid1->rowCount(), 1);
    EXPECT_TRUE(t->SpeedButton3->isHidden());
    EXPECT_FALSE(t->SpeedButton4->isHidden());
    t->SpeedButton4Click();
    EXPECT_EQ(t->DBGrid1->rowCount(), 2);
    // An unknown customer gives only the message and leaves the list at its two rows.
    mensagens.inputs.push_back(QStringLiteral("77"));
    t->SpeedButton3Click();
    EXPECT_EQ(mensagens.last(), "Cliente não encontrado!");
    EXPECT_EQ(t->DBGrid1->rowCount(), 2);

    // Grid edits reach the local list, upper-cased.
    t->DBGrid1->item(0, 13)->setText("s");
    EXPECT_EQ(t->DBGrid1->item(0, 13)->text(), "S");
}

TEST_F(RetornoRemessaFormTest, PrintoutIsABandedA4LandscapeReportWithTheTotalsAtTheEnd)
{
    TRetornoRemessaForm1* t = Abrir();
    t->ComboBox1->setCurrentIndex(0);
    t->SpeedButton1Click();
    std::vector<std::vector<TextoRelatorio>> paginas;
    // Stands in for the preview window. The pages are copied because the report is only lent to
    // the hook, and the PDF is written here for the same reason. The lambda captures locals by
    // reference, so it must not outlive this test.
    TRetornoRemessaForm1::Visualizar = [&](QWidget*, const TRelatRetornoRemessaForm1& r) {
        paginas = r.Paginas();
        QString erro;
        EXPECT_TRUE(r.GravarPDF(TempPath("relatorio.pdf"), &erro)) << erro.toStdString();
    };
    t->SpeedButton2Click();
    ASSERT_EQ(paginas.size(), 1u);
    QStringList textos;
    for (const TextoRelatorio& x : paginas[0])
        textos << x.texto;
    EXPECT_EQ(textos.at(0), "Relatório de Retorno de Remessas");
    EXPECT_TRUE(textos.at(1).startsWith("Empresa: TODAS EMPRESAS  |  Vencimento Fat. de: "));
    // The first two texts are the title and the filter line, so the eleven column titles start at
    // index 2.
    EXPECT_EQ(textos.mid(2, 11), (QStringList{"Emp.", "Número Venda", "Nº Cli.", "Nome", "Nosso Número", "Vencto Fat.",
                                             "Data Pagto", "Valor Fat.", "Pago", "Vendedor", "Data Entrega"}));
    EXPECT_TRUE(textos.contains("1.234,56"));
    EXPECT_TRUE(textos.contains("00004020"));
    // The totals are the last text drawn and repeat the screen's panel word for word.
    EXPECT_EQ(paginas[0].back().texto, t->Panel2->text());
    EXPECT_TRUE(paginas[0].back().direita);
    QFile pdf(TempPath("relatorio.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    // Many lines: the column titles again on every page.
    std::vector<LinhaPagamento> muitas(80);
    // Eighty empty lines are enough for a second page. Its first text is "Emp.", so later pages
    // begin with the column titles, without the report title.
    const TRelatRetornoRemessaForm1 longo("1-X", QDate(2025, 3, 1), QDate(2025, 3, 31), muitas, "T");
    ASSERT_GE(longo.Paginas().size(), 2u);
    EXPECT_EQ(longo.Paginas()[1].front().texto, "Emp.");
    // Every text box must end at least 10 mm above the bottom of the page; the 0.01 allows for
    // rounding in the sums.
    for (const auto& p : longo.Paginas())
        for (const TextoRelatorio& x : p)
            EXPECT_LE(x.caixa.bottom(), TRelatRetornoRemessaForm1::kAlturaMm - 10 + 0.01);
}

// Mended: the columns' texts were drawn at one size and clipped at their box,
// so a long name or amount lost its end unseen; they are made smaller first,
// down to 7 pt, as in the other graphic printouts. Every field at its longest
// and the largest amount, over two pages: each drawn text stays in its
// column's box and no two overlap.
TEST(RelatRetornoRemessa, ValoresMaisLongosFicamNasColunasSemSobreposicao_FalhaCorrigida)
{
    // This test has no fixture, so it starts the Qt application itself before any font or PDF is
    // used.
    test::qtApp();
    LinhaPagamento l;
    // The largest 32-bit integer, ten digits, is the widest number these three columns can get.
    l.codEmpresa = 2147483647;
    l.numeroVenda = 2147483647;
    l.numeroCli = 2147483647;
    l.nome = QString(54, QLatin1Char('W'));
    l.nossoNumero = QString(20, QLatin1Char('9'));
    l.vencimentoFat = l.dataPagto = l.dataSaida = QDate(2026, 12, 31);
    l.valorFat = *Currency::parse("9999999999,99");
    l.pago = QStringLiteral("SIM");
    l.vendedor = QString(54, QLatin1Char('V'));
    const TRelatRetornoRemessaForm1 r(QString(60, QLatin1Char('E')), QDate(2026, 12, 1), QDate(2026, 12, 31),
                                      std::vector<LinhaPagamento>(40, l), QString(200, QLatin1Char('T')));
    ASSERT_GE(r.Paginas().size(), 2u);
    QTemporaryDir pasta;
    // Must exist before GravarPDF, as it gathers the texts while they are being drawn.
    ui::ColetaTextos coleta;
    QString erro;
    ASSERT_TRUE(r.GravarPDF(pasta.filePath("longo.pdf"), &erro)) << erro.toStdString();
    // An empty collection would pass the layout check without testing anything, and back() below
    // needs at least one text.
    ASSERT_FALSE(coleta.textos.empty());
    // Pages are counted from 0, so with two pages the last text must be on page 1: the drawing
    // reached the end of the report.
    EXPECT_EQ(coleta.textos.back().pagina, int(r.Paginas().size()) - 1);
    for (const auto& f : test::FalhasLayout(coleta.textos)) ADD_FAILURE() << f;
}
