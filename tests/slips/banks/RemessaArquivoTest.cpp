// The remittance file appears only once it is complete: a failure keeps what
// was there before and leaves no temporary file beside it. The records go to
// the temporary file a block at a time as they are built, so a failure after
// the first block is the case that matters.
#include "ItauComum.h"
#include "slips/model/DARoExcecao.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

namespace orlavo::teste {
namespace {

QStringList Arquivos(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Titulos(BoletoItau& b, int quantos)
{
    for (int i = 0; i < quantos; ++i)
        b.titulo(QString::number(10000000 + i), QStringLiteral("PED%1").arg(i), Dia(2025, 3, 10), "123,45");
}

TEST(RemessaArquivo, FileOfManyBlocksHoldsTheSameBytesAsTheStream)
{
    QTemporaryDir pasta;
    BoletoItau b;
    Titulos(b, 3000); // about 1.2 MB
    b.boleto.SetDirArqRemessa(pasta.path());
    const QString nome = b.boleto.GerarRemessa(1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    b.boleto.GerarRemessaStream(1, buffer);
    ASSERT_GT(buffer.size(), 1 << 20);
    EXPECT_EQ(Conteudo(nome), buffer.data());
    EXPECT_EQ(Arquivos(pasta.path()), QStringList{QStringLiteral("remessa.rem")});
}

// `quantos` titles, the last one with an amount that does not fit its field.
void UltimoNaoCabe(BoletoItau& b, int quantos)
{
    Titulos(b, quantos);
    b.boleto.ListadeBoletos()[quantos - 1].SetValorDocumento(Reais("99999999999999,00"));
}

// A remittance whose last title fails over a file written before.
void FalhaNoUltimoTitulo(int quantos)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.path() + QStringLiteral("/remessa.rem");
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("anterior");
    }
    BoletoItau b;
    UltimoNaoCabe(b, quantos);
    b.boleto.SetDirArqRemessa(pasta.path());
    EXPECT_THROW(b.boleto.GerarRemessa(1), EDARoBoleto);
    EXPECT_EQ(Conteudo(caminho), QByteArray("anterior"));
    EXPECT_EQ(Arquivos(pasta.path()), QStringList{QStringLiteral("remessa.rem")});
}

TEST(RemessaArquivo, FailingRecordKeepsThePreviousFileAndLeavesNoTemporary) { FalhaNoUltimoTitulo(2000); }

// About 1.6 MB: the first block is written before the last title is built.
TEST(RemessaArquivo, RecordFailingAfterTheFirstBlockKeepsThePreviousFileAndLeavesNoTemporary)
{
    FalhaNoUltimoTitulo(4000);
}

TEST(RemessaArquivo, FileThatCannotBeWrittenLeavesNoTemporary)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("remessa.rem"))); // a folder in the file's place
    BoletoItau b;
    Titulos(b, 10);
    b.boleto.SetDirArqRemessa(pasta.path());
    const QString nome = pasta.path() + QStringLiteral("/remessa.rem");
    try {
        b.boleto.GerarRemessa(1);
        ADD_FAILURE() << "no error";
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Falha ao gravar o arquivo de remessa:\r\n") + nome);
    }
    EXPECT_EQ(Arquivos(pasta.path()), QStringList{QStringLiteral("remessa.rem")});
    EXPECT_TRUE(QFileInfo(nome).isDir());
}

// The largest file the process may write, for the length of a test: a write
// past it fails (EFBIG) instead of stopping the process.
class LimiteDeArquivo {
public:
    explicit LimiteDeArquivo(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &fAntes);
        rlimit limite = fAntes;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteDeArquivo() { setrlimit(RLIMIT_FSIZE, &fAntes); }

private:
    rlimit fAntes{};
};

TEST(RemessaArquivo, StreamGetsNothingWhenARecordAfterTheFirstBlockFails)
{
    BoletoItau b;
    UltimoNaoCabe(b, 4000);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW(b.boleto.GerarRemessaStream(1, buffer), EDARoBoleto);
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST(RemessaArquivo, WriteFailingMidwayLeavesNoFileAndTheSameMessage)
{
    QTemporaryDir pasta;
    BoletoItau b;
    Titulos(b, 6000); // about 2.4 MB, more than the process may write
    b.boleto.SetDirArqRemessa(pasta.path());
    const QString nome = pasta.path() + QStringLiteral("/remessa.rem");
    {
        const LimiteDeArquivo limite(3 << 19); // 1.5 MB
        try {
            b.boleto.GerarRemessa(1);
            ADD_FAILURE() << "no error";
        } catch (const EDARoBoleto& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Falha ao gravar o arquivo de remessa:\r\n") + nome);
        }
    }
    EXPECT_TRUE(Arquivos(pasta.path()).isEmpty());
}

TEST(RemessaArquivo, RecordFailingAfterAWriteFailureIsWhatIsReported)
{
    QTemporaryDir pasta;
    BoletoItau b;
    UltimoNaoCabe(b, 6000);
    b.boleto.SetDirArqRemessa(pasta.path());
    {
        const LimiteDeArquivo limite(3 << 19);
        try {
            b.boleto.GerarRemessa(1);
            ADD_FAILURE() << "no error";
        } catch (const EDARoBoleto& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("não cabe no campo Valor do título")))
                << e.message().toStdString();
        }
    }
    EXPECT_TRUE(Arquivos(pasta.path()).isEmpty());
}

} // namespace
} // namespace orlavo::teste
