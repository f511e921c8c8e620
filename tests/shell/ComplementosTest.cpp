#include "shell/Complementos.h"
#include "shell/ComplementosHttp.h"

#include "TestApp.h"
#include "db/Query.h"
#include "shell/Comum.h"
#include "support/DbFixture.h"

#include "platform/Paths.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedInteractions.h"
#include "support/ScriptedMessages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace orlavo;
using namespace orlavo::shell;
using orlavo::test::LocalHttpServer;
using orlavo::test::RequisicaoHttp;
using orlavo::test::RespostaHttp;

namespace {

// Hexadecimal text, because the digest lists hold the sum in that form before the file name.
QByteArray sha(const QByteArray& d) { return QCryptographicHash::hash(d, QCryptographicHash::Sha256).toHex(); }

// Creates the parent folders first, since the temporary install root starts without them. A failed
// ASSERT here returns from this helper only: the calling test goes on with its next line, already
// marked as failed.
void gravar(const QString& caminho, const QByteArray& dados)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// A file that can't be opened gives a marker text and not an empty array, so a comparison tells a
// missing file from an empty one.
QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// A file store over HTTPS on 127.0.0.1, an install root and the settings
// that point the download at them.
class ComplementosTest : public test::DbFixture {
public:
    static const orlavo::test::CertificadoTeste& certificadoServidor()
    {
        static const auto c = orlavo::test::CertificadoTeste::gerar("127.0.0.1");
        return c;
    }

    static LocalHttpServer::Tls tls()
    {
        LocalHttpServer::Tls t;
        t.servidor = certificadoServidor();
        return t;
    }

    // The server is built with its certificate already set, before SetUp asks it for its address.
    // Each test has its own server, so the request counts start from zero.
    ComplementosTest() : servidor_(tls()) {}

    void SetUp() override
    {
        DbFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
        paths::setInstallRoot(TempPath("Orlavo"));
        paths::setVeskRoot(TempPath("Vesk80"));
        // The server's own certificate doubles as the authority the downloads accept. Without this
        // file the HTTPS connection is refused, which two tests bring about by unsetting the
        // variable.
        gravar(TempPath("ca.pem"), certificadoServidor().certificadoPem);
        qputenv("ORLAVO_COMPLEMENTOSURL", (servidor_.url() + "/loja").toUtf8());
        qputenv("ORLAVO_COMPLEMENTOSCA", TempPath("ca.pem").toUtf8());
        qputenv("ORLAVO_COMPLEMENTOSDIGESTOS", TempPath("resumos.txt").toUtf8());
        // The map is read at each request, so a test may publish or clear files after SetUp. A
        // path that isn't in it gets a 404.
        servidor_.definirManipulador([this](const RequisicaoHttp& r) {
            auto it = arquivos_.find(r.path());
            if (it == arquivos_.end()) return RespostaHttp::vazia(404, "Not Found");
            RespostaHttp resp;
            resp.corpo = it->second;
            return resp;
        });
    }

    // The environment variables and the two roots belong to the whole process, so they are cleared
    // here to keep them from reaching the next test.
    void TearDown() override
    {
        qunsetenv("ORLAVO_COMPLEMENTOSURL");
        qunsetenv("ORLAVO_COMPLEMENTOSCA");
        qunsetenv("ORLAVO_COMPLEMENTOSDIGESTOS");
        paths::setInstallRoot({});
        paths::setVeskRoot({});
    }

    // Publishes a file in the store and its digest in the separate list.
    void publicar(const QString& remoto, const QByteArray& dados, bool comResumo = true)
    {
        // The key is the whole request path: "DLL/libxml2.dll" is stored as
        // "/loja/Complementos/DLL/libxml2.dll". Publishing the same name again replaces the
        // content.
        arquivos_["/loja/Complementos/" + remoto.toUtf8()] = dados;
        // Lines accumulate, so a second publication of one name leaves its earlier digest in the
        // list too. Tests that republish clear both arquivos_ and resumos_ first.
        if (comResumo) resumos_ += sha(dados) + "  " + remoto.toUtf8() + "\n";
        gravar(TempPath("resumos.txt"), resumos_);
    }

    QString arquivoResumos() const { return TempPath("resumos.txt"); }
    // Turns a Windows path as the program writes it into the real path under the temporary roots.
    QString local(const QString& windows) const { return paths::map(windows); }

    LocalHttpServer servidor_;
    // Content by full request path, prefix included.
    std::map<QByteArray, QByteArray> arquivos_;
    // Mirrors what publicar last wrote to resumos.txt; changing it alone does not change the file.
    QByteArray resumos_;
};

} // namespace

TEST_F(ComplementosTest, FetchesAFileAndReplacesTheLocalOneOnlyAfterItsDigestMatched)
{
    publicar("SQLite/sqlite3.def", "EXPORTS\n");
    // Starts non-empty to show that a successful download clears the message left by an earlier
    // one.
    QString msg = "antiga";
    ASSERT_TRUE(BaixarComplemento("SQLite/sqlite3.def", "C:\\Orlavo\\SQLite\\sqlite3.def", msg)) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(ler(local("C:\\Orlavo\\SQLite\\sqlite3.def")), "EXPORTS\n");
    // The download is written beside its target under this suffix, and nothing of it may remain
    // after the replacement.
    EXPECT_FALSE(QFile::exists(local("C:\\Orlavo\\SQLite\\sqlite3.def.download")));
    // One request is enough because the digest comes from the separate local list, not from the
    // store.
    ASSERT_EQ(servidor_.totalRequisicoes(), 1);
    EXPECT_EQ(servidor_.requisicoes()[0].path(), "/loja/Complementos/SQLite/sqlite3.def");
}

TEST_F(ComplementosTest, AFailedDownloadLeavesTheLocalFileAndNoTemporaryFile)
{
    // The fixture is passed to preparar as an argument, so the captureless lambdas in the table
    // can still reach its store.
    struct Caso { const char* nome; std::function<void(ComplementosTest&)> preparar; QString esperado; };
    const QString arquivo = "C:\\Orlavo\\libxml2.dll";
    const std::vector<Caso> casos = {
        {"missing in the store", [](ComplementosTest&) {}, "HTTP 404: Not Found"},
        {"digest differs", [](ComplementosTest& t) {
             // Written straight into the map because publicar would compute a matching digest. The
             // list gets the sum of "original" while the store serves "adulterado".
             t.arquivos_["/loja/Complementos/DLL/libxml2.dll"] = "adulterado";
             t.resumos_ = sha("original") + "  DLL/libxml2.dll\n";
             gravar(t.arquivoResumos(), t.resumos_);
         }, QString::fromUtf8("O resumo SHA-256 do arquivo baixado não confere com o esperado.")},
        {"no digest listed", [](ComplementosTest& t) { t.publicar("DLL/libxml2.dll", "x", false); },
         QString::fromUtf8("Não há resumo SHA-256 esperado para DLL/libxml2.dll.")},
        {"empty body", [](ComplementosTest& t) { t.publicar("DLL/libxml2.dll", ""); },
         QString::fromUtf8("O arquivo baixado está vazio.")},
    };
    // Each round starts from an empty store, an empty list and a fresh earlier version. The first
    // case therefore has no digest either, and its 404 message shows that the failed transfer is
    // reported ahead of the missing digest. The empty body has its correct digest listed, so only
    // its emptiness can refuse it.
    for (const auto& c : casos) {
        arquivos_.clear();
        resumos_.clear();
        gravar(TempPath("resumos.txt"), "");
        gravar(local(arquivo), "versao anterior");
        c.preparar(*this);
        QString msg;
        EXPECT_FALSE(BaixarComplemento("DLL/libxml2.dll", arquivo, msg)) << c.nome;
        EXPECT_EQ(msg, c.esperado) << c.nome;
        EXPECT_EQ(ler(local(arquivo)), "versao anterior") << c.nome;
        EXPECT_FALSE(QFile::exists(local(arquivo) + ".download")) << c.nome;
    }
}

TEST_F(ComplementosTest, WithoutASeparateListTheStoresOwnDigestListIsUsed)
{
    // publicar still writes resumos.txt, but with the variable unset that list is not consulted
    // and the digest has to come from SHA256SUMS in the store.
    qunsetenv("ORLAVO_COMPLEMENTOSDIGESTOS");
    publicar("DLL/libxmlsec.dll", "sec");
    // Uses the other separator of sha256sum lists, a space and an asterisk, where publicar writes
    // two spaces; both have to be understood.
    arquivos_["/loja/Complementos/SHA256SUMS"] = sha("sec") + " *DLL/libxmlsec.dll\n";
    QString msg;
    ASSERT_TRUE(BaixarComplemento("DLL/libxmlsec.dll", "C:\\Orlavo\\libxmlsec.dll", msg)) << msg.toStdString();
    EXPECT_EQ(ler(local("C:\\Orlavo\\libxmlsec.dll")), "sec");
}

TEST_F(ComplementosTest, RefusesAStoreThatIsNotHttpsAndAStoreItCannotTrust)
{
    QString msg;
    // The expected message is about the scheme, not about a failed connection to port 1, so the
    // address is judged before it is used.
    qputenv("ORLAVO_COMPLEMENTOSURL", "http://127.0.0.1:1/loja");
    EXPECT_FALSE(BaixarComplemento("SQLite/sqlite3.dll", "C:\\Orlavo\\SQLite\\sqlite3.dll", msg));
    EXPECT_EQ(msg, QString::fromUtf8("O endereço dos arquivos do Orlavo deve usar HTTPS."));

    qputenv("ORLAVO_COMPLEMENTOSURL", (servidor_.url() + "/loja").toUtf8());
    qunsetenv("ORLAVO_COMPLEMENTOSCA");   // the test certificate is not a system authority
    // The file and its digest are in place, which leaves the certificate as the sole reason for
    // the refusal.
    publicar("SQLite/sqlite3.dll", "dll");
    EXPECT_FALSE(BaixarComplemento("SQLite/sqlite3.dll", "C:\\Orlavo\\SQLite\\sqlite3.dll", msg));
    EXPECT_FALSE(msg.isEmpty());
    EXPECT_FALSE(QFile::exists(local("C:\\Orlavo\\SQLite\\sqlite3.dll")));
}

TEST_F(ComplementosTest, FollowsRedirects)
{
    publicar("Firebird_5_0/fbclient.dll", "fb");
    // The queued reply answers the first request and the handler the second, hence the two
    // requests counted below. The Location has no host, so it must be resolved against the store's
    // own address.
    servidor_.enfileirar(RespostaHttp{302, "Found", {{"Location", "/loja/Complementos/Firebird_5_0/fbclient.dll"}}, {}});
    QString msg;
    ASSERT_TRUE(BaixarComplemento("Firebird_5_0/fbclient.dll", "C:\\Orlavo\\Firebird_5_0\\fbclient.dll", msg))
        << msg.toStdString();
    EXPECT_EQ(ler(local("C:\\Orlavo\\Firebird_5_0\\fbclient.dll")), "fb");
    EXPECT_EQ(servidor_.totalRequisicoes(), 2);
}

TEST_F(ComplementosTest, OnlyMissingOrEmptySupportFilesAreFetchedAndFailuresComeInOneMessage)
{
    test::ScriptedMessages msgs;
    // Every support file is present and non-empty except three.
    for (const auto& c : ListaComplementos()) gravar(local(c.local), "presente");
    gravar(local("C:\\Orlavo\\SQLite\\sqlite3.dll"), "");                 // empty: fetched again
    QFile::remove(local("C:\\Orlavo\\Certificados_Itau\\TV\\certificado.pfx"));
    QFile::remove(local("C:\\Orlavo\\Firebird_5_0\\WOW64\\zlib1.dll"));
    // Two of the three files are published. zlib1.dll is left out so that its request ends in a
    // 404.
    publicar("SQLite/sqlite3.dll", "sqlite");
    publicar("AppTovaldine/Certificados_Itau/TV/certificado.pfx", "pfx");

    BaixarComplementos();

    // Two successes and one 404: a file missing in the store does not stop the others from being
    // fetched.
    EXPECT_EQ(servidor_.totalRequisicoes(), 3);
    EXPECT_EQ(ler(local("C:\\Orlavo\\SQLite\\sqlite3.dll")), "sqlite");
    const QString pfx = local("C:\\Orlavo\\Certificados_Itau\\TV\\certificado.pfx");
    EXPECT_EQ(ler(pfx), "pfx");
    // The mask keeps the read bits of group and others, and both must be off for a certificate
    // file.
    EXPECT_EQ(QFileInfo(pfx).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    // Failures are gathered and shown in one message after the run, not one message per file.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last(), QString::fromUtf8("Falha ao baixar um ou mais arquivos do Orlavo:\r\n\r\n"
                                             "Falha ao baixar Firebird_5_0/WOW64/zlib1.dll: HTTP 404: Not Found"));

    // A second run finds everything in place and asks the store for nothing.
    gravar(local("C:\\Orlavo\\Firebird_5_0\\WOW64\\zlib1.dll"), "ok");
    msgs.clear();
    // Resets the request count, so the zero expected next covers the second run only.
    servidor_.limpar();
    BaixarComplementos();
    EXPECT_EQ(servidor_.totalRequisicoes(), 0);
    EXPECT_TRUE(msgs.shown.empty());
}

// Keys and certificates used to be written world-readable and closed down
// only after the download; the store's answer sees the file being written.
TEST_F(ComplementosTest, ChavesECertificadosSoDoDonoDesdeACriacao)
{
    // Permissions of the temporary file by request path, taken by the server while the download is
    // still waiting for its answer.
    std::map<QByteArray, QFile::Permissions> durante;
    servidor_.definirManipulador([this, &durante](const RequisicaoHttp& r) {
        // Takes what follows the folder name: ".../Certificados_Itau/QX/certificado.crt" gives
        // "QX/certificado.crt", which becomes the local path under C:\Orlavo\Certificados_Itau
        // with ".download" added.
        QString remoto = QString::fromUtf8(r.path()).section("/Certificados_Itau/", 1);
        durante[r.path()] = QFileInfo(local("C:\\Orlavo\\Certificados_Itau\\" + remoto.replace('/', '\\'))
                                      + ".download").permissions();
        RespostaHttp resp;
        // at() throws for a path that was not published, so this handler relies on the downloads
        // below asking for nothing else.
        resp.corpo = arquivos_.at(r.path());
        return resp;
    });
    const char* nomes[] = {"ARQUIVO_CHAVE_PRIVADA.key", "ARQUIVO_REQUEST_CERTIFICADO.csr", "certificado.crt",
                           "certificado.pfx"};
    for (const char* n : nomes)
        publicar(QStringLiteral("AppTovaldine/Certificados_Itau/QX/") + n, QByteArray("conteudo ") + n);
    for (const char* n : nomes) {
        QString msg;
        const QString remoto = QStringLiteral("AppTovaldine/Certificados_Itau/QX/") + n;
        const QString destino = QStringLiteral("C:\\Orlavo\\Certificados_Itau\\QX\\") + n;
        ASSERT_TRUE(BaixarComplemento(remoto, destino, msg)) << n << ": " << msg.toStdString();
        const auto enquantoEscrito = durante.at("/loja/Complementos/" + remoto.toUtf8());
        // QFileInfo reports no permissions for a file that doesn't exist, which would satisfy the
        // next check by itself. Requiring the owner's write bit proves that the file existed at
        // that moment.
        EXPECT_TRUE(enquantoEscrito & QFile::WriteOwner) << n;   // the file was there, being written
        EXPECT_EQ(enquantoEscrito & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions()) << n;
        // Checked again on the final file, as the replacement must not widen the permissions.
        EXPECT_EQ(QFileInfo(local(destino)).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                                              | QFile::WriteOther),
                  QFile::Permissions()) << n;
        EXPECT_EQ(ler(local(destino)), QByteArray("conteudo ") + n);
    }
}

// The install root holds none of the support files here, so the absence of requests comes from the
// missing address and not from files already in place.
TEST_F(ComplementosTest, WithoutAFileStoreNothingIsFetchedAndNothingIsShown)
{
    test::ScriptedMessages msgs;
    qunsetenv("ORLAVO_COMPLEMENTOSURL");
    EXPECT_FALSE(ComplementosConfigurados());
    BaixarComplementos();
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(servidor_.totalRequisicoes(), 0);
}

namespace {

// A port of 127.0.0.1 on which nothing listens.
quint16 portaFechada()
{
    // The address is zeroed, so the port is 0 and the system picks a free one when binding.
    // getsockname reads the chosen number before the socket is closed.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

// Builds a reply whose announced size need not agree with what is sent. hostil(1000, 500 bytes)
// stops half way; an announced size of -2 is used for a stream without a size, and enchimento is
// the amount of filler sent after the body.
RespostaHttp hostil(qint64 anunciado, const QByteArray& corpo = {}, qint64 enchimento = 0)
{
    RespostaHttp r;
    r.tamanhoAnunciado = anunciado;
    r.corpo = corpo;
    r.enchimento = enchimento;
    return r;
}

// A 64-bit type keeps the products below in range: 1024 * MiB is 1,073,741,824, and twice that
// would already overflow a 32-bit int.
constexpr qint64 MiB = 1024 * 1024;

} // namespace

// The transfer failures used to come in curl's English ("transfer closed with
// 500 bytes remaining to read"), and a reply of 1 GiB was written whole
// before its digest was refused.
TEST_F(ComplementosTest, CorrigidoFalhasDaTransferenciaEmPortuguesECorpoAcimaDoLimiteRecusado)
{
    const QString interrompida = QString::fromUtf8("A transferência foi interrompida antes do fim do arquivo.");
    const QString acima64 = QString::fromUtf8("O arquivo recebido passa de 64 MiB e foi recusado.");
    // remoto is part of the case because the size limit depends on which file is asked for.
    struct Caso {
        const char* nome;
        QString remoto;
        std::function<void(ComplementosTest&)> preparar;
        QString esperado;
    };
    const QString dll = "DLL/libxml2.dll";
    // The expected text tells which check ended the transfer. An announced 67,108,865 bytes is
    // refused for its size, while 67,108,864 is accepted and then fails as interrupted, since only
    // one byte follows. The updater's 65 MiB pass for the same reason under its larger limit.
    const std::vector<Caso> casos = {
        {"truncated", dll, [](ComplementosTest& t) { t.servidor_.enfileirar(hostil(1000, QByteArray(500, 'a'))); },
         interrompida},
        {"connection dropped", dll, [](ComplementosTest& t) { t.servidor_.enfileirar(RespostaHttp::derrubar()); },
         interrompida},
        {"nothing listens", dll,
         [](ComplementosTest&) {
             qputenv("ORLAVO_COMPLEMENTOSURL", QByteArray("https://127.0.0.1:") + QByteArray::number(portaFechada()));
         },
         QString::fromUtf8("Não foi possível conectar ao serviço de complementos.")},
        {"untrusted store", dll, [](ComplementosTest&) { qunsetenv("ORLAVO_COMPLEMENTOSCA"); },
         QString::fromUtf8("Falha na conexão segura (HTTPS) com o serviço de complementos.")},
        {"1 GiB announced", dll, [](ComplementosTest& t) { t.servidor_.enfileirar(hostil(1024 * MiB, "x")); },
         acima64},
        {"64 MiB and a byte announced", dll,
         [](ComplementosTest& t) { t.servidor_.enfileirar(hostil(64 * MiB + 1, "x")); }, acima64},
        {"1 GiB streamed without a size", dll,
         [](ComplementosTest& t) { t.servidor_.enfileirar(hostil(-2, {}, 1024 * MiB)); }, acima64},
        // At the limit the size is taken (the reply then stops short).
        {"64 MiB announced", dll, [](ComplementosTest& t) { t.servidor_.enfileirar(hostil(64 * MiB, "x")); },
         interrompida},
        // The updater may be up to 512 MiB.
        {"updater of 65 MiB announced", ProgramaAtualizadorRemoto,
         [](ComplementosTest& t) { t.servidor_.enfileirar(hostil(65 * MiB, "x")); }, interrompida},
        {"updater of 1 GiB announced", ProgramaAtualizadorRemoto,
         [](ComplementosTest& t) { t.servidor_.enfileirar(hostil(1024 * MiB, "x")); },
         QString::fromUtf8("O arquivo recebido passa de 512 MiB e foi recusado.")},
    };
    const QString urlLoja = servidor_.url() + "/loja";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Two cases change these variables, so both are set again before each case.
        qputenv("ORLAVO_COMPLEMENTOSURL", urlLoja.toUtf8());
        qputenv("ORLAVO_COMPLEMENTOSCA", TempPath("ca.pem").toUtf8());
        const QString arquivo = c.remoto == dll ? QStringLiteral("C:\\Orlavo\\libxml2.dll")
                                                : QStringLiteral("C:\\Orlavo\\FTPOrlavo.exe");
        // Rewritten in each round, so the comparison after the download shows that this very case
        // left the earlier version alone.
        gravar(local(arquivo), "versao anterior");
        c.preparar(*this);
        QString msg;
        EXPECT_FALSE(BaixarComplemento(c.remoto, arquivo, msg));
        EXPECT_EQ(msg, c.esperado);
        EXPECT_EQ(ler(local(arquivo)), "versao anterior");
        EXPECT_FALSE(QFile::exists(local(arquivo) + ".download"));
    }
    // One more answer: the store has finished every earlier reply. Of the
    // 1 GiB streamed, no more than the limit and what the sockets buffer
    // went out.
    qputenv("ORLAVO_COMPLEMENTOSURL", urlLoja.toUtf8());
    publicar("SQLite/sqlite3.def", "EXPORTS\n");
    QString msg;
    ASSERT_TRUE(BaixarComplemento("SQLite/sqlite3.def", "C:\\Orlavo\\SQLite\\sqlite3.def", msg)) << msg.toStdString();
    // The limit is 64 MiB, and the other 32 MiB leave room for what the sockets had buffered when
    // the client stopped reading. The remaining replies add only a few bytes.
    EXPECT_LT(servidor_.bytesEnviados(), 96 * MiB);
}

// A store that accepts and never answers used to cost the time-out for every
// one of the 50 files: the start-up waited minutes.
TEST_F(ComplementosTest, CorrigidoLojaQueNaoRespondeEPerguntadaUmaVezSo)
{
    // Shortens the connection time-out to 300 ms for this test. The destructor puts all the times
    // back even when an ASSERT leaves the test early, as they are shared by the whole process.
    struct TempoCurto {
        TemposDownload antes = TemposComplementos;
        TempoCurto() { TemposComplementos.conexaoMs = 300; }
        ~TempoCurto() { TemposComplementos = antes; }
    } tempo;
    test::ScriptedMessages msgs;
    // The first support file is present: the second one is the first asked for.
    gravar(local("C:\\Orlavo\\SQLite\\sqlite3.def"), "presente");
    // From here the server accepts connections but sends no reply.
    servidor_.emudecer();

    BaixarComplementos();

    // A store that doesn't answer ends the whole run, unlike a 404, which costs one file. The
    // message names the file that was asked for and adds one line for all the rest.
    EXPECT_EQ(servidor_.conexoesAceitas(), 1);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last(), QString::fromUtf8(
                               "Falha ao baixar um ou mais arquivos do Orlavo:\r\n\r\n"
                               "Falha ao baixar SQLite/sqlite3.dll: O serviço de complementos não respondeu a tempo.\r\n"
                               "Os demais arquivos não foram baixados: o serviço de complementos não pôde ser alcançado."));
    EXPECT_FALSE(QFile::exists(local("C:\\Orlavo\\SQLite\\sqlite3.dll")));
    EXPECT_FALSE(QFile::exists(local("C:\\Orlavo\\SQLite\\sqlite3.dll.download")));
    EXPECT_FALSE(QFile::exists(local("C:\\Orlavo\\Firebird_5_0\\fbclient.dll")));
}

TEST(ListaComplementos, HoldsTheSupportFilesInTheirOrder)
{
    const auto& l = ListaComplementos();
    // The groups add up to 50. The indexes below follow from them: 2 + 6 + 6 puts the first DLL
    // file at 14, and 14 + 2 + 6 puts the first certificate file at 22.
    ASSERT_EQ(l.size(), 2u + 6 + 6 + 2 + 6 + 28);
    EXPECT_EQ(l.front().remoto, "SQLite/sqlite3.def");
    EXPECT_EQ(l[14].remoto, "DLL/libxmlsec.dll");
    EXPECT_EQ(l[20].remoto, "PDV/OpenSSL/libxml2.dll");
    // The local folder does not follow the remote one: a file from PDV/OpenSSL lands directly in
    // the install folder.
    EXPECT_EQ(l[20].local, "C:\\Orlavo\\libxml2.dll");
    EXPECT_EQ(l[22].local, "C:\\Orlavo\\Certificados_Itau\\YR\\ARQUIVO_CHAVE_PRIVADA.key");
    EXPECT_EQ(l.back().remoto, "AppTovaldine/Certificados_Itau/ZF/certificado.pfx");
}

namespace {

// The update check on a main database with the cadmaquinas table.
class VerAtualizacoesTest : public ComplementosTest {
public:
    void SetUp() override
    {
        ComplementosTest::SetUp();
        test::qtApp();
        banco_ = NewFirebird({"main.sql"});
        // A global that a completed update leaves set, so it is cleared to keep one test from
        // deciding the next.
        AtualizacaoEmAndamento = false;
        // Takes the place of launching the updater: records the path and answers what the test has
        // chosen, success by default.
        interacoes.atualizador = [this](const QString& p) {
            iniciados_ << p;
            return iniciarComSucesso_;
        };
        // Counts the requests to end the program, which would otherwise end the test run.
        interacoes.encerramento = [this] { ++encerramentos_; };
    }
    void TearDown() override
    {
        banco_.reset();
        ComplementosTest::TearDown();
    }

    // Adds the row for this computer, under the same name the check looks up. Tests that loop
    // delete the rows first, so that flags() finds just one.
    void linha(bool aplicativo, bool ftp)
    {
        db::Query q(banco_.get());
        q.SQL().Add("INSERT INTO cadmaquinas (NOMEPC, APLICATIVO, ATUALIZAR_APLICATIVO, ATUALIZAR_FTP, ATUALIZAR_BKP)");
        q.SQL().Add("VALUES (:Par0, 'Orlavo', :Par1, :Par2, false)");
        q.Params(0).AsString(ObterNomeComputador());
        q.Params(1).AsBoolean(aplicativo);
        q.Params(2).AsBoolean(ftp);
        q.ExecSQL();
    }

    // The flags stay false when no row is found, so a test that depends on the row being there has
    // to look at linhas as well.
    struct Flags { int linhas = 0; bool aplicativo = false, ftp = false, bkp = false; };
    Flags flags()
    {
        db::Query q(banco_.get());
        q.SQL().Add("SELECT * FROM cadmaquinas WHERE nomepc = :Par0 AND aplicativo = 'Orlavo'");
        q.Params(0).AsString(ObterNomeComputador());
        q.Open();
        Flags f;
        f.linhas = q.RecordCount();
        if (f.linhas) {
            f.aplicativo = q.FieldByName("ATUALIZAR_APLICATIVO").AsBoolean();
            f.ftp = q.FieldByName("ATUALIZAR_FTP").AsBoolean();
            f.bkp = q.FieldByName("ATUALIZAR_BKP").AsBoolean();
        }
        return f;
    }

    QString atualizador() const { return local("C:\\Orlavo\\FTPOrlavo.exe"); }

    std::unique_ptr<db::Connection> banco_;
    test::ScriptedInteractions interacoes;
    QStringList iniciados_;
    bool iniciarComSucesso_ = true;
    int encerramentos_ = 0;
};

} // namespace

TEST_F(VerAtualizacoesTest, TheFirstStartCreatesTheRowWithFlagsOffAndFetchesTheUpdater)
{
    test::ScriptedMessages msgs;
    publicar("AppTovaldine/FTPOrlavo.exe", "updater v1");
    VerAtualizacoes(*banco_);
    // No row was inserted beforehand, so the one found here was made by the check itself.
    const Flags f = flags();
    EXPECT_EQ(f.linhas, 1);
    EXPECT_FALSE(f.aplicativo || f.ftp || f.bkp);
    EXPECT_EQ(ler(atualizador()), "updater v1");
    // The downloaded updater must also be made executable, or it could not be launched later.
    EXPECT_TRUE(QFileInfo(atualizador()).isExecutable());
    EXPECT_TRUE(iniciados_.isEmpty());
    EXPECT_FALSE(AtualizacaoEmAndamento);
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(VerAtualizacoesTest, ThePresentUpdaterIsFetchedAgainOnlyWhenTheRowAsks)
{
    // The updater is on disk in both rounds, which leaves ATUALIZAR_FTP as the only difference
    // between fetching it and keeping it.
    for (bool ftp : {false, true}) {
        test::ScriptedMessages msgs;
        banco_->ExecuteDirect("DELETE FROM cadmaquinas");
        linha(false, ftp);
        gravar(atualizador(), "updater old");
        arquivos_.clear();
        resumos_.clear();
        publicar("AppTovaldine/FTPOrlavo.exe", "updater new");
        servidor_.limpar();
        VerAtualizacoes(*banco_);
        EXPECT_EQ(servidor_.totalRequisicoes(), ftp ? 1 : 0) << ftp;
        EXPECT_EQ(ler(atualizador()), ftp ? "updater new" : "updater old") << ftp;
        // In the second round this shows that the request was turned off after the fetch, so the
        // next start doesn't repeat it.
        EXPECT_FALSE(flags().ftp);
        EXPECT_TRUE(msgs.shown.empty());
    }
}

TEST_F(VerAtualizacoesTest, AnUpdateStartsTheUpdaterThenTurnsTheFlagOffAndEndsTheProgram)
{
    test::ScriptedMessages msgs;
    linha(true, false);
    gravar(atualizador(), "updater");
    VerAtualizacoes(*banco_);
    EXPECT_EQ(servidor_.totalRequisicoes(), 0);   // no dispatch program in either folder
    // The launcher receives the mapped path of the updater, and exactly once.
    EXPECT_EQ(iniciados_, QStringList{atualizador()});
    EXPECT_TRUE(AtualizacaoEmAndamento);
    EXPECT_EQ(encerramentos_, 1);
    // Turned off once the updater has started; left on, the program would close for the same
    // update at each start.
    EXPECT_FALSE(flags().aplicativo);
    EXPECT_EQ(msgs.texts(), QStringList{TextoAtualizacaoDisponivel()});
    EXPECT_TRUE(TextoAtualizacaoDisponivel().startsWith(
        QString::fromUtf8("O Sistema Orlavo neste computador será fechado. Existe uma atualização disponível!\r\r")));
}

TEST_F(VerAtualizacoesTest, AFailedStartKeepsTheUpdatePending)
{
    test::ScriptedMessages msgs;
    linha(true, false);
    gravar(atualizador(), "updater");
    iniciarComSucesso_ = false;
    VerAtualizacoes(*banco_);
    // The flag survives the failed launch, so the next start tries again, and the program stays
    // open meanwhile.
    EXPECT_TRUE(flags().aplicativo);
    EXPECT_FALSE(AtualizacaoEmAndamento);
    EXPECT_EQ(encerramentos_, 0);
    EXPECT_EQ(msgs.last(), QString::fromUtf8("Falha na procedure VerAtualizacoes:\r\rNão foi possível iniciar FTPOrlavo.exe."));
}

TEST_F(VerAtualizacoesTest, TheDispatchProgramIsRefreshedIntoTheInstallFolder)
{
    test::ScriptedMessages msgs;
    linha(true, false);
    gravar(atualizador(), "updater");
    // The old copy lies in the Vesk folder, and its presence alone makes the check fetch the
    // program. The new copy goes to the Orlavo folder and the old one is removed.
    gravar(paths::map("C:\\Vesk80\\Expedicao_TV.exe"), "old dispatch");
    publicar("AppTovaldine/Expedicao_TV.exe", "new dispatch");
    VerAtualizacoes(*banco_);
    EXPECT_EQ(ler(local("C:\\Orlavo\\Expedicao_TV.exe")), "new dispatch");
    EXPECT_FALSE(QFile::exists(paths::map("C:\\Vesk80\\Expedicao_TV.exe")));
    EXPECT_TRUE(AtualizacaoEmAndamento);
}

TEST_F(VerAtualizacoesTest, FailuresAreShownAndStartUpGoesOn)
{
    // aplicativo is the pending update in the row; the other two say whether the updater and the
    // dispatch program are on disk.
    struct Caso { const char* nome; bool aplicativo; bool comAtualizador; bool comExpedicao; const char* esperado; };
    const std::vector<Caso> casos = {
        {"no updater to fetch", false, false, false, "Falha ao baixar FTPOrlavo.exe: HTTP 404: Not Found"},
        {"dispatch program missing in the store", true, true, true,
         "Falha ao atualizar Expedicao_TV.exe: HTTP 404: Not Found"},
    };
    for (const auto& c : casos) {
        test::ScriptedMessages msgs;
        banco_->ExecuteDirect("DELETE FROM cadmaquinas");
        linha(c.aplicativo, false);
        // Each round decides anew whether the updater exists. The dispatch program needs no such
        // step, because only the last case creates it.
        QFile::remove(atualizador());
        if (c.comAtualizador) gravar(atualizador(), "updater");
        if (c.comExpedicao) gravar(local("C:\\Orlavo\\Expedicao_TV.exe"), "dispatch");
        VerAtualizacoes(*banco_);
        EXPECT_EQ(msgs.last(), QString::fromUtf8("Falha na procedure VerAtualizacoes:\r\r") + QString::fromUtf8(c.esperado))
            << c.nome;
        EXPECT_FALSE(AtualizacaoEmAndamento) << c.nome;
        EXPECT_TRUE(iniciados_.isEmpty()) << c.nome;
        // The flag keeps its starting value. In the second case the failed refresh comes before
        // the launch, so the update stays pending and the updater is not started.
        EXPECT_EQ(flags().aplicativo, c.aplicativo) << c.nome;
    }
}

TEST_F(VerAtualizacoesTest, WithoutAFileStoreTheCheckKeepsItsRowAndSaysNothing)
{
    test::ScriptedMessages msgs;
    qunsetenv("ORLAVO_COMPLEMENTOSURL");
    // With no updater on disk a configured store would be asked for it; without an address the
    // step is passed over silently, yet the row is still created.
    QFile::remove(atualizador());
    VerAtualizacoes(*banco_);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(flags().linhas, 1);
    EXPECT_EQ(servidor_.totalRequisicoes(), 0);
    EXPECT_FALSE(AtualizacaoEmAndamento);
}
