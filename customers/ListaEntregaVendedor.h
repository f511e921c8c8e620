#pragma once
// The per-seller customer tables of the delivery-list database that the
// delivery app reads: "CADCLIENTESENT" followed by the seller's code, one row
// per customer (NUMEROCLI) with the customer's trade name and invoice address.
// The table name is built only from a validated seller code, never from text.
#include <QString>
#include <QStringList>
#include <vector>

namespace orlavo::db { class Connection; }

namespace orlavo::clientes {

// The twenty columns of a seller's table, in order, with their types, and
// the CadClientes column each one receives.
struct ColunaListaEntrega {
    const char* coluna;
    const char* tipo;
    int largura;            // characters of a text column, 0 for an integer
    const char* origem;     // CadClientes column
};
const std::vector<ColunaListaEntrega>& ColunasListaEntrega();

// "CADCLIENTESENT<codigo>"; raises for a code below 1.
QString TabelaListaEntrega(int codVendedor);
// The "Create Table" statement of a seller's table.
QString ComandoCriarTabelaListaEntrega(int codVendedor);

// Copies customer `codCliente` of the main database into the seller's table:
// creates the table when the database lacks it (then reconnects so the new
// table is visible), refreshes every sent column of a row already there, or
// inserts the row. Raises on any failure (the main database is only read).
void EnviarClienteListaEntrega(db::Connection& principal, db::Connection& lista, int codVendedor, int codCliente);
// Deletes the customer's rows from the seller's table when the table exists.
void ExcluirClienteListaEntrega(db::Connection& lista, int codVendedor, int codCliente);

} // namespace orlavo::clientes
