#pragma once
// "Reimprimir Pedido" of the order entry: prints a stored order again. Under
// billing version 1 the stored items are first rewritten from the local list
// (in one transaction); under version 2 the local items are recomputed (or
// lose their ICMS-ST when the tax engine does not apply to the order).
#include <QString>

namespace orlavo::db { class Connection; class Dataset; }

namespace orlavo::pedidos {

class TLancamentoPedidos;

inline const QString TextoListarPedidos = QStringLiteral("É necessário listar pedidos!");
inline const QString TextoPedidoInexistente = QStringLiteral("Pedido não existente na base de dados!");
inline const QString TextoItensNaoCarregados =
    QStringLiteral("Os itens do pedido não estão carregados para reimpressão!");

// Rewrites the stored items and their additional data of order `numeroVenda`
// from the local items (those with a quantity above 0), in one transaction
// that first reads the order's status with its row locked: a cancelled or
// returned order raises PedidoCanceladoOuDevolvido and keeps its items; a
// negative quantity, unit value or discount is refused before any write.
void RegravarItensPedido(db::Connection& c, int numeroVenda, db::Dataset& itens);

void ReimprimirPedido(TLancamentoPedidos& p);

} // namespace orlavo::pedidos
