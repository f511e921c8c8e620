/*
 * Keeps an in-memory list of delivery addresses, one row for each customer added who has one. One
 * column list drives both the table definition and the copying of values, so sizes and cuts agree.
 */
#include "closing/EnderecoEntTMP.h"
#include "closing/RelatVendedorCliSql.h"

#include "db/MemTable.h"
#include "db/Query.h"

namespace orlavo::closing {

namespace {

struct Campo { const char* nome; int tamanho; };
// The order matters: Nome, at index 0, is filled separately, and every later entry i takes column
// i - 1 of kEnderecoEntrega. UF (1) reads column 0 and Fone2 (11) reads column 10, so the query
// and this list must change together.
const Campo kCampos[] = {{"Nome", 54}, {"UF", 2}, {"CEP", 8}, {"Endereco", 54}, {"Numero", 8},
                         {"Complemento", 24}, {"Bairro", 24}, {"Cidade", 24}, {"DDD1", 5},
                         {"Fone1", 10}, {"DDD2", 5}, {"Fone2", 10}};

} // namespace

void DefinirEnderecoEntTMP(db::MemTable& t)
{
    t.Close();
    t.ClearFieldDefs();
    t.AddFieldDef(QStringLiteral("CodCliente"), db::FieldType::Integer);
    for (const Campo& c : kCampos) t.AddFieldDef(QString::fromLatin1(c.nome), db::FieldType::Text, c.tamanho);
    t.CreateDataSet();
}

void AdicionarEnderecoEntrega(db::Connection& principal, db::MemTable& t, int codCliente)
{
    db::Query ent(&principal);
    ent.SQL().SetText(sql::kEnderecoEntrega);
    ent.ParamByName("cli").AsInteger(codCliente);
    ent.Open();
    if (ent.IsEmpty()) return;
    db::Query cli(&principal);
    cli.SQL().SetText(sql::kNomeDoCliente);
    cli.ParamByName("cli").AsInteger(codCliente);
    cli.Open();
    QString nome;
    if (!cli.IsEmpty()) {
        nome = cli.Fields(1).AsString().trimmed();
        if (nome.isEmpty()) nome = cli.Fields(0).AsString().trimmed();
    }
    // Defining the table empties it, so this happens just for a closed table; otherwise earlier
    // customers' rows would be lost.
    if (!t.Active()) DefinirEnderecoEntTMP(t);
    t.Append();
    t.FieldByName(QStringLiteral("CodCliente")).AsInteger(codCliente);
    t.FieldByName(QStringLiteral("Nome")).AsString(nome.left(54));
    for (int i = 1; i < int(std::size(kCampos)); ++i)
        t.FieldByName(QString::fromLatin1(kCampos[i].nome))
            .AsString(ent.Fields(i - 1).AsString().trimmed().left(kCampos[i].tamanho));
    t.Post();
}

} // namespace orlavo::closing
