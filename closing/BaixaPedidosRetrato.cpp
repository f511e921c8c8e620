#include "closing/BaixaPedidosRetrato.h"

#include "db/Connection.h"
#include "db/Query.h"


namespace orlavo::closing {

namespace {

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
    EstadoVenda e;
    {
        db::Query q(&c);
        q.SQL().SetText(comTrava(c, QStringLiteral("SELECT IDPK, NUMEROCLI, PAGO, HISTORICO, DATAPAGTO, VALORPAGTO "
                                                   "FROM CtrlFaturamento WHERE NUMEROVENDA = :Par0 ORDER BY IDPK"),
                                 travar));
        q.Params(0).AsInteger(numeroVenda);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            e.faturamentos.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsString().trimmed(),
                                      q.Fields(3).AsString().trimmed(), q.Fields(4).AsDate(), valorOuNulo(q.Fields(5))});
    }
    int codEmpresa = 0;
    QString numeroFat;
    {
        db::Query q(&c);
        q.SQL().SetText(comTrava(c, QStringLiteral("SELECT IDPK, PAGO, DATAPAGTO, VALORPAGTO, CODEMPRESA, NUMEROFAT "
                                                   "FROM CtrlBoleto WHERE NUMEROVENDA = :Par0 ORDER BY IDPK"),
                                 travar));
        q.Params(0).AsInteger(numeroVenda);
        q.Open();
        if (!q.Eof()) {
            e.boleto = RetratoBoleto{q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsDate(),
                                     valorOuNulo(q.Fields(3))};
            codEmpresa = q.Fields(4).AsInteger();
            numeroFat = q.Fields(5).AsString().trimmed();
        }
    }
    if (e.boleto) {
        db::Query q(&c);
        q.SQL().SetText(comTrava(c, QStringLiteral("SELECT ID, ATIVO FROM BoletosAPIWS WHERE CODEMPRESA = :Par0 "
                                                   "AND NUMERODOCUMENTO = :Par1 ORDER BY ID"),
                                 travar));
        q.Params(0).AsInteger(codEmpresa);
        q.Params(1).AsString(numeroFat);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            e.registros.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed()});
    }
    return e;
}

} // namespace orlavo::closing
