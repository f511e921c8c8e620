#pragma once
// Product groups and units: the checks of the new-group and transfer dialogs,
// the group rename (which carries the new code to every product table, in one
// transaction) and the unit register.
#include <QString>
#include <QStringList>

namespace orlavo::db { class Connection; }

namespace orlavo::produtos {

// The code the group lists and the group finder never offer.
inline const QString GrupoOculto = QStringLiteral("R$");

bool grupoExiste(db::Connection& conn, const QString& codGrupo);

// New-group dialog: the message that stops it, or empty when it may be confirmed.
QString validarNovoGrupo(db::Connection& conn, const QString& codigo, const QString& descricao);
// Appends the confirmed group.
void criarGrupo(db::Connection& conn, const QString& codigo, const QString& descricao);

// Groups whose code begins with `prefixo` (never "R$"), by code: "CODGRUPO|GRUPO".
QStringList localizarGrupos(db::Connection& conn, const QString& prefixo);

// Group rename: moves group `antigo` to code `novo` (and name `novoNome` when
// given) in the products and every product table that holds the group code.
// Shows "Já existe um grupo com este nome!" when `novo` is in use and
// "Correção do grupo realizada com sucesso!" at the end; false when nothing
// was done. A failure rolls the whole rename back and raises.
bool renomearGrupo(db::Connection& conn, const QString& antigo, const QString& novo, const QString& novoNome);

// Transfer dialog: the message when the target group does not exist or is the
// hidden "R$", else empty.
QString validarGrupoTransferencia(db::Connection& conn, const QString& codGrupo);

// Transfer of the marked products of group `origem` to group `destino`, each
// product with its satellite rows in one transaction of its own. A code that
// already exists in the target group is refused with its message and the
// others go on; a target group that does not exist (or "R$") changes nothing. Returns
// how many products were moved.
int transferirProdutos(db::Connection& conn, const QString& origem, const QString& destino,
                       const QStringList& codigos);

// Unit register "Gravar": shows its message; true when the unit was stored.
// A conversion that is no number raises the conversion error.
bool gravarUnidade(db::Connection& conn, const QString& unidade, const QString& conversao);
void excluirUnidade(db::Connection& conn, const QString& unidade);

} // namespace orlavo::produtos
