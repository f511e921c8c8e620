#pragma once
// The preview window of the text reports: one page at a time, page
// navigation, zoom, find, print (with an optional printer set-up), and
// saving as TXT or PDF. The buttons follow the report's preview options
// (active, inactive or hidden). Esc closes it.
#include "platform/ui/TextReportDocument.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QComboBox;
class QScrollArea;
class QToolButton;

namespace orlavo::ui {

class TextReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit TextReportPreview(DocumentoRelatorio doc, QWidget* parent = nullptr);

    const DocumentoRelatorio& Documento() const { return doc_; }
    int PaginaAtual() const { return pagina_; }   // 0-based
    void IrParaPagina(int pagina);
    void Primeira() { IrParaPagina(0); }
    void Anterior() { IrParaPagina(pagina_ - 1); }
    void Proxima() { IrParaPagina(pagina_ + 1); }
    void Ultima() { IrParaPagina(doc_.Paginas() - 1); }
    // Goes to the next page (after the current one, wrapping) holding the text.
    bool Procurar(const QString& texto);
    void DefinirZoom(double fator);   // 1.0 = 96 dots per inch
    double Zoom() const { return zoom_; }
    // Saves as PDF when the name ends in ".pdf", otherwise as TXT. Failures are shown.
    bool GravarComo(const QString& arquivo);
    // Prints the report; failures are shown.
    void Imprimir();

    QToolButton *btPrimeira, *btAnterior, *btProxima, *btUltima, *btImprimir, *btSetup, *btGravar, *btPDF,
        *btProcurar, *btFechar;
    QLineEdit* edProcurar;
    QComboBox* cbZoom;
    QLabel* lbPagina;
    QLabel* lbFolha;

private:
    void atualizar();
    void configurar();
    void gravar(bool somentePdf);

    DocumentoRelatorio doc_;
    int pagina_ = 0;
    double zoom_ = 1.0;
    QScrollArea* area_;
};

} // namespace orlavo::ui
