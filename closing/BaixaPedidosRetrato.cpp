/*
 * Takes a snapshot of the stored rows of a sale and compares two snapshots. LerEstadoVenda reads
 * the billing rows, then the first slip, then the registrations found through that slip, with a
 * row lock on Firebird when asked. Igual then tells whether the rows a write would touch are still
 * the same.
 */
#include "closing/BaixaPedidosRetrato.h"
#include "closing/BaixaPedidosSql.h"

#include "db/Connection.h"
#include "db/Query.h"


namespace orlavo::closing {

namespace {

// Keeps null apart from a stored zero, so an amount filled in with 0 by somebody else still counts
// as a change.
std::optional<Currency> valorOuNulo(const db::Field& f)
{
    if (f.IsNull()) return std::nullopt;
    return f.AsCurrency();
}

// Firebird holds the rows read until the transaction ends.
QString comTrava(db::Connection& c, const QString& sql, bool travar)
{
    return travar && c.Kind() == db::DriverKind::Firebird ? sql + QStringLiteral(" WITH LOCK") : sql;
}

} // namespace

// With billing rows of customers 10 and 20, a row of customer 10 that is not cancelled ignores
// changes to the row of 20, while a cancelled one compares both. The vectors compare position by
// position, which works because both sides were read in key order.
bool EstadoVenda::Igual(const EstadoVenda& outro, bool cancelada, int numeroCli) const
{
    const auto escolhidas = [&](const std::vector<RetratoFaturamento>& todas) {
        std::vector<RetratoFaturamento> out;
        for (const RetratoFaturamento& f : todas)
            if (cancelada || f.numeroCli == numeroCli) out.push_back(f);
        return out;
    };
    return escolhidas(faturamentos) == escolhidas(outro.faturamentos) && boleto == outro.boleto &&
           registros == outro.registros;
}

EstadoVenda LerEstadoVenda(db::Connection& c, int numeroVenda, bool travar)
{
    const auto abrir = [&](db::Query& q, const char* sql, const std::vector<db::Value>& valores) {
        q.SQL().SetText(comTrava(c, QString::fromLatin1(sql), travar));
        for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
        q.Open();
    };
    EstadoVenda e;
    db::Query fats(&c);
    abrir(fats, sql::kEstadoFaturamentos,
          {numeroVenda});
    for (fats.First(); !fats.Eof(); fats.Next())
        e.faturamentos.push_back({fats.Fields(0).AsInteger(), fats.Fields(1).AsInteger(), fats.Fields(2).AsString().trimmed(),
                                  fats.Fields(3).AsString().trimmed(), fats.Fields(4).AsDate(), valorOuNulo(fats.Fields(5))});
    db::Query slip(&c);
    abrir(slip, sql::kEstadoBoleto,
          {numeroVenda});
    // A sale without a slip has nothing to find registrations by, so both parts stay empty.
    if (slip.Eof()) return e;
    e.boleto = RetratoBoleto{slip.Fields(0).AsInteger(), slip.Fields(1).AsString().trimmed(), slip.Fields(2).AsDate(),
                             valorOuNulo(slip.Fields(3))};
    db::Query registros(&c);
    // The slip's company and invoice number serve only as the search key here; they are not kept
    // in the snapshot.
    abrir(registros, sql::kEstadoRegistros,
          {slip.Fields(4).AsInteger(), slip.Fields(5).AsString().trimmed()});
    for (registros.First(); !registros.Eof(); registros.Next())
        e.registros.push_back({registros.Fields(0).AsInteger(), registros.Fields(1).AsString().trimmed()});
    return e;
}

} // namespace orlavo::closing
