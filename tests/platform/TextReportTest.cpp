#include "platform/Confirmacoes.h"
#include "support/QtTestApp.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportCapture.h"
#include "platform/ui/TextReportPreview.h"
#include "platform/ui/TextReportRender.h"
#include "support/ImpressorasTeste.h"
#include "support/PalavrasPdf.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::ui;

namespace {

QApplication& app() { return orlavo::test::qtApp(); }

TextReport relatorio(int linhas, int colunas, bool preview = true)
{
    TextReport r;
    r.TamanhoQteLinhas = linhas;
    r.TamanhoQteColunas = colunas;
    r.OpcoesPreview.Preview = preview;
    return r;
}

QString executar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(TextReport, LaysTextsRulesAndBoxesOnTheCharacterGrid)
{
    test::ScriptedMessages msgs;
    CapturaRelatorios captura;
    TextReport r = relatorio(8, 20);
    r.Abrir();
    r.Imp(1, 1, "Vendedor: ANA");
    r.LinhaH(2, 1, 20);
    r.ImpF(3, 2, "Nome", Estilo::negrito);
    r.Imp(3, 10, "|");
    r.ImpD(3, 20, "12,50");          // ends in column 19
    r.ImpC(4, 10, "abc");            // middle character on column 10
    r.Box(5, 1, 7, 6);
    r.Imp(6, 2, "ok");
    r.LinhaV(12, 5, 7);
    r.LinhaH(6, 10, 14);             // crosses the vertical rule
    r.Fechar();

    ASSERT_EQ(captura.visualizados.size(), 1u);
    const auto& doc = captura.visualizados[0];
    EXPECT_EQ(doc.Grade(0), (QStringList{
                                "Vendedor: ANA",
                                "--------------------",
                                " Nome    |    12,50",
                                "        abc",
                                "+----+     |",
                                "|ok  |   --+--",
                                "+----+     |",
                                "",
                            }));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST(TextReport, StripsAccentsUnlessTheReportKeepsThem)
{
    CapturaRelatorios captura;
    TextReport r = relatorio(2, 40);
    r.Abrir();
    r.Imp(1, 1, "Comissão Nº 1 - AÇÚCAR");
    r.Fechar();
    r.Acentuacao = TipoAcentuacao::Transliterate;
    r.Abrir();
    r.Imp(1, 1, "Comissão");
    r.Fechar();
    ASSERT_EQ(captura.total(), 2);
    EXPECT_EQ(captura.visualizados[0].Grade(0)[0], "Comissao No 1 - ACUCAR");
    EXPECT_EQ(captura.visualizados[1].Grade(0)[0], "Comissão");
}

TEST(TextReport, APositionOutsideThePageDiscardsTheReportSilently)
{
    struct Caso { const char* nome; std::function<void(TextReport&)> op; bool descarta; };
    const std::vector<Caso> casos = {
        {"last column prints", [](TextReport& r) { r.Imp(1, 83, "X"); }, false},
        {"column past the width", [](TextReport& r) { r.Imp(1, 84, "X"); }, true},
        {"column 0", [](TextReport& r) { r.ImpF(1, 0, "X", Estilo::comp20); }, true},
        {"line 0", [](TextReport& r) { r.Imp(0, 1, "X"); }, true},
        {"line 999 accepted", [](TextReport& r) { r.Imp(999, 1, "X"); }, false},
        {"line 1000", [](TextReport& r) { r.ImpD(1000, 10, "X"); }, true},
        {"rule past the width", [](TextReport& r) { r.LinhaH(2, 1, 84); }, true},
    };
    for (const auto& c : casos) {
        test::ScriptedMessages msgs;
        CapturaRelatorios captura;
        TextReport r = relatorio(70, 83);
        r.Abrir();
        r.Imp(1, 1, "antes");
        c.op(r);
        r.Imp(2, 1, "depois");
        r.Novapagina();
        r.Fechar();
        EXPECT_EQ(captura.total(), c.descarta ? 0 : 1) << c.nome;
        EXPECT_EQ(r.UltimoErro().isEmpty(), !c.descarta) << c.nome;
        EXPECT_FALSE(r.EstaAberto()) << c.nome;
        EXPECT_TRUE(msgs.shown.empty()) << c.nome;
    }
}

TEST(TextReport, OperationsWithoutAnOpenReportDoNothing)
{
    CapturaRelatorios captura;
    TextReport r;
    bool avisado = false;
    r.OnErro = [&](const QString&) { avisado = true; };
    r.Imp(1, 1, "x");
    r.Novapagina();
    r.Fechar();
    EXPECT_EQ(captura.total(), 0);
    EXPECT_FALSE(avisado);
    EXPECT_FALSE(r.gerarTXT("/nonexistent/x.txt"));
}

TEST(TextReport, PreviewOrPrinterAndPagesFollowTheProfileSetBeforeOpening)
{
    CapturaRelatorios captura;
    TextReport r = relatorio(70, 83, true);
    r.Abrir();
    r.Imp(1, 1, "um");
    r.Novapagina();
    r.Imp(1, 1, "dois");
    EXPECT_EQ(r.Paginas(), 2);
    r.Fechar();

    // The second report sets its own profile; what it leaves out stays as the first left it.
    r.TamanhoQteLinhas = 50;
    r.TamanhoQteColunas = 119;
    r.OpcoesPreview.Preview = false;
    r.Abrir();
    r.Imp(1, 119, "Z");
    r.Fechar();

    ASSERT_EQ(captura.visualizados.size(), 1u);
    ASSERT_EQ(captura.impressos.size(), 1u);
    EXPECT_EQ(captura.visualizados[0].Paginas(), 2);
    EXPECT_EQ(captura.visualizados[0].Grade(1)[0], "dois");
    EXPECT_EQ(captura.visualizados[0].perfil.TamanhoQteColunas, 83);
    EXPECT_EQ(captura.impressos[0].perfil.TamanhoQteLinhas, 50);
    EXPECT_EQ(captura.impressos[0].Grade(0).size(), 50);
    EXPECT_EQ(captura.impressos[0].Grade(0)[0], QString(118, ' ') + "Z");
}

TEST(TextReport, CondensedTextTakesLessRoomOnThePage)
{
    CapturaRelatorios captura;
    TextReport r = relatorio(5, 84);
    r.Abrir();
    r.ImpD(1, 40, "1.234,56", Estilo::comp20);
    r.ImpD(2, 40, "1.234,56");
    r.ImpF(3, 11, "expandido", Estilo::expandido | Estilo::negrito);
    r.ImpD(4, 3, "muito longo");   // never starts before column 1
    r.Fechar();
    const auto& pg = captura.visualizados.at(0).paginas.at(0).elementos;
    EXPECT_DOUBLE_EQ(pg[0].x, 39 - 4.0);   // 8 characters at 20 cpi fill 4 columns at 10 cpi
    EXPECT_DOUBLE_EQ(pg[1].x, 39 - 8.0);
    EXPECT_EQ(pg[0].celula, 32);           // in the grid both end in column 39
    EXPECT_EQ(pg[1].celula, 32);
    EXPECT_DOUBLE_EQ(CaracteresPorPolegada(pg[2].estilos, TamanhoFonte::S10cpp), 5.0);
    EXPECT_EQ(pg[3].celula, 1);
    EXPECT_DOUBLE_EQ(pg[3].x, 0.0);
    EXPECT_DOUBLE_EQ(CaracteresPorPolegada(Estilo::negrito, TamanhoFonte::S12cpp), 12.0);
}

TEST(TextReport, ExportsTextWithAFormFeedBetweenPages)
{
    test::ScriptedMessages msgs;
    CapturaRelatorios captura;
    QTemporaryDir dir;
    TextReport r = relatorio(10, 30);
    r.Abrir();
    r.Imp(1, 1, "Título");
    r.Imp(3, 5, "linha 3");
    r.Novapagina();
    r.Imp(2, 1, "segunda");
    const QString arquivo = dir.filePath("TXT/Relat.TXT");
    ASSERT_TRUE(r.gerarTXT(arquivo));
    r.Fechar();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "Titulo\n\n    linha 3\n\f\nsegunda\n");

    // A file that cannot be created is reported and the report stays open.
    r.Abrir();
    QFile bloqueio(dir.filePath("ocupado"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    EXPECT_FALSE(r.gerarTXT(dir.filePath("ocupado/x.txt")));
    EXPECT_TRUE(r.EstaAberto());
    EXPECT_EQ(msgs.shown.size(), 1u);
    r.Abortar();
}

TEST(TextReport, ExportsAPdfWithOnePagePerReportPageAndItsText)
{
    app();
    CapturaRelatorios captura;
    QTemporaryDir dir;
    TextReport r = relatorio(70, 132);
    r.Orientacao = TipoOrientacao::Paisagem;
    r.Abrir();
    r.Imp(1, 1, "RELATORIO DE VENDEDORES");
    r.ImpF(2, 1, "Cliente condensado", Estilo::comp17);
    r.ImpD(3, 132, "FIM");
    r.LinhaH(4, 1, 132);
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    r.ImpBitmap(5, 1, img, 10, 3);
    r.Novapagina();
    r.Imp(1, 1, "PAGINA DOIS");
    r.Novapagina();
    r.Imp(70, 1, "ULTIMA LINHA");
    const QString pdf = dir.filePath("PDF/rel.pdf");
    ASSERT_TRUE(r.gerarPDF(pdf));
    r.Fechar();

    const QString info = executar("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\b"))) << info.toStdString();
    const QString texto = executar("pdftotext", {"-layout", pdf, "-"});
    const QStringList paginas = texto.split('\f');
    ASSERT_GE(paginas.size(), 3);
    EXPECT_TRUE(paginas[0].contains("RELATORIO DE VENDEDORES")) << texto.toStdString();
    EXPECT_TRUE(paginas[0].contains("Cliente condensado"));
    EXPECT_TRUE(paginas[0].contains("FIM"));
    EXPECT_TRUE(paginas[1].contains("PAGINA DOIS"));
    EXPECT_TRUE(paginas[2].contains("ULTIMA LINHA"));
}

TEST(TextReport, RawStreamCarriesEpsonCodesAndOneFormFeedPerPage)
{
    CapturaRelatorios captura;
    TextReport r = relatorio(70, 83, false);
    r.Acentuacao = TipoAcentuacao::Transliterate;
    r.Abrir();
    r.Imp(1, 1, "Ação");
    r.ImpF(2, 11, "X", Estilo::negrito | Estilo::comp17);
    r.LinhaH(3, 1, 5);
    r.Novapagina();
    r.Imp(1, 1, "B");
    r.Fechar();
    const QByteArray raw = GerarEpson(captura.impressos.at(0));
    EXPECT_TRUE(raw.startsWith(QByteArray("\x1b@\x1b" "C") + char(70) + "\x1b" "2"));
    EXPECT_TRUE(raw.contains(QByteArray("A\x87\xc6o", 4)));                       // code page 850
    EXPECT_TRUE(raw.contains(QByteArray("\x1b$\x3c\x00", 4)));                   // column 11 = 60/60 inch
    EXPECT_TRUE(raw.contains(QByteArray("\x1bP\x0f\x1b" "EX\x1b" "F")));          // condensed bold
    EXPECT_TRUE(raw.contains("-----"));
    EXPECT_EQ(raw.count('\f'), 2);
}

TEST(TextReport, RawPrintingHandsTheStreamToTheQueueCommand)
{
    QTemporaryDir dir;
    const QString saida = dir.filePath("job.bin");
    const QString script = dir.filePath("lp.sh");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("#!/bin/sh\necho \"$@\" > '%1.args'\ncat > '%1'\n").arg(saida).toUtf8());
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList antes = ComandoImpressaoBruta();
    setComandoImpressaoBruta({script, "-o", "raw"});

    TextReport r = relatorio(10, 40, false);
    r.NomeImpressora = "Matricial";
    r.Abrir();
    r.Imp(1, 1, "CUPOM");
    r.Fechar();   // default destination: the printer
    setComandoImpressaoBruta({dir.filePath("nao-existe")});
    r.Abrir();
    r.Imp(1, 1, "x");
    EXPECT_THROW(r.Fechar(), TextReportError);
    setComandoImpressaoBruta(antes);

    QFile job(saida), args(saida + ".args");
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_TRUE(job.readAll().contains("CUPOM"));
    EXPECT_EQ(args.readAll().trimmed(), "-o raw -d Matricial");
}

TEST(TextReportPreview, NavigatesFindsAndSavesFollowingThePreviewOptions)
{
    app();
    test::ScriptedMessages msgs;
    CapturaRelatorios captura;
    TextReport r = relatorio(20, 40);
    r.OpcoesPreview.BotaoGravar = EstadoBotao::Inativo;
    r.OpcoesPreview.BotaoImprimir = EstadoBotao::Invisivel;
    r.Abrir();
    for (int p = 1; p <= 3; ++p) {
        if (p > 1) r.Novapagina();
        r.Imp(1, 1, QString("PAGINA %1").arg(p));
    }
    r.Imp(5, 1, "agulha");
    r.Fechar();

    TextReportPreview janela(captura.visualizados.at(0));
    EXPECT_EQ(janela.lbPagina->text(), "Página 1 de 3");
    EXPECT_FALSE(janela.btAnterior->isEnabled());
    janela.Ultima();
    EXPECT_EQ(janela.PaginaAtual(), 2);
    EXPECT_FALSE(janela.btProxima->isEnabled());
    janela.Primeira();
    EXPECT_TRUE(janela.Procurar("AGULHA"));
    EXPECT_EQ(janela.PaginaAtual(), 2);
    EXPECT_FALSE(janela.Procurar("palheiro"));
    EXPECT_TRUE(janela.btGravar->isVisibleTo(&janela));
    EXPECT_FALSE(janela.btGravar->isEnabled());
    EXPECT_FALSE(janela.btImprimir->isVisibleTo(&janela));
    EXPECT_FALSE(janela.btSetup->isVisibleTo(&janela));
    EXPECT_TRUE(janela.edProcurar->isVisibleTo(&janela));
    janela.DefinirZoom(0.5);
    EXPECT_EQ(janela.cbZoom->currentText(), "50%");
    EXPECT_FALSE(janela.lbFolha->pixmap().isNull());

    QTemporaryDir dir;
    ASSERT_TRUE(janela.GravarComo(dir.filePath("r.txt")));
    QFile f(dir.filePath("r.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("PAGINA 1\n\f"));
    // The saved file is confirmed with its path.
    EXPECT_EQ(msgs.texts(), QStringList{TextoArquivoGravado(dir.filePath("r.txt"))});
}

TEST(TextReport, GraphicPrintingWithoutAnyPrinterRaisesAClearError)
{
    app();
    test::ImpressorasTeste nenhuma;
    TextReport r = relatorio(10, 40, false);
    r.Impressora = ModeloImpressora::Grafico;
    r.NomeImpressora = "fila-que-nao-existe";
    r.Abrir();
    r.Imp(1, 1, "x");
    try {
        r.Fechar();
        ADD_FAILURE() << "printing should have failed";
    } catch (const TextReportError& e) {
        // The failure names where the printer is set up, in Portuguese.
        EXPECT_TRUE(e.message().startsWith(TextoFalhaImpressao({}))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("CUPS"));
    }
    EXPECT_FALSE(r.EstaAberto());
}

// Graphic printing goes to the printer the report names, else to the default
// one; a name the machine does not have is refused naming it.
TEST(TextReport, GraphicPrintingChoosesTheNamedOrTheDefaultPrinter)
{
    app();
    QTemporaryDir dir;
    const auto imprimir = [](const QString& nome) {
        TextReport r = relatorio(10, 40, false);
        r.Impressora = ModeloImpressora::Grafico;
        r.NomeImpressora = nome;
        r.Abrir();
        r.Imp(1, 1, "PAGINA 1");
        r.Novapagina();
        r.Imp(1, 1, "PAGINA 2");
        r.Fechar();
    };
    {
        // No printer at all, and none named: the message says there is none.
        test::ImpressorasTeste nenhuma;
        try {
            imprimir({});
            ADD_FAILURE() << "printing should have failed";
        } catch (const TextReportError& e) {
            EXPECT_TRUE(e.message().startsWith(TextoFalhaImpressao({})));
            EXPECT_TRUE(e.message().contains("Nenhuma impressora disponível")) << e.message().toStdString();
        }
    }
    {
        // One queue, another one named.
        test::ImpressorasTeste uma(test::ImpressorasTeste::Fila("Epson LX-300"));
        try {
            imprimir("fila-que-nao-existe");
            ADD_FAILURE() << "printing should have failed";
        } catch (const TextReportError& e) {
            EXPECT_TRUE(e.message().startsWith(TextoFalhaImpressao({})));
            EXPECT_TRUE(e.message().contains("fila-que-nao-existe")) << e.message().toStdString();
        }
        EXPECT_EQ(ImpressorasDisponiveis().padrao, "Epson LX-300");
    }
    {
        // The print-to-file target as the default printer: every page in the PDF.
        const QString pdf = dir.filePath("impresso.pdf");
        test::ImpressorasTeste arquivo(test::ImpressorasTeste::Arquivo(pdf));
        imprimir({});
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString conteudo = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(conteudo.startsWith("%PDF"));
        EXPECT_EQ(conteudo.count(QRegularExpression("/Type\\s*/Page[^s]")), 2);
    }
    {
        // The same target chosen by its name.
        const QString pdf = dir.filePath("pelo-nome.pdf");
        test::ImpressorasTeste arquivo(test::ImpressorasTeste::Arquivo(pdf, "PDF"));
        imprimir("PDF");
        EXPECT_TRUE(QFile::exists(pdf));
    }
}

// The guard gives back the list it found, the machine's included.
TEST(TextReport, PrinterGuardRestoresTheListItReplaced)
{
    app();
    {
        test::ImpressorasTeste fora(test::ImpressorasTeste::Fila("Externa"));
        {
            test::ImpressorasTeste dentro(test::ImpressorasTeste::Fila("Interna"));
            EXPECT_EQ(ImpressorasDisponiveis().padrao, "Interna");
        }
        EXPECT_EQ(ImpressorasDisponiveis().padrao, "Externa");
        ASSERT_EQ(ImpressorasDisponiveis().impressoras.size(), 1);
    }
    const ListaImpressoras maquina = ImpressorasDoSistema();
    EXPECT_EQ(ImpressorasDisponiveis().padrao, maquina.padrao);
    EXPECT_EQ(ImpressorasDisponiveis().impressoras.size(), maquina.impressoras.size());
}

TEST(TextReport, PdfPlacesEveryCharacterAtItsTxtColumn)
{
    app();
    CapturaRelatorios captura;
    QTemporaryDir dir;
    TextReport r = relatorio(70, 83);
    r.Abrir();
    const QString cabecalho =
        QStringLiteral("                Cliente               |          Contato          | DDD | Telefone ");
    r.Imp(1, 1, QStringLiteral("Vendedor: ANA"));
    r.Imp(2, 1, QString(83, QLatin1Char('-')));
    r.Imp(3, 1, cabecalho);
    // A name cut by the separator written over its last cell: "CAM|" in the TXT.
    r.Imp(4, 1, QStringLiteral("CAMPO"));
    r.Imp(4, 4, QStringLiteral("|"));
    r.Imp(4, 40, QStringLiteral("JOSE"));
    r.Imp(4, 67, QStringLiteral("|"));
    r.Imp(4, 68, QStringLiteral("11"));
    r.Imp(4, 73, QStringLiteral("|"));
    r.Imp(4, 74, QStringLiteral("30001000"));
    // A condensed text takes less room on the page than in the TXT: it is
    // checked on its own (CondensedTextTakesOnlyItsPitchInThePdf).
    r.ImpF(5, 10, QStringLiteral("NEGRITO"), Estilo::negrito);
    r.ImpD(6, 83, QStringLiteral("1.234,56"));
    const QString pdf = dir.filePath("PDF/colunas.pdf");
    const QString txt = dir.filePath("TXT/colunas.txt");
    ASSERT_TRUE(r.gerarPDF(pdf));
    ASSERT_TRUE(r.gerarTXT(txt));
    r.Fechar();

    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList esperado = QString::fromUtf8(f.readAll()).split('\n');
    QStringList lido = executar("pdftotext", {"-layout", pdf, "-"}).split('\f').value(0).split('\n');
    auto limpar = [](QStringList l) {
        QStringList out;
        for (QString s : l) {
            while (s.endsWith(' ')) s.chop(1);
            if (!s.isEmpty()) out << s;
        }
        return out;
    };
    esperado = limpar(esperado);
    lido = limpar(lido);
    ASSERT_TRUE(esperado.contains("CAM|")
                || std::any_of(esperado.begin(), esperado.end(), [](const QString& s) { return s.startsWith("CAM|"); }));
    // pdftotext starts its columns at the leftmost character of the page: so does the TXT here (column 1).
    EXPECT_EQ(lido.join('\n').toStdString(), esperado.join('\n').toStdString());
}


// A telephone in 15 cpi from column 69 of a 10-cpi page, between rules at
// columns 68 and 78 (nine default columns, room for 13 condensed characters):
// on the PDF it starts at column 69 and ends before the rule, and a 15-cpi
// amount right-aligned to column 83 stands clear of it; the TXT keeps one
// character a cell.
TEST(TextReport, CondensedTextTakesOnlyItsPitchInThePdf)
{
    app();
    CapturaRelatorios captura;
    QTemporaryDir dir;
    TextReport r = relatorio(50, 122);
    r.Orientacao = TipoOrientacao::Paisagem;
    r.Abrir();
    r.LinhaV(68, 1, 4);
    r.LinhaV(78, 1, 4);
    r.Imp(1, 69, QStringLiteral("ABCDEFGHI"));   // the nine columns in the default pitch
    r.ImpF(2, 69, QStringLiteral("11-98765-4321"), Estilo::comp15);
    r.ImpD(2, 83, QStringLiteral("10"), Estilo::comp15);
    r.ImpF(3, 41, QStringLiteral("OBSERVACAO DE DEZENO"), Estilo::comp15);
    const QString pdf = dir.filePath("PDF/pitch.pdf");
    const QString txt = dir.filePath("TXT/pitch.txt");
    ASSERT_TRUE(r.gerarPDF(pdf));
    ASSERT_TRUE(r.gerarTXT(txt));
    r.Fechar();

    const auto palavras = test::PalavrasPdf(pdf);
    const test::PalavraPdf colunas = test::PalavraDoPdf(palavras, "ABCDEFGHI");
    const test::PalavraPdf fone = test::PalavraDoPdf(palavras, "11-98765-4321");
    const test::PalavraPdf qtde = test::PalavraDoPdf(palavras, "10");
    const double celula = (colunas.xMax - colunas.xMin) / 9;
    ASSERT_GT(celula, 1.0);
    EXPECT_NEAR(fone.xMin, colunas.xMin, celula * 0.1);
    EXPECT_NEAR(fone.xMax - fone.xMin, 13 * celula * 10 / 15, celula * 0.2);
    EXPECT_LT(fone.xMax, colunas.xMax);   // before the rule at column 78
    EXPECT_NEAR(qtde.xMax, colunas.xMin + 14 * celula, celula * 0.2);   // ends with column 82
    EXPECT_NEAR(qtde.xMax - qtde.xMin, 2 * celula * 10 / 15, celula * 0.2);

    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[0].mid(68, 9), "ABCDEFGHI");
    EXPECT_EQ(linhas[1].mid(68, 11), "11-98765-43");   // one character a cell
    EXPECT_EQ(linhas[2].mid(40, 20), "OBSERVACAO DE DEZENO");
}

// A text that would run into the next text on its line ends in the column
// before it, and none goes past the page's last column: the same characters
// in the TXT, the PDF and the raw printer stream for the default pitch. A
// condensed text is cut by its pitch on paper and keeps those characters in
// the TXT, where a later text still writes over its cells. A
// text laid whole over an earlier bar replaces it and is not cut by it; texts
// that only touch, or a later text over blanks of an earlier one, cut nothing.
TEST(TextReport, TextsAreCutBeforeTheNextTextAndAtTheLastColumnInEveryOutput)
{
    app();
    struct Texto {
        char tipo;   // 'E' left, 'D' right-aligned, 'C' condensed (20 cpi) left
        int coluna;
        const char* texto;
    };
    struct Caso {
        std::vector<Texto> textos;   // in drawing order
        const char* linha;           // the line as every output prints it
    };
    const std::vector<Caso> casos = {
        {{{'E', 1, "NOME MUITO COMPRIDO"}, {'E', 10, "|TEL"}}, "NOME MUIT|TEL"},           // the next drawn later
        {{{'E', 10, "|TEL"}, {'E', 1, "NOME MUITO COMPRIDO"}}, "NOME MUIT|TEL"},           // the next drawn first
        {{{'E', 1, "ABCD"}, {'E', 5, "EFGH"}}, "ABCDEFGH"},                                // touching: no cut
        {{{'E', 1, "ABCD    "}, {'E', 5, "EFGH"}}, "ABCDEFGH"},                            // over blanks: no cut
        {{{'E', 1, "[ ]"}, {'E', 2, "X"}}, "[X]"},                                         // a tick in its box
        {{{'E', 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}}, "ABCDEFGHIJKLMNOPQRST"},                 // at the last column
        {{{'E', 3, "|"}, {'E', 1, "01/02/2026"}, {'E', 12, "|"}}, "01/02/2026 |"},         // a bar replaced whole
        {{{'E', 1, "DESCRICAO LONGA"}, {'D', 20, "1.234,56"}}, "DESCRICAO L1.234,56"},     // before a right-aligned value
        {{{'C', 1, "CONDENSADO LONGO"}, {'E', 8, "|Z"}}, "CONDENS|ZO LON"},                // condensed: paper's cut in the TXT
    };
    CapturaRelatorios captura;
    QTemporaryDir dir;
    TextReport r = relatorio(int(casos.size()), 20);
    r.Abrir();
    for (size_t i = 0; i < casos.size(); ++i)
        for (const Texto& t : casos[i].textos) {
            const int linha = int(i) + 1;
            if (t.tipo == 'D') r.ImpD(linha, t.coluna, t.texto);
            else if (t.tipo == 'C') r.ImpF(linha, t.coluna, t.texto, Estilo::comp20);
            else r.Imp(linha, t.coluna, t.texto);
        }
    const QString pdf = dir.filePath("corte.pdf");
    const QString txt = dir.filePath("corte.txt");
    ASSERT_TRUE(r.gerarPDF(pdf));
    ASSERT_TRUE(r.gerarTXT(txt));
    r.Fechar();
    const DocumentoRelatorio& doc = captura.visualizados.at(0);

    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhasTxt = QString::fromUtf8(f.readAll()).split('\n');
    const QStringList linhasPdf = executar("pdftotext", {"-layout", pdf, "-"}).split('\f').value(0).split('\n');
    const QByteArray raw = GerarEpson(doc);
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].linha);
        EXPECT_EQ(linhasTxt.value(int(i)).toStdString(), casos[i].linha);
        if (casos[i].textos.front().tipo != 'C' && casos[i].textos.back().tipo != 'C') {
            QString lido = linhasPdf.value(int(i));
            while (lido.endsWith(' ')) lido.chop(1);
            EXPECT_EQ(lido.toStdString(), casos[i].linha);
        }
    }
    // On paper the condensed text takes half a column a character: the
    // fourteen that fit in the seven columns before "|Z".
    const auto impressos = doc.ElementosImpressos(0, DocumentoRelatorio::Medida::Pagina);
    const auto condensado = std::find_if(impressos.begin(), impressos.end(),
                                         [](const ElementoRelatorio& e) { return e.estilos == Estilo::comp20; });
    ASSERT_NE(condensado, impressos.end());
    EXPECT_EQ(condensado->texto, "CONDENSADO LON");
    // The raw stream prints the cut texts, never the whole ones.
    for (const char* cortado : {"NOME MUIT", "DESCRICAO L", "ABCDEFGHIJKLMNOPQRST", "CONDENSADO LON"})
        EXPECT_TRUE(raw.contains(cortado)) << cortado;
    for (const char* inteiro : {"NOME MUITO", "DESCRICAO LO", "ABCDEFGHIJKLMNOPQRSTU", "CONDENSADO LONG"})
        EXPECT_FALSE(raw.contains(inteiro)) << inteiro;
}
