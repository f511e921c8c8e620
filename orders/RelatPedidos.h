#pragma once
// The order printout "Pedido de Vendas": half an A4 sheet (210 x 148.5 mm,
// portrait) drawn with QPainter: the firm's title band, the order header
// (customer, address, phone, reference point; driver, attendant, customer
// code, order number, departure, payment form), the item columns, one band
// per item and the totals band. Shown in the report preview, printed, or
// written as a PDF.
#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
class QPagedPaintDevice;
class QWidget;

namespace orlavo::pedidos {

struct ItemRelatPedido {
    QString quantidade, unidade, descricao, valorUnit, valorTotal;   // as printed
};

struct DadosRelatPedido {
    QString firmaNome, firmaFone;   // the firm's identification lines
    QString cliente, endereco, complemento, fone, pontoRef;
    QString motorista, atendente, cadastro, numeroPedido, dataSaida, formaPagto;
    std::vector<ItemRelatPedido> itens;
    QString qtdeTotal, valorTotal;
    QString icmsST;   // the ICMS-ST the engine computed ("###,##0.00"); empty: none, not printed
};

// Page and band sizes in millimetres.
namespace relat {
inline constexpr double LarguraPagina = 210.0, AlturaPagina = 148.5;
inline constexpr double MargemSup = 10.0, MargemInf = 10.0, MargemEsq = 5.0, MargemDir = 10.0;
inline constexpr double LarguraBanda = 190.1;
inline constexpr double AlturaTitulo = 11.9, AlturaCabecalho = 32.6, AlturaColunas = 5.5, AlturaItem = 5.5,
                        AlturaTotais = 12.7;
} // namespace relat

// The firm's identification lines: the default company's trade name (else
// its legal name) and its phone line.
void PreencherFirma(DadosRelatPedido& d);

class TRelatPedidosForm1 {
public:
    DadosRelatPedido dados;
    // The height of each item's band: one band, or as tall as its wrapped
    // description.
    std::vector<double> AlturasItens() const;
    // The number of items on each page (the first page also holds the title
    // and the header; every page keeps room for the totals band).
    std::vector<int> ItensPorPagina() const;
    int Paginas() const;
    // Draws every page on a device already set to the half-A4 page.
    void Desenhar(QPagedPaintDevice& dispositivo) const;
    // Writes the printout as a PDF; false (with the reason) when it cannot.
    bool GravarPDF(const QString& arquivo, QString* erro = nullptr) const;
    // Prints on the named printer of those offered (empty: the default one;
    // a print-to-file target writes its PDF); raises on failure.
    void Imprimir(const QString& impressora = QString()) const;
    // The report preview, modal (maximized, 100 %).
    void Preview(QWidget* parent = nullptr) const;
    // "0.0000" value of an item's total over its quantity (the unit value
    // with taxes); the given text when the quantity is 0 or less.
    static QString ValorUnitarioFiscalPrint(Currency quantidade, Currency valorTotal, const QString& valor);
};

} // namespace orlavo::pedidos
