/*
 * Counts the rows a condition matches and asks before a delete; nothing here deletes. The answer
 * is returned, and the caller acts on it.
 */
#include "shell/Exclusoes.h"

#include "db/Query.h"
#include "platform/Confirmacoes.h"
#include "platform/Messages.h"

namespace orlavo::shell {

long long ContarLinhas(db::Connection& conexao, const QString& tabela, const QString& condicao,
                       const std::vector<db::Value>& valores)
{
    db::Query q(&conexao);
    // Table and condition become part of the SQL text, so they must come from program code; only
    // the values are bound.
    q.SQL().Add("SELECT COUNT(*) AS N FROM " + tabela + " WHERE " + condicao);
    // Binding goes by position: valores must follow the parameters' order in the condition.
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.Open();
    const long long n = q.FieldByName("N").AsLargeInt();
    q.Close();
    return n;
}

bool ConfirmarExclusaoLinhas(db::Connection& conexao, const QString& tabela, const QString& condicao,
                             const std::vector<db::Value>& valores)
{
    return ConfirmarExclusaoDeVarios(ContarLinhas(conexao, tabela, condicao, valores));
}

QString TextoExclusao(const QString& pergunta, const QString& oQue)
{
    return oQue.trimmed().isEmpty() ? pergunta : pergunta + QStringLiteral("\n\n") + oQue.trimmed();
}

bool ConfirmarExclusao(const QString& pergunta, const QString& oQue)
{
    return Confirmacao(TextoExclusao(pergunta, oQue));
}

} // namespace orlavo::shell
