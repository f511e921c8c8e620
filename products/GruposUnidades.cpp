/*
 * Keeps the registers of product groups and units and carries a group code through the tables that
 * hold it. The checks and lookups return text or a flag and leave the display to the caller, while
 * the rename, the transfer and the unit store show their own messages. A rename changes the code
 * of a whole group in one transaction; a transfer moves chosen products one by one, each in a
 * transaction of its own. Both rest on the same existence check of the group. Database errors are
 * not turned into messages here and reach the caller as exceptions.
 */
#include "products/GruposUnidades.h"

#include "db/Query.h"
#include "db/Transacao.h"
#include "platform/Messages.h"
#include "platform/Regional.h"

#include <memory>
#include <stdexcept>

namespace orlavo::produtos {

namespace {

// Reads the first column of the first row. A COUNT without GROUP BY gives one row even when
// nothing matches, so no test for an empty result is needed.
int contar(db::Connection& c, const QString& sql, const QString& valor)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    q.Params(0).AsString(valor);
    q.Open();
    return q.Fields(0).AsInteger();
}

// Values are bound by position: valores[0] fills :Par0, so the list must follow the order of the
// placeholders. No transaction is opened here, which lets the rename run many calls inside one.
void executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores)
{
    db::Query q(&c);
    q.SQL().Add(sql);
    for (size_t i = 0; i < valores.size(); ++i)
        q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
}

} // namespace

bool grupoExiste(db::Connection& conn, const QString& codGrupo)
{
    return contar(conn, "SELECT COUNT(*) FROM CadGrupos WHERE CODGRUPO = :Par0", codGrupo.trimmed()) > 0;
}

QString validarNovoGrupo(db::Connection& conn, const QString& codigo, const QString& descricao)
{
    // The lookup is skipped for a blank code. A used code with a blank description therefore
    // reports the duplicate, and a blank code reports the missing fields.
    if (!codigo.trimmed().isEmpty() && grupoExiste(conn, codigo))
        return QStringLiteral("Já existe um grupo cadastrado com este código!");
    if (codigo.trimmed().isEmpty() || descricao.trimmed().isEmpty())
        return QStringLiteral("É necessário preencher todos os campos!");
    return {};
}

// Inserts without any check, so validarNovoGrupo has to pass first.
void criarGrupo(db::Connection& conn, const QString& codigo, const QString& descricao)
{
    executar(conn, "INSERT INTO CadGrupos (CODGRUPO, GRUPO) VALUES (:Par0, :Par1)",
             {codigo.trimmed().toUpper(), descricao.trimmed().toUpper()});
}

QStringList localizarGrupos(db::Connection& conn, const QString& prefixo)
{
    db::Query q(&conn);
    q.SQL().Add("SELECT CODGRUPO, GRUPO FROM CadGrupos");
    q.SQL().Add("WHERE CODGRUPO <> :Par0 AND CODGRUPO LIKE :Par1");
    q.SQL().Add("ORDER BY CODGRUPO");
    q.Params(0).AsString(GrupoOculto);
    // The wildcard is added after trimming: " 01 " becomes "01%", and a blank prefix becomes "%",
    // which lists every group but the hidden one.
    q.Params(1).AsString(prefixo.trimmed() + "%");
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName("CODGRUPO").AsString().trimmed() + "|" + q.FieldByName("GRUPO").AsString().trimmed();
    return r;
}

bool renomearGrupo(db::Connection& conn, const QString& antigoTexto, const QString& novoTexto,
                   const QString& novoNome)
{
    // The old code is only trimmed, so it is searched as the caller spelled it, while the new one
    // is stored in upper case.
    const QString antigo = antigoTexto.trimmed();
    const QString novo = novoTexto.trimmed().toUpper();
    if (antigo.isEmpty() || novo.isEmpty())
        return false;
    // Renaming a group to its own code is refused here too, because that code exists; the name
    // alone cannot be changed through this function.
    if (grupoExiste(conn, novo)) {
        ShowMessage(QStringLiteral("Já existe um grupo com este nome!"));
        return false;
    }
    conn.StartTransaction();
    try {
        // Every product table keyed by the group code follows the new code, so
        // that no composition item, invoicing company, app flag, write-off or
        // product list of a customer is left under a group that no longer exists.
        for (const char* tabela : {"CadProdutos", "CadProdutosFiscal", "CadProdutosComp", "CadProdutosItens",
                                   "CadProdutosFat", "CadProdutosSomaEnt", "CadProdutosBaixaExtra"})
            executar(conn, QString("UPDATE ") + tabela + " SET CODGRUPO = :Par0 WHERE CODGRUPO = :Par1", {novo, antigo});
        // A write-off row can name further products besides its own, so the group may also stand
        // in these two columns, even in rows that belong to products of other groups.
        executar(conn, "UPDATE CadProdutosBaixaExtra SET CODGRUPOEXTRA = :Par0 WHERE CODGRUPOEXTRA = :Par1",
                 {novo, antigo});
        executar(conn, "UPDATE CadProdutosBaixaExtra SET CODGRUPOEXTRA2 = :Par0 WHERE CODGRUPOEXTRA2 = :Par1",
                 {novo, antigo});
        // Both table and column are tested because an UPDATE on a database without them would fail
        // and undo the whole rename.
        if (conn.TableExists("CadProdutosLancTV") && conn.HasColumn("CadProdutosLancTV", "CODGRUPO"))
            executar(conn, "UPDATE CadProdutosLancTV SET CODGRUPO = :Par0 WHERE CODGRUPO = :Par1", {novo, antigo});
        if (novoNome.trimmed().isEmpty())
            executar(conn, "UPDATE CadGrupos SET CODGRUPO = :Par0 WHERE CODGRUPO = :Par1", {novo, antigo});
        else
            executar(conn, "UPDATE CadGrupos SET CODGRUPO = :Par0, GRUPO = :Par1 WHERE CODGRUPO = :Par2",
                     {novo, novoNome.trimmed().toUpper(), antigo});
        conn.Commit();
    } catch (...) {
        // When the failing step has already ended the transaction there is nothing left to roll
        // back, and the exception still goes on to the caller.
        if (conn.InTransaction())
            conn.Rollback();
        throw;
    }
    ShowMessage(QStringLiteral("Correção do grupo realizada com sucesso!"));
    return true;
}

// The hidden group is no group the register lists, so nothing moves into it.
bool grupoDeDestino(db::Connection& conn, const QString& codGrupo)
{
    const QString codigo = codGrupo.trimmed();
    // Compared in upper case, so "r$" is refused like "R$".
    return !codigo.isEmpty() && codigo.toUpper() != GrupoOculto && grupoExiste(conn, codigo);
}

QString validarGrupoTransferencia(db::Connection& conn, const QString& codGrupo)
{
    if (!grupoDeDestino(conn, codGrupo))
        return QStringLiteral("Não existe nenhum grupo com este código!");
    return {};
}

int transferirProdutos(db::Connection& conn, const QString& origemTexto, const QString& destinoTexto,
                       const QStringList& codigos)
{
    const QString origem = origemTexto.trimmed(), destino = destinoTexto.trimmed();
    if (!grupoDeDestino(conn, destino))
        return 0;
    // The statements are prepared once for every product of the transfer.
    db::Query existe(&conn);
    existe.SQL().Add("SELECT COUNT(*) FROM CadProdutos WHERE CODGRUPO = :Par0 AND CODPRODUTO = :Par1");
    std::vector<std::unique_ptr<db::Query>> moves;
    // The delivery-count row moves too, so that no row is left under the old group.
    for (const char* tabela : {"CadProdutosComp", "CadProdutosFiscal", "CadProdutosBaixaExtra", "CadProdutosItens",
                               "CadProdutosFat", "CadProdutosSomaEnt", "CadProdutosLancTV", "CadProdutos"}) {
        // A table this database does not have is left out, instead of making every product of the
        // transfer fail.
        if (!conn.TableExists(tabela))
            continue;
        auto q = std::make_unique<db::Query>(&conn);
        q->SQL().Add(QString("UPDATE ") + tabela + " SET CODGRUPO = :Par0 WHERE CODGRUPO = :Par1 AND CODPRODUTO = :Par2");
        moves.push_back(std::move(q));
    }
    int movidos = 0;
    for (const QString& codigoTexto : codigos) {
        const QString codigo = codigoTexto.trimmed();
        // Closed first, so that opening it again counts for this product and not for the previous
        // one.
        existe.Close();
        existe.Params(0).AsString(destino);
        existe.Params(1).AsString(codigo);
        existe.Open();
        // A code listed twice is refused the second time, since the first pass already put it in
        // the target. A transfer into the same group refuses its existing products for the same
        // reason.
        if (existe.Fields(0).AsInteger() > 0) {
            ShowMessage("Já existe um produto com código " + codigo + " no grupo " + destino + "\n\n\n" + "O produto "
                        + codigo + " não será transferido deste grupo!");
            continue;
        }
        // The satellite rows and the main row move together or not at all; products moved in
        // earlier turns keep their new group if this one fails.
        db::EmTransacao(conn, [&] {
            for (auto& q : moves) {
                q->Params(0).AsString(destino);
                q->Params(1).AsString(origem);
                q->Params(2).AsString(codigo);
                q->ExecSQL();
            }
        });
        ++movidos;
    }
    return movidos;
}

bool gravarUnidade(db::Connection& conn, const QString& unidadeTexto, const QString& conversaoTexto)
{
    const QString unidade = unidadeTexto.trimmed().toUpper();
    if (unidade.isEmpty() || conversaoTexto.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("É necessário preencher todos os campos!"));
        return false;
    }
    if (contar(conn, "SELECT COUNT(*) FROM CadUnidades WHERE UNIDADE = :Par0", unidade) > 0) {
        ShowMessage(QStringLiteral("Esta unidade já está lançada!"));
        return false;
    }
    // Parsed after the blank and duplicate checks, so their messages come first. Unlike them, an
    // unreadable number raises instead of returning false.
    const auto conversao = regional::parseNumber(conversaoTexto);
    if (!conversao)
        throw std::runtime_error(regional::invalidNumberText(conversaoTexto.trimmed()).toStdString());
    executar(conn, "INSERT INTO CadUnidades (UNIDADE, CONVERSAO) VALUES (:Par0, :Par1)", {unidade, *conversao});
    ShowMessage(QStringLiteral("Gravação realizada com sucesso!"));
    return true;
}

void excluirUnidade(db::Connection& conn, const QString& unidade)
{
    // Only trimmed, so the unit is expected in its stored spelling, which gravarUnidade writes in
    // upper case.
    executar(conn, "DELETE FROM CadUnidades WHERE UNIDADE = :Par0", {unidade.trimmed()});
}

} // namespace orlavo::produtos
