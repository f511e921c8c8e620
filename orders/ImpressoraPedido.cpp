/*
 * Turns a printer choice into a name and a status text, and writes orders as PDF files. Every PDF
 * target gets the same fixed name, whatever its path, so it can later be recognised from the
 * status text alone.
 */
#include "orders/ImpressoraPedido.h"

#include "orders/RelatPedidos.h"
#include "platform/Paths.h"
#include "platform/ui/Impressoras.h"

#include <QDir>
#include <QPrinter>
#include <stdexcept>

namespace orlavo::pedidos {

QString NomeImpressoraEscolhida(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) return ImpressoraArquivoPdf;
    return printer.printerName();
}

QString NomeImpressora(const ui::Impressora& impressora)
{
    return impressora.arquivoPdf.isEmpty() ? impressora.nome : ImpressoraArquivoPdf;
}

QString StatusImpressora(const QString& nome) { return nome.isEmpty() ? QString() : PrefixoImpressora + nome; }

// Compares the whole text, prefix included; a bare printer name does not match.
bool ImprimeEmArquivo(const QString& status) { return status == StatusImpressora(ImpressoraArquivoPdf); }

// Order 57 printed as "pedido" gives "pedido_57_", then date and time down to the second, so a
// later print normally gets its own file.
QString ArquivoPdfImpressao(const QString& impressao, int numeroVenda, const QDateTime& momento)
{
    const QString pasta = paths::under(QStringLiteral("PDF"));
    paths::ensureFolder(pasta);
    return QDir(pasta).filePath(QStringLiteral("%1_%2_%3.pdf")
                                    .arg(impressao)
                                    .arg(numeroVenda)
                                    .arg(momento.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

QString TextoArquivoGravado(const QString& arquivo)
{
    return QStringLiteral("Arquivo gravado em:\r\r") + QDir::toNativeSeparators(arquivo);
}

// Returns the path only once the file is written; a failure raises with path and reason.
QString GravarPedidoEmPdf(const TRelatPedidosForm1& relat, int numeroVenda, const QDateTime& momento)
{
    const QString arquivo = ArquivoPdfImpressao(QStringLiteral("pedido"), numeroVenda, momento);
    QString falha;
    if (!relat.GravarPDF(arquivo, &falha))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, falha).toStdString());
    return arquivo;
}

} // namespace orlavo::pedidos
