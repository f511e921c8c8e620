/*
 * Computes the page plan of the DANFE in millimetres, without drawing anything. PlanejarDanfe
 * wraps the descriptions and the complementary information, turns line counts into row heights,
 * then fills pages between the start and end positions given by the small geometry functions.
 * Wrapping goes through Preparado, Trechos and Linhas, which share character offsets into one
 * prepared string. The sole shared state is the reference image that the text is measured on.
 */
#include "platform/danfe/DanfeLayout.h"

#include <QFont>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orlavo::danfe::layout {

// Both layouts add up to 200 mm, the value of kLargura: 16 + 46 + 82 + 56 in the standard one, 16
// + 40 + 82 + 62 with the tax reform. Widening one column means narrowing another.
std::vector<Coluna> ColunasItens(const OpcoesDanfe& o)
{
    const bool reforma = o.layout == TLayoutDanfe::ldReformaTributaria;
    const Qt::Alignment E = Qt::AlignLeft | Qt::AlignVCenter, C = Qt::AlignHCenter | Qt::AlignVCenter,
                        D = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<Coluna> c;
    // Without the code column its 16 mm go to the description, so the total stays the same.
    const double codigo = o.imprimirCodigoProduto ? 16 : 0;
    if (o.imprimirCodigoProduto) c.push_back({QStringLiteral("CÓDIGO PRODUTO"), codigo, E, false});
    c.push_back({QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO"), (reforma ? 40 : 46) + (16 - codigo), E, false});
    c.push_back({QStringLiteral("NCM/SH"), 13, C, false});
    c.push_back({QStringLiteral("CST/CSOSN"), 9, C, false});
    c.push_back({QStringLiteral("CFOP"), 8, C, false});
    c.push_back({QStringLiteral("UN"), 8, C, false});
    c.push_back({QStringLiteral("QUANT."), 14, D, true});
    c.push_back({QStringLiteral("VALOR UNIT."), 15, D, true});
    c.push_back({QStringLiteral("VALOR TOTAL"), 15, D, true});
    if (reforma) {
        c.push_back({QStringLiteral("B.CÁLC. ICMS"), 14, D, true});
        c.push_back({QStringLiteral("VALOR ICMS"), 12, D, true});
        c.push_back({QStringLiteral("VALOR IPI"), 10, D, true});
        c.push_back({QStringLiteral("VALOR IBS"), 13, D, true});
        c.push_back({QStringLiteral("VALOR CBS"), 13, D, true});
    } else {
        c.push_back({QStringLiteral("B.CÁLC. ICMS"), 15, D, true});
        c.push_back({QStringLiteral("VALOR ICMS"), 13, D, true});
        c.push_back({QStringLiteral("VALOR IPI"), 11, D, true});
        c.push_back({QStringLiteral("ALÍQ. ICMS"), 9, D, true});
        c.push_back({QStringLiteral("ALÍQ. IPI"), 8, D, true});
    }
    return c;
}

// Depends on the push order in ColunasItens; a column added before the description must shift this
// index too.
int ColunaDescricao(const OpcoesDanfe& o) { return o.imprimirCodigoProduto ? 1 : 0; }

// Five installments to a row, rounded up: 6 take 2 rows, and none still keeps one empty row.
int LinhasDuplicatas(const NFe& n) { return std::max<int>(1, (static_cast<int>(n.duplicatas.size()) + 4) / 5); }

// Sums the heights of the blocks above the items, so it must change together with them. In the
// standard layout with up to five installments it gives 172.5 mm; against the end at 257.5 that
// leaves 85 mm, or 21 one-line rows.
double InicioItensPrimeira(const NFe& n, const OpcoesDanfe& o)
{
    double y = kMargem + 17 + 4;                    // receipt stub and its cut line
    y += 34 + 2 * kLinha;                           // header
    y += kTitulo + 3 * kLinha;                      // recipient
    y += kTitulo + kLinha * LinhasDuplicatas(n);    // installments
    y += kTitulo + 2 * kLinha;                      // taxes
    // The reform layout has one more row of taxes, which costs the items 8 mm.
    if (o.layout == TLayoutDanfe::ldReformaTributaria) y += kLinha;
    y += kTitulo + 3 * kLinha;                      // transport
    return y + kTitulo + kCabecalhoItens;
}

double FimItensPrimeira() { return kAlturaPagina - kMargem - kAdicionais - kTitulo - 1; }
// 55 mm, with the items starting at 65.5 and ending at 292: room for 56 one-line rows.
double InicioCabecalhoSeguinte() { return kMargem + 34 + 2 * kLinha; }
double InicioItensSeguinte() { return InicioCabecalhoSeguinte() + kTitulo + kCabecalhoItens; }
double FimItensSeguinte() { return kAlturaPagina - kMargem; }

namespace {

constexpr double kDpiReferencia = 300;
// What a measured line may fill of its width: devices measure a little apart.
constexpr double kFolgaLargura = 0.96;

// The static image outlives every layout that measures on it, and is built once, on the first
// call.
const QPaintDevice* Referencia()
{
    static const QImage imagem = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int pontosPorMetro = static_cast<int>(std::lround(kDpiReferencia / 0.0254));
        i.setDotsPerMeterX(pontosPorMetro);
        i.setDotsPerMeterY(pontosPorMetro);
        return i;
    }();
    return &imagem;
}

struct Trecho {
    int inicio, tamanho;
};

// Returns the start and length of each wrapped line as offsets into `texto`. They are valid for
// that exact string, so callers must cut the lines from the same one they passed here.
std::vector<Trecho> Trechos(const QString& texto, double larguraMm, double pt)
{
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPointSizeF(pt);
    QTextLayout l(texto, fonte, Referencia());
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    l.setTextOption(opcao);
    // Millimetres to dots of the reference: 128 mm are about 1512 dots, of which 1451 may be
    // filled.
    const double largura = larguraMm * kDpiReferencia / 25.4 * kFolgaLargura;
    std::vector<Trecho> t;
    l.beginLayout();
    for (QTextLine linha = l.createLine(); linha.isValid(); linha = l.createLine()) {
        // The width must be set before the next createLine, since it decides how much text this
        // line consumes.
        linha.setLineWidth(largura);
        t.push_back({linha.textStart(), linha.textLength()});
    }
    l.endLayout();
    return t;
}

// Line breaks of the text as the layout understands them.
QString Preparado(const QString& texto)
{
    QString t = texto;
    // The pair goes first; otherwise each "\r\n" would become two breaks. QTextLayout breaks at
    // LineSeparator, not at a plain "\n".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', QChar::LineSeparator);
    return t;
}

// Cuts lines [de, ate), stopping early if there are fewer. Trimming drops the blank or separator
// left at a break.
QStringList Linhas(const QString& texto, const std::vector<Trecho>& trechos, size_t de, size_t ate)
{
    QStringList l;
    for (size_t i = de; i < ate && i < trechos.size(); ++i)
        l << texto.mid(trechos[i].inicio, trechos[i].tamanho).trimmed();
    return l;
}

} // namespace

QStringList QuebrarTexto(const QString& texto, double larguraMm, double pt)
{
    const QString t = Preparado(texto);
    const auto trechos = Trechos(t, larguraMm, pt);
    QStringList l = Linhas(t, trechos, 0, trechos.size());
    // Callers can count on at least one line, even for an empty text.
    if (l.isEmpty()) l << QString();
    return l;
}

PlanoDanfe PlanejarDanfe(const NFe& n, const OpcoesDanfe& o)
{
    PlanoDanfe p;
    // Wraps 1 mm narrower than the column: 45 mm of 46 in the standard layout.
    const double larguraDescricao = ColunasItens(o)[size_t(ColunaDescricao(o))].largura - 1;
    for (const ItemNFe& it : n.itens) {
        p.descricoes.push_back(QuebrarTexto(it.descricao, larguraDescricao, kFonteItem));
        // One line gives 2.4 + 1.6 = 4 mm, the minimum; two lines give 6.4.
        p.alturas.push_back(std::max(kLinhaItem, double(p.descricoes.back().size()) * kLinhaDescricao
                                                     + 2 * kMargemDescricao));
    }
    // The complementary information: what the first page's box holds, and
    // the rest, wrapped again at the continuation pages' width.
    const QString complementar = Preparado(n.informacoesComplementares);
    const auto trechos = Trechos(complementar, kLarguraComplementar, kFonteAdicionais);
    // 26 mm at 2.6 each: 10 lines.
    const size_t cabem = size_t((kAdicionais - kRotuloAdicionais - 0.5) / kLinhaAdicionais);
    p.complementarPrimeira = Linhas(complementar, trechos, 0, cabem);
    // The rest is kept as text, not as lines, because the wider continuation box breaks it
    // elsewhere. Trimming also means that leftover blank lines don't open a page.
    QString resto = trechos.size() > cabem ? complementar.mid(trechos[cabem].inicio).trimmed() : QString();

    const size_t total = n.itens.size();
    size_t item = 0;
    // Advances the shared `item` while rows fit and returns the y below the last one placed. The
    // 1e-9 absorbs rounding in the sums, so a row that ends exactly at the limit still fits.
    const auto encher = [&](double y, double fim) {
        // At least one item a page, so that a row taller than a page still prints.
        for (bool primeiro = true; item < total && (primeiro || y + p.alturas[item] <= fim + 1e-9); primeiro = false)
            y += p.alturas[item++];
        return y;
    };
    FolhaDanfe primeira;
    const double inicio = InicioItensPrimeira(n, o);
    // Checked before calling, since encher would force the first item in. If it doesn't fit, this
    // page has no items and the next one, which is roomier, starts with it.
    if (total > 0 && inicio + p.alturas[0] <= FimItensPrimeira() + 1e-9) encher(inicio, FimItensPrimeira());
    primeira.fimItens = item;
    primeira.fimTabela = FimItensPrimeira();
    p.folhas.push_back(primeira);

    // Each pass either places at least one item or shortens `resto`, except when the text finds
    // too little room below the last items; the next pass then has a page without items, where 88
    // lines fit.
    while (item < total || !resto.isEmpty()) {
        FolhaDanfe f;
        f.primeiroItem = item;
        f.fimTabela = FimItensSeguinte();
        double y = InicioCabecalhoSeguinte();
        if (item < total) {
            y = encher(InicioItensSeguinte(), FimItensSeguinte());
            f.fimItens = item;
        } else {
            f.fimItens = item;
        }
        if (item == total && !resto.isEmpty()) {
            const bool comItens = f.fimItens > f.primeiroItem;
            const double yc = comItens ? y + 1 : y;
            const double altura = FimItensSeguinte() - yc - kTitulo - kRotuloAdicionais - 0.5;
            const int cabemAqui = int(altura / kLinhaAdicionais);
            // Below items the box needs room for three lines. With rows ending at 280 mm, 3.5 mm
            // remain for text, one line, so it waits for the next page. A negative height also
            // fails here, before the conversion to size_t.
            if (cabemAqui >= 3 || (!comItens && cabemAqui >= 1)) {
                const auto t = Trechos(resto, kLarguraComplementarSeguinte, kFonteAdicionais);
                if (t.empty()) break;
                const size_t vao = std::min(t.size(), size_t(cabemAqui));
                f.complementar = Linhas(resto, t, 0, vao);
                f.inicioComplementar = yc;
                // The table's rules stop at the last row, leaving 1 mm before the box.
                if (comItens) f.fimTabela = y;
                // Offsets in `t` belong to the old `resto`; after this cut the text is wrapped
                // afresh on the next pass.
                resto = t.size() > vao ? resto.mid(t[vao].inicio).trimmed() : QString();
            }
        }
        p.folhas.push_back(f);
    }
    return p;
}

} // namespace orlavo::danfe::layout
