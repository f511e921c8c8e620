/*
 * Lays out an order on half-A4 sheets and sends the same drawing to a PDF file, a printer or the
 * preview. Each output sets the page layout on its device and then calls Desenhar, which takes row
 * heights from AlturasItens and the page split from ItensPorPagina and walks down the sheet with a
 * running y. Measuring and drawing therefore have to agree on font, widths and margins. The data
 * in dados has to be filled beforehand; drawing leaves it unchanged.
 */
#include "orders/RelatPedidos.h"

#include "platform/Regional.h"
#include "platform/ui/Impressoras.h"
#include "platform/ui/TextoNaCaixa.h"
#include "shell/Comum.h"
#include "shell/EmpresaPadrao.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace orlavo::pedidos {

using namespace relat;

namespace {

// ExactMatch keeps Qt from replacing this size with a standard one that is merely close, which
// would no longer match the page split.
const QPageSize& meiaA4()
{
    static const QPageSize p(QSizeF(LarguraPagina, AlturaPagina), QPageSize::Millimeter, QStringLiteral("Meia A4"),
                             QPageSize::ExactMatch);
    return p;
}

// Has to run before a QPainter starts on the device. The sheet is already wider than high, so
// Portrait keeps 210 mm across; Landscape would swap the sides. Zero margins put the painter's
// origin at the sheet's corner, and the drawing adds MargemEsq and MargemSup itself.
void prepararLayout(QPagedPaintDevice& d)
{
    d.setPageLayout(QPageLayout(meiaA4(), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

// The size is set in pixels so that Qt does not scale it by the device's resolution: 11 pt gives
// 11 * 25.4 / 72 * 100 = 388 units, or 3.88 mm. Qt rejects a pixel size of 0, hence the lower
// bound.
QFont FonteRelat(double pt, bool negrito)
{
    QFont f(QStringLiteral("Tahoma"));
    // Points are 1/72 inch; the painter's unit is a hundredth of a millimetre
    // while a text is drawn.
    f.setPixelSize(std::max(1, int(pt * 25.4 / 72.0 * 100)));
    f.setBold(negrito);
    return f;
}

const double Escala = 0.01;   // painter units per hundredth of a millimetre

// Millimetre coordinates on a device: the painter is scaled so that one unit
// is one millimetre from the sheet's top-left corner.
class Pintor {
public:
    // At 300 dpi the scale is 300 / 25.4 = 11.81 device units per millimetre. The pen goes through
    // it too, so lines are 0.2 mm thick whatever the resolution.
    Pintor(QPainter& p, double dpiX, double dpiY) : p_(p)
    {
        p_.scale(dpiX / 25.4, dpiY / 25.4);
        QPen pen(Qt::black);
        pen.setWidthF(0.2);
        p_.setPen(pen);
    }
    // Has to come before texto: it sets the painter's font and also pt_, the size texto hands to
    // the fitting routine.
    void fonte(double pt, bool negrito = false)
    {
        p_.setFont(FonteRelat(pt, negrito));
        pt_ = pt;
    }
    // A text in its box, made smaller and then cut when it does not fit;
    // `quebrar`: long texts wrap over the box's height instead.
    void texto(double x, double y, double w, double h, const QString& t, int alinhamento, bool quebrar = false)
    {
        // The finer scale lasts for one text. Font pixel sizes are whole numbers, so 3.88 mm would
        // be cut to 3, while in hundredths it stays 388; a box 16.4 mm wide becomes 1640 units.
        // The restore also brings back the font set by fonte.
        p_.save();
        p_.translate(x, y);
        p_.scale(Escala, Escala);
        ui::AjusteTexto a;
        a.quebrar = quebrar;
        ui::DesenharTextoNaCaixa(p_, QRectF(0, 0, w / Escala, h / Escala), t, alinhamento | Qt::AlignTop, pt_, a);
        p_.restore();
    }
    void linha(double x1, double y1, double x2, double y2) { p_.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }

private:
    QPainter& p_;
    double pt_ = 11;
};

struct Coluna {
    double x, w;
};
// Offsets from the band's left edge. Each column stops short of the rule at its right: the
// quantity ends at 0.8 + 16.4 = 17.2 and the rule stands at 17.5. Move a column together with its
// rule in RegrasColunas; a new ColDesc width also changes wrapping and page breaks.
const Coluna ColQtde{0.8, 16.4}, ColUn{19.1, 6.6}, ColDesc{27.8, 115.1}, ColUnit{144.7, 21.2}, ColTotal{167.7, 21.2};
const double RegrasColunas[] = {17.5, 25.9, 143.1, 166.2};
const double MargemTextoItem = 0.5;   // from an item band's top to its texts

} // namespace

// The company's data is one text split at "|". The phone line is cleared first and rebuilt only
// when there is a number, so no caption with empty brackets is printed.
void PreencherFirma(DadosRelatPedido& d)
{
    const auto campo = [](int n) { return shell::ExtrairCampo(n, QStringLiteral("|"), shell::DadosEmpresaPadrao).trimmed(); };
    d.firmaNome = campo(shell::campo_empresa::NomeFantasia);
    if (d.firmaNome.isEmpty()) d.firmaNome = campo(shell::campo_empresa::RazaoSocial);
    d.firmaFone.clear();
    if (!campo(shell::campo_empresa::Fone).isEmpty())
        d.firmaFone = "Fone: (" + campo(shell::campo_empresa::DDD) + ") " + campo(shell::campo_empresa::Fone);
}

std::vector<double> TRelatPedidosForm1::AlturasItens() const
{
    // The description's font is set in the painter's units, so its wrapped
    // height does not depend on the device.
    const QFont f = FonteRelat(11, false);
    std::vector<double> alturas;
    alturas.reserve(dados.itens.size());
    for (const auto& i : dados.itens) {
        // Measures in the units Pintor::texto draws in: 115.1 mm is 11510 units, and the result is
        // brought back to millimetres. A height of 4.7 plus the 0.5 offset is 5.2, raised to the
        // band's 5.5; a height of 9.4 gives 9.9.
        const double h = ui::AlturaTextoQuebrado(f, nullptr, ColDesc.w / Escala, i.descricao) * Escala;
        alturas.push_back(std::max(AlturaItem, MargemTextoItem + h));
    }
    return alturas;
}

// Fills pages in item order. The usable height is 148.5 - 10 - 10 - 5.5 - 12.7 = 110.3 mm, and
// 65.8 on the first page, so with rows of 5.5 mm the first page takes 11 and later ones 20. The
// tiny tolerance absorbs rounding from the repeated subtraction, so a row that fits exactly stays.
std::vector<int> TRelatPedidosForm1::ItensPorPagina() const
{
    const double util = AlturaPagina - MargemSup - MargemInf - AlturaColunas - AlturaTotais;
    const std::vector<double> alturas = AlturasItens();
    std::vector<int> paginas;
    double livre = util - AlturaTitulo - AlturaCabecalho;
    int n = 0;
    for (double h : alturas) {
        // A row goes whole to the next page; a page holds at least one row.
        if (n > 0 && h > livre + 1e-9) {
            paginas.push_back(n);
            n = 0;
            livre = util;
        }
        ++n;
        livre -= h;
    }
    // Runs for an order without items too, giving one page with 0 rows, so the header and totals
    // still print.
    paginas.push_back(n);
    return paginas;
}

int TRelatPedidosForm1::Paginas() const { return int(ItensPorPagina().size()); }

void TRelatPedidosForm1::Desenhar(QPagedPaintDevice& dispositivo) const
{
    QPainter painter(&dispositivo);
    // A painter that failed to start would draw nothing, so the failure is raised here; GravarPDF
    // turns it into its error text and Imprimir lets it through.
    if (!painter.isActive()) throw std::runtime_error("Não foi possível iniciar a impressão do pedido.");
    Pintor p(painter, dispositivo.logicalDpiX(), dispositivo.logicalDpiY());
    const double x0 = MargemEsq, W = LarguraBanda;
    const std::vector<int> porPagina = ItensPorPagina();
    const std::vector<double> alturas = AlturasItens();
    const int paginas = int(porPagina.size());
    size_t item = 0;
    for (int pagina = 0; pagina < paginas; ++pagina) {
        if (pagina > 0) {
            dispositivo.newPage();
            ui::NovaPaginaColetada();
        }
        double y = MargemSup;
        if (pagina == 0) {
            // Title band.
            p.fonte(14, true);
            p.texto(x0 + 59.5, y + 1.1, 71.1, 6, dados.firmaNome, Qt::AlignHCenter);
            p.fonte(10);
            p.texto(x0 + 61.8, y + 6.6, 66.7, 5, dados.firmaFone, Qt::AlignHCenter);
            p.linha(x0, y + AlturaTitulo, x0 + W, y + AlturaTitulo);
            y += AlturaTitulo;
            // Order header.
            const double h = AlturaCabecalho;
            p.linha(x0, y, x0, y + h);
            p.linha(x0 + W, y, x0 + W, y + h);
            p.linha(x0, y + h, x0 + W, y + h);
            p.fonte(11);
            // Each caption's box ends where its value's box begins; the
            // values end at the rule of the right part, each row where the
            // next begins.
            const double fimEsquerda = 136.3;
            const struct { const char* rotulo; double ry, vx; const QString* valor; } esquerda[] = {
                {"Cliente:", 1.9, 11.9, &dados.cliente},       {"Endereço:", 7.8, 15.9, &dados.endereco},
                {"Complemento:", 14.0, 22.2, &dados.complemento}, {"Fone:", 20.1, 9.5, &dados.fone},
                {"Ponto Ref.:", 26.2, 17.8, &dados.pontoRef}};
            for (size_t k = 0; k < std::size(esquerda); ++k) {
                const auto& e = esquerda[k];
                // A row is as high as the gap to the next caption: 7.8 - 1.9 = 5.9 mm for the
                // first, and 32.6 - 26.2 = 6.4 down to the header's bottom for the last.
                const double alto = (k + 1 < std::size(esquerda) ? esquerda[k + 1].ry : h) - e.ry;
                p.texto(x0 + 0.6, y + e.ry, e.vx - 0.6, alto, QString::fromUtf8(e.rotulo), Qt::AlignLeft);
                p.texto(x0 + e.vx, y + e.ry, fimEsquerda - e.vx, alto, *e.valor, Qt::AlignLeft);
            }
            p.linha(x0 + 136.3, y, x0 + 136.3, y + h);
            p.linha(x0 + 162.7, y, x0 + 162.7, y + h);
            p.linha(x0 + 136.8, y + 10.1, x0 + 136.8 + 52.9, y + 10.1);
            p.linha(x0 + 136.8, y + 20.4, x0 + 136.8 + 52.9, y + 20.4);
            // A caption's box ends where its value's begins, a value's at
            // the next horizontal rule (the frame's bottom for the last row).
            const struct { const char* rotulo; double bx, ry, vy, fim; const QString* valor; double pt; } caixas[] = {
                {"Motorista", 137.6, 1.1, 5.6, 10.1, &dados.motorista, 10},
                {"Atendente", 164.0, 1.1, 5.6, 10.1, &dados.atendente, 10},
                {"Nº Cadastro", 137.6, 11.4, 15.9, 20.4, &dados.cadastro, 11},
                {"Nº Pedido", 164.0, 11.4, 15.9, 20.4, &dados.numeroPedido, 11},
                {"Data Saída", 137.6, 22.0, 26.5, h, &dados.dataSaida, 11},
                {"Forma Pagto", 164.0, 22.0, 26.5, h, &dados.formaPagto, 11}};
            for (const auto& c : caixas) {
                p.fonte(11);
                p.texto(x0 + c.bx, y + c.ry, 25.1, c.vy - c.ry, QString::fromUtf8(c.rotulo), Qt::AlignHCenter);
                p.fonte(c.pt);
                p.texto(x0 + c.bx, y + c.vy, 25.1, c.fim - c.vy, *c.valor, c.pt < 11 ? Qt::AlignLeft : Qt::AlignHCenter);
            }
            y += h;
        }
        // Column titles.
        p.fonte(11);
        // Draws the frame's sides and the column rules for one band at a time, so the verticals
        // grow with the rows.
        const auto molduraLateral = [&](double topo, double altura) {
            p.linha(x0, topo, x0, topo + altura);
            p.linha(x0 + W, topo, x0 + W, topo + altura);
            for (double r : RegrasColunas) p.linha(x0 + r, topo, x0 + r, topo + altura);
        };
        molduraLateral(y, AlturaColunas);
        p.linha(x0, y + AlturaColunas, x0 + W, y + AlturaColunas);
        const struct { Coluna c; const char* t; } titulos[] = {
            {ColQtde, "Qtde"}, {ColUn, "UN"}, {ColDesc, "Descrição"}, {ColUnit, "Valor Unitário"}, {ColTotal, "Valor Total"}};
        for (const auto& t : titulos) p.texto(x0 + t.c.x, y + 0.5, t.c.w, 5, QString::fromUtf8(t.t), Qt::AlignHCenter);
        y += AlturaColunas;
        // Items.
        const int cabem = porPagina[size_t(pagina)];
        for (int k = 0; k < cabem && item < dados.itens.size(); ++k, ++item) {
            const ItemRelatPedido& i = dados.itens[item];
            // The band grows with its description.
            const double alto = alturas[item], celula = AlturaItem - MargemTextoItem;
            molduraLateral(y, alto);
            const double ty = y + MargemTextoItem;
            p.texto(x0 + ColQtde.x, ty, ColQtde.w, celula, i.quantidade, Qt::AlignHCenter);
            p.texto(x0 + ColUn.x, ty, ColUn.w, celula, i.unidade, Qt::AlignHCenter);
            // Uses the width and height AlturasItens measured at 11 points; with another font in
            // force here the text might no longer fit its band.
            p.texto(x0 + ColDesc.x, ty, ColDesc.w, alto - MargemTextoItem, i.descricao, Qt::AlignLeft, true);
            p.texto(x0 + ColUnit.x, ty, ColUnit.w, celula, i.valorUnit, Qt::AlignRight);
            p.texto(x0 + ColTotal.x, ty, ColTotal.w, celula, i.valorTotal, Qt::AlignRight);
            y += alto;
        }
        // Totals on the last page; the frame closes every page.
        if (pagina == paginas - 1) {
            const double h = AlturaTotais;
            p.linha(x0, y, x0 + W, y);
            p.linha(x0, y + h, x0 + W, y + h);
            p.linha(x0, y, x0, y + h);
            p.linha(x0 + W, y, x0 + W, y + h);
            p.texto(x0 + 1.1, y + 1.0, 21.2, 5, QStringLiteral("Qtde Total"), Qt::AlignHCenter);
            p.texto(x0 + 1.1, y + 6.0, 21.2, 5, dados.qtdeTotal, Qt::AlignHCenter);
            p.texto(x0 + 84.7, y + 1.0, 30, 5, QStringLiteral("Valor Pago"), Qt::AlignLeft);
            p.linha(x0 + 84.7, y + 9.5, x0 + 84.7 + 21.2, y + 9.5);
            p.texto(x0 + 167.9, y + 1.0, 21.2, 5, QStringLiteral("Valor Total"), Qt::AlignHCenter);
            p.texto(x0 + 167.9, y + 6.0, 21.2, 5, dados.valorTotal, Qt::AlignHCenter);
            // The ICMS-ST inside "Valor Total", beside it in the same band so
            // that the pages hold as many lines as ever.
            if (!dados.icmsST.isEmpty()) {
                p.texto(x0 + 141.0, y + 1.0, 21.2, 5, QStringLiteral("ICMS-ST"), Qt::AlignHCenter);
                p.texto(x0 + 141.0, y + 6.0, 21.2, 5, dados.icmsST, Qt::AlignHCenter);
            }
        } else {
            p.linha(x0, y, x0 + W, y);
        }
    }
}

// Opening the file first gives a readable reason when the path cannot be written, and empties a
// file already there. The writer is declared after the file, so it is destroyed before the file
// closes.
bool TRelatPedidosForm1::GravarPDF(const QString& arquivo, QString* erro) const
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro) *erro = f.errorString();
        return false;
    }
    try {
        QPdfWriter pdf(&f);
        pdf.setTitle(QStringLiteral("Pedido de Vendas"));
        pdf.setResolution(300);
        prepararLayout(pdf);
        Desenhar(pdf);
    } catch (const std::exception& e) {
        if (erro) *erro = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void TRelatPedidosForm1::Imprimir(const QString& impressora) const
{
    // The printer is one of those offered to the workstation (empty: their default).
    const ui::ListaImpressoras lista = ui::ImpressorasDisponiveis();
    const ui::Impressora* destino = lista.Escolher(impressora);
    if (!destino) throw std::runtime_error("Impressora não disponível.");
    // A target with a file path is written by GravarPDF without a QPrinter; its false result
    // becomes an exception, like the other failures here.
    if (!destino->arquivoPdf.isEmpty()) {
        QString erro;
        if (!GravarPDF(destino->arquivoPdf, &erro))
            throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(destino->arquivoPdf, erro).toStdString());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(destino->nome);
    printer.setDocName(QStringLiteral("Pedido de Vendas"));
    prepararLayout(printer);
    if (!printer.isValid()) throw std::runtime_error("Impressora não disponível.");
    Desenhar(printer);
}

// The dialog asks for the pages through paintRequested, possibly several times, and Desenhar
// starts again from the first page each time. The lambda's this stays valid because exec blocks
// until the dialog closes.
void TRelatPedidosForm1::Preview(QWidget* parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Pedido de Vendas"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    prepararLayout(printer);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(QStringLiteral("Pedido de Vendas"));
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [this](QPrinter* pr) { Desenhar(*pr); });
    dlg.setWindowState(Qt::WindowMaximized);
    dlg.exec();
}

// Rounding comes first, so a quantity that rounds to zero returns the given text instead of
// reaching the division. A total of 10 over a quantity of 3 gives 3.3333 at four decimals.
// Removing the dots drops the thousands separators where the regional format uses dots for them.
QString TRelatPedidosForm1::ValorUnitarioFiscalPrint(Currency quantidade, Currency valorTotal, const QString& valor)
{
    quantidade = quantidade.roundHalfEven(4);
    valorTotal = valorTotal.roundHalfEven(4);
    if (quantidade <= Currency()) return valor;
    return regional::formatNumber(valorTotal / quantidade, 4).remove('.');
}

} // namespace orlavo::pedidos
