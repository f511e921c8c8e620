// File deletion, process termination and computer name of the common unit.
#include "ImpressaoQString.h"
#include "shell/Comum.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace orlavo::shell;

namespace {

// Runs the folder-emptying, delete-by-extension, end-by-name and computer-name routines against
// the real file system and real processes, then the messaging settings read through environment
// variables. The deletion tests build their trees in a QTemporaryDir, filling it with criar and,
// where the remainder matters, listing it with arquivos; the exception is /proc/self, used for
// files that refuse deletion. The process test starts its own program, waits until the kernel
// shows its name, and only then asks for it to be ended. The settings test changes the environment
// of the whole test process and removes its variables at the end.
void criar(const QString& caminho)
{
    QFile f(caminho);
    // A failed ASSERT returns from this helper only, so the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

QStringList arquivos(const QString& pasta)
{
    // QDir::Files leaves subfolders out, and sorting by name lets the result be compared with a
    // fixed list.
    QStringList l = QDir(pasta).entryList(QDir::Files, QDir::Name);
    return l;
}

TEST(ExcluirArquivosPasta, ApagaSoOsArquivosDiretos)
{
    QTemporaryDir tmp;
    const QString p = tmp.path() + "/";
    criar(p + "a.pdf");
    criar(p + "b.txt");
    QDir(p).mkdir("sub");
    criar(p + "sub/c.pdf");

    EXPECT_TRUE(ExcluirArquivosPasta(p));
    EXPECT_TRUE(arquivos(p).isEmpty());
    // The file one level down survives, so the deletion does not go into subfolders.
    EXPECT_TRUE(QFile::exists(p + "sub/c.pdf"));
}

TEST(ExcluirArquivosPasta, PastaVaziaOuAusente)
{
    QTemporaryDir tmp;
    EXPECT_TRUE(ExcluirArquivosPasta(tmp.path() + "/"));
    // A folder that does not exist counts as success, the same as one with nothing to delete.
    EXPECT_TRUE(ExcluirArquivosPasta(tmp.path() + "/nao_existe/"));
}

TEST(ExcluirArquivosPasta, FalsoQuandoOsArquivosNaoPodemSerApagados)
{
    // The kernel's process files cannot be deleted, not even by root.
    EXPECT_FALSE(ExcluirArquivosPasta("/proc/self/"));
    EXPECT_TRUE(QFile::exists("/proc/self/status"));
}

TEST(ExcluirArquivosPasta, FalsoQuandoUmNaoPodeSerApagado)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    QTemporaryDir tmp;
    const QString p = tmp.path() + "/ro/";
    QDir().mkpath(p);
    criar(p + "a.txt");
    // Deleting a file needs write permission on its folder, not on the file. Read and execute
    // stay, so the folder can still be listed and the failure comes from the deletion itself.
    QFile::setPermissions(p, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(ExcluirArquivosPasta(p));
    // Write permission must come back before tmp goes out of scope, or QTemporaryDir could not
    // remove the folder with a.txt in it.
    QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QFile::exists(p + "a.txt"));
}

TEST(ExcluirArquivosExtensao, ExtensaoComOuSemPontoEmQualquerCaixa)
{
    const QString formas[] = {".PDF", "pdf", "PDF", " .pdf "};
    for (const QString& ext : formas) {
        QTemporaryDir tmp;
        const QString p = tmp.path();   // without the trailing delimiter
        criar(p + "/a.pdf");
        criar(p + "/b.PDF");
        criar(p + "/c.pdf.xml");
        // A file whose whole name is the extension, without a dot, must not match.
        criar(p + "/pdf");
        criar(p + "/d.Pdf");
        QDir(p).mkdir("e.pdf");
        QDir(p).mkdir("sub");
        criar(p + "/sub/f.pdf");

        // The three are a.pdf, b.PDF and d.Pdf. c.pdf.xml ends in another extension, e.pdf is a
        // folder and sub/f.pdf lies one level down.
        EXPECT_EQ(ExcluirArquivosExtensao(p, ext), 3) << ext.toStdString();
        EXPECT_EQ(arquivos(p), QStringList({"c.pdf.xml", "pdf"}));
        EXPECT_TRUE(QFile::exists(p + "/sub/f.pdf"));
        EXPECT_TRUE(QDir(p + "/e.pdf").exists());
    }
}

TEST(ExcluirArquivosExtensao, EntradasVaziasOuPastaAusente)
{
    QTemporaryDir tmp;
    criar(tmp.path() + "/a.xml");
    EXPECT_EQ(ExcluirArquivosExtensao("  ", ".xml"), 0);
    // A blank extension deletes nothing, rather than matching every file; a.xml is still there at
    // the end.
    EXPECT_EQ(ExcluirArquivosExtensao(tmp.path(), "  "), 0);
    EXPECT_EQ(ExcluirArquivosExtensao(tmp.path() + "/nada", ".xml"), 0);
    EXPECT_TRUE(QFile::exists(tmp.path() + "/a.xml"));
}

TEST(FinalizarProcesso, EncerraOProgramaPeloNome)
{
    QTemporaryDir tmp;
    // A copy of "sleep" under a unique name of at most 15 characters.
    const QString nome = QString("orl_fp_%1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    // Seven characters plus six digits make 13. Linux keeps only 15 characters in comm, so a
    // longer name would be cut there and the loop below would never find it.
    const QString programa = tmp.path() + "/" + nome;
    // Running a renamed copy keeps the end-by-name call from hitting some other "sleep" on the
    // machine.
    ASSERT_TRUE(QFile::copy("/bin/sleep", programa));
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess p;
    p.start(programa, {"30"});
    ASSERT_TRUE(p.waitForStarted());
    // The process takes its program's name once the kernel runs it: wait for
    // that, however long a busy machine takes.
    const QString comm = QString("/proc/%1/comm").arg(p.processId());
    for (;;) {
        QFile f(comm);
        // Until the exec the child still carries the name of the test program. The kernel ends
        // comm with a line feed, hence the trim.
        if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).trimmed() == nome) break;
        QThread::msleep(10);
    }

    // The name is given in upper case and with ".exe", so it matches only if case is ignored and
    // the suffix is dropped.
    EXPECT_NE(FinalizarProcesso(nome.toUpper() + ".exe"), 0);
    // Ended by a signal, not by its 30 s running out.
    EXPECT_TRUE(p.waitForFinished(-1));
    // QProcess reports CrashExit for a process ended by a signal; a sleep that ran to its end
    // would give NormalExit.
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    // The wait above has already reaped the child, so no entry with this name is left in the
    // process table.
    EXPECT_EQ(FinalizarProcesso(nome), 0);   // nothing left to end
}

TEST(FinalizarProcesso, NenhumProcessoComONome)
{
    EXPECT_EQ(FinalizarProcesso("programa_que_nao_existe.exe"), 0);
    // An empty name must match no process at all, not every one.
    EXPECT_EQ(FinalizarProcesso(""), 0);
}

TEST(ObterNomeComputador, NaoVazioELimitado)
{
    const QString n = ObterNomeComputador();
    EXPECT_FALSE(n.isEmpty());
    EXPECT_LE(n.size(), 256);
}

} // namespace

namespace {

TEST(ConfiguracoesMensageria, LidasDasConfiguracoesProtegidas)
{
    qputenv("ORLAVO_DIGISACURL", "https://firma.digisac.example/api/v1");
    qputenv("ORLAVO_DIGISACTOKEN", "0123456789abcdef0123456789abcdef01234567");
    qputenv("ORLAVO_DIGISACSERVICEID", "11111111-2222-3333-4444-555555555555");
    qputenv("ORLAVO_DIGISACTEMPLATEID", "66666666-7777-8888-9999-000000000000");
    qputenv("ORLAVO_OPENAIKEY", "sk-teste");
    const ConfiguracaoDigisac c = ConfiguracoesDigisac();
    EXPECT_EQ(c.UrlBase, "https://firma.digisac.example/api/v1");
    EXPECT_EQ(c.Token.size(), 40);
    EXPECT_EQ(c.ServiceId.size(), 36);
    EXPECT_EQ(c.TemplateId, "66666666-7777-8888-9999-000000000000");
    EXPECT_EQ(ChaveOpenAI(), "sk-teste");
    // The environment belongs to the whole process, so the variables are removed for the tests
    // that follow. The checks above are EXPECTs, which do not leave the test early, so this loop
    // is reached even when one fails.
    for (const char* v : {"ORLAVO_DIGISACURL", "ORLAVO_DIGISACTOKEN", "ORLAVO_DIGISACSERVICEID",
                          "ORLAVO_DIGISACTEMPLATEID", "ORLAVO_OPENAIKEY"})
        qunsetenv(v);
}

} // namespace
