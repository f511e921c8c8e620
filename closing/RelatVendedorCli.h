#pragma once
// The seller's sales sheet for one visit weekday: one row per customer of
// RelatCliTovaldine in itinerary order (code, name, contact, observation,
// loaned equipment, telephones, the quantity and value of the customer's
// order of the date, the amount still owed from older orders, blank columns
// for the seller), a ruled blank page, the closing page with the totals, the
// customers' address listing and the address map. The sheet is written as
// TXT and PDF, never printed; the PDF is opened for the office.
//
// Layout: 50 lines by 122 columns, landscape, on the second text printer.
#include "platform/Currency.h"
#include "platform/ui/TextReportDocument.h"

#include <QDate>
#include <QString>
#include <functional>

namespace orlavo::db { class Connection; class MemTable; }
namespace orlavo::ui { class TextReport; }

namespace orlavo::closing {

struct FichaVendedor {
    QString vendedor;          // the chosen seller's name
    QString diaVisita;         // visit weekday text as chosen ("SEGUNDA-FEIRA")
    QDate data;                // delivery date of the orders
    bool listaDoDia = false;   // customers of the seller's orders of the date instead of the visit day
    bool imprimirTodos = false;
};

class TRelatVendedorCli {
public:
    TRelatVendedorCli(ui::TextReport& rd, db::Connection& principal, db::Connection& local, db::MemTable& enderecos);

    // Builds the sheet from RelatCliTovaldine, ListaLancamentos and
    // ListaItens. True when it ran to the end; false after a failure, which
    // it reports itself ("Não foi possível gerar o relatório!").
    bool Gerar(const FichaVendedor& f);

    // Prints the current customer row at the cursor and moves the cursor past it.
    void CorpoRelatImpRelatVendedCli(int codCliente, int numItinerario, const QString& observacoes1,
                                     const QString& assinado, const QString& contato);

    // The amount the customer still owes from its older "PD" orders; mends
    // first the billing rows that hold a paid and an unpaid row of one installment.
    Currency ValorAtrasado(int codCliente);

    // Runs between rows (the wait window's count and pending window messages).
    std::function<void(int feitos)> EntreLinhas;
    // Opens a file with its program (the desktop's opener by default).
    std::function<bool(const QString&)> AbrirArquivo;

    // The pages of the last sheet as they were written, and its files
    // (empty when not written).
    const ui::DocumentoRelatorio& Documento() const { return documento_; }
    QString ArquivoTXT, ArquivoPDF, ArquivoMapa;
    Currency TotalQuantidade, TotalValor, TotalNaoPago;

private:
    void primeiraPagina();
    void novaPagina();
    void paginaEmBranco();
    void paginaFechamento();
    void listagemEnderecos();
    void gravarMapa();
    QString informacao(int numeroVenda, const char* grupo, const char* produto);

    ui::TextReport& rd_;
    db::Connection& principal_;
    db::Connection& local_;
    db::MemTable& enderecos_;
    FichaVendedor f_;
    ui::DocumentoRelatorio documento_;
};

} // namespace orlavo::closing
