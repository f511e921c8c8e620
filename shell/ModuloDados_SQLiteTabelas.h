#pragma once
// The layout of the local work database: the creation statement of every
// table and the columns later versions added, in the order they are applied.
#include <QString>
#include <QStringList>
#include <vector>

namespace orlavo::shell::local {

struct Coluna {
    QString nome;
    QString tipo;      // as written in the ALTER TABLE statement
};

struct TabelaLocal {
    QString nome;
    QString colunas;   // the column list of the creation statement
};

// "CREATE TABLE IF NOT EXISTS <nome> (<colunas>)".
QString ComandoCriacao(const TabelaLocal& t);

// The tables, by name.
const TabelaLocal& Tabela(const QString& nome);

// Tables created in step 5, in order.
const QStringList& TabelasPasso5();

// One step of the column additions: either add a column when absent, or
// drop IDPK when it stands at any position but the first.
struct Adicao {
    enum Tipo { AdicionarColuna, RemoverIDPK } tipo;
    Coluna coluna;     // for AdicionarColuna
};

struct AdicoesTabela {
    QString tabela;
    std::vector<Adicao> passos;
};

// The additions of step 6, table by table, in order.
const std::vector<AdicoesTabela>& Adicoes();

// The indexes of the work tables read row by row (a customer's orders, an
// order's items), each "CREATE INDEX IF NOT EXISTS ...": applied after the
// tables and their columns, on new and existing files alike.
const QStringList& IndicesLocais();

// Normalises a declared type for the outdated-layout test: trimmed, upper
// case, every blank removed.
QString NormalizarTipo(const QString& tipo);
// True for the declared types of an outdated Situacao1 column.
bool TipoSituacao1Obsoleto(const QString& tipoDeclarado);

} // namespace orlavo::shell::local
