#pragma once
// Writing a delivery payment off: the customer's open orders (those with an
// unpaid billing row) listed in the data module's TableTemp1, and the
// amount the app says the customer paid applied to the chosen order's bill.
#include "platform/Currency.h"

namespace orlavo::entregas {

// Builds TableTemp1 for the customer: the orders issued from 01/01/2020 on,
// status "PD" or "PNF", with a total above 0, each with its first unpaid
// billing row (an order without any billing row of the customer gets one
// first). Returns the number of listed orders. A failure leaves no billing row
// written, resets TableTemp1 and raises.
int ListarPagamentosPendentes(int numeroCli);
// Empties and closes TableTemp1 and clears its field definitions.
void LimparPagamentosPendentes();

enum class ResultadoBaixa {
    Recusada,   // nothing received: nothing written
    Paga,       // at most the bill: paid today, the order flagged, its slip row updated, the order left the list
    NaoPaga,    // above the bill: the payment written, the row stays unpaid and listed
    JaBaixada,  // the billing row is no longer unpaid (written elsewhere): nothing written, the order left the list
};

// Writes the current TableTemp1 row's listed billing row off with the amount
// received, in one transaction that first reads the billing row again with a
// lock: when it is no longer "N" (paid, cancelled or removed since the list
// was built) nothing is written and "O pedido N já foi baixado em outro
// computador!" is shown. An amount of 0 or less is refused with a message.
// Database errors roll everything back and reach the caller.
ResultadoBaixa BaixarPagamento(const Currency& recebido);

} // namespace orlavo::entregas
