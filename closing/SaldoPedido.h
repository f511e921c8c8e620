#pragma once
// The open balance of an order: the sum of max(ValorFat - ValorPagto, 0) over its
// distinct open installments (by NumeroFat: rows repeating an installment
// count once; Pago "S" is paid and "C" cancelled, neither is open), never
// above the order's total. Shared by the reports that show what a customer
// still owes.
#include "platform/Currency.h"

#include <QString>
#include <vector>

namespace orlavo::db { class Connection; }

namespace orlavo::closing {

struct ParcelaFaturamento {
    QString numeroFat;
    Currency valorFat, valorPagto;
    QString pago;
};

Currency SaldoEmAberto(const std::vector<ParcelaFaturamento>& parcelas, const Currency& totalGeral);

// Reads the order's billing rows of CtrlFaturamento (in row order).
Currency SaldoEmAbertoPedido(db::Connection& principal, int numeroVenda, int numeroCli, const Currency& totalGeral);

} // namespace orlavo::closing
