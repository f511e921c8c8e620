/*
 * Reads the rows of one sale and customer once, sorts them in memory into installments, then
 * updates the chosen unpaid rows by IDPK. The query is finished before the transaction opens, so a
 * sale with nothing to repair costs one read. The result is the number of ids chosen, not a count
 * reported by the database.
 */
#include "closing/AcertoParcelaPaga.h"

#include "db/Query.h"
#include "db/Transacao.h"

#include <QMap>
#include <QSet>
#include <vector>

namespace orlavo::closing {

namespace {

struct Linha {
    qint64 idpk = 0;
    QString numeroFat, pago;
};

} // namespace

int AcertarParcelaPagaDuplicada(db::Connection& principal, int numeroVenda, int numeroCli)
{
    std::vector<Linha> linhas;
    {
        db::Query q(&principal);
        q.SQL().SetText("SELECT IDPK, NUMEROFAT, PAGO FROM CtrlFaturamento "
                        "WHERE NUMEROVENDA = :venda AND NUMEROCLI = :cli ORDER BY IDPK+0");
        q.ParamByName("venda").AsInteger(numeroVenda);
        q.ParamByName("cli").AsInteger(numeroCli);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            linhas.push_back({q.Fields(0).AsLargeInt(), q.Fields(1).AsString().trimmed(),
                              q.Fields(2).AsString().trimmed().toUpper()});
    }
    // A clash needs a paid and an unpaid row, so fewer than two rows cannot hold one.
    if (linhas.size() < 2) return 0;

    QSet<QString> numeros;
    for (const Linha& l : linhas)
        if (!l.numeroFat.isEmpty()) numeros.insert(l.numeroFat);
    // Blank numbers are not collected: rows "", "" and "101" give one number and share the empty
    // key, while with "101" and "102" a blank row is a group of its own.
    const bool parcelaUnica = numeros.size() <= 1;

    // Per installment: whether it has a paid row, and its first unpaid row.
    QMap<QString, bool> temPaga;
    QMap<QString, qint64> primeiraEmAberto;
    for (const Linha& l : linhas) {
        const QString chave = parcelaUnica ? QString() : l.numeroFat;
        // Other PAGO values count for neither side.
        if (l.pago == QLatin1String("S")) temPaga[chave] = true;
        else if (l.pago == QLatin1String("N") && !primeiraEmAberto.contains(chave)) primeiraEmAberto[chave] = l.idpk;
    }
    std::vector<qint64> marcar;
    // A key without a paid row yields false here and is left alone.
    for (auto it = primeiraEmAberto.cbegin(); it != primeiraEmAberto.cend(); ++it)
        if (temPaga.value(it.key())) marcar.push_back(it.value());
    if (marcar.empty()) return 0;

    db::EmTransacao(principal, [&] {
        db::Query u(&principal);
        u.SQL().SetText("UPDATE CtrlFaturamento SET PAGO = 'S', OBSERVACAO = :obs WHERE IDPK = :id");
        for (qint64 id : marcar) {
            u.ParamByName("obs").AsString(kObsAcertoParcela);
            u.ParamByName("id").AsLargeInt(id);
            u.ExecSQL();
        }
    });
    return int(marcar.size());
}

} // namespace orlavo::closing
