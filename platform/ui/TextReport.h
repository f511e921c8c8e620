#pragma once
// The text-grid report printer: a report lays out its pages as texts at line
// and column positions of a character grid (lines per page by columns per
// line, at a lines-per-inch and characters-per-inch pitch), with styles,
// rules, boxes and pictures. The gathered pages are shown in a preview,
// printed (graphic printer, or raw text with Epson codes for a dot-matrix
// printer) and exported as TXT or PDF.
//
// Usage, as the reports do it: set the profile, Abrir, Imp/ImpF/ImpD/ImpC,
// LinhaH/LinhaV/Box, Novapagina, optionally gerarTXT/gerarPDF, Fechar.
//
// A position outside the page (a column above TamanhoQteColunas or below 1,
// a line outside 1..999) or an operation while no report is open is an error
// of the component: the open report is discarded and later operations do
// nothing; no message is shown. The discard leaves a debug trace in the
// logging category "orlavo.textreport" (the operation and the position).
//
// A line below the page's last line is kept: it goes to the next page at its
// number minus the page's lines (and further pages for lines further down),
// without any heading, and leaves a debug trace naming the report and the
// line. Novapagina always starts a page after every page written so far.
#include "platform/ui/TextReportDocument.h"

#include <QLoggingCategory>
#include <functional>
#include <optional>

namespace orlavo::ui {

Q_DECLARE_LOGGING_CATEGORY(lcRelatorioTexto)

class TextReport : public PerfilRelatorio {
public:
    // Start settings of the shared text printers: 66 lines by 80 columns,
    // 6 lines per inch, 10 characters per inch, accents removed, spooler,
    // Epson model, no preview, margins of 5 mm, reduce-to-fit.
    explicit TextReport(TipoOrientacao orientacao = TipoOrientacao::Retrato);

    // Starts a report with the current profile (a report already open is discarded).
    void Abrir();
    bool EstaAberto() const { return aberto_; }

    // Text at a position in the default pitch.
    void Imp(int linha, int coluna, const QString& texto);
    // Text at a position with a style set (Estilo::negrito | Estilo::comp20 ...).
    void ImpF(int linha, int coluna, const QString& texto, Estilos estilos);
    // Text that ends immediately before the column; never starts before column 1.
    void ImpD(int linha, int coluna, const QString& texto, Estilos estilos = 0);
    // Text centred on the column.
    void ImpC(int linha, int coluna, const QString& texto, Estilos estilos = 0);
    // Horizontal rule on a line, both columns included.
    void LinhaH(int linha, int colunaInicial, int colunaFinal);
    // Vertical rule in a column, both lines included.
    void LinhaV(int coluna, int linhaInicial, int linhaFinal);
    // Box with those corners.
    void Box(int linhaSuperior, int colunaEsquerda, int linhaInferior, int colunaDireita);
    // Picture with its top-left corner at the cell, sized in columns and lines.
    void ImpBitmap(int linha, int coluna, const QImage& imagem, double larguraColunas, double alturaLinhas);

    // Closes the page and starts the next.
    void Novapagina();
    // Pages gathered so far.
    int Paginas() const { return aberto_ ? int(doc_.paginas.size()) : 0; }

    // Writes the pages gathered so far. A file that cannot be written is
    // reported through the message service; the report stays open.
    bool gerarTXT(const QString& arquivo);
    bool gerarPDF(const QString& arquivo);

    // Finishes: the preview when OpcoesPreview.Preview is on, otherwise the
    // printer. A printing failure raises TextReportError after the report is closed.
    void Fechar();
    // Discards the open report.
    void Abortar();

    // The report being built (while open) or the last one finished.
    const DocumentoRelatorio& Documento() const { return doc_; }
    // Called after the component discarded a report because of an error.
    std::function<void(const QString& motivo)> OnErro;
    // The last error's text (empty when none since Abrir).
    const QString& UltimoErro() const { return ultimoErro_; }

private:
    bool validar(int linha, int coluna, const char* operacao);
    void erro(const QString& motivo);
    void adicionar(ElementoRelatorio e);
    // The page of the document a line of the report's current page falls on,
    // created when missing; `linha` becomes the line on that page.
    PaginaRelatorio& paginaDaLinha(int& linha);
    void texto(int linha, int coluna, const QString& texto, Estilos estilos, int alinhamento);

    DocumentoRelatorio doc_;
    bool aberto_ = false;
    size_t paginaAtual_ = 0;   // the document page the report's current page starts on
    QString ultimoErro_;
};

// The program's two shared text printers, with the start settings; the
// second prints in landscape. Every report sets its own profile before Abrir.
TextReport& RDprint1();
TextReport& RDprint2();

} // namespace orlavo::ui
