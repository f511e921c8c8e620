// Opening a file the program wrote: with the desktop's own tools, and when no
// program opens its type, a message that says where the file was saved.
#include "platform/Platform.h"
#include "support/Guardas.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// A folder standing in for the desktop's tools: `xdg-mime` answers with
// `programa` for any type, and `xdg-open` records the file it was given.
class Desktop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void ferramentas(const QString& programa)
    {
        escrever("xdg-mime", "#!/bin/sh\nif [ \"$2\" = filetype ]; then echo application/pdf; else echo '" +
                                 programa + "'; fi\n");
        escrever("xdg-open", "#!/bin/sh\necho \"$1\" > '" + dir.filePath("aberto") + "'\n");
    }
    void escrever(const QString& nome, const QString& texto)
    {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString pdf()
    {
        QFile f(dir.filePath("pedido_7.pdf"));
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4\n");
        return f.fileName();
    }
    QString aberto()
    {
        // The opener runs detached: its record appears when it has run.
        for (int i = 0; i < 500 && !QFile::exists(dir.filePath("aberto")); ++i) QThread::msleep(10);
        QFile f(dir.filePath("aberto"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    QTemporaryDir dir;
    test::ScriptedMessages msgs;
};

TEST_F(Desktop, ArquivoComProgramaAssociadoEAbertoSemMensagem)
{
    ferramentas("evince.desktop");
    test::GuardaAmbiente path("PATH", dir.path() + ":/usr/bin:/bin");
    const QString arquivo = pdf();
    EXPECT_TRUE(platform::openWrittenFile(arquivo));
    EXPECT_EQ(aberto(), arquivo);
    EXPECT_TRUE(msgs.shown.empty());
}

// With no viewer installed the file used to be handed to the opener, which
// failed where nobody saw it.
TEST_F(Desktop, SemProgramaParaOTipoDizOndeOArquivoFoiGravado_Corrigido)
{
    ferramentas("");
    test::GuardaAmbiente path("PATH", dir.path() + ":/usr/bin:/bin");
    const QString arquivo = pdf();
    EXPECT_FALSE(platform::openWrittenFile(arquivo));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].kind, "warning");
    EXPECT_TRUE(msgs.shown[0].text.contains(QDir::toNativeSeparators(arquivo))) << msgs.shown[0].text.toStdString();
    EXPECT_TRUE(msgs.shown[0].text.startsWith(QString::fromUtf8("Não foi possível abrir o arquivo")));
    EXPECT_FALSE(QFile::exists(dir.filePath("aberto")));
}

} // namespace
