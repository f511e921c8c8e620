// Settings files written whole or not at all, the secrets file that others
// may read, and the one rule of "this machine" for plain http.
#include "platform/EnderecoLocal.h"
#include "platform/IniFile.h"
#include "platform/ProtectedSettings.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace orlavo;

namespace {

QByteArray conteudo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

int modo(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Runs `escrever` in a child process whose files may not grow past `limite`
// bytes (as on a full disk; the signal ignored, so a write fails instead);
// true when the child saw the write refused.
bool recusadoComLimite(rlim_t limite, const std::function<bool()>& escrever)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limite, limite};
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(3);
        ::_exit(escrever() ? 1 : 0);
    }
    int estado = 0;
    if (pid < 0 || ::waitpid(pid, &estado, 0) != pid) return false;
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

class ArquivosConfiguracao : public ::testing::Test {
protected:
    void TearDown() override { ProtectedSettings::setFilePath({}); }
    QStringList arquivosNaPasta() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

// A save used to truncate the file in place and answer true on a full disk.
TEST_F(ArquivosConfiguracao, DiscoCheioDeixaOArquivoAntigoInteiro_MendedFaultTruncava)
{
    const QString ini = dir.filePath("config.ini");
    {
        IniFile f(ini);
        f.writeString("Geral", "Chave", "valor antigo");
        ASSERT_TRUE(f.save());
    }
    const QByteArray antes = conteudo(ini);
    EXPECT_TRUE(recusadoComLimite(512, [&] {
        IniFile f(ini);
        f.writeString("Geral", "Grande", QString(4096, u'x'));
        QString erro;
        return f.save(&erro) || !erro.contains(ini);
    }));
    EXPECT_EQ(conteudo(ini), antes);
    EXPECT_EQ(arquivosNaPasta(), QStringList{"config.ini"});   // no temporary file left behind

    // The secrets: the old ones are still there and still read.
    const QString segredos = dir.filePath("orlavo-secrets.ini");
    ProtectedSettings::setFilePath(segredos);
    ASSERT_TRUE(ProtectedSettings::set("DbPassword", "s3cret"));
    const QByteArray segredosAntes = conteudo(segredos);
    EXPECT_TRUE(recusadoComLimite(512, [] { return ProtectedSettings::set("Certificado", QString(4096, u'k')); }));
    EXPECT_EQ(conteudo(segredos), segredosAntes);
    EXPECT_EQ(ProtectedSettings::get("DbPassword"), "s3cret");
    EXPECT_EQ(modo(segredos), 0600);
    EXPECT_EQ(arquivosNaPasta(), QStringList({"config.ini", "orlavo-secrets.ini"}));
}

TEST_F(ArquivosConfiguracao, GravacaoTrocaOArquivoInteiroEMantemAsPermissoes)
{
    struct Caso { const char* nome; int antes; int depois; };
    const Caso casos[] = {
        {"new file", -1, 0600},
        {"shared settings file", 0644, 0644},
        {"owner-only file", 0600, 0600},
    };
    for (const Caso& c : casos) {
        const QString ini = dir.filePath(QString::fromLatin1(c.nome) + ".ini");
        if (c.antes >= 0) {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Velha]\r\nA=1\r\nB=muito mais texto do que o novo arquivo terá\r\n");
            f.close();
            ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), mode_t(c.antes)), 0);
        }
        IniFile f(ini);
        f.eraseSection("Velha");
        f.writeString("Nova", "C", "3");
        ASSERT_TRUE(f.save()) << c.nome;
        EXPECT_EQ(conteudo(ini), "[Nova]\r\nC=3\r\n\r\n") << c.nome;
        EXPECT_EQ(modo(ini), c.depois) << c.nome;
    }
    // A folder that cannot take the file: reported, nothing written.
    IniFile semPasta(dir.filePath("nao/existe.ini"));
    semPasta.writeString("A", "B", "C");
    QString erro;
    EXPECT_FALSE(semPasta.save(&erro));
    EXPECT_TRUE(erro.startsWith("Não foi possível gravar o arquivo ")) << erro.toStdString();
}

// A save used to replace a read-only (0444) file and answer true. The mode
// bits decide, so the same holds when the tests run as root.
TEST_F(ArquivosConfiguracao, CorrigidoArquivoSomenteLeituraNaoESubstituido)
{
    const QByteArray antes = "[Geral]\r\nChave=antiga\r\n";
    for (const int modoAntes : {0444, 0400, 0555}) {
        SCOPED_TRACE(modoAntes);
        const QString ini = dir.filePath("config.ini");
        QFile::remove(ini);
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(antes);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), mode_t(modoAntes)), 0);
        IniFile f(ini);
        f.writeString("Geral", "Chave", "nova");
        QString erro;
        EXPECT_FALSE(f.save(&erro));
        EXPECT_EQ(erro, "Não foi possível gravar o arquivo " + ini + " (somente leitura).");
        EXPECT_EQ(conteudo(ini), antes);
        EXPECT_EQ(modo(ini), modoAntes);
        EXPECT_EQ(arquivosNaPasta(), QStringList{"config.ini"});
        ::chmod(QFile::encodeName(ini).constData(), 0600);
    }

    // The secrets file loses its group and other bits but gets no write bit
    // of its own: read-only, it is not replaced.
    const QString segredos = dir.filePath("orlavo-secrets.ini");
    ProtectedSettings::setFilePath(segredos);
    ASSERT_TRUE(ProtectedSettings::set("DbPassword", "s3cret"));
    const QByteArray segredosAntes = conteudo(segredos);
    ASSERT_EQ(::chmod(QFile::encodeName(segredos).constData(), 0444), 0);
    QString erro;
    EXPECT_FALSE(ProtectedSettings::set("DbPassword", "outra", &erro));
    EXPECT_EQ(erro, "Não foi possível gravar o arquivo " + segredos + " (somente leitura).");
    EXPECT_EQ(modo(segredos), 0400);
    EXPECT_EQ(conteudo(segredos), segredosAntes);
    EXPECT_EQ(ProtectedSettings::get("DbPassword"), "s3cret");
    // Writable by its owner and the group: the group's bits go, the new value is kept.
    ASSERT_EQ(::chmod(QFile::encodeName(segredos).constData(), 0660), 0);
    ASSERT_TRUE(ProtectedSettings::set("DbPassword", "outra"));
    EXPECT_EQ(modo(segredos), 0600);
    EXPECT_EQ(ProtectedSettings::get("DbPassword"), "outra");
}

// A file saved as UTF-16 with its mark (Windows Notepad's "Unicode") used to
// read as empty.
TEST_F(ArquivosConfiguracao, CorrigidoArquivoComMarcaDeCodificacaoLidoNaSuaCodificacao)
{
    const QString texto = QString::fromUtf8("[Conexão]\r\nServidor=São Paulo\r\nSenha=ç€\r\n");
    auto utf16 = [&](bool le) {
        QByteArray b = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (QChar c : texto) {
            const char alto = char(c.unicode() >> 8), baixo = char(c.unicode() & 0xFF);
            b += le ? baixo : alto;
            b += le ? alto : baixo;
        }
        return b;
    };
    const std::pair<const char*, QByteArray> casos[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + texto.toUtf8()},
        {"UTF-16 LE with mark", utf16(true)},
        {"UTF-16 BE with mark", utf16(false)},
        {"UTF-8 without mark", texto.toUtf8()},
    };
    for (const auto& [nome, bytes] : casos) {
        SCOPED_TRACE(nome);
        const QString ini = dir.filePath("marca.ini");
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        IniFile lido(ini);
        EXPECT_EQ(lido.readString(QString::fromUtf8("Conexão"), "Servidor"), QString::fromUtf8("São Paulo"));
        EXPECT_EQ(lido.readString(QString::fromUtf8("Conexão"), "Senha"), QString::fromUtf8("ç€"));
        lido.writeString("Geral", "A", "1");
        ASSERT_TRUE(lido.save());
        EXPECT_EQ(conteudo(ini), QString::fromUtf8("[Conexão]\r\nServidor=São Paulo\r\nSenha=ç€\r\n\r\n"
                                                   "[Geral]\r\nA=1\r\n\r\n").toUtf8());
    }
}

// A secrets file others may read used to be skipped without a word.
TEST_F(ArquivosConfiguracao, SegredosLegiveisPorOutrosNaoSaoUsadosEOAvisoSaiUmaVez_MendedFaultSilencioso)
{
    const QString segredos = dir.filePath("orlavo-secrets.ini");
    ProtectedSettings::setFilePath(segredos);
    ASSERT_TRUE(ProtectedSettings::set("DbPassword", "s3cret"));
    test::ScriptedMessages mensagens;
    EXPECT_EQ(ProtectedSettings::get("DbPassword"), "s3cret");
    EXPECT_TRUE(mensagens.shown.empty());

    ASSERT_EQ(::chmod(QFile::encodeName(segredos).constData(), 0640), 0);
    EXPECT_EQ(ProtectedSettings::get("DbPassword", "def"), "def");
    EXPECT_EQ(ProtectedSettings::get("Token", "t"), "t");
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].kind, "warning");
    const QString aviso = mensagens.shown[0].text;
    EXPECT_TRUE(aviso.contains(segredos)) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("chmod 600 " + segredos)) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("não foi usado")) << aviso.toStdString();
    EXPECT_FALSE(aviso.contains("s3cret"));
    EXPECT_EQ(ProtectedSettings::avisoPermissoes(segredos), aviso);

    // Readable by others only, or writable by the group: not used either.
    ASSERT_EQ(::chmod(QFile::encodeName(segredos).constData(), 0604), 0);
    EXPECT_EQ(ProtectedSettings::get("DbPassword", "def"), "def");
    ASSERT_EQ(::chmod(QFile::encodeName(segredos).constData(), 0620), 0);
    EXPECT_EQ(ProtectedSettings::get("DbPassword", "def"), "def");
    EXPECT_EQ(mensagens.shown.size(), 1u);

    ASSERT_EQ(::chmod(QFile::encodeName(segredos).constData(), 0600), 0);
    EXPECT_EQ(ProtectedSettings::get("DbPassword"), "s3cret");
    EXPECT_EQ(ProtectedSettings::avisoPermissoes(segredos), "");
    EXPECT_EQ(ProtectedSettings::avisoPermissoes(dir.filePath("nenhum.ini")), "");
}

TEST(EnderecoLocal, EstaMaquinaPeloHostLido)
{
    struct Caso { const char* host; bool local; };
    const Caso casos[] = {
        {"localhost", true},     {"LOCALHOST", true},       {"127.0.0.1", true},   {"127.255.255.254", true},
        {"127.1.2.3", true},     {"::1", true},             {"[::1]", true},       {"0:0:0:0:0:0:0:1", true},
        {"127.example.com", false}, {"127.0.0.1.nip.io", false}, {"128.0.0.1", false}, {"126.255.255.255", false},
        {"localhost.example.com", false}, {"::2", false},   {"::ffff:127.0.0.1", false}, {"", false},
        {"1.2.3.4", false},      {"127.0.0.256", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(platform::hostDestaMaquina(QString::fromLatin1(c.host)), c.local) << c.host;

    struct Url { const char* url; bool permitido; };
    const Url urls[] = {
        {"https://api.example.com/v1", true}, {"http://127.0.0.1:8080/x", true}, {"http://[::1]:80/x", true},
        {"http://localhost/x", true},         {"http://127.example.com/x", false}, {"http://example.com/x", false},
        {"ftp://127.0.0.1/x", false},         {"127.0.0.1/x", false},
    };
    for (const Url& u : urls) EXPECT_EQ(platform::enderecoHttpPermitido(QString::fromLatin1(u.url)), u.permitido) << u.url;
}

} // namespace
