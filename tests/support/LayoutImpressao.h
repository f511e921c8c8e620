#pragma once
// The layout check of a graphic printout: every text drawn through
// ui::DesenharTextoNaCaixa stays inside its box and no two drawn texts of a
// page overlap. Returns one line per fault, empty when the layout is clean.
#include "platform/ui/TextoNaCaixa.h"

#include <QString>
#include <algorithm>
#include <string>
#include <vector>

namespace orlavo::test {

inline std::string Retangulo(const QRectF& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x(), 0, 'f', 1).arg(r.y(), 0, 'f', 1).arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1).toStdString();
}

inline std::vector<std::string> FalhasLayout(const std::vector<ui::TextoDesenhado>& textos)
{
    // A hundredth of a device unit absorbs the rounding of the transforms.
    const double folga = 0.01;
    std::vector<std::string> falhas;
    for (const auto& t : textos) {
        const QRectF& c = t.caixa;
        if (t.texto.left() < c.left() - folga || t.texto.right() > c.right() + folga || t.texto.top() < c.top() - folga ||
            t.texto.bottom() > c.bottom() + folga)
            falhas.push_back("fora da caixa: \"" + t.conteudo.toStdString() + "\" " + Retangulo(t.texto) + " em " +
                             Retangulo(c));
    }
    for (size_t i = 0; i < textos.size(); ++i)
        for (size_t j = i + 1; j < textos.size(); ++j) {
            const auto &a = textos[i], &b = textos[j];
            if (a.pagina != b.pagina) continue;
            const QRectF x = a.texto.intersected(b.texto);
            if (x.width() > folga && x.height() > folga)
                falhas.push_back("\"" + a.conteudo.toStdString() + "\" " + Retangulo(a.texto) + " sobre \"" +
                                 b.conteudo.toStdString() + "\" " + Retangulo(b.texto));
        }
    return falhas;
}

} // namespace orlavo::test
