/*
 * Keeps a seller's table in the delivery-list database filled from CadClientes. One column list
 * drives the create statement, the insert or update, and the source field and width of each value.
 * Sending reads the customer first, then makes sure of the connection and the table, and finally
 * writes the row. No transaction is opened here.
 */
#include "customers/ListaEntregaVendedor.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <vector>

namespace orlavo::clientes {

// The order matters: an entry's index is also its parameter number, and NUMEROCLI must stay at
// index 0, because the write loops start at 1 and bind :Par0 as the key.
const std::vector<ColunaListaEntrega>& ColunasListaEntrega()
{
    static const std::vector<ColunaListaEntrega> c = {
        {"NUMEROCLI", "INTEGER", 0, "CODCLIENTE"},     {"NOME", "CHAR(54)", 54, "FANTASIA"},
        {"CPF_CNPJ", "CHAR(18)", 18, "CPF_CNPJ"},      {"UF", "CHAR(2)", 2, "UF_NF"},
        {"CEP", "CHAR(8)", 8, "CEP_NF"},               {"ENDERECO", "CHAR(54)", 54, "ENDERECO_NF"},
        {"NUMERO", "CHAR(8)", 8, "NUMERO_NF"},         {"COMPLEMENTO", "CHAR(24)", 24, "COMPLEMENTO_NF"},
        {"BAIRRO", "CHAR(24)", 24, "BAIRRO_NF"},       {"CIDADE", "CHAR(24)", 24, "CIDADE_NF"},
        {"CODMUNICIPIO", "INTEGER", 0, "CODMUNICIPIO_NF"}, {"DDD1", "CHAR(5)", 5, "DDD1_NF"},
        {"FONE1", "CHAR(10)", 10, "FONE1_NF"},         {"RAMAL1", "CHAR(5)", 5, "RAMAL1_NF"},
        {"DDD2", "CHAR(5)", 5, "DDD2_NF"},             {"FONE2", "CHAR(10)", 10, "FONE2_NF"},
        {"RAMAL2", "CHAR(5)", 5, "RAMAL2_NF"},         {"DDDFAX", "CHAR(5)", 5, "DDDFAX_NF"},
        {"FAX", "CHAR(10)", 10, "FAX_NF"},             {"RAMALFAX", "CHAR(5)", 5, "RAMALFAX_NF"},
    };
    return c;
}

QString TabelaListaEntrega(int codVendedor)
{
    // The name is joined into SQL text, so it is built from a checked integer: 7 gives
    // CADCLIENTESENT7, while 0 raises.
    if (codVendedor < 1) throw db::DbError(QStringLiteral("Código de vendedor inválido: %1").arg(codVendedor));
    return QStringLiteral("CADCLIENTESENT%1").arg(codVendedor);
}

// For seller 7 the statement begins "Create Table CADCLIENTESENT7(NUMEROCLI INTEGER, NOME
// CHAR(54), ".
QString ComandoCriarTabelaListaEntrega(int codVendedor)
{
    QStringList linhas;
    for (const auto& c : ColunasListaEntrega())
        linhas << QStringLiteral("%1 %2").arg(QLatin1String(c.coluna), QLatin1String(c.tipo));
    return QStringLiteral("Create Table ") + TabelaListaEntrega(codVendedor) + u'(' + linhas.join(QStringLiteral(", "))
        + u')';
}

namespace {

void conectar(db::Connection& c)
{
    if (!c.Connected()) c.Connect();
}

// A text value cut to its column; integers as read.
db::Value valorColuna(const ColunaListaEntrega& c, const db::Field& f)
{
    if (f.IsNull()) return db::Value();
    if (c.largura == 0) return db::Value(f.AsInteger());
    // Trimming comes before the cut so that leading blanks do not use up the width: " SP" in a
    // two-character column gives "SP", not " S".
    return db::Value(f.AsString().trimmed().left(c.largura));
}

} // namespace

void EnviarClienteListaEntrega(db::Connection& principal, db::Connection& lista, int codVendedor, int codCliente)
{
    const QString tabela = TabelaListaEntrega(codVendedor);
    db::Query cliente(&principal);
    cliente.Name = QStringLiteral("ClienteListaEntrega");
    cliente.SQL().Add(QStringLiteral("SELECT * FROM CadClientes WHERE CodCliente = :Par0"));
    cliente.Params(0).AsInteger(codCliente);
    cliente.Open();
    // Raised before the list database is touched, so an unknown customer neither creates a table
    // nor changes a row.
    if (cliente.IsEmpty()) throw db::DbError(QStringLiteral("Cliente %1 não encontrado.").arg(codCliente));

    conectar(lista);
    if (!lista.TableExists(tabela)) {
        lista.ExecuteDirect(ComandoCriarTabelaListaEntrega(codVendedor));
        // The new table becomes visible to the statements after a reconnect.
        lista.Disconnect();
        lista.Connect();
    }

    const auto& colunas = ColunasListaEntrega();
    db::Query existe(&lista);
    existe.SQL().Add(QStringLiteral("SELECT NUMEROCLI FROM ") + tabela);
    existe.SQL().Add(QStringLiteral("WHERE NUMEROCLI = :Par0"));
    existe.Params(0).AsInteger(codCliente);
    existe.Open();
    const bool jaEnviado = !existe.IsEmpty();
    existe.Close();

    db::Query escrita(&lista);
    QStringList nomes, marcas;
    // Both branches number the parameters alike, so one binding loop below serves either. The
    // update yields "NOME = :Par1, CPF_CNPJ = :Par2" and so on, with :Par0 in the WHERE.
    if (jaEnviado) {
        // Every sent column is refreshed, so the app shows the current address.
        for (size_t i = 1; i < colunas.size(); ++i)
            nomes << QStringLiteral("%1 = :Par%2").arg(QLatin1String(colunas[i].coluna)).arg(i);
        escrita.SQL().Add(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + nomes.join(QStringLiteral(", ")));
        escrita.SQL().Add(QStringLiteral("WHERE NUMEROCLI = :Par0"));
    } else {
        for (size_t i = 0; i < colunas.size(); ++i) {
            nomes << QLatin1String(colunas[i].coluna);
            marcas << QStringLiteral(":Par%1").arg(i);
        }
        escrita.SQL().Add(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(QStringLiteral(", "))
                          + u')');
        escrita.SQL().Add(QStringLiteral("VALUES (") + marcas.join(QStringLiteral(", ")) + u')');
    }
    // Bound by name because :Par0 comes last in the update but first in the insert.
    escrita.ParamByName(QStringLiteral("Par0")).AsInteger(codCliente);
    for (size_t i = 1; i < colunas.size(); ++i)
        escrita.ParamByName(QStringLiteral("Par%1").arg(i))
            .SetValue(valorColuna(colunas[i], cliente.FieldByName(QLatin1String(colunas[i].origem))));
    escrita.ExecSQL();
}

void ExcluirClienteListaEntrega(db::Connection& lista, int codVendedor, int codCliente)
{
    const QString tabela = TabelaListaEntrega(codVendedor);
    conectar(lista);
    // A seller to whom no customer was ever sent may have no table, and then there is nothing to
    // delete.
    if (!lista.TableExists(tabela)) return;
    db::Query q(&lista);
    q.SQL().Add(QStringLiteral("DELETE FROM ") + tabela);
    q.SQL().Add(QStringLiteral("WHERE NUMEROCLI = :Par0"));
    q.Params(0).AsInteger(codCliente);
    q.ExecSQL();
}

} // namespace orlavo::clientes
