#include "closing/TabelaTitulosVenda.h"

#include "db/MemTable.h"

namespace orlavo::closing {

void DefinirTabelaTitulosVenda(db::MemTable& tabela, const QString& indice, bool comIdFatura)
{
    using db::FieldType;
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
    for (const char* c : {"ValorFat", "ValorPagto", "Saldo"}) tabela.FieldByName(c).DisplayFormat = "#,###0.00";
}

void LiberarTabelaTitulosVenda(db::MemTable& tabela)
{
    if (tabela.Active()) tabela.EmptyDataSet();
    tabela.Close();
    tabela.SetIndexFieldNames({});
    tabela.ClearFieldDefs();
}

} // namespace orlavo::closing
