#pragma once
// Writing a delivery payment off: the customer's open orders (those with an
// unpaid billing row) listed in the data module's TableTemp1, and the
// amount the app says the customer paid applied to the chosen order's bill.
#include "platform/Currency.h"

#include <QString>

namespace orlavo::db { class Connection; class MemTable; }

namespace orlavo::entregas {

// Builds TableTemp1 for the customer: the orders issued from 01/01/2020 on,
// status "PD" or "PNF", with a total above 0, each with its first unpaid
// billing row (an order without any billing row of the customer gets one
// first). Returns the number of listed orders. A failure leaves no billing row
// written, resets TableTemp1 and raises.
int ListarPagamentosPendentes(int numeroCli);
// Empties and closes TableTemp1 and clears its field definitions.
void LimparPagamentosPendentes();
// The same on a connection and list of the caller's.
int ListarPagamentosPendentes(db::Connection& c, db::MemTable& t, int numeroCli);
void LimparPagamentosPendentes(db::MemTable& t);

enum class ResultadoBaixa {
    Recusada,   // nothing received: nothing written
    Paga,       // at most the bill: paid today, the order flagged, its slip row updated, the order left the list
    NaoPaga,    // above the bill: the payment written, the row stays unpaid and listed
    JaBaixada,  // the billing row is no longer unpaid (written elsewhere): nothing written, the order left the list
    EntregaJaBaixada,   // the delivery's amount was written off before (here or elsewhere): nothing written
};

// The record of the deliveries whose received amount was written off, one
// row per delivery (the deliveries line's NumeroVenda).
inline const QString kTabelaBaixaPorEntrega = QStringLiteral("BAIXAPAGTOAPP_ENTREGA");
inline const QString kEntregaJaBaixada = QStringLiteral("O valor recebido desta entrega já foi baixado!");
// Whether the main database has that table: without it nothing is written off.
bool TemBaixaPorEntrega();
bool TemBaixaPorEntrega(db::Connection& c);
// The refusal of "Baixar Pagtos" without the table.
QString TextoSemTabelaDeBaixa();
// Whether the delivery's amount was already written off.
bool EntregaJaBaixada(int numeroVendaEntrega);
bool EntregaJaBaixada(db::Connection& c, int numeroVendaEntrega);

// Writes the current TableTemp1 row's listed billing row off with the amount
// received on delivery `numeroVendaEntrega`, in one transaction that records
// the write-off in BAIXAPAGTOAPP_ENTREGA and reads the billing row again with
// a lock. A delivery already recorded (read with a lock, or the key taken by
// another workstation meanwhile) writes nothing and shows "O valor recebido
// desta entrega já foi baixado!". A billing row no longer "N" (paid,
// cancelled or removed since the list was built) writes nothing and shows "O
// pedido N já foi baixado em outro computador!". An amount of 0 or less, or
// a database without the table, is refused with a message. Database errors
// roll everything back and reach the caller.
ResultadoBaixa BaixarPagamento(const Currency& recebido, int numeroVendaEntrega);
// The same on a connection and list of the caller's.
ResultadoBaixa BaixarPagamento(db::Connection& c, db::MemTable& t, const Currency& recebido, int numeroVendaEntrega);

} // namespace orlavo::entregas
