#pragma once
// The DANFE of an NF-e on A4 portrait pages, laid out as the tax authority
// publishes it: the receipt stub, the header with the issuer, the document's
// number and the Code 128C bar code of the access key, the recipient, the
// installments, the taxes, the transport, the items (continued on the next
// pages under a repeated header) and the additional data.
#include "platform/danfe/NFeDanfe.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace orlavo::danfe {

enum class TLayoutDanfe {
    ldPadrao,              // the standard layout
    ldReformaTributaria,   // with the IBS/CBS values of the tax reform
};

struct OpcoesDanfe {
    TLayoutDanfe layout = TLayoutDanfe::ldPadrao;
    bool cancelada = false;               // draws "CANCELADA" across every page
    bool imprimirCodigoProduto = true;    // the item table's product-code column
};

// Items on the first page.
int ItensPrimeiraPagina(const NFe& nfe, const OpcoesDanfe& opcoes);
int PaginasDanfe(const NFe& nfe, const OpcoesDanfe& opcoes);

// Draws every page on the device the painter is open on (new pages through
// `dispositivo`).
void DesenharDanfe(QPainter& painter, QPagedPaintDevice& dispositivo, const NFe& nfe, const OpcoesDanfe& opcoes);

// Writes the DANFE to a PDF file; false with the reason when it cannot be written.
bool GravarPdfDanfe(const NFe& nfe, const OpcoesDanfe& opcoes, const QString& arquivo, QString* erro = nullptr);

// Shows the DANFE in the print preview window, from which it can be printed.
void VisualizarDanfe(const NFe& nfe, const OpcoesDanfe& opcoes, QWidget* parent = nullptr);

} // namespace orlavo::danfe
