/*
 * Copies one customer's row, or its delivery address row, from the main database into the second
 * connection. In both cases an Enviar method wraps the matching copiar method and turns an
 * exception into a message. The copiar method reads a fixed column list by customer code and
 * passes the values to gravarLinha, which updates the matching row or inserts one. Names and
 * values travel as parallel lists, so their shared order is what ties a value to its column.
 */
#include "customers/EnviarDadosVesk.h"

#include "db/Query.h"
#include "platform/Messages.h"

#include <stdexcept>

namespace orlavo::clientes {

namespace {

// The same names build the SELECT on the source and the UPDATE or INSERT on the destination, so
// both tables need every one of them. CPF_CNPJ must stay in the list, because copiarCliente looks
// up its position to get the match key.
const QStringList ColunasCliente = {
    "NOME", "INSCSUFRAMA", "INSCESTADUAL", "CPF_CNPJ", "INDINSCESTADUAL", "TIPO", "UF_NF", "CEP_NF",
    "ENDERECO_NF", "NUMERO_NF", "COMPLEMENTO_NF", "BAIRRO_NF", "CIDADE_NF", "CODMUNICIPIO_NF", "DDD1_NF", "FONE1_NF"};

// The customer code is not listed, so copiarEnderecoEntrega has gravarLinha write it as the key on
// an insert.
const QStringList ColunasEntrega = {
    "CPF_CNPJ", "UF", "CEP", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "CODMUNICIPIO",
    "DDD1", "FONE1", "RAMAL1", "DDD2", "FONE2", "RAMAL2", "DDDFAX", "FAX", "RAMALFAX"};

// Updates the row found by `chave` = `valorChave` with `valores`, or inserts it
// (with the key when `gravarChave`).
void gravarLinha(db::Connection& conn, const QString& tabela, const QString& chave, const db::Value& valorChave,
                 bool gravarChave, const QStringList& colunas, const std::vector<db::Value>& valores)
{
    db::Query busca(&conn);
    busca.SQL().Add("SELECT *");
    busca.SQL().Add("FROM " + tabela);
    busca.SQL().Add("WHERE");
    busca.SQL().Add(chave + " = :Par0");
    busca.Params(0).SetValue(valorChave);
    busca.Open();

    db::Query q(&conn);
    if (!busca.IsEmpty()) {
        // The first matching row, by its own row key.
        busca.First();
        // Falls back to the search column when the table reports no primary key.
        const QString id = conn.PrimaryKey(tabela).value(0, chave);
        const db::Value valorId = busca.FieldByName(id).AsValue();
        QStringList sets;
        for (int i = 0; i < colunas.size(); ++i)
            sets << colunas[i] + " = :Par" + QString::number(i);
        q.SQL().Add("UPDATE " + tabela + " SET " + sets.join(", "));
        // The row key is bound after the columns: the 16 customer columns take :Par0 to :Par15 and
        // the key takes :Par16.
        q.SQL().Add("WHERE " + id + " = :Par" + QString::number(colunas.size()));
        for (int i = 0; i < colunas.size(); ++i)
            q.Params(i).SetValue(valores[size_t(i)]);
        q.Params(int(colunas.size())).SetValue(valorId);
    } else {
        QStringList nomes = colunas, marcas;
        // CPF_CNPJ is already among the customer columns, and adding it again would name it twice
        // in the INSERT. For the address the code becomes the 19th name, bound as :Par18.
        if (gravarChave)
            nomes << chave;
        for (int i = 0; i < nomes.size(); ++i)
            marcas << ":Par" + QString::number(i);
        q.SQL().Add("INSERT INTO " + tabela + " (" + nomes.join(", ") + ")");
        q.SQL().Add("VALUES (" + marcas.join(", ") + ")");
        for (int i = 0; i < colunas.size(); ++i)
            q.Params(i).SetValue(valores[size_t(i)]);
        if (gravarChave)
            q.Params(int(colunas.size())).SetValue(valorChave);
    }
    busca.Close();
    q.ExecSQL();
}

// Returns the values in the order of `colunas`. Without a row the vector is empty and `achou` is
// false, so callers must test it before indexing.
std::vector<db::Value> lerColunas(db::Connection& conn, const QString& tabela, const QStringList& colunas, int cod,
                                  bool& achou)
{
    db::Query q(&conn);
    q.SQL().Add("SELECT " + colunas.join(", ") + " FROM " + tabela + " WHERE CODCLIENTE = :Par0");
    q.Params(0).AsInteger(cod);
    q.Open();
    std::vector<db::Value> v;
    achou = !q.IsEmpty();
    if (achou)
        for (const QString& c : colunas)
            v.push_back(q.FieldByName(c).AsValue());
    return v;
}

} // namespace

void EnviarDadosVesk::copiarCliente(int cod)
{
    // The pointer may be null; that case and a closed connection both raise, which
    // EnviarClienteVesk turns into its message.
    if (!vesk_ || !vesk_->Connected())
        throw std::runtime_error("sem conexão com o banco de dados do VESK");
    bool achou = false;
    const auto valores = lerColunas(principal_, "CadClientes", ColunasCliente, cod, achou);
    if (!achou)
        return;
    const QString cpfCnpj = valores[size_t(ColunasCliente.indexOf("CPF_CNPJ"))].toString().trimmed();
    // Without CPF/CNPJ (a foreign customer stored the first time) there is no
    // key to match by; it is never matched to another customer's row.
    if (cpfCnpj.isEmpty())
        return;
    gravarLinha(*vesk_, "CadClientes", "CPF_CNPJ", cpfCnpj, false, ColunasCliente, valores);
}

void EnviarDadosVesk::copiarEnderecoEntrega(int cod)
{
    if (!vesk_ || !vesk_->Connected())
        throw std::runtime_error("sem conexão com o banco de dados do VESK");
    bool achou = false;
    const auto valores = lerColunas(principal_, "CadClientesEnt", ColunasEntrega, cod, achou);
    // A customer without a delivery address is no error: nothing is shown and any row already in
    // the destination stays.
    if (!achou)
        return;
    gravarLinha(*vesk_, "CadClientesEnt", "CodCliente", cod, true, ColunasEntrega, valores);
}

void EnviarDadosVesk::EnviarClienteVesk(int cod)
{
    try {
        copiarCliente(cod);
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral("Não foi possível gravar os dados do cliente no Sistema VESK!"));
    }
}

void EnviarDadosVesk::EnviarEnderecoEntregaVesk(int cod)
{
    try {
        copiarEnderecoEntrega(cod);
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral("Não foi possível gravar os dados do endereço de entrega no Sistema VESK!"));
    }
}

} // namespace orlavo::clientes
