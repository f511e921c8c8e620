#pragma once
// Products report of one seller for one delivery date: the quantity of each
// product in the seller's orders of that date, the order count and the day's
// weight against the goal, shown in the report preview and written to a
// spreadsheet. Called by the products and sellers report screen.

#include <QDate>
#include <QString>

namespace orlavo::closing {

struct PedidoRelatProdutosVendedor {
    QString chaveLista;  // the chosen list entry as shown (name + "-V" or "-A")
    QString vendedor;    // the chosen seller's name (entry less its suffix, trimmed)
    QString diaVisita;   // visit weekday text, e.g. "SEGUNDA-FEIRA"
    QDate dataSaida;     // delivery date of the orders
};

// Runs the report. Answers false when it stopped (a message was already shown
// where the report has one of its own); the screen then shows its failure text.
bool GerarRelatProdutosVendedor(const PedidoRelatProdutosVendedor& pedido);

} // namespace orlavo::closing
