#pragma once
// Drawing the gathered pages: onto any painter (preview images, PDF, graphic
// printers), as a text file, and as the raw byte stream of a dot-matrix
// printer with Epson (ESC/P) codes.
#include "platform/ui/TextReportDocument.h"

#include <QByteArray>
#include <QPageLayout>

class QPainter;

namespace orlavo::ui {

// The sheet of a report: A4 in the report's orientation, no printer margins
// (the report's own margins are applied when painting).
QPageLayout FolhaRelatorio(const PerfilRelatorio& perfil);

// Paints one page on a sheet of `folha` device pixels at `dpi`; the preview
// also shows the perforation margin when the profile asks for it.
void PintarPagina(QPainter& painter, const DocumentoRelatorio& doc, int pagina, const QSizeF& folha,
                  double dpi, bool visualizacao = false);

// One page as a picture at `dpi` (preview).
QImage ImagemPagina(const DocumentoRelatorio& doc, int pagina, double dpi);

// Files; the folder is created when missing. False with the reason on failure.
bool GravarTXT(const DocumentoRelatorio& doc, const QString& arquivo, QString* erro);
bool GravarPDF(const DocumentoRelatorio& doc, const QString& arquivo, QString* erro);

// The raw stream for a dot-matrix printer: initialise, page length, line
// spacing and pitch; each text at its absolute position with its style; rules
// as characters; a form feed after each page. Accented letters go out in code
// page 850 when the profile keeps them.
QByteArray GerarEpson(const DocumentoRelatorio& doc);

} // namespace orlavo::ui
