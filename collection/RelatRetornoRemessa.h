#pragma once
// The printout of the unified returns list: a banded report on A4 landscape
// (title and filter band, column titles on every page, one detail band per
// line, the totals at the end, right-aligned), painted with QPainter into a
// PDF file or a print preview.
#include "collection/RetornoRemessa.h"

#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace orlavo::cobranca {

// One text of a page, its box in millimetres from the page's top-left corner.
struct TextoRelatorio {
    QRectF caixa;
    QString texto;
    bool direita = false;
    bool negrito = false;
};

class TRelatRetornoRemessaForm1 {
public:
    TRelatRetornoRemessaForm1(const QString& empresa, const QDate& de, const QDate& ate,
                              std::vector<LinhaPagamento> linhas, const QString& totais);

    // The pages, laid out once.
    const std::vector<std::vector<TextoRelatorio>>& Paginas() const { return paginas_; }
    // Paints page `pagina` (0-based) on a device of the page's size.
    void Pintar(QPainter& p, int pagina) const;
    // Paints every page on the device (a QPdfWriter or a printer).
    void Imprimir(QPagedPaintDevice& dispositivo) const;
    // Writes the PDF; false with the reason in `erro`.
    bool GravarPDF(const QString& arquivo, QString* erro = nullptr) const;
    // Opens the print preview (modal).
    void Visualizar(QWidget* pai) const;

    static constexpr double kLarguraMm = 297.0;
    static constexpr double kAlturaMm = 210.0;

private:
    void Montar();

    QString empresa_;
    QDate de_, ate_;
    std::vector<LinhaPagamento> linhas_;
    QString totais_;
    std::vector<std::vector<TextoRelatorio>> paginas_;
};

} // namespace orlavo::cobranca
