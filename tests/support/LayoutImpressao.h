#pragma once
// The layout checks of the printouts. A graphic printout: every text drawn
// through ui::DesenharTextoNaCaixa stays inside its box and no two drawn texts
// of a page overlap. A text-grid printout: no printed text runs into the next
// text of its line or past the page's last column or line, on the page
// (preview, PDF, printers) and, for texts of the default pitch, on the grid
// (TXT); no number is cut and no text vanishes.
// Each returns one line per fault, empty when the layout is clean.
#include "platform/ui/TextReportDocument.h"
#include "platform/ui/TextoNaCaixa.h"

#include <QRegularExpression>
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

inline std::vector<std::string> FalhasRelatorioTexto(const ui::DocumentoRelatorio& doc)
{
    using Medida = ui::DocumentoRelatorio::Medida;
    const ui::PerfilRelatorio& p = doc.perfil;
    static const QRegularExpression numero(QStringLiteral("^[-+]?[0-9][0-9.,/:]*%?$"));
    constexpr double kFolga = 1e-6;
    std::vector<std::string> falhas;
    for (int pg = 0; pg < doc.Paginas(); ++pg) {
        const auto& originais = doc.paginas[size_t(pg)].elementos;
        for (const Medida medida : {Medida::Grade, Medida::Pagina}) {
            const std::vector<ui::ElementoRelatorio> impressos = doc.ElementosImpressos(pg, medida);
            const std::string onde = std::string(medida == Medida::Grade ? "TXT" : "página") + " " +
                                     std::to_string(pg + 1) + ", linha ";
            // Start and width of a character, in default-pitch columns, as the measure takes them.
            const auto passo = [&](const ui::ElementoRelatorio& e) {
                if (medida == Medida::Grade) return 1.0;
                const double q = double(int(p.FonteTamanhoPadrao)) / ui::CaracteresPorPolegada(e.estilos, p.FonteTamanhoPadrao);
                return q < 1.0 - kFolga ? q : 1.0;
            };
            const auto inicio = [&](const ui::ElementoRelatorio& e) {
                return passo(e) < 1.0 - kFolga ? e.x : double(e.celula - 1);
            };
            const auto fim = [&](const ui::ElementoRelatorio& e) { return inicio(e) + passo(e) * e.texto.size(); };
            const auto condensado = [&](const ui::ElementoRelatorio& e) {
                return ui::CaracteresPorPolegada(e.estilos, p.FonteTamanhoPadrao) > int(p.FonteTamanhoPadrao) + kFolga;
            };
            std::vector<size_t> textos;
            for (size_t i = 0; i < impressos.size(); ++i) {
                const ui::ElementoRelatorio& e = impressos[i];
                if (e.tipo != ui::ElementoRelatorio::Tipo::Texto) continue;
                const ui::ElementoRelatorio& o = originais[i];
                // A condensed text is laid out for the page, where it takes its
                // pitch; the TXT's one cell a character only approximates it.
                if (medida == Medida::Grade && condensado(o)) continue;
                const std::string l = onde + std::to_string(e.linha) + ": \"" + o.texto.toStdString() + "\"";
                if (e.linha > p.TamanhoQteLinhas) falhas.push_back(l + " abaixo da última linha");
                if (e.texto.size() < o.texto.size() && numero.match(o.texto.trimmed()).hasMatch())
                    falhas.push_back(l + " número cortado em \"" + e.texto.toStdString() + "\"");
                // A text the layout covers whole with a later one (a separator
                // under a date, a payment form under a total) is replaced on purpose.
                bool coberto = false;
                for (size_t j = i + 1; j < originais.size() && !coberto; ++j)
                    coberto = originais[j].tipo == ui::ElementoRelatorio::Tipo::Texto && originais[j].linha == o.linha &&
                              inicio(originais[j]) <= inicio(o) + kFolga && fim(originais[j]) >= fim(o) - kFolga;
                if (coberto) continue;
                if (e.texto.trimmed().isEmpty() && !o.texto.trimmed().isEmpty()) falhas.push_back(l + " sumiu");
                if (e.texto.isEmpty()) continue;
                if (fim(e) > p.TamanhoQteColunas + kFolga) falhas.push_back(l + " passa da última coluna");
                textos.push_back(i);
            }
            for (size_t a = 0; a < textos.size(); ++a)
                for (size_t b = a + 1; b < textos.size(); ++b) {
                    const auto &ea = impressos[textos[a]], &eb = impressos[textos[b]];
                    if (ea.linha != eb.linha) continue;
                    // Two characters that are not blank in the same room.
                    bool sobre = false;
                    for (int ca = 0; ca < ea.texto.size() && !sobre; ++ca) {
                        if (ea.texto[ca].isSpace()) continue;
                        const double xa = inicio(ea) + passo(ea) * ca;
                        for (int cb = 0; cb < eb.texto.size() && !sobre; ++cb) {
                            const double xb = inicio(eb) + passo(eb) * cb;
                            sobre = !eb.texto[cb].isSpace() && xa < xb + passo(eb) - kFolga && xb < xa + passo(ea) - kFolga;
                        }
                    }
                    if (sobre)
                        falhas.push_back(onde + std::to_string(ea.linha) + ": \"" + ea.texto.toStdString() + "\" sobre \"" +
                                         eb.texto.toStdString() + "\"");
                }
        }
    }
    return falhas;
}

} // namespace orlavo::test
