// The program's screen registration against the one list of screen names:
// once the program has registered its screens, every class of the registered
// list has a factory, every factory is in that list, and no screen of the
// direct list has one. Product code names screens only through the list.
#include "app/RegistroTelas.h"
#include "shell/NomesTelas.h"
#include "shell/Telas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// Takes every factory out of the registry for the test's length and puts
// back what was there before, whatever the test registered meanwhile.
class RegistroVazio {
public:
    // RegistrarFabrica hands back the factory it replaces, so one call both empties the entry and
    // yields the value to keep.
    RegistroVazio()
    {
        for (const QString& c : telas::Fabricas()) guardadas_.insert(c, telas::RegistrarFabrica(c, {}));
    }
    ~RegistroVazio()
    {
        // Clearing comes first: it also removes classes that had no factory before the test. Done
        // after the restore, it would wipe the factories just put back.
        for (const QString& c : telas::Fabricas()) telas::RegistrarFabrica(c, {});
        for (auto it = guardadas_.cbegin(); it != guardadas_.cend(); ++it) telas::RegistrarFabrica(it.key(), it.value());
    }

private:
    QMap<QString, telas::Fabrica> guardadas_;
};

// Takes any range of C strings. Repeated names collapse into one, so the check for duplicates
// works on a list instead.
QSet<QString> Conjunto(const auto& lista)
{
    QSet<QString> r;
    for (const char* n : lista) r.insert(QString::fromLatin1(n));
    return r;
}

// The code part of a source line: what comes before a // comment that does
// not sit inside a string literal.
QString SemComentario(const QString& linha)
{
    // The state starts afresh on each line. For x = "a//b"; // c the slashes inside the quotes are
    // passed over and the result ends before the second pair.
    bool emTexto = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (emTexto) {
            // Skips the escaped character, so \" does not end the string. A backslash at the end
            // of the line just ends the loop.
            if (c == u'\\') ++i;
            else if (c == u'"') emTexto = false;
        } else if (c == u'"') {
            emTexto = true;
        } else if (c == u'/' && i + 1 < linha.size() && linha[i + 1] == u'/') {
            return linha.left(i);
        }
    }
    return linha;
}

} // namespace

TEST(NomesTelas, CadaClasseDaListaTemFabricaECadaFabricaEstaNaLista)
{
    // Must stand before RegistrarTelas, so that the factories found below come from that call and
    // not from an earlier test. Its destructor restores the registry when the test ends, also
    // after a failure.
    RegistroVazio vazio;
    RegistrarTelas();
    const QSet<QString> lista = Conjunto(telas::kTelasRegistradas);
    QStringList semFabrica, foraDaLista;
    for (const QString& c : lista)
        if (!telas::TemFabrica(c)) semFabrica << c;
    for (const QString& c : telas::Fabricas())
        if (!lista.contains(c)) foraDaLista << c;
    // A QSet has no fixed order; sorting keeps the failure message the same from run to run.
    semFabrica.sort();
    EXPECT_TRUE(semFabrica.isEmpty()) << "sem fábrica registrada: " << semFabrica.join(", ").toStdString();
    EXPECT_TRUE(foraDaLista.isEmpty()) << "fábrica fora da lista: " << foraDaLista.join(", ").toStdString();
}

TEST(NomesTelas, TelaDiretaNaoTemFabrica)
{
    RegistroVazio vazio;
    RegistrarTelas();
    QStringList comFabrica;
    // A name put in both lists cannot satisfy both tests: the one above demands a factory for it,
    // this one forbids it.
    for (const char* c : telas::kTelasDiretas)
        if (telas::TemFabrica(QString::fromLatin1(c))) comFabrica << QString::fromLatin1(c);
    EXPECT_TRUE(comFabrica.isEmpty()) << "tem fábrica, pertence à lista registrada: "
                                      << comFabrica.join(", ").toStdString();
}

TEST(NomesTelas, NomesDeClasseEDeInstanciaSemRepeticao)
{
    struct Caso {
        const char* constante;
        const char* texto;
    };
    const Caso casos[] = {
        {telas::kTCadClientesForm1, "TCadClientesForm1"},
        {telas::kCadClientesForm1, "CadClientesForm1"},
        {telas::kTTotalizacaoEntregasApp1Form1, "TTotalizacaoEntregasApp1Form1"},
        {telas::kTotalizacaoEntregasApp1Form1, "TotalizacaoEntregasApp1Form1"},
        {telas::kTVendasLancPedidosTovaldineExistForm1, "TVendasLancPedidosTovaldineExistForm1"},
        {telas::kMensagemEsperaForm1, "MensagemEsperaForm1"},
    };
    // Compares the characters, not the pointers. The samples cover class names, with the leading
    // T, and instance names, without it.
    for (const Caso& c : casos) EXPECT_STREQ(c.constante, c.texto);

    QStringList todas;
    for (const char* n : telas::kTelasRegistradas) todas << QString::fromLatin1(n);
    for (const char* n : telas::kTelasDiretas) todas << QString::fromLatin1(n);
    // "TCadClientesForm1" matches; "CadClientesForm1" does not, since a T and then another capital
    // must open the name.
    const QRegularExpression classe(QStringLiteral("^T[A-Z][A-Za-z0-9]*Form1$"));
    for (const QString& n : todas) EXPECT_TRUE(classe.match(n).hasMatch()) << n.toStdString();
    // The set is smaller than the list as soon as a name occurs twice, within one list or across
    // the two.
    EXPECT_EQ(QSet<QString>(todas.cbegin(), todas.cend()).size(), todas.size());
}

TEST(NomesTelas, CodigoDoProdutoNaoEscreveNomeDeTelaComoTexto)
{
    const QDir raiz(QString::fromLocal8Bit(qgetenv("ORLAVO_TEST_DATA")) + QStringLiteral("/../.."));
    // Stops on a wrong root folder, where the scan could find no sources and pass without having
    // checked anything.
    ASSERT_TRUE(raiz.exists(QStringLiteral("shell/NomesTelas.h"))) << raiz.absolutePath().toStdString();
    const QSet<QString> foraDoProduto{QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("scripts"),
                                      QStringLiteral("cmake"), QStringLiteral("docs")};
    // Matches a quoted text that ends in Form1, with or without something before the name. An
    // include such as "customers/CadClientes.h" does not match.
    const QRegularExpression nome(QStringLiteral("\"[^\"]*Form1\""));
    QStringList achados;
    for (const QString& pasta : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The prefix test leaves out build folders whatever their suffix, such as build-debug.
        // Sources lying directly in the root are not scanned, as the loop goes through its
        // folders.
        if (foraDoProduto.contains(pasta) || pasta.startsWith(QStringLiteral("build"))) continue;
        QDirIterator it(raiz.filePath(pasta), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            const QString relativo = raiz.relativeFilePath(arquivo);
            // The list has to spell the names out, so it is exempt.
            if (relativo == QStringLiteral("shell/NomesTelas.h")) continue;
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << relativo.toStdString();
            QTextStream in(&f);
            // Counting from 1 makes each finding read as path:line. A name quoted in a // comment
            // is cut off before the match and does not count.
            for (int n = 1; !in.atEnd(); ++n)
                if (nome.match(SemComentario(in.readLine())).hasMatch())
                    achados << QStringLiteral("%1:%2").arg(relativo).arg(n);
        }
    }
    EXPECT_TRUE(achados.isEmpty()) << "nome de tela escrito como texto (use shell/NomesTelas.h): "
                                   << achados.join(", ").toStdString();
}
