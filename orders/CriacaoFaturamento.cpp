/*
 * Runs a caller's work on one sale behind a row claimed for that sale, so that two workstations do
 * not both decide that its billing row is absent. ComVendaReivindicada opens a transaction or a
 * savepoint, takes the claim, runs the work and ends what it opened. Only a conflict on the claim
 * starts the round again.
 */
#include "orders/CriacaoFaturamento.h"

#include "db/Connection.h"
#include "db/EsperaBloqueio.h"
#include "db/Query.h"

namespace orlavo::pedidos {

namespace {

const QString kSavepoint = QStringLiteral("CRIACAO_FATURAMENTO");

void reivindicar(db::Connection& c, int numeroVenda)
{
    db::Query q(&c);
    // MATCHING makes a repeated claim update the existing row instead of failing. Either way the
    // transaction holds the row until it ends, which is what makes a second workstation wait.
    q.SQL().SetText(QStringLiteral("UPDATE OR INSERT INTO CTRLFATURAMENTO_CRIACAO (NUMEROVENDA) VALUES (:Par0) "
                                   "MATCHING (NUMEROVENDA)"));
    q.Params(0).AsInteger(numeroVenda);
    q.ExecSQL();
}

} // namespace

bool TemCriacaoFaturamento(db::Connection& c)
{
    return c.Kind() == db::DriverKind::Firebird && c.TableExists(kTabelaCriacaoFaturamento);
}

bool ConflitoDeCriacao(const std::exception& erro)
{
    if (db::ConflitoDeBloqueio(erro)) return true;
    const QString texto = QString::fromUtf8(erro.what()).toLower();
    return texto.contains(QLatin1String("violation of primary or unique key constraint"));
}

void ComVendaReivindicada(db::Connection& c, int numeroVenda, bool comTabela, const std::function<void()>& venda)
{
    // Decided once, before the loop: undoing must end a transaction opened here, but only go back
    // to the savepoint in one the caller owns.
    const bool propria = !c.InTransaction();
    for (int tentativa = 1;; ++tentativa) {
        if (propria)
            c.StartTransaction();
        else
            c.ExecuteDirect(QStringLiteral("SAVEPOINT ") + kSavepoint);
        // The failure that brought it here is the one the caller sees.
        const auto desfazer = [&] {
            try {
                if (propria) {
                    if (c.InTransaction()) c.Rollback();
                } else {
                    c.ExecuteDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
                }
            } catch (const std::exception&) {
            }
        };
        if (comTabela) {
            try {
                reivindicar(c, numeroVenda);
            } catch (const std::exception& e) {
                desfazer();
                // The claim is tried before the work, so a retry never runs the work twice.
                if (!ConflitoDeCriacao(e) || tentativa >= kTentativasCriacaoFaturamento) throw;
                continue;
            }
        }
        try {
            venda();
            if (propria)
                c.Commit();
            else
                c.ExecuteDirect(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
        } catch (...) {
            // A failure of the work or of the commit ends here without another attempt, even when
            // it is a lock conflict.
            desfazer();
            throw;
        }
        return;
    }
}

} // namespace orlavo::pedidos
