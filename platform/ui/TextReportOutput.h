#pragma once
// Where a finished text report goes: the preview window or the printer.
// The program uses the widget preview and the system's print queues; tests
// install a capture (TextReportCapture.h) instead.
#include "platform/ui/TextReportDocument.h"

#include <QStringList>

namespace orlavo::ui {

class DestinoRelatorio {
public:
    virtual ~DestinoRelatorio() = default;
    // Shows the report in the preview (modal).
    virtual void Visualizar(const DocumentoRelatorio& doc) = 0;
    // Prints the report; raises TextReportError on failure.
    virtual void Imprimir(const DocumentoRelatorio& doc) = 0;
};

// The destination in use; until one is installed, the preview window and the printers.
DestinoRelatorio& destinoRelatorios();
// Installs a destination (not owned); nullptr restores the default.
void setDestinoRelatorios(DestinoRelatorio* destino);

// Printing through the system's queues: a graphic model through the print
// driver, the others as raw text with Epson codes handed to the raw-print
// command with the queue's name. Raises TextReportError on failure.
void ImprimirDocumento(const DocumentoRelatorio& doc);

// The raw-print command: the program and its arguments, to which
// "-d <queue>" is added when the report names a queue; the stream goes to its
// standard input. Default: lp -o raw.
QStringList ComandoImpressaoBruta();
void setComandoImpressaoBruta(const QStringList& comando);

} // namespace orlavo::ui
