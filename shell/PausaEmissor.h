#pragma once
// The emitter pause of the remittance merges, kept safe across workstations
// and failures:
// - one merge run at a time on a database: a run holds the lock on row 1 of
//   PAUSA_EMISSOR through an attachment of its own, in a transaction that
//   never waits, until it ends (the engine lets it go when the program is
//   killed or the server is lost);
// - row 2 of PAUSA_EMISSOR holds the workstation and the moment of the pause
//   a merge set (Servicos.EmissorNFe "P"), committed with the switch, and is
//   cleared with the resume ("R");
// - a "P" with a merge recorded while nobody holds the lock is a pause a
//   killed run left: it is resumed and written to the audit log. A "P"
//   without a merge recorded is the operator's and is never touched here.
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

namespace orlavo::db { class Connection; }

namespace orlavo::shell {

inline constexpr const char* kModuloJuntarRemessas = "Juntar Remessas";

// Both control tables of the merges exist (the start creates them).
bool TabelasDeJuncaoExistem(db::Connection& principal);

// The lock of a running merge, held while the object lives.
class TTravaJuncao {
public:
    // Takes the lock through a new attachment with the main connection's
    // parameters, the row first naming `estacao` (committed, for the others
    // to read). None when another run holds it: `outraEstacao` then receives
    // the workstation that paused the emitter as recorded, else the one the
    // lock row names. Other database errors raise.
    static std::unique_ptr<TTravaJuncao> Tomar(db::Connection& principal, const QString& estacao = QString(),
                                               QString* outraEstacao = nullptr);
    ~TTravaJuncao();
    TTravaJuncao(const TTravaJuncao&) = delete;
    TTravaJuncao& operator=(const TTravaJuncao&) = delete;

private:
    TTravaJuncao() = default;
    std::unique_ptr<db::Connection> conexao_;
};

// The merge that paused the emitter, as row 2 records it.
struct PausaDeJuncao {
    QString estacao;
    QDateTime momento;
};
std::optional<PausaDeJuncao> PausaRegistrada(db::Connection& principal);

// The switch on every Servicos row (EMISSORNFE only) and row 2, in one
// transaction committed at once: "P" with the workstation and the moment,
// or "R" with row 2 cleared.
void PausarEmissorDaJuncao(db::Connection& principal, const QString& estacao, const QDateTime& momento);
void RetomarEmissorDaJuncao(db::Connection& principal);

// With the lock held: a pause a merge recorded is resumed and written to the
// audit log ("Emissor retomado: pausa de <estação> em <dd/mm/aaaa hh:mm:ss>
// sem junção ativa"); true then. The operator's pause is left as it is.
bool RetomarPausaAbandonada(db::Connection& principal, const QString& usuario, const QString& computador);

// The start-up's check: when no merge runs, a pause left by one is resumed
// as above. Anything that fails leaves things as they are (the next merge
// checks again).
void RetomarPausaAbandonadaNoInicio(db::Connection& principal, const QString& usuario, const QString& computador);

} // namespace orlavo::shell
