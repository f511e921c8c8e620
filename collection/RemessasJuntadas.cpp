/*
 * Carries a merge run's files from the remittance folder to the archive and tidies up after runs
 * that stopped halfway, with the REMESSAS_JUNTADAS table deciding what really happened. A run
 * takes its name from NomeLivre, writes the file under NomeParcial, calls RegistrarJuncao inside
 * its transaction and, once that commits, MoverArquivosDaJuncao. ConcluirJuncoesAnteriores repeats
 * that last step from the stored rows, so it belongs before a new run reads the folder. No state
 * is kept in memory between calls: the rows and the files on disk are what a later run goes by.
 */
#include "collection/RemessasJuntadas.h"

#include "collection/JuntarRemessas.h"
#include "db/Connection.h"
#include "db/ExecutarSql.h"
#include "db/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orlavo::cobranca {

namespace {

constexpr const char* kSufixo = ".parcial";

QString PastaDoTipo(TipoJuncao tipo, int codEmpresa)
{
    return tipo == TipoJuncao::Baixa ? PastaArquivoBaixas(codEmpresa) : PastaArquivoRemessas(codEmpresa);
}

// The promise in this text holds because MoverArquivosDaJuncao leaves MOVIDO at 'N' whenever it
// returns such a message, so ConcluirJuncoesAnteriores picks the row up again.
QString NaoMovida(TipoJuncao tipo, const QString& nome, const QString& pastaArquivo)
{
    // The three values go into one arg() call, so a file name that itself contains %1 or %3 is not
    // expanded a second time.
    return QStringLiteral("%1 %2 foi gravada e marcada, mas não pôde ser movida para %3; ela será movida na próxima "
                          "execução.")
        .arg(tipo == TipoJuncao::Baixa ? QStringLiteral("A remessa de baixa") : QStringLiteral("A remessa"), nome,
             QDir::toNativeSeparators(pastaArquivo));
}

// Undoes the join made by RegistrarJuncao. Trimming also drops a carriage return, and blank lines
// give no name: a.txt, an empty line and b.txt yield two names.
QStringList Linhas(const QString& texto)
{
    QStringList l;
    for (const QString& nome : texto.split(u'\n', Qt::SkipEmptyParts))
        if (!nome.trimmed().isEmpty())
            l << nome.trimmed();
    return l;
}

// Moves `origem` to `destino` (another name, maybe another disk), replacing a
// file there: the source goes only once the copy is there.
bool MoverComo(const QString& origem, const QString& destino)
{
    // QFile::copy refuses to overwrite, so an old file at the destination has to go first. If the
    // copy then fails, the source is still there and the move can be repeated.
    if (QFileInfo::exists(destino) && !QFile::remove(destino))
        return false;
    if (!QFile::copy(origem, destino))
        return false;
    // A source that cannot be removed counts as a failure although the copy exists; the next
    // attempt replaces the copy and tries the removal again.
    return QFile::remove(origem);
}

// Binds by position: valores[0] goes to the first parameter of the SQL. A database error is not
// caught here, so a caller does not mistake a failed query for a missing row.
bool Existe(db::Connection& principal, const QString& sql, const std::vector<db::Value>& valores)
{
    db::Query q(&principal);
    q.SQL().Add(sql);
    for (size_t i = 0; i < valores.size(); ++i)
        q.Params(int(i)).SetValue(valores[i]);
    q.Open();
    return !q.IsEmpty();
}

} // namespace

QString NomeParcial(const QString& nome) { return nome + QLatin1String(kSufixo); }

QString MensagemOutraEstacao(const QString& estacao)
{
    return QStringLiteral("Outro computador (%1) está juntando remessas. Tente novamente em instantes.").arg(estacao);
}

bool PodeSerLido(const QString& nome, const QSet<QString>& registrados)
{
    if (nome.endsWith(QLatin1String(kSufixo), Qt::CaseInsensitive))
        return false;
    // Neither prefix begins with the other, as they differ right after "JuntarRemessas", so both
    // have to be tested.
    if (nome.startsWith(QLatin1String(kPrefixoJuntada), Qt::CaseInsensitive)
        || nome.startsWith(QLatin1String(kPrefixoJuntadaBaixa), Qt::CaseInsensitive))
        return false;
    return !registrados.contains(nome);
}

QSet<QString> NomesRegistrados(db::Connection& principal)
{
    db::Query q(&principal);
    q.SQL().Add(QStringLiteral("SELECT ARQUIVO, LIDOS FROM REMESSAS_JUNTADAS WHERE MOVIDO = 'N'"));
    q.Open();
    QSet<QString> nomes;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString arquivo = q.Fields(0).AsString().trimmed();
        // Both names are needed, since the file may sit under either one. An empty ARQUIVO is left
        // out, or the bare suffix would count as a registered name.
        if (!arquivo.isEmpty())
            nomes << arquivo << NomeParcial(arquivo);
        for (const QString& lido : Linhas(q.Fields(1).AsString()))
            nomes << lido;
    }
    return nomes;
}

QString NomeLivre(db::Connection& principal, const QString& prefixo, QDateTime momento, const QString& pasta,
                  const QString& arquivo)
{
    // The third try, for example, uses momento plus two seconds. After 3600 taken names the one an
    // hour later is returned unchecked, which keeps the loop finite.
    for (int i = 0;; ++i, momento = momento.addSecs(1)) {
        const QString nome = NomeArquivoJuntado(prefixo, momento);
        if (i >= 3600)
            return nome;   // the write itself then says the name is taken
        // Each folder is checked for the name the file will have there. A match in the archive
        // matters because MoverComo would replace that file.
        if (QFileInfo::exists(QDir(arquivo).filePath(nome)) || QFileInfo::exists(QDir(pasta).filePath(NomeParcial(nome))))
            continue;
        // Rows count whatever their MOVIDO, because a row with this name is later read as proof
        // that the file committed. Reusing a name would make an uncommitted file look committed.
        if (Existe(principal, QStringLiteral("SELECT FIRST 1 1 FROM REMESSAS_JUNTADAS WHERE ARQUIVO = :Par0"), {nome}))
            continue;
        return nome;
    }
}

int RegistrarJuncao(db::Connection& principal, int codEmpresa, TipoJuncao tipo, const QString& arquivo, int titulos,
                    const QString& estacao, const QStringList& lidos)
{
    // The enum's character is the stored value; ConcluirJuncoesAnteriores reads "B" back as Baixa
    // and anything else as Cobranca.
    const QString letra = QString(QChar::fromLatin1(char(tipo)));
    db::ExecutarSql(principal,
                    QStringLiteral("INSERT INTO REMESSAS_JUNTADAS (CODEMPRESA, TIPO, ARQUIVO, TITULOS, DATAHORA, "
                                   "ESTACAO, LIDOS, MOVIDO) VALUES (:Par0, :Par1, :Par2, :Par3, :Par4, :Par5, :Par6, "
                                   "'N')"),
                    {codEmpresa, letra, arquivo, titulos, QDateTime::currentDateTime(), estacao.left(60),
                     lidos.join(u'\n')});
    // One merge runs at a time on the database: the newest row is this one.
    db::Query q(&principal);
    q.SQL().Add(QStringLiteral("SELECT MAX(IDPK) FROM REMESSAS_JUNTADAS WHERE CODEMPRESA = :Par0 AND TIPO = :Par1"));
    q.Params(0).AsInteger(codEmpresa);
    q.Params(1).AsString(letra);
    q.Open();
    return q.Fields(0).AsInteger();
}

QStringList MoverArquivosDaJuncao(db::Connection& principal, int id, TipoJuncao tipo, const QString& arquivo,
                                  const QStringList& lidos, const QString& pasta, const QString& pastaArquivo,
                                  const std::function<void()>& aposMover)
{
    QStringList falhas;
    // With no usable archive folder nothing is moved: each file still present yields a message,
    // and that keeps the row at 'N'.
    const bool pastaOk = !pastaArquivo.isEmpty() && QDir().mkpath(pastaArquivo);
    for (const QString& lido : lidos) {
        const QString origem = QDir(pasta).filePath(lido);
        if (!QFileInfo(origem).isFile())
            continue;   // moved before
        if (!pastaOk || !MoverParaPasta(origem, pastaArquivo))
            falhas << NaoMovida(tipo, lido, pastaArquivo);
        else if (aposMover)
            aposMover();
    }
    // An empty name would make the path below point at a file called just ".parcial".
    if (!arquivo.isEmpty()) {
        const QString parcial = QDir(pasta).filePath(NomeParcial(arquivo));
        if (QFileInfo(parcial).isFile()) {
            if (!pastaOk || !MoverComo(parcial, QDir(pastaArquivo).filePath(arquivo)))
                falhas << NaoMovida(tipo, arquivo, pastaArquivo);
            else if (aposMover)
                aposMover();
        }
    }
    // MOVIDO covers the texts and the merged file together, so a single failure keeps the whole
    // row open for the next run.
    if (falhas.isEmpty()) {
        try {
            db::ExecutarSql(principal, QStringLiteral("UPDATE REMESSAS_JUNTADAS SET MOVIDO = 'S' WHERE IDPK = :Par0"),
                            {id});
        } catch (const std::exception&) {
            // The files are where they belong: the next run only sets the mark.
        }
    }
    return falhas;
}

QStringList ConcluirJuncoesAnteriores(db::Connection& principal, int codEmpresa, const QString& pasta)
{
    QStringList mensagens;
    if (pasta.isEmpty())
        return mensagens;   // no folder configured: nothing can have been left in it
    struct Registro {
        int id;
        TipoJuncao tipo;
        QString arquivo;
        QStringList lidos;
    };
    // The rows are copied out and the query is gone before the moves start, because
    // MoverArquivosDaJuncao updates the same table.
    std::vector<Registro> registros;
    {
        db::Query q(&principal);
        q.SQL().Add(QStringLiteral("SELECT IDPK, TIPO, ARQUIVO, LIDOS FROM REMESSAS_JUNTADAS WHERE CODEMPRESA = :Par0 "
                                   "AND MOVIDO = 'N' ORDER BY IDPK"));
        q.Params(0).AsInteger(codEmpresa);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            registros.push_back({q.Fields(0).AsInteger(),
                                 q.Fields(1).AsString().trimmed() == u"B" ? TipoJuncao::Baixa : TipoJuncao::Cobranca,
                                 q.Fields(2).AsString().trimmed(), Linhas(q.Fields(3).AsString())});
    }
    for (const Registro& r : registros)
        mensagens << MoverArquivosDaJuncao(principal, r.id, r.tipo, r.arquivo, r.lidos, pasta,
                                           PastaDoTipo(r.tipo, codEmpresa));
    if (!QFileInfo(pasta).isDir())
        return mensagens;

    // A ".parcial" file no row names did not commit: its rows are still
    // pending and this run merges them again.
    const QSet<QString> registrados = NomesRegistrados(principal);
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList({QStringLiteral("*") + QLatin1String(kSufixo)}, QDir::Files)) {
        // The set covers every company, so another company's file waiting in a shared folder is
        // left alone.
        if (registrados.contains(nome))
            continue;
        // Cuts the eight characters of the suffix: "x.txt.parcial" gives "x.txt", the form ARQUIVO
        // holds.
        const QString final = nome.left(nome.size() - int(qstrlen(kSufixo)));
        // The set above has only rows with MOVIDO 'N'. This query also finds those already at 'S',
        // whose file did commit and must not be deleted.
        if (!Existe(principal, QStringLiteral("SELECT FIRST 1 1 FROM REMESSAS_JUNTADAS WHERE ARQUIVO = :Par0"), {final}))
            QFile::remove(dir.filePath(nome));
    }

    // A merged file an earlier version left in the remittance folder: it may
    // have reached the bank already, so it is archived unread.
    for (const QString& nome : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        TipoJuncao tipo;
        // The *.txt filter does not match a name ending in ".parcial", so files in that state are
        // not touched by this loop.
        if (nome.startsWith(QLatin1String(kPrefixoJuntadaBaixa), Qt::CaseInsensitive))
            tipo = TipoJuncao::Baixa;
        else if (nome.startsWith(QLatin1String(kPrefixoJuntada), Qt::CaseInsensitive))
            tipo = TipoJuncao::Cobranca;
        else
            continue;
        const QString destino = PastaDoTipo(tipo, codEmpresa);
        // A failed move gives no message: the file stays, PodeSerLido still refuses it by its
        // prefix, and the next run tries again.
        if (QDir().mkpath(destino) && MoverParaPasta(dir.filePath(nome), destino))
            mensagens << QStringLiteral("A remessa %1, deixada na pasta de remessa por uma versão anterior, foi movida "
                                        "sem ser lida para %2; confira se já foi enviada ao banco.")
                             .arg(nome, QDir::toNativeSeparators(destino));
    }
    return mensagens;
}

void DescartarParcial(db::Connection& principal, const QString& pasta, const QString& arquivo)
{
    // ParcialAteConfirmar calls this from its destructor, where an escaping exception would end
    // the program. A failed query therefore just keeps the file.
    try {
        if (!Existe(principal, QStringLiteral("SELECT FIRST 1 1 FROM REMESSAS_JUNTADAS WHERE ARQUIVO = :Par0"),
                    {arquivo}))
            QFile::remove(QDir(pasta).filePath(NomeParcial(arquivo)));
    } catch (const std::exception&) {
        // Whether it committed is not known now: the next run decides.
    }
}

} // namespace orlavo::cobranca
