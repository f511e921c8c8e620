// The folders of the program depend one way: a file may include only from its
// own folder and from the folders its folder's CMake libraries reach through
// their DEPS (and link libraries), taken transitively. A dependency no file of
// the folder includes (one that is only linked) is allowed when a comment of
// the folder's CMakeLists.txt names it. The check reads the source tree
// itself: the product folders are the ones the CMakeLists add, except the
// tests and the benchmarks.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One folder that has a CMakeLists.txt of the program.
struct Pasta {
    QStringList alvos;            // the targets it defines
    QString comentarios;          // the text of its comment lines
};

struct Arvore {
    QString raiz;
    QMap<QString, Pasta> pastas;                 // relative path -> folder
    QHash<QString, QString> pastaDoAlvo;         // target -> folder
    QHash<QString, QStringList> dependencias;    // target -> DEPS and link libraries
};

QString ler(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The CMake commands of a file as (command, arguments), comments left out.
QList<QPair<QString, QStringList>> comandos(const QString& texto)
{
    QString semComentarios;
    for (const QString& linha : texto.split('\n')) {
        const qsizetype c = linha.indexOf('#');
        semComentarios += (c < 0 ? linha : linha.left(c)) + '\n';
    }
    static const QRegularExpression re(R"(\b([A-Za-z_]+)\s*\(([^)]*)\))");
    QList<QPair<QString, QStringList>> out;
    for (auto it = re.globalMatch(semComentarios); it.hasNext();) {
        const auto m = it.next();
        out.append({m.captured(1), m.captured(2).split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts)});
    }
    return out;
}

QString comentarios(const QString& texto)
{
    QString out;
    for (const QString& linha : texto.split('\n'))
        if (linha.trimmed().startsWith('#')) out += linha + '\n';
    return out;
}

bool foraDoProduto(const QString& pasta)
{
    const QString primeira = pasta.section('/', 0, 0);
    return primeira == "tests" || primeira == "bench";
}

// Reads the folders the root CMakeLists.txt adds, and the ones they add.
Arvore lerArvore(const QString& raiz)
{
    Arvore a;
    a.raiz = raiz;
    QStringList fila{QString()};
    while (!fila.isEmpty()) {
        const QString pasta = fila.takeFirst();
        const QString texto = ler(QDir(raiz).filePath(pasta.isEmpty() ? "CMakeLists.txt" : pasta + "/CMakeLists.txt"));
        if (!pasta.isEmpty()) a.pastas[pasta].comentarios = comentarios(texto);
        for (const auto& [comando, args] : comandos(texto)) {
            if (args.isEmpty()) continue;
            if (comando == "add_subdirectory") {
                const QString sub = QDir::cleanPath(pasta.isEmpty() ? args[0] : pasta + '/' + args[0]);
                if (!foraDoProduto(sub) && !a.pastas.contains(sub)) {
                    a.pastas[sub];
                    fila << sub;
                }
            } else if (pasta.isEmpty()) {
                continue;
            } else if (comando == "orlavo_library" || comando == "add_executable") {
                a.pastas[pasta].alvos << args[0];
                a.pastaDoAlvo[args[0]] = pasta;
                const qsizetype deps = args.indexOf(QStringLiteral("DEPS"));
                if (comando == "orlavo_library" && deps >= 0) a.dependencias[args[0]] << args.mid(deps + 1);
            } else if (comando == "target_link_libraries") {
                for (const QString& d : args.mid(1))
                    if (d != "PUBLIC" && d != "PRIVATE" && d != "INTERFACE") a.dependencias[args[0]] << d;
            }
        }
    }
    return a;
}

// The product folder a relative folder belongs to (the nearest that has a
// CMakeLists.txt of the program), empty when none.
QString donoDe(const Arvore& a, QString pasta)
{
    while (!pasta.isEmpty() && pasta != ".") {
        if (a.pastas.contains(pasta)) return pasta;
        pasta = pasta.contains('/') ? pasta.section('/', 0, -2) : QString();
    }
    return {};
}

// The folders whose libraries the folder's targets reach, the folder itself
// among them.
QSet<QString> alcance(const Arvore& a, const QString& pasta)
{
    QSet<QString> pastas{pasta};
    QSet<QString> vistos;
    QStringList pilha = a.pastas.value(pasta).alvos;
    while (!pilha.isEmpty()) {
        const QString alvo = pilha.takeLast();
        for (const QString& d : a.dependencias.value(alvo)) {
            if (!a.pastaDoAlvo.contains(d) || vistos.contains(d)) continue;
            vistos << d;
            pastas << a.pastaDoAlvo.value(d);
            pilha << d;
        }
    }
    return pastas;
}

// Every file of the folder, sub-folders with a CMakeLists of their own left out.
QStringList arquivosDe(const Arvore& a, const QString& pasta)
{
    QStringList out;
    QDirIterator it(QDir(a.raiz).filePath(pasta), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(a.raiz).relativeFilePath(it.next());
        if (donoDe(a, QFileInfo(rel).path()) == pasta) out << rel;
    }
    out.sort();
    return out;
}

struct Inclusao {
    QString arquivo;   // relative path of the including file
    int linha;
    QString texto;     // what is between the quotes
    QString dono;      // product folder of the included file (empty: none)
};

// The quoted includes of the folder's files that name a file of the tree;
// the others (generated files) are left out.
QList<Inclusao> inclusoesDe(const Arvore& a, const QString& pasta)
{
    static const QRegularExpression re(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QList<Inclusao> out;
    const QDir raiz(a.raiz);
    for (const QString& arquivo : arquivosDe(a, pasta)) {
        const QStringList linhas = ler(raiz.filePath(arquivo)).split('\n');
        for (int i = 0; i < linhas.size(); ++i) {
            const auto m = re.match(linhas[i]);
            if (!m.hasMatch()) continue;
            const QString texto = m.captured(1);
            QString alvo = QDir::cleanPath(QFileInfo(arquivo).path() + '/' + texto);
            if (!QFileInfo::exists(raiz.filePath(alvo))) alvo = QDir::cleanPath(texto);
            if (!QFileInfo::exists(raiz.filePath(alvo))) continue;
            out.append({arquivo, i + 1, texto, donoDe(a, QFileInfo(alvo).path())});
        }
    }
    return out;
}

// What breaks the order, one line each: an include of a folder the including
// folder does not reach, and a dependency nothing includes that no comment names.
QStringList desvios(const QString& raiz)
{
    const Arvore a = lerArvore(raiz);
    QStringList out;
    for (auto p = a.pastas.cbegin(); p != a.pastas.cend(); ++p) {
        const QString& pasta = p.key();
        const QSet<QString> alcancadas = alcance(a, pasta);
        QSet<QString> incluidas;
        for (const Inclusao& inc : inclusoesDe(a, pasta)) {
            incluidas << inc.dono;
            if (inc.dono.isEmpty())
                out << QString("%1:%2: \"%3\" is outside the program's folders").arg(inc.arquivo).arg(inc.linha).arg(inc.texto);
            else if (!alcancadas.contains(inc.dono))
                out << QString("%1:%2: \"%3\" is in %4, which the DEPS of %5 do not reach")
                           .arg(inc.arquivo).arg(inc.linha).arg(inc.texto, inc.dono, pasta);
        }
        for (const QString& alvo : p->alvos)
            for (const QString& d : a.dependencias.value(alvo)) {
                const QString de = a.pastaDoAlvo.value(d);
                if (de.isEmpty() || de == pasta || incluidas.contains(de)) continue;
                if (!p->comentarios.contains(QRegularExpression("\\b" + QRegularExpression::escape(d) + "\\b")))
                    out << QString("%1/CMakeLists.txt: %2 takes %3, which nothing of %1 includes, and no comment says why")
                               .arg(pasta, alvo, d);
            }
    }
    return out;
}

TEST(OrdemInclusoes, CadaPastaIncluiSoOQueSuasDependenciasAlcancam)
{
    const QString raiz = QStringLiteral(ORLAVO_SOURCE_DIR);
    const Arvore a = lerArvore(raiz);
    // The tree was read: the rooms of the program are there, the tests are not.
    for (const char* pasta : {"platform", "db", "slips/model", "slips/banks", "shell", "orders", "collection", "closing", "app"})
        EXPECT_TRUE(a.pastas.contains(pasta)) << pasta;
    EXPECT_FALSE(a.pastas.contains("tests"));
    EXPECT_GT(inclusoesDe(a, "closing").size(), 100);

    const QStringList d = desvios(raiz);
    EXPECT_TRUE(d.isEmpty()) << d.join('\n').toStdString();
}

// A small tree of three rooms (base <- meio <- topo, topo also linking
// "extra" without including it) and what the check says of it.
struct CasoArvore {
    const char* nome;
    QMap<QString, QString> arquivos;    // relative path -> content
    QStringList esperados;
};

const QMap<QString, QString> kArvoreBase{
    {"CMakeLists.txt", "add_subdirectory(base)\nadd_subdirectory(meio)\nadd_subdirectory(extra)\n"
                       "add_subdirectory(topo)\nif(T)\n  add_subdirectory(tests)\nendif()\n"},
    {"base/CMakeLists.txt", "orlavo_library(lib_base DEPS Qt6::Core)\n"},
    {"base/Base.h", "#pragma once\n"},
    {"meio/CMakeLists.txt", "orlavo_library(lib_meio DEPS lib_base)\n"},
    {"meio/Meio.h", "#pragma once\n#include \"base/Base.h\"\n"},
    {"extra/CMakeLists.txt", "orlavo_library(lib_extra DEPS lib_base)\n"},
    {"extra/Extra.h", "#pragma once\n#include \"base/Base.h\"\n"},
    {"topo/CMakeLists.txt", "# lib_extra is only linked: it registers itself.\n"
                            "orlavo_library(lib_topo DEPS lib_meio lib_extra)\n"},
    {"topo/Topo.cpp", "#include \"topo/Topo.h\"\n#include \"base/Base.h\"\n#include \"ui_Gerado.h\"\n"},
    {"topo/Topo.h", "#pragma once\n#include \"meio/Meio.h\"\n"},
    {"tests/CMakeLists.txt", "orlavo_library(lib_testes DEPS lib_topo)\n"},
    {"tests/Apoio.h", "#pragma once\n"},
};

QMap<QString, QString> com(QMap<QString, QString> base, const QMap<QString, QString>& mudancas)
{
    for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it) base[it.key()] = it.value();
    return base;
}

TEST(OrdemInclusoes, ApontaArquivoELinhaDeCadaInclusaoForaDaOrdem)
{
    const QList<CasoArvore> casos{
        {"em ordem, inclusive transitiva e gerada", kArvoreBase, {}},
        {"de baixo para cima",
         com(kArvoreBase, {{"base/Base.cpp", "#include \"base/Base.h\"\n\n#include \"meio/Meio.h\"\n"}}),
         {"base/Base.cpp:3: \"meio/Meio.h\" is in meio, which the DEPS of base do not reach"}},
        {"entre vizinhas",
         com(kArvoreBase, {{"meio/Meio.cpp", "// x\n#  include \"extra/Extra.h\"\n"}}),
         {"meio/Meio.cpp:2: \"extra/Extra.h\" is in extra, which the DEPS of meio do not reach"}},
        {"do apoio dos testes",
         com(kArvoreBase, {{"topo/Topo.h", "#pragma once\n#include \"meio/Meio.h\"\n#include \"tests/Apoio.h\"\n"}}),
         {"topo/Topo.h:3: \"tests/Apoio.h\" is outside the program's folders"}},
        {"so ligada sem comentario",
         com(kArvoreBase, {{"topo/CMakeLists.txt", "orlavo_library(lib_topo DEPS lib_meio lib_extra)\n"}}),
         {"topo/CMakeLists.txt: lib_topo takes lib_extra, which nothing of topo includes, and no comment says why"}},
        {"subpasta sem CMakeLists pertence a pasta de cima",
         com(kArvoreBase, {{"meio/ferramentas/F.cpp", "#include \"meio/Meio.h\"\n#include \"topo/Topo.h\"\n"}}),
         {"meio/ferramentas/F.cpp:2: \"topo/Topo.h\" is in topo, which the DEPS of meio do not reach"}},
    };
    for (const CasoArvore& caso : casos) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (auto it = caso.arquivos.cbegin(); it != caso.arquivos.cend(); ++it) {
            const QString caminho = dir.filePath(it.key());
            QDir().mkpath(QFileInfo(caminho).path());
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value().toUtf8());
        }
        EXPECT_EQ(desvios(dir.path()).join('\n').toStdString(), caso.esperados.join('\n').toStdString()) << caso.nome;
    }
}

} // namespace
