#include "platform/ui/TextoNaCaixa.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orlavo::ui {

namespace {

ColetaTextos* coleta = nullptr;

// The font in `s` points, `base` being the font at `pt` points; a font set
// in pixels (the painter's units) keeps its unit.
QFont Redimensionada(const QFont& base, double pt, double s)
{
    QFont f(base);
    if (base.pixelSize() > 0) f.setPixelSize(std::max(1, int(base.pixelSize() * s / pt)));
    else f.setPointSizeF(base.pointSizeF() * s / pt);
    return f;
}

const double Folga = 1e-6;

QRectF Medida(const QFont& f, QPaintDevice* d, const QRectF& caixa, int flags, const QString& t)
{
    const QFontMetricsF m(f, d);
    if (!(flags & Qt::TextWordWrap)) return m.boundingRect(caixa, flags, t);
    // Wrapped: measured from the top over an open height, then placed as
    // the vertical alignment says.
    const int topo = (flags & ~int(Qt::AlignVertical_Mask)) | Qt::AlignTop;
    QRectF r = m.boundingRect(QRectF(caixa.x(), caixa.y(), caixa.width(), 1e9), topo, t);
    if (flags & Qt::AlignVCenter) r.moveTop(caixa.y() + (caixa.height() - r.height()) / 2);
    else if (flags & Qt::AlignBottom) r.moveBottom(caixa.bottom());
    return r;
}

bool Cabe(const QRectF& medida, const QRectF& caixa)
{
    return medida.width() <= caixa.width() + Folga && medida.height() <= caixa.height() + Folga;
}

} // namespace

QRectF DesenharTextoNaCaixa(QPainter& p, const QRectF& caixa, const QString& texto, int alinhamento, double pt,
                            const AjusteTexto& ajuste)
{
    int flags = alinhamento & ~int(Qt::TextDontClip) & ~int(Qt::TextWordWrap) & ~int(Qt::TextSingleLine);
    flags |= ajuste.quebrar ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    QPaintDevice* d = p.device();
    const QFont base = p.font();
    QFont f = base;
    QString t = texto;
    QRectF m = Medida(f, d, caixa, flags, t);
    const double minimo = std::min(pt, ajuste.minimoPt);
    if (!Cabe(m, caixa) && pt > minimo) {
        // Smaller by the ratio it lacks, then in small steps (hinting does
        // not scale exactly), never below the minimum.
        double s = std::max(minimo, pt * std::min(caixa.width() / std::max(m.width(), Folga),
                                                  caixa.height() / std::max(m.height(), Folga)));
        if (ajuste.quebrar) s = std::max(minimo, pt * std::sqrt(caixa.height() / std::max(m.height(), Folga)));
        for (;;) {
            f = Redimensionada(base, pt, s);
            m = Medida(f, d, caixa, flags, t);
            if (Cabe(m, caixa) || s <= minimo) break;
            s = std::max(minimo, s * 0.95);
        }
    }
    if (!Cabe(m, caixa)) {
        // Cut at the box's edge: the last word that fits when wrapping,
        // the last whole character otherwise.
        while (!t.isEmpty() && !Cabe(m, caixa)) {
            if (ajuste.quebrar) {
                const int espaco = t.trimmed().lastIndexOf(u' ');
                t = espaco > 0 ? t.left(espaco).trimmed() : t.chopped(1);
            } else {
                t.chop(1);
            }
            m = Medida(f, d, caixa, flags, t);
        }
    }
    p.save();
    p.setFont(f);
    if (!t.isEmpty()) p.drawText(caixa, flags, t);
    p.restore();
    if (coleta && !t.isEmpty()) {
        const QTransform& x = p.worldTransform();
        coleta->textos.push_back({x.mapRect(caixa), x.mapRect(m), t, coleta->pagina});
    }
    return m;
}

double AlturaTextoQuebrado(const QFont& fonte, QPaintDevice* dispositivo, double largura, const QString& texto)
{
    return QFontMetricsF(fonte, dispositivo)
        .boundingRect(QRectF(0, 0, largura, 1e9), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, texto)
        .height();
}

ColetaTextos::ColetaTextos() : anterior_(coleta) { coleta = this; }
ColetaTextos::~ColetaTextos() { coleta = anterior_; }

void NovaPaginaColetada()
{
    if (coleta) ++coleta->pagina;
}

} // namespace orlavo::ui
