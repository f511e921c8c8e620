// What the text reports share: the right-aligned width rule, the silent
// discard of a bad position with its debug trace, the failure path, the
// default period, the cell formats and the export folders.
#include "platform/Paths.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportCapture.h"
#include "platform/ui/TextReportFrame.h"
#include "support/Guardas.h"
#include "support/ScriptedMessages.h"

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::ui;

namespace {

// Kept outside the class because a Qt message handler is a plain function pointer and cannot carry
// an object. One capture at a time can therefore use it.
QStringList rastro;

// Messages of another type or category are dropped while this handler is installed; they are not
// passed on to the previous one.
void capturar(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg)
{
    if (tipo == QtDebugMsg && QString::fromLatin1(ctx.category) == QLatin1String("orlavo.textreport")) rastro << msg;
}

// Gathers the text reports' debug trace in `rastro` while it lives.
class CapturaRastro {
public:
    CapturaRastro()
    {
        // Debug output of the category has to be switched on, or the messages might never reach
        // the handler. The list is emptied before the handler goes in, so it starts without the
        // traces of an earlier test.
        QLoggingCategory::setFilterRules(QStringLiteral("orlavo.textreport.debug=true"));
        rastro.clear();
        anterior_ = qInstallMessageHandler(capturar);
    }
    // Puts the previous handler back and clears the filter rules. It leaves rastro filled, so a
    // test can end the capture and then examine what was gathered.
    ~CapturaRastro()
    {
        qInstallMessageHandler(anterior_);
        QLoggingCategory::setFilterRules(QString());
    }
    // A copy would restore the handler a second time, perhaps over one installed since.
    CapturaRastro(const CapturaRastro&) = delete;
    CapturaRastro& operator=(const CapturaRastro&) = delete;

private:
    QtMessageHandler anterior_ = nullptr;
};

// Dereferences the parse result without a check, so it is meant for well-formed constants with a
// decimal comma.
Currency c(const char* t) { return *Currency::parse(t); }

} // namespace

TEST(TextReportFrame, ImpDEndsBeforeItsColumnMeasuredInDefaultPitchColumns)
{
    // Here x is the left edge counted from 0 in default-pitch columns, and celula is the character
    // cell counted from 1. The cell is the column minus the text length, whatever the pitch: 101 -
    // 5 = 96. The edge depends on the width: at 15 per inch on a default of 10, five characters
    // take 3.33 columns, so x is 96.67. Expanded text takes double width, so "AB" needs 4 columns
    // and starts at 5.
    struct Caso { TamanhoFonte padrao; Estilos estilos; const char* texto; int coluna; double x; int celula; };
    const Caso casos[] = {
        {TamanhoFonte::S10cpp, 0, "70,00", 101, 100 - 5.0, 96},
        {TamanhoFonte::S10cpp, Estilo::comp15, "70,00", 101, 100 - 5 * 10.0 / 15, 96},
        {TamanhoFonte::S10cpp, Estilo::comp20 | Estilo::negrito, "1.234,56", 92, 91 - 4.0, 84},
        {TamanhoFonte::S12cpp, Estilo::normal, "12", 10, 9 - 2 * 12.0 / 10, 8},
        {TamanhoFonte::S10cpp, Estilo::expandido, "AB", 10, 9 - 4.0, 8},
        {TamanhoFonte::S10cpp, 0, "longer than the room", 5, 0.0, 1},   // never before column 1
    };
    for (const Caso& k : casos) {
        CapturaRelatorios captura;
        TextReport r;
        r.TamanhoQteLinhas = 3;
        r.TamanhoQteColunas = 122;
        r.FonteTamanhoPadrao = k.padrao;
        r.OpcoesPreview.Preview = true;
        r.Abrir();
        r.ImpD(1, k.coluna, QString::fromUtf8(k.texto), k.estilos);
        r.Imp(1, k.coluna, "|");
        r.Fechar();
        // Element 0 is the right-aligned text because it was printed first; the rule is the second
        // one.
        const auto& e = captura.visualizados.at(0).paginas.at(0).elementos.at(0);
        EXPECT_NEAR(e.x, k.x, 1e-9) << k.texto;
        EXPECT_EQ(e.celula, k.celula) << k.texto;
        // The text that is too long starts in cell 1 and runs across column 5, so the rule cannot
        // follow it there.
        if (k.celula > 1) {   // the rule printed at the column follows the text directly
            EXPECT_TRUE(captura.visualizados[0].Grade(0)[0].endsWith(QString::fromUtf8(k.texto) + "|")) << k.texto;
        }
    }
}

TEST(TextReportFrame, ABadPositionDiscardsSilentlyAndLeavesADebugTrace)
{
    // Held in an optional so that the capture can end before the checks, with the normal handler
    // back in place. It is built in place because the class cannot be copied.
    std::optional<CapturaRastro> capturaRastro(std::in_place);
    test::ScriptedMessages msgs;
    CapturaRelatorios captura;
    TextReport r;
    r.TamanhoQteLinhas = 50;
    r.TamanhoQteColunas = 122;
    r.Abrir();
    r.Imp(1, 122, "ok");          // the last column prints
    EXPECT_TRUE(r.EstaAberto());
    EXPECT_TRUE(rastro.isEmpty());
    // Column 123 is one past the width of 122. The whole report is discarded, including the "ok"
    // already printed, and one trace is written.
    r.ImpF(2, 123, "x", Estilo::comp15);
    r.Imp(3, 1, "later");         // finds no open report
    r.Fechar();
    capturaRastro.reset();

    EXPECT_EQ(captura.total(), 0);
    EXPECT_TRUE(msgs.shown.empty());
    // Exactly one trace: the later Imp and Fechar find no open report and add nothing.
    ASSERT_EQ(rastro.size(), 1);
    EXPECT_TRUE(rastro[0].contains("linha 2")) << rastro[0].toStdString();
    EXPECT_TRUE(rastro[0].contains("coluna 123")) << rastro[0].toStdString();
}

// A line below the page's last line is no longer dropped: it continues on
// the next page at its number minus the page's lines, with no heading; the
// report's own page breaks still start a page after all of them.
TEST(TextReportFrame, ALineBelowThePageContinuesOnANewPageWithADebugTrace_MendedFault)
{
    std::optional<CapturaRastro> capturaRastro(std::in_place);
    test::ScriptedMessages msgs;
    CapturaRelatorios captura;
    TextReport r;
    r.TamanhoQteLinhas = 10;
    r.TamanhoQteColunas = 40;
    r.Titulo = QStringLiteral("Listagem de Teste");
    r.OpcoesPreview.Preview = true;
    r.Abrir();
    r.Imp(1, 1, "titulo");
    r.Imp(10, 1, "ultima");
    EXPECT_TRUE(rastro.isEmpty());
    r.Imp(11, 1, "onze");
    r.LinhaH(12, 1, 40);
    r.Imp(25, 5, "vinte e cinco");      // two pages further down
    r.LinhaV(40, 8, 13);                // a rule across the page's end goes on
    r.Imp(2, 1, "segunda");             // the report's page itself still takes lines
    // The break must come after the continuation pages 2 and 3, so "nova" opens page 4.
    r.Novapagina();
    r.Imp(1, 1, "nova");
    r.Fechar();
    capturaRastro.reset();

    EXPECT_TRUE(msgs.shown.empty());
    ASSERT_EQ(captura.visualizados.size(), 1u);
    const DocumentoRelatorio& d = captura.visualizados[0];
    ASSERT_EQ(d.Paginas(), 4);
    const QStringList p1 = d.Grade(0), p2 = d.Grade(1), p3 = d.Grade(2), p4 = d.Grade(3);
    EXPECT_EQ(p1[0], "titulo");
    EXPECT_EQ(p1[1], "segunda");
    EXPECT_EQ(p1[6], "");
    EXPECT_EQ(p1[7], QString(39, ' ') + "|");
    EXPECT_EQ(p1[9], "ultima" + QString(33, ' ') + "|");
    EXPECT_EQ(p2[0], "onze" + QString(35, ' ') + "|");
    EXPECT_EQ(p2[1], QString(39, '-') + "+");
    EXPECT_EQ(p2[2], QString(39, ' ') + "|");
    EXPECT_EQ(p2[3], "");
    EXPECT_EQ(p3[4], "    vinte e cinco");
    EXPECT_EQ(p4[0], "nova");
    EXPECT_FALSE(rastro.isEmpty());
    for (const QString& t : rastro) EXPECT_TRUE(t.contains("Listagem de Teste")) << t.toStdString();
    EXPECT_TRUE(rastro.filter("linha 11").size() >= 1);
    EXPECT_TRUE(rastro.filter("linha 25").size() == 1);
}

// A position outside the width or outside lines 1 to 999 still discards the
// whole report, also once a line has gone on past the page.
TEST(TextReportFrame, AColumnOutsideTheWidthOrALineOutside1To999StillDiscards)
{
    for (const int caso : {0, 1, 2}) {
        CapturaRelatorios captura;
        TextReport r;
        r.TamanhoQteLinhas = 10;
        r.TamanhoQteColunas = 40;
        r.Abrir();
        r.Imp(15, 1, "continua");
        if (caso == 0) r.Imp(3, 41, "x");
        if (caso == 1) r.Imp(1000, 1, "x");
        if (caso == 2) r.LinhaV(1, 0, 3);
        r.Fechar();
        EXPECT_EQ(captura.total(), 0) << caso;
        // The error text is still readable after Fechar.
        EXPECT_FALSE(r.UltimoErro().isEmpty()) << caso;
    }
}

TEST(TextReportFrame, FailureDiscardsTheOpenReportAndShowsTheMessage)
{
    test::ScriptedMessages msgs;
    CapturaRelatorios captura;
    TextReport r;
    r.Abrir();
    r.Imp(1, 1, "x");
    FalharRelatorio(r, kFalhaExecutarOperacao);
    EXPECT_FALSE(r.EstaAberto());
    // The report is already closed here, so this call must not deliver anything.
    r.Fechar();
    EXPECT_EQ(captura.total(), 0);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Não foi possível executar a operação!")});
    FalharRelatorio(r, {});   // nothing open, no message: nothing happens
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(kFalhaConcluirOperacao, QStringLiteral("Não foi possível concluir a operação!"));
    EXPECT_EQ(kFalhaGerarRelatorio, QStringLiteral("Não foi possível gerar o relatório!"));
}

TEST(TextReportFrame, DefaultPeriodIsTheCurrentMonth)
{
    // The cases cover a leap and a common February, a first and a last day as the current day, and
    // December, whose last day must be found without slipping into the next year.
    const std::tuple<QDate, const char*, const char*> casos[] = {
        {QDate(2024, 2, 10), "01/02/2024", "29/02/2024"},
        {QDate(2026, 2, 28), "01/02/2026", "28/02/2026"},
        {QDate(2026, 12, 1), "01/12/2026", "31/12/2026"},
        {QDate(2026, 4, 30), "01/04/2026", "30/04/2026"},
    };
    for (const auto& [hoje, de, ate] : casos) {
        const PeriodoRelatorio p = PeriodoPadraoRelatorio(hoje);
        EXPECT_EQ(p.inicial, de);
        EXPECT_EQ(p.final, ate);
        // The period holds its end both as text and as a date, and the two must agree.
        EXPECT_EQ(DataRelatorio(p.dataFinal), ate);
    }
}

TEST(TextReportFrame, CellFormats)
{
    EXPECT_EQ(ValorRelatorio(c("1234567,5")), "1.234.567,50");
    // Half a cent rounds away from zero; rounding to even would print "0,00".
    EXPECT_EQ(ValorRelatorio(c("0,005")), "0,01");
    EXPECT_EQ(ValorRelatorio(c("-70")), "-70,00");
    // The simple form leaves out the thousands separators but keeps two decimals.
    EXPECT_EQ(ValorSimplesRelatorio(c("1234,5")), "1234,50");
    EXPECT_EQ(NumeroGeralRelatorio(c("3")), "3");
    EXPECT_EQ(NumeroGeralRelatorio(c("2,5")), "2,5");
    // The general form prints as many decimals as the number has, so a third one is kept and a
    // whole number has none.
    EXPECT_EQ(NumeroGeralRelatorio(c("1234,125")), "1234,125");
    EXPECT_EQ(NumeroGeralRelatorio(c("0")), "0");
    EXPECT_EQ(DataRelatorio(QDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(DataCurtaRelatorio(QDate(2026, 3, 5)), "05/03/26");
    EXPECT_EQ(DataRelatorio(QDate()), "");
}

TEST(TextReportFrame, ExportFilesStayInTheirFolders)
{
    QTemporaryDir dir;
    const auto raiz = test::Trocar(paths::installRoot, paths::setInstallRoot, dir.path());
    EXPECT_EQ(ArquivoTXT("RelatVendedor_ANA_SEGUNDA-FEIRA.TXT"), dir.path() + "/TXT/RelatVendedor_ANA_SEGUNDA-FEIRA.TXT");
    const QString fora = ArquivoPDF("RelatVendedor_../../etc_X.pdf");
    EXPECT_TRUE(fora.startsWith(dir.path() + "/PDF/")) << fora.toStdString();
    // The 5 skips "/PDF/", leaving the file name alone. A slash inside it would lead to another
    // folder.
    EXPECT_FALSE(fora.mid(dir.path().size() + 5).contains('/')) << fora.toStdString();
    EXPECT_FALSE(fora.contains("..")) << fora.toStdString();
    // The temporary folder starts out empty, so the TXT folder exists because asking for a path
    // created it.
    EXPECT_TRUE(QFileInfo(dir.path() + "/TXT").isDir());
}

TEST(TextReportFrame, ProfileSetsItsEntriesAndLeavesTheRestAsTheComponentHoldsThem)
{
    TextReport r(TipoOrientacao::Paisagem);
    // These starting values differ from the profile's entries, so the checks can tell an
    // overwritten setting from one left alone.
    r.Impressora = ModeloImpressora::Epson;
    r.Acentuacao = TipoAcentuacao::Transliterate;
    r.OpcoesPreview.PaginaZebrada = true;
    // The empty braces leave the accent setting unset, so Transliterate survives. The orientation
    // comes from the constructor and must also be unchanged, while Epson and the striped page are
    // overwritten.
    DefinirPerfil(r, {50, 122, TamanhoFonte::S12cpp, false, ModeloImpressora::Grafico, {}, "Ficha"});
    EXPECT_EQ(r.TamanhoQteLinhas, 50);
    EXPECT_EQ(r.TamanhoQteColunas, 122);
    EXPECT_EQ(r.FonteTamanhoPadrao, TamanhoFonte::S12cpp);
    EXPECT_FALSE(r.OpcoesPreview.Preview);
    EXPECT_FALSE(r.OpcoesPreview.PaginaZebrada);
    EXPECT_EQ(r.Impressora, ModeloImpressora::Grafico);
    EXPECT_EQ(r.Acentuacao, TipoAcentuacao::Transliterate);   // not set: kept
    EXPECT_EQ(r.Orientacao, TipoOrientacao::Paisagem);
    EXPECT_EQ(r.Titulo, "Ficha");
}
