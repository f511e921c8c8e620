/*
 * Keeps a merge's pause of the emitter recoverable by means of two fixed rows of PAUSA_EMISSOR.
 * Row 1 is a lock: TTravaJuncao::Tomar updates it on an attachment of its own and leaves that
 * transaction open until the object is destroyed. Row 2 records who paused and when, written by
 * GravarPausa together with the switch in SERVICOS. RetomarPausaAbandonada relies on its caller
 * holding the lock; without it, the pause of a running merge could be resumed.
 */
#include "shell/PausaEmissor.h"

#include "db/Connection.h"
#include "db/EsperaBloqueio.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "shell/Comum.h"


namespace orlavo::shell {

namespace {

constexpr int kLinhaTrava = 1;
constexpr int kLinhaPausa = 2;

// Reads the first row by IDPK only, while GravarPausa writes the switch to all rows; the result is
// empty when SERVICOS has no row.
QString EstadoServicos(db::Connection& principal)
{
    db::Query q(&principal);
    q.SQL().Add(QStringLiteral("SELECT FIRST 1 EMISSORNFE FROM SERVICOS ORDER BY IDPK"));
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

void GravarPausa(db::Connection& principal, const QString& estado, const db::Value& estacao, const db::Value& momento)
{
    // One transaction for both writes, so a failure between them cannot leave the switch at "P"
    // without the record that tells whose pause it is.
    db::EmTransacao(principal, [&] {
        db::ExecutarSql(principal, QStringLiteral("UPDATE SERVICOS SET EMISSORNFE = :Par0"), {estado});
        db::ExecutarSql(principal,
                        QStringLiteral("UPDATE OR INSERT INTO PAUSA_EMISSOR (ID, ESTACAO, DATAHORA) "
                                       "VALUES (:Par0, :Par1, :Par2) MATCHING (ID)"),
                        {kLinhaPausa, estacao, momento});
    });
}

} // namespace

bool TabelasDeJuncaoExistem(db::Connection& principal)
{
    return principal.TableExists(QStringLiteral("REMESSAS_JUNTADAS"))
           && principal.TableExists(QStringLiteral("PAUSA_EMISSOR"));
}

std::unique_ptr<TTravaJuncao> TTravaJuncao::Tomar(db::Connection& principal, const QString& estacao,
                                                 QString* outraEstacao)
{
    std::unique_ptr<TTravaJuncao> trava(new TTravaJuncao);
    // The lock lasts as long as its transaction, so it needs a separate attachment: on the main
    // one, a commit made for other work would release it.
    trava->conexao_ = db::Connection::Firebird(principal.Params());
    db::Connection& c = *trava->conexao_;
    c.Connect();
    try {
        // The row exists from the first run on, committed on its own.
        db::ExecutarSql(c,
                        QStringLiteral("INSERT INTO PAUSA_EMISSOR (ID) SELECT :Par0 FROM RDB$DATABASE WHERE NOT EXISTS "
                                       "(SELECT 1 FROM PAUSA_EMISSOR WHERE ID = :Par1)"),
                        {kLinhaTrava, kLinhaTrava});
    } catch (const std::exception&) {
        // Another run inserted it at the same moment.
    }
    try {
        // Who takes the lock, committed before it is taken: a run refused
        // meanwhile reads it there.
        db::IniciarTransacaoSemEspera(c);
        db::ExecutarSql(c, QStringLiteral("UPDATE PAUSA_EMISSOR SET ESTACAO = :Par0 WHERE ID = :Par1"),
                        {estacao.left(60), kLinhaTrava});
        c.Commit();
        db::IniciarTransacaoSemEspera(c);
        // This update is not committed while the object lives. The open transaction is the lock,
        // and another run's update of row 1 fails at once instead of waiting.
        db::ExecutarSql(c, QStringLiteral("UPDATE PAUSA_EMISSOR SET DATAHORA = CURRENT_TIMESTAMP WHERE ID = :Par0"),
                        {kLinhaTrava});
        return trava;
    } catch (const std::exception& e) {
        // Only a lock conflict means that another run is active; any other error goes on to the
        // caller.
        if (!db::ConflitoDeBloqueio(e))
            throw;
    }
    trava.reset();
    if (outraEstacao) {
        *outraEstacao = QString();
        if (const std::optional<PausaDeJuncao> p = PausaRegistrada(principal))
            *outraEstacao = p->estacao;
        // A run can hold the lock before it has paused the emitter. Row 2 then names nobody, and
        // the workstation is read from row 1.
        if (outraEstacao->isEmpty()) {
            db::Query q(&principal);
            q.SQL().Add(QStringLiteral("SELECT ESTACAO FROM PAUSA_EMISSOR WHERE ID = :Par0"));
            q.Params(0).AsInteger(kLinhaTrava);
            q.Open();
            if (!q.IsEmpty())
                *outraEstacao = q.Fields(0).AsString().trimmed();
        }
    }
    return nullptr;
}

// Rolling back ends the transaction and with it the lock. Exceptions stop here, since one leaving
// a destructor would end the program.
TTravaJuncao::~TTravaJuncao()
{
    try {
        if (conexao_->InTransaction())
            conexao_->Rollback();
        conexao_->Disconnect();
    } catch (...) {
        // A lost attachment holds no lock any more.
    }
}

std::optional<PausaDeJuncao> PausaRegistrada(db::Connection& principal)
{
    db::Query q(&principal);
    q.SQL().Add(QStringLiteral("SELECT ESTACAO, DATAHORA FROM PAUSA_EMISSOR WHERE ID = :Par0"));
    q.Params(0).AsInteger(kLinhaPausa);
    q.Open();
    // A resume keeps row 2 and empties it, so a null ESTACAO means no pause, just as a missing row
    // does.
    if (q.IsEmpty() || q.Fields(0).IsNull())
        return std::nullopt;
    return PausaDeJuncao{q.Fields(0).AsString().trimmed(), q.Fields(1).AsDateTime()};
}

void PausarEmissorDaJuncao(db::Connection& principal, const QString& estacao, const QDateTime& momento)
{
    GravarPausa(principal, QStringLiteral("P"), estacao.left(60), momento);
}

void RetomarEmissorDaJuncao(db::Connection& principal)
{
    GravarPausa(principal, QStringLiteral("R"), db::Value(), db::Value());
}

bool RetomarPausaAbandonada(db::Connection& principal, const QString& usuario, const QString& computador)
{
    // Read before the resume, which clears the workstation and moment that the audit text needs.
    const std::optional<PausaDeJuncao> pausa = PausaRegistrada(principal);
    if (!pausa)
        return false;   // no merge paused it: the operator's pause, or none
    if (EstadoServicos(principal) != u"P") {
        // Resumed meanwhile on the services screen: only the record goes.
        RetomarEmissorDaJuncao(principal);
        return false;
    }
    db::EmTransacao(principal, [&] {
        RetomarEmissorDaJuncao(principal);
        GravarOpSistema(principal, QString::fromLatin1(kModuloJuntarRemessas),
                        QStringLiteral("Emissor retomado: pausa de %1 em %2 sem junção ativa")
                            .arg(pausa->estacao, pausa->momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))),
                        usuario, computador);
    });
    return true;
}

void RetomarPausaAbandonadaNoInicio(db::Connection& principal, const QString& usuario, const QString& computador)
{
    try {
        // Tomar attaches to the database and writes to PAUSA_EMISSOR, so the connection and the
        // tables are checked first.
        if (!principal.Connected() || !TabelasDeJuncaoExistem(principal))
            return;
        // No lock means a merge is running, and its pause is left alone. The object has to live
        // until the resume below is done.
        const std::unique_ptr<TTravaJuncao> trava = TTravaJuncao::Tomar(principal, computador);
        if (trava)
            RetomarPausaAbandonada(principal, usuario, computador);
    } catch (const std::exception&) {
        // Checked again by the next merge.
    }
}

} // namespace orlavo::shell
