#pragma once
// The Pilo branch's app orders of one seller and departure day, and their
// import as sales (ImportacaoPilo.h): every search lists the orders and
// imports, in one transaction, each one not imported yet.
#include "delivery_app/ImportacaoPilo.h"

#include <QDate>
#include <QString>
#include <functional>

namespace orlavo::db { class Query; }

namespace orlavo::entregas {

class TListaPedidosAppPilo {
public:
    // The branch orders of the seller and day, read and imported; the list
    // (MD->Query1) stays open on the orders read, on its first order, whose
    // details are loaded, and the day's unsold products are opened. Returns
    // the number of orders imported; false-like -1 while a search runs. A
    // failure rolls back every order of the search, closes the details and
    // raises. `porLinha` runs between rows (it may process window messages).
    int Localizar(const VendedorPilo& vendedor, const QDate& dia, const std::function<void()>& porLinha = {});
    bool Importando() const { return importando_; }
    // What the last search imported, skipped and refused.
    const ResultadoImportacaoPilo& UltimaImportacao() const { return ultima_; }

    db::Query& Pedidos();        // RESUMOPD_PILO of the seller and day
    db::Query& Itens();          // the current order's items, by NUMEROLANC
    db::Query& Rota();           // the current order's branch route
    db::Query& Observacoes();    // the seller's notes on the current order
    db::Query& Avulsos();        // the seller's loose receipts from the customer that day
    db::Query& NaoVendidos();    // the day's unsold products, of every seller
    bool ListaAberta() const;

    // The details of the list's current order (nothing while the list is closed).
    void CarregarDetalhes();
    // The screen's close: the work queries one to seven and the detail datasets.
    void Fechar();

private:
    void fecharDetalhes();

    VendedorPilo vendedor_;
    QDate dia_;
    bool importando_ = false;
    ResultadoImportacaoPilo ultima_;
};

} // namespace orlavo::entregas
