#pragma once
// Texts of the graphic printouts (the order printout, the DANFE) drawn in
// their boxes: a text wider or taller than its box is drawn in a smaller
// size, down to a minimum; what still does not fit is cut at the box's edge
// (whole characters, no ellipsis). A wrapped text grows over the box's
// height, made smaller and then cut at its last fitting word the same way.
// Nothing is drawn outside the box.
#include <QRectF>
#include <QString>
#include <vector>

class QFont;
class QPaintDevice;
class QPainter;

namespace orlavo::ui {

inline constexpr double FonteMinimaImpressao = 7.0;   // points

struct AjusteTexto {
    double minimoPt = FonteMinimaImpressao;   // the smallest size a text is made
    bool quebrar = false;                     // wraps over the box's height
};

// Draws `texto` in `caixa` (the painter's coordinates) with the painter's
// font, whose size is `pt` points; `alinhamento` as in QPainter::drawText.
// Returns the rectangle the drawn text takes.
QRectF DesenharTextoNaCaixa(QPainter& p, const QRectF& caixa, const QString& texto, int alinhamento, double pt,
                            const AjusteTexto& ajuste = {});

// The height `texto` takes wrapped in `largura`, with `fonte` on `dispositivo`.
double AlturaTextoQuebrado(const QFont& fonte, QPaintDevice* dispositivo, double largura, const QString& texto);

// One text as drawn: its box and the rectangle of its drawn text, both in
// the device's coordinates, and the page it was drawn on.
struct TextoDesenhado {
    QRectF caixa, texto;
    QString conteudo;
    int pagina = 0;
};

// While an instance lives, every text drawn by DesenharTextoNaCaixa is
// recorded in it (a printout's layout check reads them); the page count
// follows NovaPaginaColetada().
class ColetaTextos {
public:
    ColetaTextos();
    ~ColetaTextos();
    ColetaTextos(const ColetaTextos&) = delete;
    ColetaTextos& operator=(const ColetaTextos&) = delete;
    std::vector<TextoDesenhado> textos;
    int pagina = 0;

private:
    ColetaTextos* anterior_;
};

// Tells the recording, if any, that the printout started a new page.
void NovaPaginaColetada();

} // namespace orlavo::ui
