#pragma once
// The reads of the delivery-app screens that more than one of them makes:
// a customer's list name and loaned equipment, the amount still open on
// earlier orders, the app's record of a delivery, and one bound statement.
#include "db/Value.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace orlavo::db { class Connection; class Query; }

namespace orlavo::entregas {

// Runs one statement with its values bound in order (:Par0, :Par1 ...).
void Executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {});
// Re-opens a dataset on the statement with its values bound in order.
void Abrir(db::Query& q, const QString& sql, const std::vector<db::Value>& valores = {});

// The customer's trade name, or its name when the trade name is empty.
QString NomeLista(db::Connection& c, int codCliente);
// With a signed loan contract, one line per loaned item ("2 FREEZER"), lines
// joined by a carriage return alone; empty otherwise.
QString ConsignadoCliente(db::Connection& c, int codCliente);
// The open amount of the customer's "PD" orders issued before the day before
// `saida`: for each, what the payment of its first billing row leaves of the
// bill when that row is unpaid (a payment above the bill owes nothing and
// offsets no other order). Nothing when the customer
// has no such order.
std::optional<Currency> ValorAtrasado(db::Connection& c, int codCliente, const QDate& saida,
                                      const std::function<void()>& porLinha = {});

// The first resumopd row of an order.
struct RegistroEntrega {
    bool existe = false;
    Currency valorPago;
    QString quitaDebitoAnt, detDebitoAnt, formaPagto;
    int idResumo = 0, idVendedor = 0;
    QDate dataSaida;
};
RegistroEntrega RegistroDaEntrega(db::Connection& c, int numeroVenda);

} // namespace orlavo::entregas
