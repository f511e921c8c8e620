/*
 * Draws the DANFE, the printed form of an NF-e, on A4 sheets for a PDF file or a print preview.
 * PlanejarDanfe first decides which items and text lines go on which sheet; DesenharDanfe walks
 * that plan and calls one function per block, handing the y returned by one block to the next. The
 * blocks work in millimetres and draw through Pagina, which converts them to device units.
 * GravarPdfDanfe and VisualizarDanfe only prepare a device and its page, so both outputs share the
 * same drawing code.
 */
#include "platform/danfe/Danfe.h"

#include "platform/Regional.h"
#include "platform/danfe/Code128C.h"
#include "platform/danfe/DanfeLayout.h"
#include "platform/ui/TextoNaCaixa.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace orlavo::danfe {

using namespace layout;

namespace {

// The DANFE's texts are drawn from 4.5 pt up; a text that does not fit its
// box is made smaller down to this size before it is cut (the layout's
// largest amounts still print whole in their columns).
constexpr double kFonteMinima = 3.0;

QString Num(const Currency& v, int casas = 2) { return regional::formatNumber(v, casas); }

QString Documento(const QString& d)
{
    // 14 characters are set as 2.3.3/4-2 and 11 as 3.3.3-2. Another length, empty included, is
    // printed as it came.
    if (d.size() == 14)
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    if (d.size() == 11) return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    return d;
}

// "01001000" becomes "01001-000"; a code that is not 8 characters long stays as it is.
QString Cep(const QString& c) { return c.size() == 8 ? c.left(5) + u'-' + c.mid(5) : c; }

QString NumeroNota(const QString& n)
{
    // Zeros fill the number to nine digits before the dots go in: "1234" prints as "000.001.234".
    const QString d = n.rightJustified(9, u'0');
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3);
}

QString Frete(const QString& m)
{
    if (m == "0") return QStringLiteral("0-EMITENTE");
    if (m == "1") return QStringLiteral("1-DESTINATÁRIO");
    if (m == "2") return QStringLiteral("2-TERCEIROS");
    if (m == "3") return QStringLiteral("3-PRÓPRIO REMETENTE");
    if (m == "4") return QStringLiteral("4-PRÓPRIO DESTINATÁRIO");
    if (m == "9") return QStringLiteral("9-SEM FRETE");
    // An unlisted code is printed bare, so the box still shows what the note holds.
    return m;
}

// An invalid date gives an empty text, which leaves the box blank for Data and Hora alike.
QString Data(const QDateTime& d) { return d.isValid() ? regional::formatDate(d.date()) : QString(); }
QString Hora(const QDateTime& d) { return d.isValid() ? regional::formatTime(d.time()) : QString(); }

QStringList ValoresItem(const ItemNFe& it, const OpcoesDanfe& o)
{
    // The order of the values has to follow the columns of ColunasItens, because Itens prints
    // value c in column c. A column added, moved or made optional there needs the same change
    // here.
    QStringList v;
    if (o.imprimirCodigoProduto) v << it.codigo;
    v << it.descricao << it.ncm << it.cst << it.cfop << it.unidade << Num(it.quantidade, 4)
      << Num(it.valorUnitario, 4) << Num(it.valorTotal) << Num(it.baseIcms) << Num(it.valorIcms)
      << Num(it.valorIpi);
    // The two last columns depend on the layout: IBS and CBS amounts in the tax reform layout,
    // ICMS and IPI rates in the other.
    if (o.layout == TLayoutDanfe::ldReformaTributaria) v << Num(it.valorIbs) << Num(it.valorCbs);
    else v << Num(it.aliquotaIcms) << Num(it.aliquotaIpi);
    return v;
}

// The drawing surface of one run: it takes millimetres from the top left of the page and passes
// device units to the painter. It holds the painter by reference, so the painter must outlive it
// and be active while it draws.
class Pagina {
public:
    Pagina(QPainter& p, double pxPorMm) : p_(p), k_(pxPorMm) {}

    QRectF R(double x, double y, double w, double h) const { return {x * k_, y * k_, w * k_, h * k_}; }

    void Fonte(double pt, bool negrito = false)
    {
        // The font stays set on the painter, so the text helpers call this before each text
        // instead of relying on what was set last.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(pt);
        f.setBold(negrito);
        p_.setFont(f);
    }

    // A text in its box: made smaller when it does not fit, down to the
    // DANFE's smallest size, then cut at the box's edge.
    void Texto(double x, double y, double w, double h, const QString& t, double pt, bool negrito = false,
               Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
    {
        Fonte(pt, negrito);
        ui::AjusteTexto ajuste;
        ajuste.minimoPt = kFonteMinima;
        ui::DesenharTextoNaCaixa(p_, R(x, y, w, h), t, static_cast<int>(a), pt, ajuste);
    }

    // A value printed whole where its box allows: the same fitting, which
    // makes the layout's largest amounts smaller rather than cut.
    void TextoInteiro(double x, double y, double w, double h, const QString& t, double pt, bool negrito = false,
                      Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
    {
        Texto(x, y, w, h, t, pt, negrito, a);
    }

    // A text wrapped over its box's height.
    void TextoQuebrado(double x, double y, double w, double h, const QString& t, double pt, bool negrito = false,
                       Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop)
    {
        Fonte(pt, negrito);
        ui::AjusteTexto ajuste;
        ajuste.minimoPt = kFonteMinima;
        // The difference from Texto: the text may break into lines, and it shrinks only when the
        // wrapped lines do not fit the box either.
        ajuste.quebrar = true;
        ui::DesenharTextoNaCaixa(p_, R(x, y, w, h), t, static_cast<int>(a), pt, ajuste);
    }

    void Moldura(double x, double y, double w, double h) { p_.drawRect(R(x, y, w, h)); }

    // A labelled box: the label small at the top, the value under it.
    void Caixa(double x, double y, double w, const QString& rotulo, const QString& valor,
               Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter, double h = kLinha, double pt = 7.5)
    {
        // The label takes the strip from 0.3 to 3.1 mm and the value starts at 3.0, ending 0.3 mm
        // above the lower edge. The height must therefore stay above 3.3; a box of 8 mm leaves 4.7
        // for the value.
        Moldura(x, y, w, h);
        Texto(x + 0.7, y + 0.3, w - 1.4, 2.8, rotulo, 4.5);
        TextoInteiro(x + 0.7, y + 3.0, w - 1.4, h - 3.3, valor, pt, true, a);
    }

    // Draws the title only. The caller moves y down by kTitulo itself before the first box.
    void Secao(double y, const QString& titulo) { Texto(kMargem, y, kLargura, kTitulo, titulo, 6, true); }

    void Barras(double x, double y, double w, double h, const QString& digitos)
    {
        // A key that is empty, odd in length or not all digits gives no modules, and the space
        // stays blank. The check also keeps the division below from dividing by zero.
        const QString m = ModulosCode128C(digitos);
        if (m.isEmpty()) return;
        // The code is stretched to the full width given. A 44-digit key makes 24 symbols of 11
        // modules and a stop of 13, 277 modules in all, so each is w / 277 mm wide.
        const double modulo = w / m.size();
        p_.save();
        // An outline would be drawn around each bar and widen it at the cost of the spaces, so the
        // bars are filled without a pen.
        p_.setPen(Qt::NoPen);
        p_.setBrush(Qt::black);
        for (int i = 0; i < m.size();) {
            // Equal neighbours are joined into one rectangle, so a wide bar has no seams from
            // rounding between its modules. j ends at least one past i, which keeps the outer loop
            // moving.
            int j = i;
            while (j < m.size() && m[j] == m[i]) ++j;
            if (m[i] == u'1') p_.drawRect(R(x + i * modulo, y, (j - i) * modulo, h));
            i = j;
        }
        p_.restore();
    }

    void LinhaTracejada(double y)
    {
        // The dashed style would otherwise stay on the painter and reach the frames drawn next.
        p_.save();
        QPen pen = p_.pen();
        pen.setStyle(Qt::DashLine);
        p_.setPen(pen);
        // The empty rectangles serve only to convert a point from millimetres to device units.
        p_.drawLine(R(kMargem, y, 0, 0).topLeft(), R(kMargem + kLargura, y, 0, 0).topLeft());
        p_.restore();
    }

    void Cancelada()
    {
        // The save covers the pen, font and rotation. Without the restore the next sheet would be
        // drawn red and turned around this sheet's middle.
        p_.save();
        // The colour is partly transparent, so the values under the word can still be read.
        p_.setPen(QColor(200, 0, 0, 140));
        Fonte(60, true);
        // The origin moves to about the middle of the A4 sheet (210 by 297 mm) before the turn,
        // because rotate() turns around the origin. The text box is then centred on 0,0, and the
        // negative angle makes the word rise to the right.
        p_.translate(R(105, 150, 0, 0).topLeft());
        p_.rotate(-45);
        p_.drawText(QRectF(-150 * k_, -20 * k_, 300 * k_, 40 * k_), Qt::AlignCenter, QStringLiteral("CANCELADA"));
        p_.restore();
    }

private:
    QPainter& p_;
    double k_;
};

void Canhoto(Pagina& g, const NFe& n)
{
    // The receipt stub is 17 mm high with the cutting line at 19; DesenharDanfe starts the header
    // at 21. A change of height here has to be carried over there.
    const double y = kMargem;
    g.Moldura(kMargem, y, 160, 17);
    g.TextoQuebrado(kMargem + 1, y + 0.5, 158, 8,
                    QStringLiteral("RECEBEMOS DE ") + n.emitente.nome +
                        QStringLiteral(" OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL ELETRÔNICA INDICADA AO LADO"),
                    6);
    // Starting at 9 mm with a height of 8, these boxes end on the stub's lower edge at 17. The
    // empty values leave room for handwriting.
    g.Caixa(kMargem, y + 9, 40, QStringLiteral("DATA DE RECEBIMENTO"), QString(), Qt::AlignLeft, 8);
    g.Caixa(kMargem + 40, y + 9, 120, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString(),
            Qt::AlignLeft, 8);
    g.Moldura(kMargem + 160, y, 40, 17);
    g.Texto(kMargem + 160, y + 1, 40, 5, QStringLiteral("NF-e"), 10, true, Qt::AlignCenter);
    g.Texto(kMargem + 160, y + 6, 40, 5, QStringLiteral("Nº ") + NumeroNota(n.numero), 8, true, Qt::AlignCenter);
    g.Texto(kMargem + 160, y + 11, 40, 5, QStringLiteral("SÉRIE ") + n.serie.rightJustified(3, u'0'), 8, true,
            Qt::AlignCenter);
    g.LinhaTracejada(y + 19);
}

// Draws the block repeated at the top of each sheet and returns the y below it: 34 mm of frames
// and two rows of kLinha. Only the sheet number differs from one sheet to the next.
double Cabecalho(Pagina& g, double y, const NFe& n, int folha, int folhas)
{
    const auto& e = n.emitente;
    g.Moldura(kMargem, y, 82, 34);
    g.Texto(kMargem + 1, y + 0.5, 80, 3, QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"), 4.5);
    g.TextoQuebrado(kMargem + 1, y + 4, 80, 9, e.nome, 9, true, Qt::AlignHCenter | Qt::AlignTop);
    QString end = e.endereco.logradouro;
    // Each separator goes in together with its part, so an address without number or complement
    // leaves no stray comma or dash.
    if (!e.endereco.numero.isEmpty()) end += QStringLiteral(", ") + e.endereco.numero;
    if (!e.endereco.complemento.isEmpty()) end += QStringLiteral(" - ") + e.endereco.complemento;
    g.TextoQuebrado(kMargem + 1, y + 14, 80, 19,
                    end + u'\n' + e.endereco.bairro + QStringLiteral(" - CEP ") + Cep(e.endereco.cep) + u'\n' +
                        e.endereco.municipio + QStringLiteral(" - ") + e.endereco.uf +
                        (e.endereco.fone.isEmpty() ? QString() : QStringLiteral("\nFone: ") + e.endereco.fone),
                    7, false, Qt::AlignHCenter | Qt::AlignTop);

    const double xd = kMargem + 82;
    g.Moldura(xd, y, 33, 34);
    g.Texto(xd, y + 1, 33, 5, QStringLiteral("DANFE"), 12, true, Qt::AlignCenter);
    g.TextoQuebrado(xd + 1, y + 6, 31, 7, QStringLiteral("Documento Auxiliar da Nota Fiscal Eletrônica"), 6, false,
                    Qt::AlignHCenter | Qt::AlignTop);
    g.Texto(xd + 2, y + 13, 20, 3, QStringLiteral("0 - ENTRADA"), 6);
    g.Texto(xd + 2, y + 16, 20, 3, QStringLiteral("1 - SAÍDA"), 6);
    g.Moldura(xd + 24, y + 13.5, 6, 5);
    // The note's type is printed as it comes, next to the legend of 0 and 1 that explains it.
    g.Texto(xd + 24, y + 13.5, 6, 5, n.tipo, 9, true, Qt::AlignCenter);
    g.Texto(xd, y + 20, 33, 4, QStringLiteral("Nº ") + NumeroNota(n.numero), 8, true, Qt::AlignCenter);
    g.Texto(xd, y + 24, 33, 4, QStringLiteral("SÉRIE ") + n.serie.rightJustified(3, u'0'), 8, true, Qt::AlignCenter);
    g.Texto(xd, y + 28.5, 33, 4,
            QStringLiteral("FOLHA ") + QString::number(folha) + u'/' + QString::number(folhas), 7, true,
            Qt::AlignCenter);

    // The right column takes what is left of the width after the issuer's 82 mm and the title's
    // 33.
    const double xc = xd + 33, wc = kLargura - 82 - 33;
    g.Moldura(xc, y, wc, 15);
    // The modules come without quiet zones, so the 3 mm left free on each side of the bars are the
    // blank margin a reader needs. Text or lines must not be moved into them.
    g.Barras(xc + 3, y + 1.5, wc - 6, 12, n.chave);
    // The next frame starts at y + 23, which leaves this box 8 mm for its height of kLinha.
    g.Caixa(xc, y + 15, wc, QStringLiteral("CHAVE DE ACESSO"), ChaveFormatada(n.chave), Qt::AlignCenter, kLinha, 6);
    g.Moldura(xc, y + 23, wc, 11);
    g.TextoQuebrado(xc + 1, y + 24, wc - 2, 9,
                    QStringLiteral("Consulta de autenticidade no portal nacional da NF-e www.nfe.fazenda.gov.br/portal "
                                   "ou no site da Sefaz Autorizadora"),
                    7, false, Qt::AlignCenter);
    y += 34;
    g.Caixa(kMargem, y, 115, QStringLiteral("NATUREZA DA OPERAÇÃO"), n.naturezaOperacao);
    QString prot = n.protocolo;
    // The time of receipt is added only when there is one; otherwise the protocol stands alone
    // without a dangling dash.
    if (n.recebimento.isValid())
        prot += QStringLiteral(" - ") + Data(n.recebimento) + u' ' + Hora(n.recebimento);
    g.Caixa(kMargem + 115, y, 85, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), prot, Qt::AlignCenter);
    y += kLinha;
    g.Caixa(kMargem, y, 67, QStringLiteral("INSCRIÇÃO ESTADUAL"), e.ie);
    g.Caixa(kMargem + 67, y, 67, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUT."), e.ieSt);
    g.Caixa(kMargem + 134, y, 66, QStringLiteral("CNPJ"), Documento(e.cnpjCpf));
    return y + kLinha;
}

double Destinatario(Pagina& g, double y, const NFe& n)
{
    // The widths of each row add up to 200 mm (120 + 45 + 35, 90 + 45 + 30 + 35, 75 + 35 + 10 + 45
    // + 35). Widening one box means narrowing another in the same row.
    const auto& d = n.destinatario;
    g.Secao(y, QStringLiteral("DESTINATÁRIO / REMETENTE"));
    y += kTitulo;
    g.Caixa(kMargem, y, 120, QStringLiteral("NOME / RAZÃO SOCIAL"), d.nome);
    g.Caixa(kMargem + 120, y, 45, QStringLiteral("CNPJ / CPF"), Documento(d.cnpjCpf), Qt::AlignCenter);
    g.Caixa(kMargem + 165, y, 35, QStringLiteral("DATA DA EMISSÃO"), Data(n.emissao), Qt::AlignCenter);
    y += kLinha;
    QString end = d.endereco.logradouro;
    if (!d.endereco.numero.isEmpty()) end += QStringLiteral(", ") + d.endereco.numero;
    if (!d.endereco.complemento.isEmpty()) end += QStringLiteral(" - ") + d.endereco.complemento;
    g.Caixa(kMargem, y, 90, QStringLiteral("ENDEREÇO"), end);
    g.Caixa(kMargem + 90, y, 45, QStringLiteral("BAIRRO / DISTRITO"), d.endereco.bairro);
    g.Caixa(kMargem + 135, y, 30, QStringLiteral("CEP"), Cep(d.endereco.cep), Qt::AlignCenter);
    g.Caixa(kMargem + 165, y, 35, QStringLiteral("DATA DA SAÍDA/ENTRADA"), Data(n.saida), Qt::AlignCenter);
    y += kLinha;
    g.Caixa(kMargem, y, 75, QStringLiteral("MUNICÍPIO"), d.endereco.municipio);
    g.Caixa(kMargem + 75, y, 35, QStringLiteral("FONE / FAX"), d.endereco.fone);
    g.Caixa(kMargem + 110, y, 10, QStringLiteral("UF"), d.endereco.uf, Qt::AlignCenter);
    g.Caixa(kMargem + 120, y, 45, QStringLiteral("INSCRIÇÃO ESTADUAL"), d.ie);
    g.Caixa(kMargem + 165, y, 35, QStringLiteral("HORA DA SAÍDA/ENTRADA"), Hora(n.saida), Qt::AlignCenter);
    return y + kLinha;
}

double Duplicatas(Pagina& g, double y, const NFe& n)
{
    g.Secao(y, QStringLiteral("FATURA / DUPLICATAS"));
    y += kTitulo;
    // The frame is sized by this count while the loop places five instalments to a row, so the
    // count has to cover them at five per row or the last ones fall below the frame.
    const int linhas = LinhasDuplicatas(n);
    g.Moldura(kMargem, y, kLargura, kLinha * linhas);
    for (size_t i = 0; i < n.duplicatas.size(); ++i) {
        const auto& d = n.duplicatas[i];
        // Cells are 40 mm wide and fill from left to right: the instalment at index 7 goes to
        // column 2 (80 mm from the margin) of the second row.
        const double x = kMargem + 40.0 * static_cast<double>(i % 5);
        const double yy = y + kLinha * static_cast<double>(i / 5);
        // The three lines of a cell follow each other without overlap: 0.5 to 3, 3 to 5.3 and 5.3
        // to 7.8 mm.
        g.Texto(x + 1, yy + 0.5, 38, 2.5, QStringLiteral("Num. ") + d.numero, 6);
        g.Texto(x + 1, yy + 3, 38, 2.3, QStringLiteral("Venc. ") + regional::formatDate(d.vencimento), 6);
        g.TextoInteiro(x + 1, yy + 5.3, 38, 2.5, QStringLiteral("Valor R$ ") + Num(d.valor), 6, true);
    }
    return y + kLinha * linhas;
}

double Impostos(Pagina& g, double y, const NFe& n, const OpcoesDanfe& o)
{
    const auto& t = n.totais;
    g.Secao(y, QStringLiteral("CÁLCULO DO IMPOSTO"));
    y += kTitulo;
    const double w = kLargura / 6;
    const Qt::Alignment D = Qt::AlignRight | Qt::AlignVCenter;
    const QStringList r1 = {QStringLiteral("BASE DE CÁLCULO DO ICMS"), QStringLiteral("VALOR DO ICMS"),
                            QStringLiteral("BASE DE CÁLC. ICMS S.T."), QStringLiteral("VALOR DO ICMS SUBST."),
                            QStringLiteral("V. APROX. DOS TRIBUTOS"), QStringLiteral("VALOR TOTAL DOS PRODUTOS")};
    const std::vector<Currency> v1 = {t.baseIcms, t.valorIcms, t.baseIcmsSt, t.valorIcmsSt, t.valorTributos,
                                      t.valorProdutos};
    const QStringList r2 = {QStringLiteral("VALOR DO FRETE"), QStringLiteral("VALOR DO SEGURO"),
                            QStringLiteral("DESCONTO"), QStringLiteral("OUTRAS DESPESAS"),
                            QStringLiteral("VALOR TOTAL DO IPI"), QStringLiteral("VALOR TOTAL DA NOTA")};
    const std::vector<Currency> v2 = {t.valorFrete, t.valorSeguro, t.valorDesconto, t.valorOutras, t.valorIpi,
                                      t.valorNota};
    // Labels and values are matched by index, so each pair of lists must keep six entries in the
    // same order.
    for (int i = 0; i < 6; ++i) g.Caixa(kMargem + i * w, y, w, r1[i], Num(v1[i]), D);
    y += kLinha;
    for (int i = 0; i < 6; ++i) g.Caixa(kMargem + i * w, y, w, r2[i], Num(v2[i]), D);
    y += kLinha;
    // This row pushes the blocks below down by kLinha, while the end of the item table comes fixed
    // from the plan. The plan has to reserve the row under the same condition.
    if (o.layout == TLayoutDanfe::ldReformaTributaria) {
        const double w4 = kLargura / 4;
        g.Caixa(kMargem, y, w4, QStringLiteral("BASE DE CÁLCULO DO IBS/CBS"), Num(t.baseIbsCbs), D);
        g.Caixa(kMargem + w4, y, w4, QStringLiteral("VALOR DO IBS"), Num(t.valorIbs), D);
        g.Caixa(kMargem + 2 * w4, y, w4, QStringLiteral("VALOR DA CBS"), Num(t.valorCbs), D);
        // The total is added up here from the two amounts, so it agrees with the boxes beside it.
        g.Caixa(kMargem + 3 * w4, y, w4, QStringLiteral("VALOR TOTAL DO IBS E DA CBS"), Num(t.valorIbs + t.valorCbs),
                D);
        y += kLinha;
    }
    return y;
}

double Transporte(Pagina& g, double y, const NFe& n)
{
    // As in the recipient's block, each row adds up to 200 mm; the last one is 30 + 3 * 35 + 2 *
    // 32.5.
    const auto& t = n.transporte;
    const auto& tr = t.transportadora;
    g.Secao(y, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
    y += kTitulo;
    g.Caixa(kMargem, y, 70, QStringLiteral("NOME / RAZÃO SOCIAL"), tr.nome);
    g.Caixa(kMargem + 70, y, 30, QStringLiteral("FRETE POR CONTA"), Frete(t.modalidadeFrete));
    g.Caixa(kMargem + 100, y, 25, QStringLiteral("CÓDIGO ANTT"), t.rntc);
    g.Caixa(kMargem + 125, y, 25, QStringLiteral("PLACA DO VEÍCULO"), t.placa);
    g.Caixa(kMargem + 150, y, 10, QStringLiteral("UF"), t.ufVeiculo, Qt::AlignCenter);
    g.Caixa(kMargem + 160, y, 40, QStringLiteral("CNPJ / CPF"), Documento(tr.cnpjCpf));
    y += kLinha;
    g.Caixa(kMargem, y, 100, QStringLiteral("ENDEREÇO"), tr.endereco.logradouro);
    g.Caixa(kMargem + 100, y, 50, QStringLiteral("MUNICÍPIO"), tr.endereco.municipio);
    g.Caixa(kMargem + 150, y, 10, QStringLiteral("UF"), tr.endereco.uf, Qt::AlignCenter);
    g.Caixa(kMargem + 160, y, 40, QStringLiteral("INSCRIÇÃO ESTADUAL"), tr.ie);
    y += kLinha;
    const Qt::Alignment D = Qt::AlignRight | Qt::AlignVCenter;
    // The quantity is already text and is printed as it came, while the weights are formatted with
    // three decimals.
    g.Caixa(kMargem, y, 30, QStringLiteral("QUANTIDADE"), t.quantidade, D);
    g.Caixa(kMargem + 30, y, 35, QStringLiteral("ESPÉCIE"), t.especie);
    g.Caixa(kMargem + 65, y, 35, QStringLiteral("MARCA"), t.marca);
    g.Caixa(kMargem + 100, y, 35, QStringLiteral("NUMERAÇÃO"), t.numeracao);
    g.Caixa(kMargem + 135, y, 32.5, QStringLiteral("PESO BRUTO"), Num(t.pesoBruto, 3), D);
    g.Caixa(kMargem + 167.5, y, 32.5, QStringLiteral("PESO LÍQUIDO"), Num(t.pesoLiquido, 3), D);
    return y + kLinha;
}

// The item table from `inicio` to `fim` (exclusive): its title, its column
// heads and one row per item, as tall as its description's lines; the
// columns are ruled down to `base`.
void Itens(Pagina& g, double y, double base, const NFe& n, const OpcoesDanfe& o, const PlanoDanfe& plano,
           size_t inicio, size_t fim)
{
    g.Secao(y, QStringLiteral("DADOS DO PRODUTO / SERVIÇO"));
    y += kTitulo;
    const auto colunas = ColunasItens(o);
    double x = kMargem;
    for (const auto& c : colunas) {
        g.Moldura(x, y, c.largura, kCabecalhoItens);
        g.TextoQuebrado(x + 0.3, y + 0.3, c.largura - 0.6, kCabecalhoItens - 0.6, c.titulo, 4.5, false,
                        Qt::AlignCenter);
        // y is still the top of the heads here, so their height is taken off to make the column
        // end exactly at base, whatever the rows below fill.
        g.Moldura(x, y + kCabecalhoItens, c.largura, base - y - kCabecalhoItens);
        x += c.largura;
    }
    y += kCabecalhoItens;
    const size_t descricao = size_t(ColunaDescricao(o));
    // i counts over the whole note, not over the sheet, and also indexes the plan's descriptions
    // and heights. The plan must therefore have been made from this same note and these options.
    for (size_t i = inicio; i < fim && i < n.itens.size(); ++i) {
        const QStringList v = ValoresItem(n.itens[i], o);
        double xc = kMargem;
        for (size_t c = 0; c < colunas.size(); ++c) {
            const Coluna& col = colunas[c];
            if (c == descricao) {
                // The description was broken into lines by the plan. Breaking it again here could
                // give another number of lines than the row height allows for.
                const QStringList& linhas = plano.descricoes[i];
                for (int l = 0; l < linhas.size(); ++l)
                    g.TextoInteiro(xc + 0.5, y + kMargemDescricao + l * kLinhaDescricao, col.largura - 1,
                                   kLinhaDescricao, linhas[l], kFonteItem, false, col.alinhamento);
            } else if (col.valor) {
                // value() gives an empty text for a position past the end, so a missing value
                // leaves a blank cell.
                g.TextoInteiro(xc + 0.5, y, col.largura - 1, kLinhaItem, v.value(int(c)), kFonteItem, false,
                               col.alinhamento);
            } else {
                g.Texto(xc + 0.5, y, col.largura - 1, kLinhaItem, v.value(int(c)), kFonteItem, false, col.alinhamento);
            }
            xc += col.largura;
        }
        // The step is the planned height, so a row with a long description pushes the next one
        // down by as much as the plan counted.
        y += plano.alturas[i];
    }
}

void LinhasComplementares(Pagina& g, double x, double y, double w, const QStringList& linhas)
{
    // Each line gets a box of its own and does not wrap: one slightly too wide is made smaller and
    // the spacing stays even.
    for (int l = 0; l < linhas.size(); ++l)
        g.TextoInteiro(x, y + l * kLinhaAdicionais, w, kLinhaAdicionais, linhas[l], kFonteAdicionais);
}

void Adicionais(Pagina& g, const NFe& n, const PlanoDanfe& plano)
{
    // The place is measured from the bottom of the page, not from the blocks above, so it stays
    // put however many items there are; the plan has to end the item table above it.
    double y = kAlturaPagina - kMargem - kAdicionais - kTitulo;
    g.Secao(y, QStringLiteral("DADOS ADICIONAIS"));
    y += kTitulo;
    g.Moldura(kMargem, y, 130, kAdicionais);
    g.Texto(kMargem + 0.7, y + 0.3, 128, 2.8, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 4.5);
    LinhasComplementares(g, kMargem + 1, y + kRotuloAdicionais, kLarguraComplementar, plano.complementarPrimeira);
    g.Moldura(kMargem + 130, y, 70, kAdicionais);
    g.Texto(kMargem + 130.7, y + 0.3, 68, 2.8, QStringLiteral("RESERVADO AO FISCO"), 4.5);
    g.TextoQuebrado(kMargem + 131, y + 3.5, 68, kAdicionais - 4, n.informacoesFisco, 6);
}

// The rest of the complementary information on a continuation page.
void AdicionaisContinuacao(Pagina& g, const FolhaDanfe& f)
{
    double y = f.inicioComplementar;
    g.Secao(y, QStringLiteral("DADOS ADICIONAIS (continuação)"));
    y += kTitulo;
    // The frame grows with the number of lines, with half a millimetre to spare below the last,
    // unlike the fixed height on the first sheet.
    g.Moldura(kMargem, y, kLargura, kRotuloAdicionais + f.complementar.size() * kLinhaAdicionais + 0.5);
    g.Texto(kMargem + 0.7, y + 0.3, kLargura - 1.4, 2.8, QStringLiteral("INFORMAÇÕES COMPLEMENTARES (continuação)"),
            4.5);
    LinhasComplementares(g, kMargem + 1, y + kRotuloAdicionais, kLarguraComplementarSeguinte, f.complementar);
}

} // namespace

int ItensPrimeiraPagina(const NFe& nfe, const OpcoesDanfe& opcoes)
{
    // fimItens is exclusive, so it equals the number of items on a first sheet that starts at item
    // 0. front() needs a plan with at least one sheet, also for a note without items.
    return static_cast<int>(PlanejarDanfe(nfe, opcoes).folhas.front().fimItens);
}


int PaginasDanfe(const NFe& nfe, const OpcoesDanfe& opcoes)
{
    // Makes the same plan that DesenharDanfe draws from, so the count matches the sheets printed
    // for equal options.
    return static_cast<int>(PlanejarDanfe(nfe, opcoes).folhas.size());
}

void DesenharDanfe(QPainter& painter, QPagedPaintDevice& dispositivo, const NFe& nfe, const OpcoesDanfe& opcoes)
{
    // Device units per millimetre: at 300 dpi this is 300 / 25.4, about 11.8, so 10 mm are 118
    // units. The painter must already be active on this same device.
    const double k = dispositivo.logicalDpiX() / 25.4;
    Pagina g(painter, k);
    QPen pen(Qt::black);
    // Lines are 0.2 mm thick on paper whatever the resolution, about 2.4 units at 300 dpi.
    pen.setWidthF(0.2 * k);
    painter.setPen(pen);
    const PlanoDanfe plano = PlanejarDanfe(nfe, opcoes);
    const int folhas = static_cast<int>(plano.folhas.size());
    for (int folha = 1; folha <= folhas; ++folha) {
        const FolhaDanfe& f = plano.folhas[size_t(folha - 1)];
        if (folha > 1) {
            // The device already has its first page open when painting starts, so a new one is
            // asked for only from the second sheet on; asking each time would leave a blank page
            // in front.
            dispositivo.newPage();
            ui::NovaPaginaColetada();
        }
        painter.setPen(pen);
        double y;
        if (folha == 1) {
            Canhoto(g, nfe);
            // The header starts 21 mm lower than on the other sheets to clear the receipt stub and
            // its cutting line.
            y = Cabecalho(g, kMargem + 21, nfe, folha, folhas);
            y = Destinatario(g, y, nfe);
            y = Duplicatas(g, y, nfe);
            y = Impostos(g, y, nfe, opcoes);
            y = Transporte(g, y, nfe);
            Itens(g, y, f.fimTabela, nfe, opcoes, plano, f.primeiroItem, f.fimItens);
            Adicionais(g, nfe, plano);
        } else {
            y = Cabecalho(g, kMargem, nfe, folha, folhas);
            // A later sheet may carry items, complementary text or both. Without this test a sheet
            // of text alone would get an empty table.
            if (f.fimItens > f.primeiroItem) Itens(g, y, f.fimTabela, nfe, opcoes, plano, f.primeiroItem, f.fimItens);
            if (!f.complementar.isEmpty()) AdicionaisContinuacao(g, f);
        }
        // Comes last so that the word lies over the sheet's contents, and is repeated on each
        // sheet.
        if (opcoes.cancelada) g.Cancelada();
    }
}

namespace {

void Preparar(QPagedPaintDevice& d)
{
    // The margins are zero because the layout counts from the paper's edge and brings its own
    // kMargem; a device margin would be added to it and shift the drawing.
    d.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

} // namespace

bool GravarPdfDanfe(const NFe& nfe, const OpcoesDanfe& opcoes, const QString& arquivo, QString* erro)
{
    {
        // The inner block destroys the painter and then the writer before the file is looked for
        // below, so the check sees the finished output.
        QPdfWriter pdf(arquivo);
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("DANFE ") + nfe.chave);
        pdf.setCreator(QStringLiteral("Orlavo"));
        Preparar(pdf);
        QPainter p;
        // begin() fails when the file cannot be opened for writing, for instance in a folder that
        // does not exist. The message is optional: erro may be null.
        if (!p.begin(&pdf)) {
            if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo ") + arquivo;
            return false;
        }
        DesenharDanfe(p, pdf, nfe, opcoes);
        p.end();
    }
    if (!QFile::exists(arquivo)) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo ") + arquivo;
        return false;
    }
    return true;
}

void VisualizarDanfe(const NFe& nfe, const OpcoesDanfe& opcoes, QWidget* parent)
{
    QPrinter impressora(QPrinter::HighResolution);
    Preparar(impressora);
    QPrintPreviewDialog previa(&impressora, parent);
    previa.setWindowTitle(QStringLiteral("DANFE - NF-e ") + nfe.numero);
    // The preview asks for a painting whenever it needs the pages again, and the whole document is
    // planned and drawn anew each time. The captures by reference hold because exec() below does
    // not return until the dialog is closed.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&](QPrinter* p) {
        QPainter painter(p);
        DesenharDanfe(painter, *p, nfe, opcoes);
    });
    previa.setWindowState(Qt::WindowMaximized);
    previa.exec();
}

} // namespace orlavo::danfe
