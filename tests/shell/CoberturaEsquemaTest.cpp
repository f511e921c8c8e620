// Every table and column the program reads or writes exists in the schema
// files: the SQL of the data modules' named datasets and the SQL written in
// the screens' sources is prepared against databases created exactly as the
// set-up creates them (the same files in the same order).
#include "TestApp.h"
#include "db/Query.h"
#include "db/SchemaLoader.h"
#include "db/Table.h"
#include "platform/Paths.h"
#include "shell/MD_DadosVesk.h"
#include "shell/ModuloDados.h"
#include "shell/ModuloDados_LEntr.h"
#include "shell/ModuloDados_SQLite.h"
#include "support/DbFixture.h"
#include "support/SchemaFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orlavo;

namespace {

// A statement found in a source file, or a table named inside a literal of a
// statement built from pieces.
struct TrechoSql {
    QString origem;   // file:line
    QString texto;
    bool completo;    // the whole statement (false: only its table names are checked)
};

QString raizFontes() { return QDir(db::SchemaDir() + "/../..").absolutePath(); }

// The text of the C++ string literals in `trecho`, concatenated.
QStringList literais(const QString& trecho)
{
    static const QRegularExpression re(R"re("((?:[^"\\]|\\.)*)")re");
    QStringList out;
    for (auto it = re.globalMatch(trecho); it.hasNext();) {
        QString s = it.next().captured(1);
        s.replace("\\\"", "\"").replace("\\n", "\n").replace("\\\\", "\\");
        out << s;
    }
    return out;
}

bool pareceSql(const QString& s)
{
    // A text completed by .arg() is checked by its table names only.
    static const QRegularExpression marcador(R"(%\d)");
    if (marcador.match(s).hasMatch()) return false;
    static const QRegularExpression re(R"(^\s*(select|insert|update|delete)\b)",
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(s).hasMatch();
}

int linhaDe(const QString& texto, qsizetype pos) { return int(texto.left(pos).count('\n')) + 1; }

// The SQL texts of one source file: chains of SQL().Add(...) on one query,
// brace lists of literals handed to a helper, and single literals that hold a
// statement.
std::vector<TrechoSql> extrair(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString texto = QString::fromUtf8(f.readAll());
    const QString nome = QDir(raizFontes()).relativeFilePath(arquivo);
    std::vector<TrechoSql> out;

    // Chains: consecutive lines "<query>.SQL().Add(<argument>);".
    static const QRegularExpression add(R"re(^\s*([\w>\-\.\*]+?)(?:\.|->)SQL\(\)\.Add\((.*)\);\s*$)re");
    const QStringList linhas = texto.split('\n');
    QString receptor;
    QStringList partes;
    bool literal = true;
    int inicio = 0;
    auto fechar = [&] {
        if (!partes.isEmpty() && pareceSql(partes.first()))
            out.push_back({nome + ":" + QString::number(inicio), partes.join('\n'), literal});
        else if (!partes.isEmpty())
            out.push_back({nome + ":" + QString::number(inicio), partes.join('\n'), false});
        partes.clear();
        receptor.clear();
        literal = true;
    };
    static const QRegularExpression soLiteral(R"re(^\s*(?:QStringLiteral\()?"((?:[^"\\]|\\.)*)"\)?\s*$)re");
    for (int i = 0; i < linhas.size(); ++i) {
        const auto m = add.match(linhas[i]);
        if (!m.hasMatch()) { fechar(); continue; }
        if (m.captured(1) != receptor) { fechar(); receptor = m.captured(1); inicio = i + 1; }
        const QString arg = m.captured(2);
        if (soLiteral.match(arg).hasMatch()) partes << literais(arg).join(QString());
        else { literal = false; partes << literais(arg).join(QChar(1)) + QChar(1); }   // pieces between expressions stay apart
    }
    fechar();

    // Brace lists of literals: {"SELECT ...", "FROM ...", ...}.
    static const QRegularExpression lista(R"re(\{\s*"(?:[^"\\]|\\.)*"(?:\s*,\s*"(?:[^"\\]|\\.)*")*\s*\})re");
    for (auto it = lista.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        const QStringList ls = literais(m.captured(0));
        if (!ls.isEmpty() && pareceSql(ls.first()))
            out.push_back({nome + ":" + QString::number(linhaDe(texto, m.capturedStart())), ls.join('\n'), true});
    }

    // A statement in one literal, outside the chains.
    static const QRegularExpression unico(
        R"re([(,]\s*(?:QStringLiteral\()?"(?:[^"\\]|\\.)*"(?:\s*"(?:[^"\\]|\\.)*")*\)?\s*[),](?!\s*\+))re");
    for (auto it = unico.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        const QString s = literais(m.captured(0)).join(QString());
        if (!pareceSql(s) || texto.mid(m.capturedStart() - 12, 12).contains("SQL().Add")) continue;
        out.push_back({nome + ":" + QString::number(linhaDe(texto, m.capturedStart())), s, true});
    }
    return out;
}

std::vector<TrechoSql> sqlDasTelas()
{
    std::vector<TrechoSql> todos;
    for (const char* pasta : {"shell", "customers", "products", "orders", "collection", "closing", "delivery_app"}) {
        QDirIterator it(raizFontes() + "/" + pasta, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            auto v = extrair(it.next());
            todos.insert(todos.end(), v.begin(), v.end());
        }
    }
    return todos;
}

class CoberturaEsquema : public test::DbFixture {
protected:
    void SetUp() override
    {
        test::DbFixture::SetUp();
        test::qtApp();
        NewFirebird(test::SchemaFiles("main"), "main.fdb")->Disconnect();
        NewFirebird(test::SchemaFiles("vesk"), "vesk.fdb")->Disconnect();
        NewFirebird(test::SchemaFiles("delivery_list"), "lista.fdb")->Disconnect();
        principal = OpenFirebird("main.fdb");
        vesk = OpenFirebird("vesk.fdb");
        lista = OpenFirebird("lista.fdb");
        shell::TMD_SQLite::BaixarComplementos = [] {};
        paths::setInstallRoot(TempPath("Orlavo"));
        QDir().mkpath(TempPath("Orlavo/TMP"));
        local = std::make_unique<shell::TMD_SQLite>(TempPath("local.db3"));
        local->DataModuleCreate();
    }
    void TearDown() override { shell::TMD_SQLite::BaixarComplementos = nullptr; }

    // The driver's refusal of the statement, or empty when it prepares.
    static QString preparar(db::Connection& c, const QString& sql)
    {
        try {
            db::Query q(&c);
            q.SQL().SetText(sql);
            q.Prepare();
            return {};
        } catch (const db::DbError& e) {
            return e.message();
        }
    }

    // Empty when one of the program's databases knows the statement's tables and columns.
    QString falhaEmTodos(const QString& sql)
    {
        QStringList falhas;
        for (db::Connection* c : {principal.get(), vesk.get(), lista.get(), local->FDConnection1.get()}) {
            const QString f = preparar(*c, sql);
            if (f.isEmpty()) return {};
            falhas << f;
        }
        return falhas.join(" | ");
    }

    bool tabelaExiste(const QString& tabela)
    {
        for (db::Connection* c : {principal.get(), vesk.get(), lista.get(), local->FDConnection1.get()})
            if (c->TableExists(tabela)) return true;
        return false;
    }

    std::unique_ptr<db::Connection> principal, vesk, lista;
    std::unique_ptr<shell::TMD_SQLite> local;
};

// The SQL a dataset runs when it opens.
QString sqlDe(db::Dataset* ds)
{
    if (auto* t = dynamic_cast<db::Table*>(ds)) return "select * from " + t->TableName;
    if (auto* q = dynamic_cast<db::Query*>(ds)) return q->SQL().Text();
    return {};
}

TEST_F(CoberturaEsquema, DatasetsNomeadosDosModulosDeDados)
{
    QStringList falhas;
    auto conferir = [&](db::Connection& c, const QString& nome, db::Dataset* ds) {
        const QString sql = sqlDe(ds).trimmed();
        if (sql.isEmpty()) return;
        const QString f = preparar(c, sql);
        if (!f.isEmpty()) falhas << nome + ": " + f;
    };

    shell::TMD md;
    for (const QString& nome : md.NomesDatasets()) conferir(*principal, "TMD." + nome, md.Dataset(nome));

    shell::TMD_Vesk mdVesk;
    for (const char* nome : {"TbCadClientes", "TbCadClientesEnt", "TbCadEmpresas", "TbConfigBoletos",
                             "TbConfigBoletosAPIWS", "QyCadClientes", "QyCadClientesEnt"})
        conferir(*vesk, QStringLiteral("TMD_Vesk.") + nome, mdVesk.Dataset(nome));

    shell::TMD_LEntr mdLista;
    conferir(*lista, "TMD_LEntr.QyComprovantePDAssin", mdLista.QyComprovantePDAssin.get());

    shell::TMD_SQLite& l = *local;
    const std::pair<const char*, db::Dataset*> locais[] = {
        {"QyListaProdEntregaApp", l.QyListaProdEntregaApp.get()},
        {"QyListaLancamentosPD", l.QyListaLancamentosPD.get()},
        {"QyListaItensPD", l.QyListaItensPD.get()},
        {"QyReajusteProdutos", l.QyReajusteProdutos.get()},
        {"QyListaNotasBoletosEmitidos", l.QyListaNotasBoletosEmitidos.get()},
        {"QyRelatCliDebitos", l.QyRelatCliDebitos.get()},
        {"QyRelatCliDebitosSoma", l.QyRelatCliDebitosSoma.get()},
        {"TbPagamentos", l.TbPagamentos.get()},
        {"QyRemessaUnificada", l.QyRemessaUnificada.get()},
    };
    for (const auto& [nome, ds] : locais) conferir(*l.FDConnection1, QStringLiteral("TMD_SQLite.") + nome, ds);

    EXPECT_TRUE(falhas.isEmpty()) << falhas.join("\n").toStdString();
}

TEST_F(CoberturaEsquema, SqlDasTelas)
{
    const auto trechos = sqlDasTelas();
    ASSERT_GT(trechos.size(), 50u);   // the extraction found the sources
    static const QRegularExpression tabela(R"(\b(?:from|join|into|update)\s+([A-Za-z_][A-Za-z0-9_$]*))",
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList falhas;
    for (const auto& t : trechos) {
        if (t.completo) {
            const QString f = falhaEmTodos(t.texto);
            if (!f.isEmpty()) falhas << t.origem + ": " + t.texto.simplified() + "\n    " + f;
            continue;
        }
        for (auto it = tabela.globalMatch(t.texto); it.hasNext();) {
            const QString nome = it.next().captured(1);
            if (!nome.startsWith("RDB$", Qt::CaseInsensitive) && !tabelaExiste(nome))
                falhas << t.origem + ": tabela " + nome + " desconhecida";
        }
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join("\n").toStdString();
}

} // namespace
