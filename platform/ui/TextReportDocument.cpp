#include "platform/ui/TextReportDocument.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orlavo::ui {

double CaracteresPorPolegada(Estilos estilos, TamanhoFonte padrao)
{
    double cpp = double(int(padrao));
    if (estilos & Estilo::comp20) cpp = 20;
    else if (estilos & Estilo::comp17) cpp = 17;
    else if (estilos & Estilo::comp15) cpp = 15;
    else if (estilos & Estilo::comp12) cpp = 12;
    else if (estilos & Estilo::normal) cpp = 10;
    if (estilos & Estilo::expandido) cpp /= 2;
    return cpp;
}

QString RemoverAcentosRelatorio(const QString& texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto.normalized(QString::NormalizationForm_D)) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
            continue;
        switch (c.unicode()) {
        case 0x00BA: case 0x00B0: out += QLatin1Char('o'); break;   // º °
        case 0x00AA: out += QLatin1Char('a'); break;                 // ª
        case 0x00B4: case 0x0060: out += QLatin1Char('\''); break;   // ´ `
        case 0x00A0: out += QLatin1Char(' '); break;
        default: out += c;
        }
    }
    return out;
}

namespace {

// One page's grid being drawn: lines of cells, growing to the right.
class GradeCelulas {
public:
    explicit GradeCelulas(int linhas) : linhas_(std::max(0, linhas)) {}

    void por(int linha, int coluna, QChar c)
    {
        if (linha < 1 || linha > linhas_.size() || coluna < 1) return;
        QString& l = linhas_[linha - 1];
        if (l.size() < coluna) l += QString(coluna - l.size(), QLatin1Char(' '));
        l[coluna - 1] = c;
    }
    QChar em(int linha, int coluna) const
    {
        if (linha < 1 || linha > linhas_.size() || coluna < 1) return QLatin1Char(' ');
        const QString& l = linhas_[linha - 1];
        return coluna <= l.size() ? l[coluna - 1] : QLatin1Char(' ');
    }
    // A rule character; where a horizontal and a vertical rule cross, '+'.
    void regua(int linha, int coluna, QChar c)
    {
        const QChar atual = em(linha, coluna);
        if ((atual == QLatin1Char('-') && c == QLatin1Char('|')) || (atual == QLatin1Char('|') && c == QLatin1Char('-')))
            c = QLatin1Char('+');
        por(linha, coluna, c);
    }
    QStringList linhas() const
    {
        QStringList out;
        for (QString l : linhas_) {
            while (!l.isEmpty() && l.back() == QLatin1Char(' ')) l.chop(1);
            out << l;
        }
        return out;
    }

private:
    QStringList linhas_;
};

} // namespace

std::vector<ElementoRelatorio> DocumentoRelatorio::ElementosImpressos(int pagina, Medida medida) const
{
    if (pagina < 0 || pagina >= Paginas()) return {};
    std::vector<ElementoRelatorio> elementos = paginas[size_t(pagina)].elementos;
    const double ultimaColuna = std::max(1, perfil.TamanhoQteColunas);
    constexpr double kFolga = 1e-6;
    // Where a text starts and how wide a character of it is, in default-pitch
    // columns from the left edge: one cell a character on the grid; on the
    // page a condensed text takes only its pitch (as it is drawn).
    const auto passo = [&](const ElementoRelatorio& e) {
        if (medida == Medida::Grade) return 1.0;
        const double p = double(int(perfil.FonteTamanhoPadrao)) / CaracteresPorPolegada(e.estilos, perfil.FonteTamanhoPadrao);
        return p < 1.0 - kFolga ? p : 1.0;
    };
    const auto inicio = [&](const ElementoRelatorio& e) {
        return passo(e) < 1.0 - kFolga ? e.x : double(e.celula - 1);
    };
    const auto fim = [&](const ElementoRelatorio& e) { return inicio(e) + passo(e) * e.texto.size(); };
    // A separator (a bar or a dash drawn as text) wholly covered by a later
    // text is replaced there and cuts nothing; any other text keeps its room
    // and cuts the text that would run over it.
    const auto separador = [](const QString& t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) {
            return c == QLatin1Char('|') || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char(' ');
        });
    };
    // The texts of each line, by drawing order.
    std::map<int, std::vector<size_t>> porLinha;
    for (size_t i = 0; i < elementos.size(); ++i)
        if (elementos[i].tipo == ElementoRelatorio::Tipo::Texto) porLinha[elementos[i].linha].push_back(i);
    for (auto& [linha, indices] : porLinha) {
        (void)linha;
        std::vector<size_t> vivos;
        for (size_t a = 0; a < indices.size(); ++a) {
            const ElementoRelatorio& e = elementos[indices[a]];
            bool coberto = false;
            for (size_t b = a + 1; b < indices.size() && separador(e.texto) && !coberto; ++b) {
                const ElementoRelatorio& d = elementos[indices[b]];
                coberto = inicio(d) <= inicio(e) + kFolga && fim(d) >= fim(e) - kFolga;
            }
            if (!coberto) vivos.push_back(indices[a]);
        }
        // By where they start, and among equal starts by drawing order.
        std::stable_sort(vivos.begin(), vivos.end(), [&](size_t a, size_t b) {
            return inicio(elementos[a]) < inicio(elementos[b]) - kFolga;
        });
        // Drawing order of each text, to tell which one is laid over the other.
        std::map<size_t, size_t> ordem;
        for (size_t a = 0; a < indices.size(); ++a) ordem[indices[a]] = a;
        for (size_t k = 0; k < vivos.size(); ++k) {
            ElementoRelatorio& e = elementos[vivos[k]];
            double limite = ultimaColuna;
            // The first text further on that this one would run into: one laid
            // before it (this one would write over it), or one laid after it
            // over a character that is not blank. A later text that only fills
            // blanks ("X" in "[ ]", a price over padding) cuts nothing.
            for (size_t m = k + 1; m < vivos.size(); ++m) {
                const ElementoRelatorio& d = elementos[vivos[m]];
                if (inicio(d) >= std::min(limite, fim(e)) - kFolga) break;
                bool corta = ordem[vivos[m]] < ordem[vivos[k]];
                for (int c = 0; c < e.texto.size() && !corta; ++c) {
                    const double x = inicio(e) + passo(e) * c;
                    corta = !e.texto[c].isSpace() && x + passo(e) > inicio(d) + kFolga && x < fim(d) - kFolga;
                }
                if (corta) {
                    limite = std::min(limite, inicio(d));
                    break;
                }
            }
            const int cabem = std::max(0, int(std::floor((limite - inicio(e)) / passo(e) + kFolga)));
            if (e.texto.size() > cabem) e.texto.truncate(cabem);
        }
    }
    if (medida == Medida::Grade) {
        // A condensed text keeps in the TXT the characters it prints on
        // paper: its cells there only approximate its pitch.
        const std::vector<ElementoRelatorio> naPagina = ElementosImpressos(pagina, Medida::Pagina);
        for (size_t i = 0; i < elementos.size(); ++i) {
            const ElementoRelatorio& e = elementos[i];
            if (e.tipo != ElementoRelatorio::Tipo::Texto) continue;
            const double p = double(int(perfil.FonteTamanhoPadrao)) / CaracteresPorPolegada(e.estilos, perfil.FonteTamanhoPadrao);
            if (p < 1.0 - kFolga) elementos[i].texto = naPagina[i].texto;
        }
    }
    return elementos;
}

QStringList DocumentoRelatorio::Grade(int pagina) const
{
    GradeCelulas g(perfil.TamanhoQteLinhas);
    if (pagina < 0 || pagina >= Paginas()) return g.linhas();
    for (const auto& e : ElementosImpressos(pagina)) {
        switch (e.tipo) {
        case ElementoRelatorio::Tipo::Texto:
            for (int i = 0; i < e.texto.size(); ++i) g.por(e.linha, e.celula + i, e.texto[i]);
            break;
        case ElementoRelatorio::Tipo::LinhaH:
            for (int c = e.coluna; c <= e.colunaFim; ++c) g.regua(e.linha, c, QLatin1Char('-'));
            break;
        case ElementoRelatorio::Tipo::LinhaV:
            for (int l = e.linha; l <= e.linhaFim; ++l) g.regua(l, e.coluna, QLatin1Char('|'));
            break;
        case ElementoRelatorio::Tipo::Caixa:
            for (int c = e.coluna; c <= e.colunaFim; ++c) {
                g.regua(e.linha, c, QLatin1Char('-'));
                g.regua(e.linhaFim, c, QLatin1Char('-'));
            }
            for (int l = e.linha; l <= e.linhaFim; ++l) {
                g.regua(l, e.coluna, QLatin1Char('|'));
                g.regua(l, e.colunaFim, QLatin1Char('|'));
            }
            for (int l : {e.linha, e.linhaFim})
                for (int c : {e.coluna, e.colunaFim}) g.por(l, c, QLatin1Char('+'));
            break;
        case ElementoRelatorio::Tipo::Imagem:
            break;   // pictures have no text form
        }
    }
    return g.linhas();
}

QString DocumentoRelatorio::Texto() const
{
    QString out;
    for (int p = 0; p < Paginas(); ++p) {
        QStringList linhas = Grade(p);
        while (!linhas.isEmpty() && linhas.back().isEmpty()) linhas.removeLast();
        if (p > 0) out += QLatin1Char('\f');
        for (const QString& l : linhas) out += l + QLatin1Char('\n');
    }
    return out;
}

bool DocumentoRelatorio::PaginaContem(int pagina, const QString& texto) const
{
    for (const QString& l : Grade(pagina))
        if (l.contains(texto, Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace orlavo::ui
