/*
 * Prepares and clears an in-memory table of sales and their billing rows, and reads the pending
 * sales and the seller of a sale from the database. The seller can come from two places:
 * LerVendedorVenda reads the sale's own seller row and tells through `existe` whether there was
 * one, while LerVendedorApp goes through the app's orders. The answer of TemVinculoApp fits the
 * `comVinculo` argument of LerVendedorApp, so the table check need not be repeated for each sale.
 */
#include "orders/TabelaTitulosVenda.h"

#include "db/Connection.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "orders/TabelaTitulosVendaSql.h"

namespace orlavo::pedidos {

void DefinirTabelaTitulosVenda(db::MemTable& tabela, const QString& indice, bool comIdFatura)
{
    using db::FieldType;
    // The table is shared, so it may still be open with another layout; the old definitions must
    // go before the new ones are added.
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
    if (comIdFatura) tabela.AddFieldDef("IDPKFatura", FieldType::Integer);
    tabela.SetIndexFieldNames(indice);
    tabela.CreateDataSet();
    // The format affects only how the amounts are shown, not the stored decimals.
    for (const char* c : {"ValorFat", "ValorPagto", "Saldo"}) tabela.FieldByName(c).DisplayFormat = "#,###0.00";
}

void LiberarTabelaTitulosVenda(db::MemTable& tabela)
{
    // Rows go first, while the table is open; the index is dropped before the definitions of the
    // fields it names.
    if (tabela.Active()) tabela.EmptyDataSet();
    tabela.Close();
    tabela.SetIndexFieldNames({});
    tabela.ClearFieldDefs();
}

std::vector<VendaPendente> LerVendasPendentes(db::Connection& c, const QDate& de, const QDate& ate, int numeroCli)
{
    db::Query q(&c);
    q.SQL().Add("SELECT DISTINCT NumeroVenda, NumeroCli, Emissao AS DataEmissao, TotalGeral, Situacao");
    q.SQL().Add("FROM SP_TITULOS_PENDENTES_VENDA(:DataInicial, :DataFinal, :NumeroCli) ORDER BY NumeroVenda");
    // Parameters are bound by position and the columns below are read the same way, so a change to
    // the SQL's order must be repeated here.
    q.Params(0).AsDate(de);
    q.Params(1).AsDate(ate);
    q.Params(2).AsInteger(numeroCli);
    q.Open();
    std::vector<VendaPendente> vendas;
    for (q.First(); !q.Eof(); q.Next())
        vendas.push_back(
            {q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsDate(), q.Fields(3).AsCurrency()});
    return vendas;
}

VendedorVenda LerVendedorVenda(db::Connection& c, int numeroVenda)
{
    db::Query q(&c);
    q.SQL().Add(sql::kVendedorDaVenda);
    q.Params(0).AsInteger(numeroVenda);
    q.Open();
    VendedorVenda v;
    // Only the first row by IDPK counts. A row with a blank seller still sets `existe`, which
    // tells it apart from a sale with no row.
    if (!q.Eof()) {
        v.existe = true;
        v.codEmpresa = q.FieldByName("CODEMPRESA").AsInteger();
        v.vendedor = q.FieldByName("VENDEDOR").AsString().trimmed();
    }
    return v;
}

bool TemVinculoApp(db::Connection& c) { return c.TableExists(QStringLiteral("VENDAS_APP_PILO")); }

QString LerVendedorApp(db::Connection& c, int numeroVenda, bool comVinculo)
{
    // A sale the branch import linked to its app order: that order's seller.
    if (comVinculo) {
        db::Query q(&c);
        q.SQL().Add(sql::kVendedorAppLigado);
        q.Params(0).AsInteger(numeroVenda);
        q.Open();
        // A link row ends the search even when its LEFT JOINs found no seller; the lookup by
        // number runs only when there is no link row.
        if (!q.Eof()) return q.Fields(2).AsString().trimmed();
    }
    // Otherwise the app order whose number is the sale's.
    db::Query q(&c);
    q.SQL().Add(sql::kVendedorAppPeloNumero);
    q.Params(0).AsInteger(numeroVenda);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

} // namespace orlavo::pedidos
