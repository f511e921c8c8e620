#pragma once
// Keeping the install folder complete and current at start-up:
// - BaixarComplementos fetches every support file that is missing or empty
//   from the maker's file store;
// - VerAtualizacoes keeps this computer's row in cadmaquinas, refreshes the
//   updater program when asked to and, when an update is flagged for this
//   computer, refreshes the dispatch program, starts the updater and asks the
//   program to end.
//
// Every file comes over HTTPS from "<store>/Complementos/<remote path>" and
// replaces the local file only after its SHA-256 digest matched the expected
// one; it is written to "<local>.download" first and then renamed over the
// local file, so a failed download never leaves a broken file behind.
//
// Settings of the installation (orlavo::ProtectedSettings):
// - "ComplementosUrl": the file store's base address (https://...);
// - "ComplementosDigestos": the list of expected digests, a local file or an
//   https address on another host than the store; lines "<sha256 hex>  <remote path>"
//   (sha256sum format). Without it, the store's own "Complementos/SHA256SUMS"
//   is used, which only guards against damaged transfers;
// - "ComplementosCA": a PEM file of trusted certificate authorities (default: the system's);
// - "ProgramaAtualizador": the updater's local file (default "C:\Orlavo\FTPOrlavo.exe" mapped).
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orlavo::db { class Connection; }

namespace orlavo::shell {

// A support file: its path under "Complementos/" and its local file (Windows form).
struct Complemento {
    QString remoto;
    QString local;
};

// The support files, in the order they are checked.
const std::vector<Complemento>& ListaComplementos();

// Fetches one file. True on success; false with the reason in `mensagem`.
bool BaixarComplemento(const QString& remoto, const QString& local, QString& mensagem);

// Fetches one support file when it is missing or empty; adds a line to
// `falhas` when it cannot be checked or fetched.
void VerificarComplemento(const QString& remoto, const QString& local, QStringList& falhas);

// True when the file store's address ("ComplementosUrl") is set. An empty
// address means no store is configured: the download and the updater's
// refresh are skipped without a message.
bool ComplementosConfigurados();

// The whole support list, then one message for all failures (nothing at all
// when no store is configured).
void BaixarComplementos();

// True once VerAtualizacoes started the updater and asked the program to end.
inline bool AtualizacaoEmAndamento = false;

// The per-computer update check on the main database (TMD's connection).
void VerAtualizacoes();
void VerAtualizacoes(db::Connection& conexao);

// The texts of the check.
QString TextoAtualizacaoDisponivel();
inline const QString ProgramaAtualizadorRemoto = QStringLiteral("AppTovaldine/FTPOrlavo.exe");
inline const QString ProgramaExpedicaoRemoto = QStringLiteral("AppTovaldine/Expedicao_TV.exe");
// The updater's local file (setting "ProgramaAtualizador").
QString ProgramaAtualizador();

} // namespace orlavo::shell
