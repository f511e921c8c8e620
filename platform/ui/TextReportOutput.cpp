/*
 * Hands finished reports to the installed destination, or to a default one that opens the preview
 * or prints. Printing splits on the printer model: graphic models have each page painted through
 * QPrinter, the others get Epson bytes piped into an external command. Both paths report trouble
 * by throwing TextReportError, which ImprimirDocumento rewords before it reaches the caller. The
 * destination and the command are shared by the whole process.
 */
#include "platform/ui/TextReportOutput.h"
#include "platform/Confirmacoes.h"

#include "platform/ui/Impressoras.h"
#include "platform/ui/TextReportPreview.h"
#include "platform/ui/TextReportRender.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QProcess>

namespace orlavo::ui {

namespace {

class DestinoPadrao final : public DestinoRelatorio {
public:
    void Visualizar(const DocumentoRelatorio& doc) override
    {
        TextReportPreview janela(doc, QApplication::activeWindow());
        janela.exec();
    }
    void Imprimir(const DocumentoRelatorio& doc) override { ImprimirDocumento(doc); }
};

DestinoPadrao& padrao()
{
    static DestinoPadrao d;
    return d;
}

// Not owned, and null selects the default. Whoever installs a destination must reset this before
// destroying it, as CapturaRelatorios does in its destructor.
DestinoRelatorio* atual = nullptr;
// The first item is the program, the rest its leading arguments.
QStringList comandoBruto{QStringLiteral("lp"), QStringLiteral("-o"), QStringLiteral("raw")};

void imprimirGrafico(const DocumentoRelatorio& doc)
{
    const ListaImpressoras impressoras = ImpressorasDisponiveis();
    const Impressora* destino = impressoras.Escolher(doc.perfil.NomeImpressora);
    // No printer found has two causes with separate messages: no name was set and none is
    // available, or the named one is not installed.
    if (!destino && doc.perfil.NomeImpressora.isEmpty())
        throw TextReportError(QStringLiteral("Nenhuma impressora disponível para imprimir o relatório."));
    if (!destino)
        throw TextReportError(QStringLiteral("A impressora %1 não está instalada.").arg(doc.perfil.NomeImpressora));
    QPrinter printer(QPrinter::HighResolution);
    if (destino->arquivoPdf.isEmpty()) {
        printer.setPrinterName(destino->nome);
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(destino->arquivoPdf);
    }
    if (!printer.isValid())
        throw TextReportError(QStringLiteral("Não foi possível imprimir em %1.").arg(destino->nome));
    printer.setFullPage(true);
    printer.setPageLayout(FolhaRelatorio(doc.perfil));
    printer.setDocName(doc.perfil.Titulo.isEmpty() ? QStringLiteral("Orlavo") : doc.perfil.Titulo);
    QPainter painter;
    if (!painter.begin(&printer))
        throw TextReportError(QStringLiteral("Não foi possível imprimir em %1.").arg(destino->nome));
    const QRectF folha = printer.paperRect(QPrinter::DevicePixel);
    for (int p = 0; p < doc.Paginas(); ++p) {
        // Painter begin already opened the first sheet, so three pages need two calls here; one
        // more would eject a blank sheet.
        if (p > 0) printer.newPage();
        PintarPagina(painter, doc, p, folha.size(), printer.resolution());
    }
    painter.end();
}

void imprimirBruto(const DocumentoRelatorio& doc)
{
    if (comandoBruto.isEmpty()) throw TextReportError(QStringLiteral("Nenhum comando de impressão configurado."));
    QStringList args = comandoBruto.mid(1);
    // For a queue named Caixa the default command becomes "lp -o raw -d Caixa"; with no name the
    // command chooses its own default.
    if (!doc.perfil.NomeImpressora.isEmpty()) args << QStringLiteral("-d") << doc.perfil.NomeImpressora;
    QProcess proc;
    proc.start(comandoBruto.first(), args);
    if (!proc.waitForStarted(10000))
        throw TextReportError(QStringLiteral("Não foi possível iniciar a impressão: %1").arg(proc.errorString()));
    proc.write(GerarEpson(doc));
    // Signals end of input: a command reading standard input until it ends, as lp does here, would
    // otherwise keep waiting until the timeout below.
    proc.closeWriteChannel();
    // Blocks the calling thread for up to 60 seconds. A timeout, a crash and a non-zero exit code
    // all count as failure, and the command's own error output is preferred over Qt's description.
    if (!proc.waitForFinished(60000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        const QString saida = QString::fromLocal8Bit(proc.readAllStandardError()).trimmed();
        throw TextReportError(QStringLiteral("Falha ao enviar o relatório à impressora: %1")
                                  .arg(saida.isEmpty() ? proc.errorString() : saida));
    }
}

} // namespace

DestinoRelatorio& destinoRelatorios() { return atual ? *atual : padrao(); }
void setDestinoRelatorios(DestinoRelatorio* destino) { atual = destino; }

QStringList ComandoImpressaoBruta() { return comandoBruto; }
void setComandoImpressaoBruta(const QStringList& comando) { comandoBruto = comando; }

void ImprimirDocumento(const DocumentoRelatorio& doc)
{
    // Whatever refused the job, the user is told where the printer is set up.
    try {
        if (doc.perfil.ImpressoraGrafica()) imprimirGrafico(doc);
        else imprimirBruto(doc);
    } catch (const TextReportError& e) {
        throw TextReportError(TextoFalhaImpressao(e.message()));
    }
}

} // namespace orlavo::ui
