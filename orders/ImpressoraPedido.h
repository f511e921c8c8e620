#pragma once
// The printer the order entry prints to. Besides a named print queue, the
// print-to-file target counts as a chosen printer: the order road's printouts
// then go to PDF files in the install root's PDF folder, one file per
// printout, named by order number and time so that none overwrites another.
#include <QDateTime>
#include <QString>

class QPrinter;

namespace orlavo::ui { struct Impressora; }
namespace orlavo::pedidos { class TRelatPedidosForm1; }

namespace orlavo::pedidos {

// How the print-to-file target is named in the status panel.
inline const QString ImpressoraArquivoPdf = QStringLiteral("PDF (arquivo)");
inline const QString PrefixoImpressora = QStringLiteral("Impressora: ");

// The name of what the print dialog confirmed: its printer, or the
// print-to-file target (empty when neither).
QString NomeImpressoraEscolhida(const QPrinter& printer);
// The name of a printer of the printer list.
QString NomeImpressora(const ui::Impressora& impressora);

// The status panel's text for a chosen printer (empty when none was chosen).
QString StatusImpressora(const QString& nome);
// True when the status panel names the print-to-file target.
bool ImprimeEmArquivo(const QString& status);

// "<install root>/PDF/<printout>_<n>_<yyyyMMdd-HHmmss>.pdf"; the folder is created.
QString ArquivoPdfImpressao(const QString& impressao, int numeroVenda, const QDateTime& momento);
// The message saying where a printout was written.
QString TextoArquivoGravado(const QString& arquivo);

// Writes the order printout of order `numeroVenda` to its own PDF
// ("pedido_<n>_<yyyyMMdd-HHmmss>.pdf") and returns the file; raises, naming
// the file, when it cannot be written.
QString GravarPedidoEmPdf(const TRelatPedidosForm1& relat, int numeroVenda, const QDateTime& momento);

} // namespace orlavo::pedidos
