#pragma once
// How the two merges hand their files to the archive so that each title
// reaches the bank exactly once, whatever fails:
// - the file (merged or write-off) is written into the remittance folder as
//   its final name plus ".parcial";
// - the transaction that marks the rows also inserts the run's
//   REMESSAS_JUNTADAS row with MOVIDO "N" (the file's final name, the single
//   texts the run read);
// - only after it commits are the texts moved to the archive, the ".parcial"
//   file renamed to its final name there, and MOVIDO set to "S".
// A run first finishes what an earlier one left: a row with MOVIDO "N" gets
// its moves done; a ".parcial" file without a row did not commit and is
// deleted (its rows are still pending); a merged file an earlier version left
// in the remittance folder is moved unread. The merges never read a
// ".parcial" file, a file a row with MOVIDO "N" names, or a merged file.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace orlavo::db { class Connection; }

namespace orlavo::cobranca {

inline constexpr const char* kSemTabelaDeControle =
    "A tabela de controle das remessas juntadas não existe; reinicie o sistema.";
inline constexpr const char* kEmissorNaoReligado =
    "O emissor de notas não pôde ser religado e continua pausado: religue-o na tela Serviços.";
inline constexpr const char* kPrefixoJuntada = "JuntarRemessas_";
inline constexpr const char* kPrefixoJuntadaBaixa = "JuntarRemessasBaixaCob_";

// 'C' the collection merge, 'B' the write-off merge.
enum class TipoJuncao : char { Cobranca = 'C', Baixa = 'B' };

// The name a file has while it is not yet committed.
QString NomeParcial(const QString& nome);

// "Outro computador (<estação>) está juntando remessas. Tente novamente em instantes."
QString MensagemOutraEstacao(const QString& estacao);

// A file of the remittance folder the merges may read.
bool PodeSerLido(const QString& nome, const QSet<QString>& registrados);
// The names the rows with MOVIDO "N" give (the texts read and the files), of
// every company: the folder may be shared.
QSet<QString> NomesRegistrados(db::Connection& principal);

// A name for the run's file from `momento` on, a second later each time the
// name is taken in the archive folder, as a ".parcial" file or by a row.
QString NomeLivre(db::Connection& principal, const QString& prefixo, QDateTime momento, const QString& pasta,
                  const QString& arquivo);

// The run's row, inside the caller's transaction; its IDPK.
int RegistrarJuncao(db::Connection& principal, int codEmpresa, TipoJuncao tipo, const QString& arquivo, int titulos,
                    const QString& estacao, const QStringList& lidos);

// Moves the texts of `lidos` still in `pasta` and the ".parcial" file of
// `arquivo` to `pastaArquivo` and, when everything moved, sets MOVIDO "S"
// (a failure of that is left to the next run). The messages of the files
// that could not be moved. `aposMover` is called after each move (tests).
QStringList MoverArquivosDaJuncao(db::Connection& principal, int id, TipoJuncao tipo, const QString& arquivo,
                                  const QStringList& lidos, const QString& pasta, const QString& pastaArquivo,
                                  const std::function<void()>& aposMover = {});

// What earlier runs of the company left in `pasta` (the company's remittance
// folder), finished as the header says; the messages to show. The archive
// folders are those of the company.
QStringList ConcluirJuncoesAnteriores(db::Connection& principal, int codEmpresa, const QString& pasta);

// Deletes the ".parcial" file of a run whose marks failed, unless a row
// names it (the commit may have gone through before the failure was seen).
void DescartarParcial(db::Connection& principal, const QString& pasta, const QString& arquivo);

// The same on leaving a scope whose commit did not get through.
struct ParcialAteConfirmar {
    db::Connection& principal;
    QString pasta, arquivo;
    bool confirmado = false;
    ~ParcialAteConfirmar()
    {
        if (!confirmado)
            DescartarParcial(principal, pasta, arquivo);
    }
};

} // namespace orlavo::cobranca
