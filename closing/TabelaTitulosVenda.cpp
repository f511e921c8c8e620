/*
 * Builds and releases the in-memory table that holds the titles of a sale, and looks up a sale's
 * seller in the database. The table is set up by one function and emptied by its counterpart, both
 * on a table the caller owns, so one object can be defined again with another index or column set.
 * The two look-ups are independent of it: each runs one query on the connection given and returns
 * the first row's values with surrounding blanks removed.
 */
#include "closing/TabelaTitulosVenda.h"

#include "db/MemTable.h"
#include "db/Query.h"

namespace orlavo::closing {

void DefinirTabelaTitulosVenda(db::MemTable& tabela, const QString& indice, bool comIdFatura)
{
    using db::FieldType;
    // Closed and cleared first, so a second call does not add the same columns to an earlier
    // definition.
    tabela.Close();
    tabela.ClearFieldDefs();
    tabela.AddFieldDef("NumeroVenda", FieldType::Integer);
    tabela.AddFieldDef("NumeroCli", FieldType::Integer);
    tabela.AddFieldDef("CodEmpresa", FieldType::Integer);
    tabela.AddFieldDef("Emissao", FieldType::Date);
    tabela.AddFieldDef("NumeroFat", FieldType::Text, 32);
    tabela.AddFieldDef("VencimentoFat", FieldType::Date);
    tabela.AddFieldDef("ValorFat", FieldType::Decimal, 0, 4);
    tabela.AddFieldDef("Pago", FieldType::Text, 1);
    tabela.AddFieldDef("DataPagto", FieldType::Date);
    tabela.AddFieldDef("ValorPagto", FieldType::Decimal, 0, 4);
    tabela.AddFieldDef("Saldo", FieldType::Decimal, 0, 4);
    tabela.AddFieldDef("Liquidado", FieldType::Text, 1);
    tabela.AddFieldDef("Historico", FieldType::Text, 24);
    tabela.AddFieldDef("Vendedor", FieldType::Text, 24);
    tabela.AddFieldDef("Ajustado", FieldType::Text, 1);
    tabela.AddFieldDef("MotivoAjuste", FieldType::Text, 54);
    tabela.AddFieldDef("DataAjuste", FieldType::Date);
    tabela.AddFieldDef("NossoNumero", FieldType::Text, 24);
    // Without comIdFatura the column does not exist, so neither the index nor a reader may name
    // it.
    if (comIdFatura) tabela.AddFieldDef("IDPKFatura", FieldType::Integer);
    tabela.SetIndexFieldNames(indice);
    tabela.CreateDataSet();
    // Set after the data set is created, when the fields can be found by name; it changes only how
    // amounts are shown.
    for (const char* c : {"ValorFat", "ValorPagto", "Saldo"}) tabela.FieldByName(c).DisplayFormat = "#,###0.00";
}

void LiberarTabelaTitulosVenda(db::MemTable& tabela)
{
    // Rows can be emptied only while the table is open, so a table never opened goes straight to
    // the close.
    if (tabela.Active()) tabela.EmptyDataSet();
    tabela.Close();
    tabela.SetIndexFieldNames({});
    tabela.ClearFieldDefs();
}

VendedorVenda LerVendedorVenda(db::Connection& c, int numeroVenda)
{
    db::Query q(&c);
    // With several rows for one sale, the lowest IDPK wins.
    q.SQL().Add("SELECT CODEMPRESA, VENDEDOR FROM VendasVendedor WHERE NUMEROVENDA = :Par0 ORDER BY IDPK");
    q.Params(0).AsInteger(numeroVenda);
    q.Open();
    VendedorVenda v;
    if (!q.Eof()) {
        // Set only when a row is found, which tells a sale without a row from one whose seller is
        // blank.
        v.existe = true;
        v.codEmpresa = q.FieldByName("CODEMPRESA").AsInteger();
        v.vendedor = q.FieldByName("VENDEDOR").AsString().trimmed();
    }
    return v;
}

QString LerVendedorApp(db::Connection& c, int numeroVenda)
{
    db::Query q(&c);
    // The inner join drops a sale whose IDVENDEDOR has no registered seller, so that case also
    // returns an empty text.
    q.SQL().Add("SELECT V.VENDEDOR FROM RESUMOPD_PILO R JOIN CadVendedoresTovaldine V ON V.CODVENDEDOR = R.IDVENDEDOR");
    q.SQL().Add("WHERE R.NUMEROVENDA_APP = :Par0");
    q.Params(0).AsInteger(numeroVenda);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

} // namespace orlavo::closing
