#pragma once
// What the firm-specific customer screens share: a unit of writes (with its
// audit rows) run in one transaction whose failure is shown and leaves
// nothing written, the customer's rows of a table opened by its code, and
// the release of a grid's model before the dataset it watches.
#include <QString>
#include <functional>

class QTableView;

namespace orlavo::db { class Connection; class DatasetModel; class Query; }

namespace orlavo::clientes {

// Runs `fn` in one transaction; false, with the error shown, when it failed.
bool GravarEmTransacao(db::Connection& conexao, const std::function<void()>& fn);

// Opens `q` on "SELECT <campos> FROM <tabela> WHERE CodCliente = :Par0".
void AbrirDoCliente(db::Query& q, const QString& campos, const QString& tabela, int codCliente);

// Detaches and frees the grid's model (it watches a dataset that goes next).
void LiberarGrade(QTableView* grade, db::DatasetModel*& modelo);

} // namespace orlavo::clientes
