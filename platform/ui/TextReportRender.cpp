/*
 * Turns a gathered report into its outputs: painted pages, a text file, a PDF and a printer byte
 * stream. For painting, geometria() maps the report's columns and lines to device pixels and
 * PintarPagina() draws on that grid; ImagemPagina() and GravarPDF() both call it, each with its
 * own sheet size and resolution. GerarEpson() does not paint: it takes the same printed elements
 * and sends texts and rules as positioned characters with control codes. The text file comes
 * straight from the document's Texto().
 */
#include "platform/ui/TextReportRender.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace orlavo::ui {

QPageLayout FolhaRelatorio(const PerfilRelatorio& perfil)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       perfil.Orientacao == TipoOrientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

namespace {

// Where the grid lies on a sheet, in device pixels.
struct Geometria {
    double x0 = 0, y0 = 0;       // top-left of the grid
    double celula = 0;           // one default-pitch column
    double linha = 0;            // one line
    // Already included in celula and linha; apart from them, only images drawn at their natural
    // size need it.
    double escala = 1;
    double dpi = 96;
};

// The integer value of FonteTamanhoPadrao is used as characters per inch. With 10 per inch, 80
// columns, 6 lines per inch, 66 lines and 5 mm margins on a 794 x 1123 pixel sheet at 96 dpi, the
// grid needs 768 x 1056 and has about 756 x 1085, so ReduzirParaCaber gives a scale of about 0.98.
// One scale serves both directions, and it never enlarges. The lower limit keeps cells positive
// when the margins leave no room.
Geometria geometria(const PerfilRelatorio& p, const QSizeF& folha, double dpi)
{
    Geometria g;
    g.dpi = dpi;
    const double mm = dpi / 25.4;
    const double celula = dpi / double(int(p.FonteTamanhoPadrao));
    const double linha = dpi / std::max(1, p.LinhasPorPolegada);
    const double largura = std::max(1, p.TamanhoQteColunas) * celula;
    const double altura = std::max(1, p.TamanhoQteLinhas) * linha;
    const double livreL = folha.width() - (p.MargemEsquerda + p.MargemDireita) * mm;
    const double livreA = folha.height() - (p.MargemSuperior + p.MargemInferior) * mm;
    if (p.ReduzirParaCaber) g.escala = std::clamp(std::min(livreL / largura, livreA / altura), 0.05, 1.0);
    g.celula = celula * g.escala;
    g.linha = linha * g.escala;
    g.x0 = p.MargemEsquerda * mm;
    g.y0 = p.MargemSuperior * mm;
    return g;
}

// A monospaced font whose characters advance exactly `largura` pixels and fit `altura`.
QFont fonteCelula(QPaintDevice* device, double largura, double altura, Estilos estilos)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setBold(estilos & Estilo::negrito);
    f.setItalic(estilos & Estilo::italico);
    f.setUnderline(estilos & Estilo::sublinhado);
    // Point sizes depend on the device's resolution, so sizes are reckoned in pixels and
    // converted. The font is first measured at 100 pixels to learn its advance per pixel of size.
    const double dpiDev = device ? std::max(1, device->logicalDpiY()) : 96.0;
    f.setPointSizeF(100.0 * 72.0 / dpiDev);
    const double razao = QFontMetricsF(f, device).horizontalAdvance(QLatin1Char('M')) / 100.0;   // advance per pixel of size
    double px = std::min(altura * 0.85, largura / std::max(0.3, razao));
    px = std::max(px, 1.0);
    f.setPointSizeF(px * 72.0 / dpiDev);
    const double natural = razao * px;
    // Where the height limits the size, the letters are widened to fill the cell. With a ratio of
    // 0.6 and a 9.6 x 16 cell, px is 13.6 and the natural advance 8.16, so the stretch is 118%;
    // letter spacing takes up the remainder.
    if (natural < largura * 0.98) f.setStretch(std::clamp(int(std::lround(100.0 * largura / natural)), 1, 4000));
    const double avanco = QFontMetricsF(f, device).horizontalAdvance(QLatin1Char('M'));
    f.setLetterSpacing(QFont::AbsoluteSpacing, largura - avanco);
    return f;
}

} // namespace

// Paints in layers: stripes and perforation, then the surviving characters, then rules and images
// over them. A page number out of range paints nothing, which GravarPDF uses for a report without
// pages.
void PintarPagina(QPainter& painter, const DocumentoRelatorio& doc, int pagina, const QSizeF& folha, double dpi,
                  bool visualizacao)
{
    if (pagina < 0 || pagina >= doc.Paginas()) return;
    const PerfilRelatorio& p = doc.perfil;
    const Geometria g = geometria(p, folha, dpi);
    const double larguraGrade = p.TamanhoQteColunas * g.celula;

    painter.save();
    if (p.OpcoesPreview.PaginaZebrada)
        for (int l = 1; l <= p.TamanhoQteLinhas; l += 2)
            painter.fillRect(QRectF(g.x0, g.y0 + (l - 1) * g.linha, larguraGrade, g.linha), QColor(226, 240, 226));
    if (visualizacao && p.OpcoesPreview.Remalina) {
        painter.setPen(QPen(QColor(170, 170, 170), std::max(1.0, dpi / 200)));
        const double raio = dpi * 0.06;
        for (double y = dpi * 0.25; y < folha.height(); y += dpi * 0.5) {
            painter.drawEllipse(QPointF(dpi * 0.12, y), raio, raio);
            painter.drawEllipse(QPointF(folha.width() - dpi * 0.12, y), raio, raio);
        }
    }

    QPen caneta(Qt::black, std::max(1.0, dpi * 0.008));
    painter.setPen(caneta);
    // Texts go character by character. A character of the default pitch (or
    // a wider one) sits in its grid cell, exactly where the TXT has it; a
    // character of a narrower pitch takes only its own width from where its
    // text starts on the page, so a condensed text fits the columns its
    // layout gives it. A later text or a rule over a character replaces it.
    struct Caractere {
        double x, largura;   // in default-pitch columns from the left edge
        QChar c;
        Estilos estilos;
    };
    std::map<int, std::vector<Caractere>> linhas;
    // Keeps rounding from making neighbours overlap: a character covering columns 2 to 3 must
    // survive when 3 to 4 is cleared.
    constexpr double kFolga = 1e-6;
    auto apagar = [&](int linha, double de, double ate) {
        auto it = linhas.find(linha);
        if (it == linhas.end()) return;
        auto& v = it->second;
        v.erase(std::remove_if(v.begin(), v.end(),
                               [&](const Caractere& k) { return k.x < ate - kFolga && de < k.x + k.largura - kFolga; }),
                v.end());
    };
    const std::vector<ElementoRelatorio> elementos = doc.ElementosImpressos(pagina, DocumentoRelatorio::Medida::Pagina);
    for (const auto& e : elementos) {
        switch (e.tipo) {
        case ElementoRelatorio::Tipo::Texto: {
            // The width of one character in default columns. At 20 per inch on a default of 10 it
            // is 0.5, so ten characters starting at x = 4 end at 9. Widths above 1 are held to one
            // column each.
            const double passo = double(int(p.FonteTamanhoPadrao)) / CaracteresPorPolegada(e.estilos, p.FonteTamanhoPadrao);
            const bool condensado = passo < 1.0 - kFolga;
            const double largura = condensado ? passo : 1.0;
            const double inicio = condensado ? e.x : e.celula - 1;
            for (int i = 0; i < e.texto.size(); ++i) {
                const double x = inicio + i * largura;
                // Blanks also clear what lies under them and are stored, though not drawn later,
                // so a space in a later text hides an earlier letter.
                apagar(e.linha, x, x + largura);
                linhas[e.linha].push_back(Caractere{x, largura, e.texto[i], e.estilos});
            }
            break;
        }
        case ElementoRelatorio::Tipo::LinhaH:
            // Columns are 1-based and inclusive, while apagar takes edges: columns 3 to 5 become 2
            // to 5.
            apagar(e.linha, e.coluna - 1, e.colunaFim);
            break;
        case ElementoRelatorio::Tipo::LinhaV:
            for (int l = e.linha; l <= e.linhaFim; ++l) apagar(l, e.coluna - 1, e.coluna);
            break;
        case ElementoRelatorio::Tipo::Caixa:
            // Only the four sides are cleared; text inside the box stays.
            apagar(e.linha, e.coluna - 1, e.colunaFim);
            apagar(e.linhaFim, e.coluna - 1, e.colunaFim);
            for (int l = e.linha; l <= e.linhaFim; ++l) {
                apagar(l, e.coluna - 1, e.coluna);
                apagar(l, e.colunaFim - 1, e.colunaFim);
            }
            break;
        case ElementoRelatorio::Tipo::Imagem: break;
        }
    }
    // Fonts by the styles without the width, and the character's width.
    std::map<std::pair<unsigned, long>, QFont> fontes;
    // The width bits leave the font key because the key's second part holds the width itself, in
    // thousandths of a column. Texts that differ only in those bits can then share a font, and
    // fonts are not rebuilt for each character.
    constexpr unsigned kLargura = Estilo::expandido | Estilo::normal | Estilo::comp12 | Estilo::comp15
                                | Estilo::comp17 | Estilo::comp20;
    for (const auto& [linha, caracteres] : linhas) {
        if (linha < 1 || linha > p.TamanhoQteLinhas) continue;
        for (const Caractere& k : caracteres) {
            if (k.x < -kFolga || k.c.isSpace()) continue;
            const std::pair<unsigned, long> chave{k.estilos & ~kLargura, std::lround(k.largura * 1000)};
            auto it = fontes.find(chave);
            if (it == fontes.end())
                it = fontes.emplace(chave, fonteCelula(painter.device(), g.celula * k.largura, g.linha, chave.first)).first;
            painter.setFont(it->second);
            const QFontMetricsF fm(it->second, painter.device());
            const double topo = g.y0 + (linha - 1) * g.linha;
            // Centres the font's height in the line. For a line of 16 with ascent 12 and descent
            // 3, the baseline lies 0.5 + 12 below the top.
            const double base = topo + (g.linha - (fm.ascent() + fm.descent())) / 2 + fm.ascent();
            painter.drawText(QPointF(g.x0 + k.x * g.celula, base), QString(k.c));
        }
    }
    for (const auto& e : elementos) {
        if (e.linha > p.TamanhoQteLinhas && e.tipo != ElementoRelatorio::Tipo::LinhaV
            && e.tipo != ElementoRelatorio::Tipo::Caixa)
            continue;   // past the page
        switch (e.tipo) {
        case ElementoRelatorio::Tipo::Texto: break;   // drawn above, from the grid
        case ElementoRelatorio::Tipo::LinhaH: {
            const double y = g.y0 + (e.linha - 0.5) * g.linha;
            painter.drawLine(QPointF(g.x0 + (e.coluna - 1) * g.celula, y), QPointF(g.x0 + e.colunaFim * g.celula, y));
            break;
        }
        case ElementoRelatorio::Tipo::LinhaV: {
            const double x = g.x0 + (e.coluna - 0.5) * g.celula;
            // A rule running past the page is cut at its last line: 60 to 70 on a 66-line page
            // ends at 66.
            const int fim = std::min(e.linhaFim, p.TamanhoQteLinhas);
            if (fim >= e.linha)
                painter.drawLine(QPointF(x, g.y0 + (e.linha - 1) * g.linha), QPointF(x, g.y0 + fim * g.linha));
            break;
        }
        case ElementoRelatorio::Tipo::Caixa: {
            painter.setBrush(Qt::NoBrush);
            // The sides run through the middle of the border cells: columns 1 to 10 give edges at
            // 0.5 and 9.5.
            painter.drawRect(QRectF(QPointF(g.x0 + (e.coluna - 0.5) * g.celula, g.y0 + (e.linha - 0.5) * g.linha),
                                    QPointF(g.x0 + (e.colunaFim - 0.5) * g.celula, g.y0 + (e.linhaFim - 0.5) * g.linha)));
            break;
        }
        case ElementoRelatorio::Tipo::Imagem: {
            // Given sizes count columns and lines. Without a width, the picture counts as 96 dpi:
            // 192 pixels become 1200 at 600 dpi, before the scale. Without a height, the
            // proportions decide; the max avoids dividing by zero for an empty image.
            double w = e.largura > 0 ? e.largura * g.celula : e.imagem.width() * dpi / 96.0 * g.escala;
            double h = e.altura > 0 ? e.altura * g.linha : w * e.imagem.height() / std::max(1, e.imagem.width());
            painter.drawImage(QRectF(g.x0 + (e.coluna - 1) * g.celula, g.y0 + (e.linha - 1) * g.linha, w, h), e.imagem);
            break;
        }
        }
    }
    painter.restore();
}

QImage ImagemPagina(const DocumentoRelatorio& doc, int pagina, double dpi)
{
    const QSizeF mm = FolhaRelatorio(doc.perfil).fullRect(QPageLayout::Millimeter).size();
    const QSize px(int(std::lround(mm.width() / 25.4 * dpi)), int(std::lround(mm.height() / 25.4 * dpi)));
    QImage img(px, QImage::Format_RGB32);
    // Set before the painter opens, because fonteCelula reads the resolution from the device to
    // size its fonts. 96 dpi becomes 3780 dots per metre.
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PintarPagina(painter, doc, pagina, QSizeF(px), dpi, true);
    return img;
}

static bool criarPasta(const QString& arquivo, QString* erro)
{
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (QDir().mkpath(pasta)) return true;
    if (erro) *erro = QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta);
    return false;
}

bool GravarTXT(const DocumentoRelatorio& doc, const QString& arquivo, QString* erro)
{
    if (!criarPasta(arquivo, erro)) return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves an existing file intact. A failed write also makes commit return false, which is why
    // the write itself is not checked.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro) *erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    f.write(doc.Texto().toUtf8());
    if (!f.commit()) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    return true;
}

bool GravarPDF(const DocumentoRelatorio& doc, const QString& arquivo, QString* erro)
{
    if (!criarPasta(arquivo, erro)) return false;
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro) *erro = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    {
        // The writer and painter live in this block so that the PDF is finished and both are gone
        // before the file is committed.
        QPdfWriter pdf(&f);
        const int dpi = 600;
        pdf.setResolution(dpi);
        pdf.setPageLayout(FolhaRelatorio(doc.perfil));
        pdf.setTitle(doc.perfil.Titulo);
        pdf.setCreator(QStringLiteral("Orlavo"));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            if (erro) *erro = QStringLiteral("Não foi possível criar o arquivo %1.").arg(arquivo);
            f.cancelWriting();
            return false;
        }
        const QSizeF folha(pdf.width(), pdf.height());
        // A report without pages still gives a PDF with one blank page.
        const int paginas = std::max(1, doc.Paginas());
        for (int p = 0; p < paginas; ++p) {
            if (p > 0) pdf.newPage();
            PintarPagina(painter, doc, p, folha, dpi);
        }
        painter.end();
    }
    if (!f.commit()) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    return true;
}

namespace {

// Gives one byte for each QChar: ASCII as it is, then the table, then the letter without its
// accent, and '?' when none of these applies.
char cp850(QChar c)
{
    static const std::map<char16_t, unsigned char> tabela = {
        {u'Ç', 0x80}, {u'ü', 0x81}, {u'é', 0x82}, {u'â', 0x83}, {u'ä', 0x84}, {u'à', 0x85}, {u'ç', 0x87},
        {u'ê', 0x88}, {u'ë', 0x89}, {u'è', 0x8A}, {u'ï', 0x8B}, {u'î', 0x8C}, {u'ì', 0x8D}, {u'Ä', 0x8E},
        {u'É', 0x90}, {u'ô', 0x93}, {u'ö', 0x94}, {u'ò', 0x95}, {u'û', 0x96}, {u'ù', 0x97}, {u'Ö', 0x99},
        {u'Ü', 0x9A}, {u'á', 0xA0}, {u'í', 0xA1}, {u'ó', 0xA2}, {u'ú', 0xA3}, {u'ñ', 0xA4}, {u'Ñ', 0xA5},
        {u'ª', 0xA6}, {u'º', 0xA7}, {u'Á', 0xB5}, {u'Â', 0xB6}, {u'À', 0xB7}, {u'ã', 0xC6}, {u'Ã', 0xC7},
        {u'Ê', 0xD2}, {u'Í', 0xD6}, {u'Ó', 0xE0}, {u'Ô', 0xE2}, {u'õ', 0xE4}, {u'Õ', 0xE5}, {u'Ú', 0xE9},
        {u'°', 0xF8},
    };
    if (c.unicode() < 0x80) return char(c.unicode());
    auto it = tabela.find(c.unicode());
    if (it != tabela.end()) return char(it->second);
    const QString sem = RemoverAcentosRelatorio(QString(c));
    return (!sem.isEmpty() && sem[0].unicode() < 0x80) ? char(sem[0].unicode()) : '?';
}

QByteArray codificar(const QString& t, bool manterAcentos)
{
    QByteArray out;
    const QString fonte = manterAcentos ? t : RemoverAcentosRelatorio(t);
    for (QChar c : fonte) out += cp850(c);
    return out;
}

const char ESC = 0x1B;

QByteArray passo(double cpp)
{
    // Pitch and width codes; expanded is handled by the caller.
    if (cpp >= 19.5) return QByteArray() + ESC + 'M' + char(0x0F);   // elite condensed, 20 cpi
    if (cpp >= 16.5) return QByteArray() + ESC + 'P' + char(0x0F);   // pica condensed, 17 cpi
    // From here down, 0x12 goes first to cancel condensed print, which would otherwise stay on
    // from an earlier text.
    if (cpp >= 14.5) return QByteArray() + char(0x12) + ESC + 'g';  // 15 cpi
    if (cpp >= 11.5) return QByteArray() + char(0x12) + ESC + 'M';  // elite, 12 cpi
    return QByteArray() + char(0x12) + ESC + 'P';                   // pica, 10 cpi
}

// The pitch is worked out without expandido, since ESC W doubles the width on its own. Switching
// off undoes each style and returns to the default pitch, so a caller must pass the same styles
// both times.
QByteArray estilo(Estilos e, TamanhoFonte padrao, bool liga)
{
    QByteArray out;
    if (liga) {
        double cpp = CaracteresPorPolegada(e & ~unsigned(Estilo::expandido), padrao);
        out += passo(cpp);
        if (e & Estilo::expandido) out += QByteArray() + ESC + 'W' + char(1);
        if (e & Estilo::negrito) out += QByteArray() + ESC + 'E';
        if (e & Estilo::italico) out += QByteArray() + ESC + '4';
        if (e & Estilo::sublinhado) out += QByteArray() + ESC + '-' + char(1);
    } else {
        if (e & Estilo::expandido) out += QByteArray() + ESC + 'W' + char(0);
        if (e & Estilo::negrito) out += QByteArray() + ESC + 'F';
        if (e & Estilo::italico) out += QByteArray() + ESC + '5';
        if (e & Estilo::sublinhado) out += QByteArray() + ESC + '-' + char(0);
        out += passo(double(int(padrao)));
    }
    return out;
}

QByteArray posicao(double colunasPadrao, TamanhoFonte padrao)
{
    // ESC $: absolute horizontal position in 1/60 inch.
    const int n = std::max(0, int(std::lround(colunasPadrao * 60.0 / double(int(padrao)))));
    // Sent low byte first. Column 60 at 10 per inch is 360, which goes out as 0x68 0x01.
    return QByteArray() + ESC + '$' + char(n & 0xFF) + char((n >> 8) & 0xFF);
}

} // namespace

QByteArray GerarEpson(const DocumentoRelatorio& doc)
{
    const PerfilRelatorio& p = doc.perfil;
    // Transliterate is the value that keeps accents here; with others they are removed before
    // encoding.
    const bool acentos = p.Acentuacao == TipoAcentuacao::Transliterate;
    QByteArray out;
    out += QByteArray() + ESC + '@';
    if (p.TamanhoQteLinhas >= 1 && p.TamanhoQteLinhas <= 127) out += QByteArray() + ESC + 'C' + char(p.TamanhoQteLinhas);
    // 6 and 8 lines per inch have their own codes; others are given in 1/216 inch, so 12 per inch
    // sends 18.
    if (p.LinhasPorPolegada == 6) out += QByteArray() + ESC + '2';
    else if (p.LinhasPorPolegada == 8) out += QByteArray() + ESC + '0';
    else out += QByteArray() + ESC + '3' + char(std::clamp(216 / std::max(1, p.LinhasPorPolegada), 1, 255));
    out += passo(double(int(p.FonteTamanhoPadrao)));

    for (int pg = 0; pg < doc.Paginas(); ++pg) {
        // Rules go out as characters of the default pitch, from the grid of the rules alone.
        DocumentoRelatorio regras;
        // A one-page document holding only the rules lets Grade() turn them into characters
        // without the texts, which are sent separately at their exact x.
        regras.perfil = p;
        regras.paginas.emplace_back();
        // Points into elementos below, which must stay unchanged while the page is written.
        std::map<int, std::vector<const ElementoRelatorio*>> textos;
        const std::vector<ElementoRelatorio> elementos = doc.ElementosImpressos(pg, DocumentoRelatorio::Medida::Pagina);
        for (const auto& e : elementos) {
            if (e.tipo == ElementoRelatorio::Tipo::Texto) textos[e.linha].push_back(&e);
            else if (e.tipo != ElementoRelatorio::Tipo::Imagem) regras.paginas[0].elementos.push_back(e);
        }
        const QStringList linhasRegras = regras.Grade(0);
        // Lines after the last one with content are not sent; the form feed skips them. An empty
        // page is a form feed alone.
        int ultima = 0;
        for (int l = 1; l <= p.TamanhoQteLinhas; ++l)
            if (textos.count(l) || !linhasRegras[l - 1].isEmpty()) ultima = l;
        for (int l = 1; l <= ultima; ++l) {
            const QString& r = linhasRegras[l - 1];
            // Each run of non-blank characters is placed by its own column: "--- |" sends one run
            // at 0 and another at 4.
            for (int c = 0; c < r.size();) {
                if (r[c] == QLatin1Char(' ')) { ++c; continue; }
                int fim = c;
                while (fim < r.size() && r[fim] != QLatin1Char(' ')) ++fim;
                out += posicao(c, p.FonteTamanhoPadrao) + codificar(r.mid(c, fim - c), acentos);
                c = fim;
            }
            auto it = textos.find(l);
            if (it != textos.end()) {
                auto lista = it->second;
                // Sends the texts from left to right; those with equal x keep their order in the
                // document.
                std::stable_sort(lista.begin(), lista.end(), [](auto* a, auto* b) { return a->x < b->x; });
                for (const auto* e : lista) {
                    out += posicao(e->x, p.FonteTamanhoPadrao);
                    if (e->estilos) out += estilo(e->estilos, p.FonteTamanhoPadrao, true);
                    out += codificar(e->texto, acentos);
                    // Returns to the default pitch, which the next unstyled text and the rules of
                    // the next line rely on.
                    if (e->estilos) out += estilo(e->estilos, p.FonteTamanhoPadrao, false);
                }
            }
            out += "\r\n";
        }
        out += '\f';
    }
    return out;
}

} // namespace orlavo::ui
