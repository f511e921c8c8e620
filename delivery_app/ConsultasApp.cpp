/*
 * Small reads and one write helper that run on the connection the caller passes. None of them
 * starts or ends a transaction, so statements run here join whatever transaction the caller has
 * open, as the payment write-off needs. Lookups that find nothing return an empty value rather
 * than raise.
 */
#include "delivery_app/ConsultasApp.h"

#include "db/Query.h"

namespace orlavo::entregas {

// Values go by position: the first fills :Par0, the second :Par1. The text is set first because
// the parameters belong to it.
void Executar(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores)
{
    db::Query q(&c);
    q.SQL().SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.ExecSQL();
}

void Abrir(db::Query& q, const QString& sql, const std::vector<db::Value>& valores)
{
    // The query may still be open on an earlier statement, so it is closed before its text
    // changes.
    q.Close();
    q.SQL().SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
    q.Open();
}

QString NomeLista(db::Connection& c, int codCliente)
{
    db::Query q(&c);
    q.SQL().SetText(QStringLiteral("SELECT FANTASIA, NOME FROM CadClientes WHERE CODCLIENTE = :Par0"));
    q.Params(0).AsInteger(codCliente);
    q.Open();
    if (q.IsEmpty()) return {};
    const QString fantasia = q.Fields(0).AsString().trimmed();
    // The trade name is trimmed before the test, so one made of spaces also gives way to the name.
    return fantasia.isEmpty() ? q.Fields(1).AsString().trimmed() : fantasia;
}

QString ConsignadoCliente(db::Connection& c, int codCliente)
{
    db::Query assinado(&c);
    assinado.SQL().SetText(QStringLiteral(
        "SELECT FIRST 1 1 FROM CadClientesComodObsTovaldine WHERE CODCLIENTE = :Par0 AND ASSINADO = TRUE"));
    assinado.Params(0).AsInteger(codCliente);
    assinado.Open();
    // Without a signed contract the items are not even read, so loaned items on an unsigned one do
    // not show.
    if (assinado.IsEmpty()) return {};
    db::Query q(&c);
    q.SQL().SetText(QStringLiteral("SELECT QUANTIDADE, PRODUTO FROM CadClientesComodTovaldine WHERE CODCLIENTE = :Par0 "
                                   "ORDER BY NUMLANCAMENTO, IDPK"));
    q.Params(0).AsInteger(codCliente);
    q.Open();
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << q.Fields(0).AsString().trimmed() + QLatin1Char(' ') + q.Fields(1).AsString().trimmed();
    return linhas.join(QLatin1Char('\r'));
}

// No value means no earlier order at all; a total of zero means there are orders but nothing is
// owed on them.
std::optional<Currency> ValorAtrasado(db::Connection& c, int codCliente, const QDate& saida,
                                      const std::function<void()>& porLinha)
{
    db::Query vendas(&c);
    vendas.SQL().SetText(QStringLiteral("SELECT NUMEROVENDA FROM Vendas WHERE NUMEROCLI = :Par0 AND SITUACAO = 'PD' "
                                        "AND DATAEMISSAO < :Par1 ORDER BY NUMEROVENDA"));
    vendas.Params(0).AsInteger(codCliente);
    // The comparison is strict: for a departure on 10/05, orders issued up to 08/05 count and
    // those of 09/05 do not.
    vendas.Params(1).AsDate(saida.addDays(-1));
    vendas.Open();
    if (vendas.IsEmpty()) return std::nullopt;
    Currency total;
    db::Query fat(&c);
    fat.SQL().SetText(QStringLiteral("SELECT FIRST 1 PAGO, VALORFAT, VALORPAGTO FROM CtrlFaturamento "
                                     "WHERE NUMEROVENDA = :Par0 AND NUMEROCLI = :Par1 ORDER BY IDPK+0"));
    for (vendas.First(); !vendas.Eof(); vendas.Next()) {
        // Called before the billing row is read, so an order without one counts as a step too.
        if (porLinha) porLinha();
        fat.Close();
        fat.Params(0).AsInteger(vendas.Fields(0).AsInteger());
        fat.Params(1).AsInteger(codCliente);
        fat.Open();
        if (fat.IsEmpty()) continue;
        const QString pago = fat.Fields(0).AsString().trimmed();
        // An open row owes what its payment leaves of the bill; paid above
        // the bill it owes nothing and offsets no other order.
        const Currency falta = fat.Fields(1).AsCurrency() - fat.Fields(2).AsCurrency();
        // A bill of 100.00 with 30.00 paid adds 70.00; a bill of 50.00 with 60.00 paid gives
        // -10.00 and is skipped, so the total stays 70.00.
        if ((pago == QLatin1String("N") || pago.isEmpty()) && falta > Currency()) total += falta;
    }
    return total;
}

RegistroEntrega RegistroDaEntrega(db::Connection& c, int numeroVenda)
{
    RegistroEntrega r;
    db::Query q(&c);
    q.SQL().SetText(QStringLiteral("SELECT FIRST 1 VLPAGOCLI, QUITADEBITOANT, DETDEBITOANT, FORMAPAGTO, IDRESUMO, "
                                   "IDVENDEDOR, DATASAIDA FROM resumopd WHERE NUMEROVENDA = :Par0 ORDER BY IDPK+0"));
    q.Params(0).AsInteger(numeroVenda);
    q.Open();
    // The defaults go back with existe false, which tells a missing record from one whose fields
    // are empty.
    if (q.IsEmpty()) return r;
    r.existe = true;
    r.valorPago = q.Fields(0).AsCurrency();
    r.quitaDebitoAnt = q.Fields(1).AsString().trimmed();
    r.detDebitoAnt = q.Fields(2).AsString().trimmed();
    r.formaPagto = q.Fields(3).AsString().trimmed();
    r.idResumo = q.Fields(4).AsInteger();
    r.idVendedor = q.Fields(5).AsInteger();
    r.dataSaida = q.Fields(6).AsDate();
    return r;
}

} // namespace orlavo::entregas
