#pragma once
// The paths that give a sale a billing row when they find none (the
// settlement load, the customer history's reconciliation, the
// delivery-payment list) claim the sale first, in the table
// CTRLFATURAMENTO_CRIACAO and in the transaction that counts and inserts:
// of two workstations on the same sale one waits for the other, then finds
// its row instead of inserting a second one.
#include <QString>
#include <exception>
#include <functional>

namespace orlavo::db { class Connection; }

namespace orlavo::pedidos {

inline const QString kTabelaCriacaoFaturamento = QStringLiteral("CTRLFATURAMENTO_CRIACAO");
// Attempts at one sale before the conflict reaches the caller.
inline constexpr int kTentativasCriacaoFaturamento = 3;

// Whether the main database has the claim table (the start creates it; a
// database where that failed goes on without the claim).
bool TemCriacaoFaturamento(db::Connection& c);

// A conflict with another workstation's claim: a lock conflict or the
// engine's primary-key violation on the claim row.
bool ConflitoDeCriacao(const std::exception& erro);

// Runs `venda` (the count of the sale's billing rows and what follows) after
// claiming sale `numeroVenda`. Outside a transaction it opens one for the
// sale and commits it when `venda` returns; inside the caller's transaction
// the sale's part is kept under a savepoint. A claim that meets another's is
// rolled back with the sale's part and taken again, `venda` then running
// after the other workstation's commit; the third conflict raises. With
// `comTabela` false `venda` runs without the claim, in the same transaction.
// Any other failure rolls the sale's part back and raises.
void ComVendaReivindicada(db::Connection& c, int numeroVenda, bool comTabela, const std::function<void()>& venda);

} // namespace orlavo::pedidos
