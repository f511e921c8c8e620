/*
 * Brings files into the install folder, each one passing through baixar: download to a temporary
 * file, compare with the digest held by Resumos, rename into place. BaixarComplementos walks the
 * fixed list with one shared Resumos, so the digest list is loaded at most once per walk, and
 * gathers failures for a single message. VerAtualizacoes is driven by two flags in a database row
 * instead; it fetches programs directly, and clears each flag only after the step it stands for
 * has succeeded. Curl codes travel back up as plain integers so that the walk can recognise a
 * time-out.
 */
#include "shell/Complementos.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "platform/Interactions.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ProtectedSettings.h"
#include "shell/Comum.h"
#include "shell/ComplementosHttp.h"
#include "shell/DialogosComuns.h"
#include "shell/ModuloDados.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>

namespace orlavo::shell {

const std::vector<Complemento>& ListaComplementos()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // It holds 50 entries: 2 for SQLite, 12 for Firebird, 2 from DLL, 6 from PDV/OpenSSL and 28
    // certificate files.
    static const std::vector<Complemento> lista = [] {
        std::vector<Complemento> l;
        auto add = [&](const QString& r, const QString& loc) { l.push_back({r, loc}); };
        add("SQLite/sqlite3.def", "C:\\Orlavo\\SQLite\\sqlite3.def");
        add("SQLite/sqlite3.dll", "C:\\Orlavo\\SQLite\\sqlite3.dll");
        const QStringList firebird = {"fbclient.dll", "firebird.conf", "firebird.msg",
                                      "msvcp140.dll", "vcruntime140.dll", "zlib1.dll"};
        for (const QString& n : firebird) add("Firebird_5_0/" + n, "C:\\Orlavo\\Firebird_5_0\\" + n);
        for (const QString& n : firebird) add("Firebird_5_0/WOW64/" + n, "C:\\Orlavo\\Firebird_5_0\\WOW64\\" + n);
        add("DLL/libxmlsec.dll", "C:\\Orlavo\\libxmlsec.dll");
        add("DLL/libxml2.dll", "C:\\Orlavo\\libxml2.dll");
        // These land directly in C:\Orlavo, so libxml2.dll shares its local path with the DLL/
        // entry above. The earlier entry is tried first, and this one is fetched only if the file
        // is still missing or empty.
        for (const char* n : {"libeay32.dll", "libexslt.dll", "libiconv.dll", "libxslt.dll", "libxml2.dll", "ssleay32.dll"})
            add(QStringLiteral("PDV/OpenSSL/") + QLatin1String(n), QStringLiteral("C:\\Orlavo\\") + QLatin1String(n));
        // Seven codes times four names give 28 entries; the code is a folder in both the remote
        // and the local path.
        for (const char* codigo : {"YR", "ZK", "RQ", "QX", "TV", "QY", "ZF"})
            for (const char* n : {"ARQUIVO_CHAVE_PRIVADA.key", "ARQUIVO_REQUEST_CERTIFICADO.csr", "certificado.crt",
                                     "certificado.pfx"})
                add(QStringLiteral("AppTovaldine/Certificados_Itau/%1/%2").arg(QLatin1String(codigo), QLatin1String(n)),
                    QStringLiteral("C:\\Orlavo\\Certificados_Itau\\%1\\%2").arg(QLatin1String(codigo), QLatin1String(n)));
        return l;
    }();
    return lista;
}

QString ProgramaAtualizador()
{
    return paths::map(ProtectedSettings::get("ProgramaAtualizador", "C:\\Orlavo\\FTPOrlavo.exe"));
}

QString TextoAtualizacaoDisponivel()
{
    return QStringLiteral("O Sistema Orlavo neste computador será fechado. Existe uma atualização disponível!")
        + "\r\r" + QStringLiteral("NÃO é necessário fechar o Sistema Orlavo dos demais computadores da rede.")
        + "\r\r\r" + QStringLiteral("ANTES DE CLICAR EM OK, É RECOMENDÁVEL QUE DESATIVE SEU ANTI-VIRUS POR ALGUNS MINUTOS");
}

namespace {

QString baseArquivos()
{
    // An empty result means that no store is configured, so the slash is added only to a non-empty
    // address and callers can test with isEmpty.
    QString base = ProtectedSettings::get("ComplementosUrl").trimmed();
    if (!base.isEmpty() && !base.endsWith('/')) base += '/';
    return base;
}

QString urlDe(const QString& base, const QString& remoto)
{
    // Each segment is encoded by itself because encoding the whole path would also turn its
    // slashes into %2F. "A b/c.dll" becomes "A%20b/c.dll".
    QStringList partes;
    for (const QString& p : remoto.split('/'))
        partes << QString::fromLatin1(QUrl::toPercentEncoding(p));
    return base + "Complementos/" + partes.join('/');
}

// The expected digests, read once per run from the configured list.
class Resumos {
public:
    // The expected SHA-256 (lower-case hex) of a remote file, or nullopt with the reason.
    std::optional<QByteArray> esperado(const QString& remoto, QString& erro, int* codigoCurl = nullptr)
    {
        // Loading waits for the first lookup, so a run in which no file needs fetching does not
        // read the list.
        if (!carregado_) carregar();
        // A list that failed to load fails every lookup with the same text and curl code, so the
        // caller can see a time-out of the list as well as one of the file.
        if (!erroLista_.isEmpty()) {
            erro = erroLista_;
            if (codigoCurl) *codigoCurl = codigoLista_;
            return std::nullopt;
        }
        auto it = lista_.find(remoto);
        if (it == lista_.end()) {
            erro = QStringLiteral("Não há resumo SHA-256 esperado para %1.").arg(remoto);
            return std::nullopt;
        }
        return it->second;
    }

private:
    void carregar()
    {
        // Set before the work starts, so a failed load is remembered and not tried again by this
        // object.
        carregado_ = true;
        QString fonte = ProtectedSettings::get("ComplementosDigestos").trimmed();
        QByteArray texto;
        if (fonte.isEmpty()) {
            if (baseArquivos().isEmpty()) {
                erroLista_ = QStringLiteral("O endereço dos arquivos do Orlavo não está configurado.");
                return;
            }
            fonte = urlDe(baseArquivos(), "SHA256SUMS");
        }
        if (fonte.startsWith("https://", Qt::CaseInsensitive)) {
            // With an empty file name the body goes to texto, and BaixarHttps then caps it at 16
            // MiB whatever the limit passed.
            RespostaDownload r = BaixarHttps(fonte, QString(), &texto);
            if (!r.erro.isEmpty() || r.status != 200) {
                // Stays 0 when the server answered with a status other than 200, since the
                // transfer itself worked.
                codigoLista_ = r.codigoCurl;
                erroLista_ = QStringLiteral("Não foi possível obter a lista de resumos SHA-256: %1")
                                 .arg(!r.erro.isEmpty() ? r.erro : QStringLiteral("HTTP %1: %2").arg(r.status).arg(r.textoStatus));
                return;
            }
        } else {
            QFile f(paths::map(fonte));
            if (!f.open(QIODevice::ReadOnly)) {
                erroLista_ = QStringLiteral("Não foi possível ler a lista de resumos SHA-256: %1").arg(f.errorString());
                return;
            }
            texto = f.readAll();
        }
        for (const QByteArray& linha : texto.split('\n')) {
            const QByteArray l = linha.trimmed();
            if (l.isEmpty() || l.startsWith('#')) continue;
            const int espaco = l.indexOf(' ');
            // A SHA-256 digest is 64 hex digits, so the first space must be at index 64. Other
            // lines are skipped without a message, and a file named only there is later refused
            // for having no expected digest.
            if (espaco != 64) continue;
            QByteArray nome = l.mid(espaco).trimmed();
            if (nome.startsWith('*')) nome.remove(0, 1);   // binary-mode marker of sha256sum
            // 13 is the length of "Complementos/". Removing it lets a list made from the parent
            // folder match the remote paths used as keys.
            if (nome.startsWith("Complementos/")) nome.remove(0, 13);
            // A name listed twice keeps its last digest. Lower case is needed because baixar
            // compares with the output of toHex, which is lower case.
            lista_[QString::fromUtf8(nome)] = l.left(64).toLower();
        }
    }

    bool carregado_ = false;
    QString erroLista_;
    int codigoLista_ = 0;
    std::map<QString, QByteArray> lista_;
};

bool arquivoSecreto(const QString& remoto)
{
    // Keys, key stores, certificates and their requests are readable by their owner only.
    const QString n = remoto.toLower();
    // The extension is compared in lower case, so "CERT.PFX" counts too. The answer makes
    // BaixarHttps create the file with owner-only permissions from the start.
    for (const char* ext : {".key", ".pfx", ".p12", ".pem", ".crt", ".cer", ".csr"})
        if (n.endsWith(QLatin1String(ext)))
            return true;
    return false;
}

// The largest body of a remote file: the updater and the dispatch program
// are larger than the support files.
qint64 limiteDe(const QString& remoto)
{
    return remoto == ProgramaAtualizadorRemoto || remoto == ProgramaExpedicaoRemoto ? LimitePrograma
                                                                                    : LimiteComplemento;
}

// `codigoCurl` receives the curl code of a failed transfer (of the file or
// of the digest list), 0 otherwise.
bool baixar(const QString& remoto, const QString& localWin, QString& mensagem, Resumos& resumos,
            int* codigoCurl = nullptr)
{
    mensagem.clear();
    if (codigoCurl) *codigoCurl = 0;
    const QString local = paths::map(localWin);
    const QString temporario = local + ".download";
    // Every failure after this point that goes through falhar removes the temporary file; the
    // local file is not touched before the final rename.
    auto falhar = [&](const QString& texto) {
        mensagem = texto;
        if (QFile::exists(temporario)) QFile::remove(temporario);
        return false;
    };

    if (!QDir().mkpath(QFileInfo(local).absolutePath()))
        return falhar(QStringLiteral("Não foi possível criar a pasta de destino."));
    // A leftover from an interrupted run must go first: owner-only files are opened with NewOnly,
    // which fails if the name already exists.
    if (QFile::exists(temporario) && !QFile::remove(temporario)) {
        mensagem = QStringLiteral("Não foi possível excluir o arquivo temporário anterior.");
        return false;
    }
    const QString base = baseArquivos();
    if (base.isEmpty()) return falhar(QStringLiteral("O endereço dos arquivos do Orlavo não está configurado."));

    const bool secreto = arquivoSecreto(remoto);
    const RespostaDownload r = BaixarHttps(urlDe(base, remoto), temporario, nullptr, secreto, limiteDe(remoto));
    if (codigoCurl) *codigoCurl = r.codigoCurl;
    if (!r.erro.isEmpty()) return falhar(r.erro);
    if (r.status != 200) return falhar(QString::asprintf("HTTP %d: %s", r.status, r.textoStatus.toUtf8().constData()));

    QFile baixado(temporario);
    if (!baixado.exists()) return falhar(QStringLiteral("Arquivo temporário não encontrado."));
    // An empty file is refused here because precisaBaixar would count it as missing on the next
    // run.
    if (baixado.size() == 0) return falhar(QStringLiteral("O arquivo baixado está vazio."));

    QString erroResumo;
    // The first lookup may itself download the digest list, in which case a failed transfer
    // replaces the 0 stored in codigoCurl by the list's own code.
    const auto esperado = resumos.esperado(remoto, erroResumo, codigoCurl);
    if (!esperado) return falhar(erroResumo);
    if (!baixado.open(QIODevice::ReadWrite)) return falhar(baixado.errorString());
    QCryptographicHash sha(QCryptographicHash::Sha256);
    if (!sha.addData(&baixado)) return falhar(baixado.errorString());
    if (sha.result().toHex() != *esperado)
        return falhar(QStringLiteral("O resumo SHA-256 do arquivo baixado não confere com o esperado."));
    // Written through to the disk before it takes the local file's place.
    ::fsync(baixado.handle());
    baixado.close();
    // Gives programs mode 0755 while they still have the temporary name, so the final name does
    // not appear without permission to run.
    if (!secreto && remoto.endsWith(".exe", Qt::CaseInsensitive))
        QFile::setPermissions(temporario, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);

    // POSIX rename replaces an existing file in one step, which QFile::rename refuses to do. Both
    // names are in the same folder, so no copy between file systems is involved.
    if (::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(local).constData()) != 0)
        return falhar(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

// A support file is fetched when it is missing or empty; false with the
// line when it cannot be opened to be checked.
bool precisaBaixar(const QString& local, QString* falha)
{
    if (!QFileInfo::exists(local)) return true;
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly)) {
        // A file that exists but cannot be opened is reported and not fetched over. The text in
        // falha is what tells this case from a file that needs nothing.
        if (falha) *falha = "Falha ao verificar " + local + ": " + f.errorString();
        return false;
    }
    return f.size() == 0;
}

// Returns the curl code of a failed fetch (0 when fetched or not needed).
int verificar(const QString& remoto, const QString& localWin, QStringList& falhas, Resumos& resumos)
{
    const QString local = paths::map(localWin);
    QString falha;
    if (!precisaBaixar(local, &falha)) {
        if (!falha.isEmpty()) falhas << falha;
        return 0;
    }
    QString mensagem;
    int codigo = 0;
    if (!baixar(remoto, localWin, mensagem, resumos, &codigo)) {
        falhas << "Falha ao baixar " + remoto + ": " + mensagem;
        // Still 0 for failures outside the transfer, such as a digest mismatch, so the walk in
        // BaixarComplementos goes on to the next file.
        return codigo;
    }
    return 0;
}

} // namespace

bool BaixarComplemento(const QString& remoto, const QString& local, QString& mensagem)
{
    // A new Resumos for each call, so a single fetch reads the digest list again and does not
    // inherit an earlier load failure.
    Resumos resumos;
    return baixar(remoto, local, mensagem, resumos);
}

void VerificarComplemento(const QString& remoto, const QString& local, QStringList& falhas)
{
    Resumos resumos;
    (void)verificar(remoto, local, falhas, resumos);
}

bool ComplementosConfigurados() { return !baseArquivos().isEmpty(); }

void BaixarComplementos()
{
    // No file store configured: nothing to fetch, nothing to say.
    if (!ComplementosConfigurados()) return;
    Resumos resumos;
    QStringList falhas;
    const auto& lista = ListaComplementos();
    for (size_t i = 0; i < lista.size(); ++i) {
        // A store that did not answer in time is not asked again in this run:
        // each further file would wait the whole time-out again.
        if (verificar(lista[i].remoto, lista[i].local, falhas, resumos) != 28) continue;
        // Reached only on curl code 28, a time-out. The extra line is added if a later file is
        // still needed or cannot be checked; when the last entry times out the range is empty and
        // nothing is added.
        const bool faltamOutros = std::any_of(lista.begin() + qsizetype(i) + 1, lista.end(), [](const Complemento& c) {
            QString falha;
            return precisaBaixar(paths::map(c.local), &falha) || !falha.isEmpty();
        });
        if (faltamOutros)
            falhas << QStringLiteral("Os demais arquivos não foram baixados: o serviço de complementos não pôde ser alcançado.");
        break;
    }
    if (!falhas.isEmpty())
        ShowMessage(QStringLiteral("Falha ao baixar um ou mais arquivos do Orlavo:") + "\r\n\r\n" + falhas.join("\r\n"));
}

void VerAtualizacoes()
{
    if (!MD || !MD->ZConnection1) {
        messages().error(QStringLiteral("Falha na procedure VerAtualizacoes:") + "\r\r"
                         + QStringLiteral("Sem conexão com o banco de dados."));
        return;
    }
    VerAtualizacoes(*MD->ZConnection1);
}

void VerAtualizacoes(db::Connection& conexao)
{
    // Cleared at the start so that a true left by an earlier call does not outlive a check that
    // starts no update.
    AtualizacaoEmAndamento = false;
    auto splash = std::make_unique<TTelaAberturaForm1>();
    splash->Panel2->hide();
    splash->setFixedHeight(41);
    splash->show();
    // Draws the splash at once, because the database work and downloads below run without
    // returning to the event loop.
    splash->repaint();

    db::Query q(&conexao);
    try {
        q.SQL().Add("SELECT *");
        q.SQL().Add("FROM cadmaquinas");
        q.SQL().Add("WHERE");
        q.SQL().Add("nomepc     = :Par0 and");
        q.SQL().Add("aplicativo = :Par1");
        const QString computador = ObterNomeComputador();
        q.Params(0).AsString(computador);
        q.Params(1).AsString("Orlavo");
        q.Open();
        // The first run on a computer creates its row with the flags off, so it asks for no
        // update. The aplicativo value must equal the one in the query, or the row would not be
        // found next time.
        if (q.IsEmpty()) {
            q.Append();
            q.FieldByName("NOMEPC").AsString(computador);
            q.FieldByName("ATUALIZAR_APLICATIVO").AsBoolean(false);
            q.FieldByName("ATUALIZAR_FTP").AsBoolean(false);
            q.FieldByName("ATUALIZAR_BKP").AsBoolean(false);
            q.FieldByName("APLICATIVO").AsString("Orlavo");
            q.Post();
        }

        const QString atualizador = ProgramaAtualizador();
        bool existeAtualizador = QFileInfo::exists(atualizador);
        const bool atualizarFtp = q.FieldByName("ATUALIZAR_FTP").AsBoolean();
        const bool atualizarAplicativo = q.FieldByName("ATUALIZAR_APLICATIVO").AsBoolean();
        // Without a file store there is nothing to fetch the updater from:
        // only a pending update makes its absence a failure (below).
        const bool baixarAtualizador = (!existeAtualizador || atualizarFtp) && ComplementosConfigurados();

        if (baixarAtualizador) {
            QString mensagem;
            // Four outcomes: a successful fetch clears the flag; a failed one with an updater
            // already present carries on with that copy and leaves ATUALIZAR_FTP set for the next
            // run; a failed one with no updater ends the check; and with no store this block is
            // skipped.
            if (BaixarComplemento(ProgramaAtualizadorRemoto, atualizador, mensagem)) {
                if (atualizarFtp) {
                    q.Edit();
                    q.FieldByName("ATUALIZAR_FTP").AsBoolean(false);
                    q.Post();
                }
                existeAtualizador = true;
            } else if (!existeAtualizador) {
                throw std::runtime_error(("Falha ao baixar FTPOrlavo.exe: " + mensagem).toStdString());
            }
        }

        if (atualizarAplicativo) {
            // Reached without an updater when no store is configured, since a failed download has
            // already thrown above.
            if (!existeAtualizador) throw std::runtime_error("FTPOrlavo.exe não está disponível.");
            const QString expedicaoVesk = paths::map("C:\\Vesk80\\Expedicao_TV.exe");
            const QString expedicao = paths::map("C:\\Orlavo\\Expedicao_TV.exe");
            // The dispatch program is refreshed only where a copy exists in either folder; other
            // computers skip this step.
            if (QFileInfo::exists(expedicaoVesk) || QFileInfo::exists(expedicao)) {
                // The running program is ended before its file is replaced. If the download then
                // fails, the exception leaves the updater unstarted and ATUALIZAR_APLICATIVO still
                // set.
                FinalizarProcesso("Expedicao_TV.exe");
                QString mensagem;
                if (!BaixarComplemento(ProgramaExpedicaoRemoto, "C:\\Orlavo\\Expedicao_TV.exe", mensagem))
                    throw std::runtime_error(("Falha ao atualizar Expedicao_TV.exe: " + mensagem).toStdString());
                // The copy in the Vesk80 folder is removed only after the new one is in place
                // under C:\Orlavo, so a failed download leaves it there.
                if (QFileInfo::exists(expedicaoVesk)) QFile::remove(expedicaoVesk);
            }
            // The splash is destroyed before the message appears, so the two are not on screen
            // together.
            splash.reset();
            messages().information(TextoAtualizacaoDisponivel());
            // The flag goes off only once the updater runs, so a failed start keeps the update pending.
            if (!interactions().IniciarAtualizador(atualizador))
                throw std::runtime_error("Não foi possível iniciar FTPOrlavo.exe.");
            AtualizacaoEmAndamento = true;
            interactions().PedirEncerramento();
            q.Edit();
            q.FieldByName("ATUALIZAR_APLICATIVO").AsBoolean(false);
            q.Post();
        }
    } catch (const std::exception& e) {
        // Does nothing if the splash is already gone. Exceptions from the queries and from the
        // throws above end here as one message, and the function returns normally to its caller.
        splash.reset();
        messages().information(QStringLiteral("Falha na procedure VerAtualizacoes:") + "\r\r" + QString::fromUtf8(e.what()));
    }
    // Outside the try block, so the query is closed after a success and after a reported failure
    // alike.
    q.Close();
}

} // namespace orlavo::shell
