/*
 * Works out what is still owed on one order: one function reads its billing rows, the other adds
 * up the open installments and caps the sum.
 */
#include "closing/SaldoPedido.h"

#include "db/Query.h"

#include <QSet>

namespace orlavo::closing {

Currency SaldoEmAberto(const std::vector<ParcelaFaturamento>& parcelas, const Currency& totalGeral)
{
    QSet<QString> vistas;
    Currency saldo;
    for (const ParcelaFaturamento& p : parcelas) {
        const QString chave = p.numeroFat.trimmed();
        if (vistas.contains(chave)) continue;
        // Marked as seen before the paid test, so the first row of an installment decides for it:
        // if that row is paid, a later unpaid repeat adds nothing.
        vistas.insert(chave);
        // Paid ("S") and cancelled ("C") installments owe nothing.
        const QString pago = p.pago.trimmed().toUpper();
        if (pago == QLatin1String("S") || pago == QLatin1String("C")) continue;
        // What is still owed on it: a payment above the bill owes nothing
        // and never offsets another installment.
        const Currency falta = p.valorFat - p.valorPagto;
        if (falta > Currency()) saldo += falta;
    }
    // With bills of 100 paid 30 and 50 paid 80, the sum is 70; an order total of 60 lowers it to
    // 60.
    if (saldo > totalGeral) saldo = totalGeral;
    return saldo;
}

Currency SaldoEmAbertoPedido(db::Connection& principal, int numeroVenda, int numeroCli, const Currency& totalGeral)
{
    db::Query q(&principal);
    // The order matters because the first row of each installment is the one that counts.
    q.SQL().SetText("SELECT NUMEROFAT, VALORFAT, VALORPAGTO, PAGO FROM CtrlFaturamento "
                    "WHERE NUMEROVENDA = :venda AND NUMEROCLI = :cli ORDER BY IDPK+0");
    q.ParamByName("venda").AsInteger(numeroVenda);
    q.ParamByName("cli").AsInteger(numeroCli);
    q.Open();
    std::vector<ParcelaFaturamento> parcelas;
    for (q.First(); !q.Eof(); q.Next())
        parcelas.push_back({q.Fields(0).AsString(), q.Fields(1).AsCurrency(), q.Fields(2).AsCurrency(),
                            q.Fields(3).AsString()});
    return SaldoEmAberto(parcelas, totalGeral);
}

} // namespace orlavo::closing
