/*
 * Lays out the list of returned payments as pages of text boxes in millimetres, then paints those
 * pages on the device it is given. The constructor runs Montar once and the later calls only read
 * paginas_, so the PDF and the preview break pages at the same places. GravarPDF and Visualizar
 * each hand a device to Imprimir, which sets A4 landscape and has Pintar convert each page to the
 * device's pixels.
 */
#include "collection/RelatRetornoRemessa.h"
#include "platform/ui/TextoNaCaixa.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace orlavo::cobranca {

namespace {

constexpr double kMargem = 10.0;
constexpr double kLinha = 5.0;
constexpr double kFontePt = 7.5;

struct Coluna {
    const char* titulo;
    double largura;
    bool direita;
};

// Emp., sale, customer, name, our-number, due date, payment date, amount,
// paid, seller, delivery date: 277 mm between the margins.
const Coluna kColunas[] = {{"Emp.", 12, false},        {"Número Venda", 24, false}, {"Nº Cli.", 18, false},
                           {"Nome", 56, false},        {"Nosso Número", 30, false}, {"Vencto Fat.", 22, false},
                           {"Data Pagto", 22, false},  {"Valor Fat.", 24, true},    {"Pago", 12, false},
                           {"Vendedor", 35, false},    {"Data Entrega", 22, false}};

// A null or invalid date prints as an empty cell.
QString Data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

TRelatRetornoRemessaForm1::TRelatRetornoRemessaForm1(const QString& empresa, const QDate& de, const QDate& ate,
                                                     std::vector<LinhaPagamento> linhas, const QString& totais)
    : empresa_(empresa), de_(de), ate_(ate), linhas_(std::move(linhas)), totais_(totais)
{
    Montar();
}

void TRelatRetornoRemessaForm1::Montar()
{
    const double largura = kLarguraMm - 2 * kMargem;
    const double fim = kAlturaMm - kMargem;
    std::vector<TextoRelatorio>* pagina = nullptr;
    double y = 0;
    // Opens a page and leaves y at its first detail line: 32 mm on page 1 (10 + 9 + 7 + 6) and 16
    // mm on later pages (10 + 6).
    const auto novaPagina = [&] {
        paginas_.emplace_back();
        // Taken again for each page, since growing paginas_ may move the earlier pages and leave
        // the old pointer dangling.
        pagina = &paginas_.back();
        y = kMargem;
        if (paginas_.size() == 1) {
            pagina->push_back({QRectF(kMargem, y, largura, 8), QStringLiteral("Relatório de Retorno de Remessas"),
                               false, true});
            y += 9;
            pagina->push_back({QRectF(kMargem, y, largura, kLinha),
                               QStringLiteral("Empresa: ") + empresa_ + QStringLiteral("  |  Vencimento Fat. de: ")
                                   + Data(de_) + QStringLiteral(" até: ") + Data(ate_)});
            y += kLinha + 2;
        }
        double x = kMargem;
        for (const Coluna& c : kColunas) {
            pagina->push_back({QRectF(x, y, c.largura - 1, kLinha), QString::fromUtf8(c.titulo), c.direita, true});
            x += c.largura;
        }
        y += kLinha + 1;
    };
    // Called before the loop so that an empty list still gives a page with headings and totals.
    novaPagina();
    for (const LinhaPagamento& l : linhas_) {
        // A line has to end by 200 mm: page 1 holds 33 lines (the last starts at 192) and a later
        // page 36 (the last starts at 191).
        if (y + kLinha > fim)
            novaPagina();
        // Same order and count as kColunas, whose size drives the loop below; a column added to
        // one has to be added to the other.
        const QString valores[] = {QString::number(l.codEmpresa),
                                   QString::number(l.numeroVenda),
                                   l.numeroCli ? QString::number(l.numeroCli) : QString(),
                                   l.nome,
                                   l.nossoNumero,
                                   Data(l.vencimentoFat),
                                   Data(l.dataPagto),
                                   QString::fromStdString(l.valorFat.format(2)),
                                   l.pago,
                                   l.vendedor,
                                   Data(l.dataSaida)};
        double x = kMargem;
        for (size_t i = 0; i < std::size(kColunas); ++i) {
            pagina->push_back({QRectF(x, y, kColunas[i].largura - 1, kLinha), valores[i], kColunas[i].direita});
            x += kColunas[i].largura;
        }
        y += kLinha;
    }
    // The totals need 7 mm, a gap of 2 and the line itself. After 32 lines on page 1 they end at
    // 199 and fit; after 33 they go to a new page under the column titles.
    if (y + kLinha + 2 > fim)
        novaPagina();
    pagina->push_back({QRectF(kMargem, y + 2, largura, kLinha), totais_, true, true});
}

void TRelatRetornoRemessaForm1::Pintar(QPainter& p, int pagina) const
{
    if (pagina < 0 || pagina >= int(paginas_.size()))
        return;
    const QPaintDevice* d = p.device();
    // Pixels per millimetre: at 300 dpi this is about 11.8, so the 10 mm margin falls near pixel
    // 118.
    const double pxmm = d->logicalDpiX() / 25.4;
    const double pymm = d->logicalDpiY() / 25.4;
    QFont normal(QStringLiteral("Arial"));
    normal.setPointSizeF(kFontePt);
    QFont negrito = normal;
    negrito.setBold(true);
    p.setPen(Qt::black);
    for (const TextoRelatorio& t : paginas_[size_t(pagina)]) {
        p.setFont(t.negrito ? negrito : normal);
        const QRectF r(t.caixa.x() * pxmm, t.caixa.y() * pymm, t.caixa.width() * pxmm, t.caixa.height() * pymm);
        // A text wider than its column is made smaller, then cut at the
        // column's edge: it never runs into the next column.
        ui::DesenharTextoNaCaixa(p, r, t.texto, int(Qt::AlignVCenter | (t.direita ? Qt::AlignRight : Qt::AlignLeft)),
                                 kFontePt);
    }
}

void TRelatRetornoRemessaForm1::Imprimir(QPagedPaintDevice& dispositivo) const
{
    // Set before the painter starts, so that the first page already has this size. The margins are
    // zero because the boxes include the 10 mm margin.
    dispositivo.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter p(&dispositivo);
    for (int i = 0; i < int(paginas_.size()); ++i) {
        // Starting the painter opens the first page, so newPage runs only between pages and no
        // blank page is left over.
        if (i > 0) {
            dispositivo.newPage();
            ui::NovaPaginaColetada();
        }
        Pintar(p, i);
    }
}

bool TRelatRetornoRemessaForm1::GravarPDF(const QString& arquivo, QString* erro) const
{
    const QFileInfo info(arquivo);
    if (!QDir().mkpath(info.absolutePath())) {
        if (erro)
            *erro = QStringLiteral("Não foi possível criar a pasta: ") + info.absolutePath();
        return false;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    // Declared after the file so that it is destroyed first, while the file is still open.
    QPdfWriter pdf(&f);
    pdf.setResolution(300);
    pdf.setTitle(QStringLiteral("Relatório de Retorno de Remessas"));
    Imprimir(pdf);
    return true;
}

void TRelatRetornoRemessaForm1::Visualizar(QWidget* pai) const
{
    QPrinter impressora(QPrinter::HighResolution);
    QPrintPreviewDialog previa(&impressora, pai);
    previa.setWindowTitle(QStringLiteral("Relatório de Retorno de Remessas"));
    // The preview can ask for the pages more than once, and each time they are painted from the
    // same layout. Capturing this is valid because exec returns only after the dialog closes.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [this](QPrinter* pr) { Imprimir(*pr); });
    previa.exec();
}

} // namespace orlavo::cobranca
