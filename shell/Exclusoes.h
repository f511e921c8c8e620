#pragma once
// Deletes that remove every row matching a value (by design of their
// register) count those rows first and ask the standard confirmation when
// more than the selected row would go.
#include "db/Value.h"

#include <QString>
#include <vector>

namespace orlavo::db { class Connection; }

namespace orlavo::shell {

// Rows of `tabela` matching `condicao` (positional parameters :Par0...).
long long ContarLinhas(db::Connection& conexao, const QString& tabela, const QString& condicao,
                       const std::vector<db::Value>& valores);

// True when the delete may go on: one row or none, or the user confirmed the count.
bool ConfirmarExclusaoLinhas(db::Connection& conexao, const QString& tabela, const QString& condicao,
                             const std::vector<db::Value>& valores);

// The question of a single-row delete with what it deletes named below it, after
// a blank line ("Confirma a Exclusão do Produto?", "", "A-0012 - BOLO DE FUBÁ").
QString TextoExclusao(const QString& pergunta, const QString& oQue);
// Asks it ("Confirmação", OK and Cancel); true on OK.
bool ConfirmarExclusao(const QString& pergunta, const QString& oQue);

} // namespace orlavo::shell
