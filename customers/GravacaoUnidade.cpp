/*
 * Three small helpers for customer screens: a transaction whose failure becomes a message and a
 * false result, a query on one customer's rows, and the release of a grid's model.
 */
#include "customers/GravacaoUnidade.h"

#include "db/DatasetModel.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Messages.h"

#include <QTableView>

namespace orlavo::clientes {

bool GravarEmTransacao(db::Connection& conexao, const std::function<void()>& fn)
{
    try {
        db::EmTransacao(conexao, fn);
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// campos and tabela are joined into the SQL as they stand, so they must be names fixed in code.
void AbrirDoCliente(db::Query& q, const QString& campos, const QString& tabela, int codCliente)
{
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM ") + tabela);
    q.SQL().Add(QStringLiteral("WHERE CodCliente = :Par0"));
    q.Params(0).AsInteger(codCliente);
    q.Open();
}

void LiberarGrade(QTableView* grade, db::DatasetModel*& modelo)
{
    if (!modelo) return;
    grade->setModel(nullptr);
    delete modelo;
    modelo = nullptr;
}

} // namespace orlavo::clientes
