#pragma once
// The installments of a stored order: cash or bank slip from the customer's
// payment method, the split in whole cents with the remainder on the last
// installment, the due dates, and the rows VendasFatura,
// VendasFaturaFormaPagto and CtrlFaturamento with the order's status.
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace orlavo::db { class Connection; }

namespace orlavo::pedidos {

inline constexpr int MaximoParcelas = 12;

struct Parcela {
    QString numeroFat;     // "<order>_<i>" or "<order>_DN"
    QDate vencimento;
    Currency valor;
};

// The installments of a slip order: the total rounded to the cent (ABNT NBR
// 5891), n clamped to 1..12, each round(total / n) in cents (halves to even;
// cut to the cent when n - 1 of them would exceed the total) and the last
// one the rest, never negative; the
// first due on the delivery day plus `diasVencto` (today when 0), each next
// one `diasVencto` days later.
std::vector<Parcela> CalcularParcelas(int numeroVenda, Currency total, int parcelas, int diasVencto,
                                      const QDate& entrega, const QDate& hoje);

// The customer's payment method (CadClientesDetFormaPagto through the
// customer's IDFORMAPAGTO); a customer without one is cash with 0 days.
struct FormaPagtoCliente {
    bool boleto = false;
    int diasVencto = 0;
    // The customer's detail row names a payment method that no longer exists.
    bool removida = false;
};
FormaPagtoCliente LerFormaPagtoCliente(db::Connection& conexao, int codCliente);

struct ParametrosFaturas {
    int numeroVenda = 0;
    int numeroCli = 0;
    int codEmpresa = 0;
    bool emitirNotaFiscal = false;
    int parcelas = 0;
    QDate entrega;
    Currency total;
    QDate hoje;
    // Called before each write (the store counts and tests its writes).
    std::function<void(const QString&)> antesDeEscrever;
};

// Writes the installments of an order with a total above zero and returns
// the order's new status ("PDD", "PDDNF", "PDB" or "PNF"; "PD" without any
// installment when the total rounds to 0,00), which it also
// writes to the header. The caller has deleted the order's CtrlFaturamento
// rows and runs this inside its transaction; errors are raised.
QString GerarFaturasPedido(db::Connection& conexao, const ParametrosFaturas& p);

inline const QString ObsFaturaInserida = QStringLiteral("6 - Registro inserido pelo CRM - Lançamento Pedidos");
inline const QString ObsFaturaEditada = QStringLiteral("6 - Registro editado pelo CRM - Lançamento Pedidos");

} // namespace orlavo::pedidos
