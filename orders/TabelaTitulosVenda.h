#pragma once
// The in-memory list of sales and their billing rows that the settlement and
// the customer history build in the main data module's TableTemp: one field
// layout, amounts as exact decimals shown with two places.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace orlavo::db { class Connection; class MemTable; }

namespace orlavo::pedidos {

// Defines the 18 fields (and, with `comIdFatura`, the billing row's IDPK as
// "IDPKFatura"), sets the index `indice` and opens the table empty.
void DefinirTabelaTitulosVenda(db::MemTable& tabela, const QString& indice, bool comIdFatura);
// Empties and closes the table and removes its index and fields (the table
// is shared with other screens).
void LiberarTabelaTitulosVenda(db::MemTable& tabela);

// The sales of the database's pending-titles procedure for the period and a
// customer (0: every customer), in sale-number order.
struct VendaPendente {
    int numero = 0, cliente = 0;
    QDate emissao;
    Currency total;
};
std::vector<VendaPendente> LerVendasPendentes(db::Connection& c, const QDate& de, const QDate& ate, int numeroCli);

// The sale's seller row (VendasVendedor), the first when there are several.
struct VendedorVenda {
    bool existe = false;
    int codEmpresa = 0;
    QString vendedor;
};
VendedorVenda LerVendedorVenda(db::Connection& c, int numeroVenda);
// The seller of a sale made in the delivery app, through the app's order
// summary: the app order the branch import linked to the sale (when
// `comVinculo`: the database has the link table), else the app order
// numbered as the sale; empty when the app has no such sale.
QString LerVendedorApp(db::Connection& c, int numeroVenda, bool comVinculo = true);
// Whether the main database has the branch import's link table VENDAS_APP_PILO.
bool TemVinculoApp(db::Connection& c);

} // namespace orlavo::pedidos
