#pragma once
// The Pilo branch's app orders of one seller and departure day, and their
// import as sales: every search stores, in one transaction, each listed app
// order not imported yet as a "PD" sale with its items and, unless it was
// closed without payment, one billing row. An imported order is known again
// only by its customer, day, time and total (compared in cents).
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>

namespace orlavo::db { class Query; }

namespace orlavo::entregas {

// The billing row's collection codes of an app payment text: the form names
// of its first seven "|"-joined pieces (the text before ":"), each replaced
// by its code ("Dinheiro" DN, "Cheque" CH, "Boleto" BL, "Pix" PX, "Crédito"
// CR, "Débito" DB) or kept as written, empty pieces skipped, joined by "|".
QString CodigosCobranca(const QString& formaPagto);

struct VendedorPilo {
    int codVendedor = 0;
    QString vendedor;
    int codEmpresa = 0;
};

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
    int importar(const VendedorPilo& v, const std::function<void()>& porLinha);
    void fecharDetalhes();

    VendedorPilo vendedor_;
    QDate dia_;
    bool importando_ = false;
};

} // namespace orlavo::entregas
