// The municipality-code lookup over the IBGE list shipped with the program,
// loaded into a local work database: the full list, the exact-name search
// within a state and the memo's text.
#include "customers/CadClientes.h"
#include "customers/CadClientesConsultaCodMunicipio.h"
#include "customers/consultas/MunicipiosIBGE.h"

#include "db/Query.h"
#include "shell/ModuloDados_SQLite.h"
#include "support/ConsultasSql.h"
#include "support/DbFixture.h"
#include "support/QtTestApp.h"
#include "support/ScriptedMessages.h"

#include <QPlainTextEdit>

using namespace orlavo;
using namespace orlavo::clientes;

namespace {

// Every test gets its own local.db3 work database, created in SetUp and held by local_.
// shell::MD_SQLite points at the same module while the test runs, so a screen that reaches the
// database through the global works on the rows that local() and linhas() query.
class ConsultaMunicipio : public test::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        test::qtApp();
        // The hook is a static member, so the empty function holds for every TMD_SQLite object
        // until TearDown puts nullptr back. It is in place before the module is constructed and
        // created.
        shell::TMD_SQLite::BaixarComplementos = [] {};
        local_ = std::make_unique<shell::TMD_SQLite>(TempPath("local.db3"));
        local_->DataModuleCreate();
        shell::MD_SQLite = local_.get();
    }
    void TearDown() override
    {
        // The global only borrows the module, so it is cleared before local_.reset() destroys the
        // object it points to.
        shell::MD_SQLite = nullptr;
        shell::TMD_SQLite::BaixarComplementos = nullptr;
        local_.reset();
    }
    db::Connection& local() { return *local_->FDConnection1; }
    QStringList linhas(const QString& sql) { return test::LinhasSql(local(), sql); }

    std::unique_ptr<shell::TMD_SQLite> local_;
    test::ScriptedMessages msgs;
};

// Two namesakes in one state, which the IBGE list itself does not have.
class DoisHomonimos : public consultas::ListaMunicipiosIBGE {
public:
    // The answer is the same two rows whatever is asked. The arguments are kept in pedido, so a
    // test can check how the screen split its request.
    QList<consultas::MunicipioIBGE> BuscarPorNome(const QString& uf, const QString& nome) override
    {
        pedido = uf + "|" + nome;
        return {{29, "BA", 2900001, "Vila Nova"}, {29, "BA", 2900002, "Vila Nova"}};
    }
    QString pedido;
};

} // namespace

TEST_F(ConsultaMunicipio, AListaCompletaEntraNoBancoLocalUmaVez)
{
    // The return value is the size of the whole list, not the number of rows inserted. The later
    // calls, one over a table short of a state and one over a full table, return 5570 as well.
    EXPECT_EQ(consultas::CarregarMunicipiosIBGE(local()), 5570);
    // Counts of the IBGE territorial division.
    EXPECT_EQ(linhas("SELECT UF, COUNT(*) FROM MunicipiosIBGE WHERE UF IN ('SP', 'MG', 'RR', 'DF') GROUP BY UF ORDER BY UF"),
              (QStringList{"DF|1", "MG|853", "RR|15", "SP|645"}));
    // The rows come back by code, so 1100015 leads although it stands last in the IN list. Its
    // name holds an apostrophe, which a load pasting names into SQL text without quoting them
    // would trip over.
    EXPECT_EQ(linhas("SELECT CodUF, UF, Nome FROM MunicipiosIBGE WHERE CodMunicipio IN (3509502, 5300108, 1100015) "
                     "ORDER BY CodMunicipio"),
              (QStringList{"11|RO|Alta Floresta D'Oeste", "35|SP|Campinas", "53|DF|Brasília"}));

    // A table that lost rows is filled again; a full one is left alone.
    test::ExecutarSql(local(), "DELETE FROM MunicipiosIBGE WHERE UF = 'AC'");
    EXPECT_EQ(consultas::CarregarMunicipiosIBGE(local()), 5570);
    // The changed name is a marker. The row count is still complete, so the next call must leave
    // the table alone and 'X' survives; a reload would have brought Campinas back.
    test::ExecutarSql(local(), "UPDATE MunicipiosIBGE SET Nome = 'X' WHERE CodMunicipio = 3509502");
    EXPECT_EQ(consultas::CarregarMunicipiosIBGE(local()), 5570);
    EXPECT_EQ(linhas("SELECT Nome FROM MunicipiosIBGE WHERE CodMunicipio = 3509502"), QStringList{"X"});
}

TEST_F(ConsultaMunicipio, BuscaPeloNomeExatoNaUF)
{
    consultas::MunicipiosIBGELocal lista(local());
    // One entry per line of the memo: the count, a blank line, four fields and a rule of 40
    // dashes. The name is shown in capitals although the table stores it as "Campinas".
    const QStringList campinas = {"1 Cidade(s) encontrada(s)", "", "CÓD. DA UF: 35", "UF: SP",
                                  "CÓD. DO MUNICÍPIO: 3509502", "MUNICÍPIO: CAMPINAS", QString(40, '-')};
    const QStringList saoPaulo = {"1 Cidade(s) encontrada(s)", "", "CÓD. DA UF: 35", "UF: SP",
                                  "CÓD. DO MUNICÍPIO: 3550308", "MUNICÍPIO: SÃO PAULO", QString(40, '-')};
    const QStringList nenhuma = {"Nenhuma Cidade encontrada"};
    // Each request is the state and the name joined by a bar. Letter case, accents and a trailing
    // space make no difference, but the whole name has to match within that state, and a request
    // with both parts empty finds nothing.
    const std::vector<std::pair<QString, QStringList>> casos = {
        {"SP|CAMPINAS", campinas},
        {"sp|Campinas ", campinas},
        {"SP|SÃO PAULO", saoPaulo},
        {"SP|SAO PAULO", saoPaulo},               // typed without the accent
        {"SP|CAMPINA", nenhuma},                  // part of a name is no match
        {"SP|CAMPINAS DO SUL", nenhuma},
        {"RS|CAMPINAS", nenhuma},                 // another state's name
        {"PI|BOM JESUS", {"1 Cidade(s) encontrada(s)", "", "CÓD. DA UF: 22", "UF: PI", "CÓD. DO MUNICÍPIO: 2201903",
                          "MUNICÍPIO: BOM JESUS", QString(40, '-')}},
        {"|", nenhuma},
    };
    for (const auto& [pedido, esperado] : casos)
        EXPECT_EQ(TextoConsultaMunicipio(lista, pedido), esperado) << pedido.toStdString();
}

TEST_F(ConsultaMunicipio, ATelaMostraTodasAsCidadesEncontradas)
{
    auto homonimos = std::make_unique<DoisHomonimos>();
    // The plain pointer is taken before the move, because afterwards homonimos is empty and the
    // list belongs to the screen. It may be used only while tela lives.
    DoisHomonimos* lista = homonimos.get();
    // The request reaches the screen through this global and not through a constructor argument,
    // so it has to be set before FormShow.
    UFMunicipioConsulta = "BA|VILA NOVA";
    TCadClientesConsultaCodMunicipioForm1 tela(nullptr, std::move(homonimos));
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Consultar Código do Municipío"));
    tela.FormShow();
    EXPECT_EQ(lista->pedido, "BA|VILA NOVA");
    const QString traco(40, '-');
    // The count and the blank line come once, then each city adds four fields and its own rule: 2
    // + 2 * 5 = 12 lines.
    EXPECT_EQ(tela.Memo1->toPlainText().split('\n'),
              (QStringList{"2 Cidade(s) encontrada(s)", "", "CÓD. DA UF: 29", "UF: BA", "CÓD. DO MUNICÍPIO: 2900001",
                           "MUNICÍPIO: VILA NOVA", traco, "CÓD. DA UF: 29", "UF: BA", "CÓD. DO MUNICÍPIO: 2900002",
                           "MUNICÍPIO: VILA NOVA", traco}));

    // Without a list given, the local database's.
    UFMunicipioConsulta = "MG|Belo Horizonte";
    // No list is passed, so the search goes to the module in shell::MD_SQLite. The test never
    // loads the municipalities itself, so finding the city also shows that they get loaded on the
    // way.
    TCadClientesConsultaCodMunicipioForm1 real;
    real.FormShow();
    EXPECT_TRUE(real.Memo1->toPlainText().contains("CÓD. DO MUNICÍPIO: 3106200"));
    EXPECT_TRUE(msgs.shown.empty());
    // The global outlives the test, and a request left in it would reach the next screen opened.
    UFMunicipioConsulta.clear();
}
