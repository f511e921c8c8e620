/*
 * Exercises the layer between the program and the operating system: path mapping, INI files,
 * protected settings, Brazilian formats, the single-instance lock, processes, file replacement,
 * messages and interactions. Several of these keep process-wide settings, such as the install
 * root, the settings file and the lock folder, so the tests point them at made-up or temporary
 * places before the first call. Files are written in one step and read back through a fresh object
 * or handle, which proves that the data reached the disk. Messages and interactions are answered
 * by scripted objects, so nobody has to be at the screen.
 */
#include "platform/IniFile.h"
#include "platform/Interactions.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ProtectedSettings.h"
#include "platform/Regional.h"
#include "support/Guardas.h"
#include "support/ScriptedInteractions.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orlavo;

TEST(Paths, MapsTheProgramsWindowsRoots)
{
    // Both results are given names so that they live until the test ends; an unnamed temporary
    // would be destroyed at the end of its own statement.
    const auto raiz = test::Trocar(paths::installRoot, paths::setInstallRoot, "/opt/orl");
    const auto vesk = test::Trocar(paths::veskRoot, paths::setVeskRoot, "/srv/vesk");
    EXPECT_EQ(paths::map("C:\\Orlavo\\TMP\\EmissorPedTVArqTMP.db3"), "/opt/orl/TMP/EmissorPedTVArqTMP.db3");
    // The root is matched without regard to case, while the rest of the path keeps the case it
    // came with.
    EXPECT_EQ(paths::map("c:\\orlavo\\ConnectionDefs_Orlavo.ini"), "/opt/orl/ConnectionDefs_Orlavo.ini");
    EXPECT_EQ(paths::map("C:\\Orlavo"), "/opt/orl");
    EXPECT_EQ(paths::map("C:\\Vesk80\\ConnectionDefs_Vesk80.ini"), "/srv/vesk/ConnectionDefs_Vesk80.ini");
    // A folder that only begins like the root is not the root.
    EXPECT_EQ(paths::map("C:\\OrlavoOld\\x"), "/opt/orl/drives/C/OrlavoOld/x");
    // Drives without a root of their own get a folder named after the letter, so equal paths on
    // two drives stay apart.
    EXPECT_EQ(paths::map("D:\\Dados\\a.fdb"), "/opt/orl/drives/D/Dados/a.fdb");
    // A path already in Unix form comes back unchanged.
    EXPECT_EQ(paths::map("/var/lib/x.fdb"), "/var/lib/x.fdb");
    EXPECT_EQ(paths::under("Remessa341\\12"), "/opt/orl/Remessa341/12");
}

TEST(IniFile, SectionsAndKeysIgnoreCaseAndSurviveASave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ConnectionDefs_Orlavo.ini");
    {
        // The inner block matters: f is flushed and closed at its brace, before IniFile opens the
        // same path. The content mixes CRLF and LF line ends on purpose.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; comment\r\n[FireBird]\r\nDatabase=C:\\Orlavo\\DadosFB\\ORLAVO.FDB\r\nHostName=\r\n[Zeos]\nPort=3051\n");
    }
    IniFile ini(path);
    EXPECT_EQ(ini.readString("firebird", "DATABASE"), "C:\\Orlavo\\DadosFB\\ORLAVO.FDB");
    EXPECT_TRUE(ini.hasKey("FIREBIRD", "hostname"));
    // A key that is present but empty gives the empty text; the default is for keys that are
    // missing, as in the next check.
    EXPECT_EQ(ini.readString("FireBird", "HostName", "x"), "");
    EXPECT_EQ(ini.readString("FireBird", "Missing", "def"), "def");
    EXPECT_EQ(ini.readInteger("zeos", "port"), 3051);
    // Written in another case, these names must update the existing entry. The section list at the
    // end proves it: FireBird appears once, in its first spelling and place.
    ini.writeString("FIREBIRD", "hostname", "servidor");
    ini.writeBool("Novo", "Ativo", true);
    ASSERT_TRUE(ini.save());
    IniFile again(path);
    EXPECT_EQ(again.readString("FireBird", "HostName"), "servidor");
    EXPECT_TRUE(again.readBool("novo", "ativo"));
    EXPECT_EQ(again.sections(), QStringList({"FireBird", "Zeos", "Novo"}));
}

TEST(ProtectedSettings, ComeFromTheEnvironmentOrAnOwnerOnlyFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("secrets.ini");
    ProtectedSettings::setFilePath(path);
    // The file path is static and outlasts this test. The guard is declared after dir, so it is
    // destroyed first, while the folder still exists.
    const test::AoSair semArquivo([] { ProtectedSettings::setFilePath({}); });
    EXPECT_EQ(ProtectedSettings::get("DbPassword", "masterkey"), "masterkey");
    ASSERT_TRUE(ProtectedSettings::set("DbPassword", "s3cret"));
    EXPECT_EQ(ProtectedSettings::get("DbPassword"), "s3cret");
    // A result of zero means that set() left neither the group nor others with read permission.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    // A file others can read is not trusted.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_EQ(ProtectedSettings::get("DbPassword", "def"), "def");
    // The variable's name is ORLAVO_ plus the key in capitals. The file is still readable by
    // others at this point, so the value can come from nowhere but the environment.
    const test::GuardaAmbiente senha("ORLAVO_DBPASSWORD", "fromenv");
    EXPECT_EQ(ProtectedSettings::get("DbPassword"), "fromenv");
}

// Blanks at either end and line breaks used to be lost by the INI line.
TEST(ProtectedSettings, ValoresVoltamComoForamGravados)
{
    QTemporaryDir dir;
    ProtectedSettings::setFilePath(dir.filePath("secrets.ini"));
    const test::AoSair semArquivo([] { ProtectedSettings::setFilePath({}); });
    // Each value is hard for a line-based file: outer blanks, line breaks, quotes at one or both
    // ends, a final backslash, an equals sign, a no-break space that trimming would remove. The
    // text \x41 must come back as those four characters and not be decoded into A.
    const QString valores[] = {
        "  senha com brancos  ", "linha1\nlinha2\r\n", "\ttab", "\"entre aspas\"", "\"", "barra\\",
        "-----BEGIN KEY-----\nABC\\x41\n-----END KEY-----\n", "fim com aspas\"", " ", "a=b;c", "simples",
        QString(QChar(0x7F)) + "x", QString::fromUtf8("ação \u00A0"),
    };
    for (const QString& v : valores) {
        ASSERT_TRUE(ProtectedSettings::set("Valor", v));
        ASSERT_TRUE(ProtectedSettings::set("Depois", "x"));   // the file is written again with other keys
        EXPECT_EQ(ProtectedSettings::get("Valor"), v) << v.toStdString();
    }
    // A plain value stays readable as typed in the file.
    ASSERT_TRUE(ProtectedSettings::set("Token", "abc123"));
    // Opened without the Text flag, so the CRLF is compared exactly as stored.
    QFile f(dir.filePath("secrets.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Token=abc123\r\n"));
}

TEST(Regional, DatesAndNumbersInBrazilianForm)
{
    EXPECT_EQ(regional::formatDate(QDate(2026, 3, 11)), "11/03/2026");
    // 30 December 1899 is day zero of the date count and prints as blank; the day after it counts
    // as empty too.
    EXPECT_EQ(regional::formatDate(QDate(1899, 12, 30)), "");
    EXPECT_TRUE(regional::isEmptyDate(QDate(1899, 12, 31)));
    EXPECT_TRUE(regional::isEmptyDate(QDate()));
    // Day comes first: 03/11 is 3 November, not 11 March.
    EXPECT_EQ(regional::parseDate("03/11/2026"), QDate(2026, 11, 3));
    EXPECT_EQ(regional::parseDate("3/1/26"), QDate(2026, 1, 3));
    EXPECT_FALSE(regional::parseDate("31/02/2026").isValid());
    EXPECT_FALSE(regional::parseDate("2026-01-03").isValid());
    EXPECT_EQ(regional::formatNumber(Currency::fromCents(123456789)), "1.234.567,89");
    // The raw value counts ten-thousandths, so 1234.5 becomes 12,345,000.
    EXPECT_EQ(regional::parseNumber("1.234,5")->raw(), 12345000);
    EXPECT_EQ(regional::formatInteger(1234567), "1.234.567");
}

TEST(SingleInstance, ASecondHolderOfTheNameIsRefused)
{
    QTemporaryDir dir;
    platform::SingleInstance::setLockFolder(dir.path());
    {
        // Two objects compete within one process, so the lock must also hold between holders of
        // the same process. Both are destroyed at the closing brace, which frees the name for
        // third.
        platform::SingleInstance first, second;
        EXPECT_TRUE(first.acquire("Orlavo.exe"));
        EXPECT_FALSE(second.acquire("Orlavo.exe"));
    }
    platform::SingleInstance third;
    EXPECT_TRUE(third.acquire("Orlavo.exe"));
}

TEST(Platform, ProcessesAndFileReplacement)
{
    EXPECT_FALSE(platform::computerName().isEmpty());
    bool foundSelf = false;
    for (const auto& p : platform::runningProcesses()) foundSelf |= p.pid == QCoreApplication::applicationPid();
    EXPECT_TRUE(foundSelf);
    QTemporaryDir dir;
    QFile a(dir.filePath("a")), b(dir.filePath("b"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly)); a.write("new"); a.close();
    ASSERT_TRUE(b.open(QIODevice::WriteOnly)); b.write("old"); b.close();
    // The target already exists, a case in which QFile::rename refuses to act. Afterwards the
    // source must be gone and the target must hold its content.
    ASSERT_TRUE(platform::replaceFileByMove(a.fileName(), b.fileName()));
    EXPECT_FALSE(QFile::exists(a.fileName()));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), "new");
}

TEST(Messages, TheScriptedResponderRecordsTextsAndAnswers)
{
    test::ScriptedMessages script;
    // Answers are used up in order; the third question below finds none left and gets false.
    script.confirmations = {true, false};
    ShowMessage("Gravação realizada com sucesso!");
    EXPECT_TRUE(Confirmacao("Confirma a Exclusão do Registro?"));
    EXPECT_FALSE(Confirmacao("De novo?"));
    EXPECT_FALSE(Confirmacao("Sem resposta"));
    Aviso("O sistema já está aberto!");
    // One notice, three questions and one warning: questions are recorded too, so the warning is
    // at index 4.
    ASSERT_EQ(script.shown.size(), 5u);
    EXPECT_EQ(script.shown[0].kind, "info");
    EXPECT_EQ(script.shown[4].kind, "warning");
    EXPECT_EQ(script.last(), "O sistema já está aberto!");
}

TEST(Interactions, NobodyThereUntilAScriptIsInstalledThenTheOneBeforeComesBack)
{
    EXPECT_FALSE(interactions().IniciarAtualizador("FTPOrlavo.exe"));
    QStringList iniciados;
    {
        test::ScriptedInteractions fora;
        fora.atualizador = [&](const QString& p) {
            iniciados << p;
            return true;
        };
        {
            // The inner script hides the outer one completely: the call returns false and does not
            // fall through, so "dentro.exe" never reaches iniciados. Once it is destroyed, the
            // outer script answers again.
            test::ScriptedInteractions dentro;   // nothing scripted: not started
            EXPECT_FALSE(interactions().IniciarAtualizador("dentro.exe"));
        }
        EXPECT_TRUE(interactions().IniciarAtualizador("fora.exe"));
    }
    EXPECT_FALSE(interactions().IniciarAtualizador("depois.exe"));
    EXPECT_EQ(iniciados, QStringList{"fora.exe"});
}
