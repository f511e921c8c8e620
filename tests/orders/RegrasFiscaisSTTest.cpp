// The fiscal-rule register over an embedded main database: numbering, the
// checks of "Gravar" in order, the overlap of active rules, rates typed with
// the decimal comma, deactivation, and two workstations storing at once.
#include "orders/RegrasFiscaisST.h"

#include "db/Query.h"
#include "support/DbFixture.h"

#include <QThread>
#include <functional>
#include <thread>

using namespace orlavo;
using namespace orlavo::fiscal;

namespace {

// Exercises the fiscal-rule store against a real Firebird file that SetUp builds for each test. A
// test typically takes the valid rule from regra(), changes the fields in question and passes it
// to validar, which answers with a text, or to gravar, which returns the ID or throws. Results are
// mostly read back from the table by SQL through valor, so the stored columns are compared and not
// the class's own reading of them. The later tests open further connections to the same file, and
// threads, to play other workstations.
class RegrasTeste : public orlavo::test::DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The concurrency tests reach this same database with OpenFirebird("main.fdb"), so the
        // file name must match there.
        conn = NewFirebird({"main_records.sql"}, "main.fdb");
    }

    // Gives a rule that passes validar on an empty table, so a test that changes one field knows
    // what caused the outcome. The CFOP has its dot and the rates their comma, as typed. Fields
    // not set here keep what novaRegraFiscal put in them.
    static EntradaRegraFiscal regra()
    {
        EntradaRegraFiscal e = novaRegraFiscal(QDate(2026, 1, 1));
        e.ClassificacaoST = "ST01";
        e.SituacaoST = "SUBSTITUTO";
        e.RegimeTributario = "3";
        e.FinalidadeCompra = "R";
        e.OrigemOperacao = "P";
        e.IndIEDest = "1";
        e.CST = "10";
        e.CFOP = "5.401";
        e.AliquotaICMS = "18";
        e.AliquotaICMSST = "18";
        e.IVA_ST = "40,5";
        e.CalcularICMSProprio = true;
        return e;
    }

    // Returns the first column of the first row as trimmed text. No row and a NULL give different
    // markers, so a test can tell a missing rule from an empty column.
    std::string valor(const QString& sql)
    {
        db::Query q(conn.get());
        q.SQL().Add(sql);
        q.Open();
        return (q.IsEmpty() ? QStringLiteral("<none>")
                            : q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString().trimmed())
            .toStdString();
    }

    std::unique_ptr<db::Connection> conn;
};

} // namespace

TEST_F(RegrasTeste, PrimeiraRegraRecebeIdUmEGravaOsValores)
{
    CadastroRegrasFiscais cad(conn.get());
    const auto e = regra();
    // An empty text means that the checks passed; nullopt means a new rule rather than the change
    // of a stored one.
    ASSERT_EQ(cad.validar(e, std::nullopt), "");
    EXPECT_EQ(cad.gravar(e, std::nullopt), 1);
    // The dot of the typed "5.401" is dropped before storing.
    EXPECT_EQ(valor("SELECT CFOP FROM REGRASFISCAISST WHERE ID = 1"), "5401");
    // One string checks five columns: SP, then 1 for INDIEDEST, 1 for the own-ICMS flag set in
    // regra(), 0 for PERMITECREDITOSN and 1 for ATIVO. A NULL in any of them would turn the whole
    // concatenation into NULL.
    EXPECT_EQ(valor("SELECT UFEMITENTE || INDIEDEST || CALCULARICMSPROPRIO || PERMITECREDITOSN || ATIVO FROM REGRASFISCAISST"),
              "SP1101");
    // Fields left blank are stored as NULL, not as an empty text or a zero rate.
    EXPECT_EQ(valor("SELECT CSOSN FROM REGRASFISCAISST"), "<null>");
    EXPECT_EQ(valor("SELECT ALIQUOTADEDUCAOST FROM REGRASFISCAISST"), "<null>");
    // The comparison is made in SQL, so it proves the number 40.5 whatever text form the column
    // would have.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST WHERE IVA_ST = 40.5"), "1");

    const auto lida = cad.carregar(1);
    // Reading back formats the rate with four decimals, so the text differs from the typed "40,5"
    // although the value is the same.
    EXPECT_EQ(lida.IVA_ST, "40,5000");
    EXPECT_EQ(lida.DataInicio, "01/01/2026");
    EXPECT_TRUE(lida.DataFim.isEmpty());
    EXPECT_EQ(lida.IndIEDest, "1");
    // An unknown ID throws; the caller does not get a blank rule.
    EXPECT_THROW(cad.carregar(7), std::exception);
}

TEST_F(RegrasTeste, ChecagensDeGravarNaOrdem)
{
    CadastroRegrasFiscais cad(conn.get());
    // Two cases break two rules at once to fix the order: a missing origin is reported before the
    // bad CFOP "1", and the SEM_ST conflict before the unreadable date "x". A state of one space
    // counts as not filled in.
    const struct {
        std::function<void(EntradaRegraFiscal&)> preparar;
        const char* mensagem;
    } casos[] = {
        {[](EntradaRegraFiscal& e) { e.OrigemOperacao.clear(); e.CFOP = "1"; }, "Preencha a identificacao da regra fiscal."},
        {[](EntradaRegraFiscal& e) { e.UFDestinatario = " "; }, "Preencha a identificacao da regra fiscal."},
        {[](EntradaRegraFiscal& e) { e.CFOP = "540"; }, "Informe um CFOP valido com 4 digitos."},
        {[](EntradaRegraFiscal& e) { e.CFOP = "54A1"; }, "Informe um CFOP valido com 4 digitos."},
        {[](EntradaRegraFiscal& e) { e.ClassificacaoST = "SEM_ST"; e.DataInicio = "x"; },
         "A regra SEM_ST deve ter situacao NAO_APLICAVEL."},
        {[](EntradaRegraFiscal& e) { e.DataInicio = "31/02/2026"; }, "Informe uma data de inicio de vigencia valida."},
        {[](EntradaRegraFiscal& e) { e.DataFim = "99/99/9999"; }, "Informe uma data de fim de vigencia valida."},
        {[](EntradaRegraFiscal& e) { e.DataFim = "31/12/2025"; }, "Fim da vigencia anterior ao inicio."},
    };
    for (const auto& c : casos) {
        // A new valid rule for each case keeps the change of one case from leaking into the next.
        auto e = regra();
        c.preparar(e);
        EXPECT_EQ(cad.validar(e, std::nullopt), QString::fromUtf8(c.mensagem));
    }
    auto aberta = regra();
    // This is what an untouched date mask holds. It counts as no end date, so the rule is
    // open-ended and not invalid.
    aberta.DataFim = "  /  /    ";
    EXPECT_EQ(cad.validar(aberta, std::nullopt), "");
}

TEST_F(RegrasTeste, SobreposicaoDeRegrasAtivas)
{
    CadastroRegrasFiscais cad(conn.get());
    auto existente = regra();                 // specific, open-ended from 01/01/2026
    ASSERT_EQ(cad.gravar(existente, std::nullopt), 1);

    auto depois = regra();
    depois.DataInicio = "01/06/2026";
    // Receives the ID of the clashing rule, so a caller need not pick it out of the message.
    int conflito = 0;
    // The stored rule has no end, so it still covers 01/06/2026 and everything after it.
    EXPECT_EQ(cad.validar(depois, std::nullopt, &conflito),
              "Ja existe uma regra fiscal ativa com os mesmos criterios e vigencia sobreposta.\n\nRegra existente: 1");
    EXPECT_EQ(conflito, 1);

    auto geral = depois;
    // With "0" against the stored "1" the criteria differ, so the same period is no clash.
    geral.IndIEDest = "0";
    EXPECT_EQ(cad.validar(geral, std::nullopt), "");
    depois.SituacaoST = "NAO_APLICAVEL";      // the tax columns play no part
    // The criteria still match after the change of SituacaoST, so the clash remains.
    EXPECT_NE(cad.validar(depois, std::nullopt), "");
    EXPECT_EQ(cad.validar(existente, 1), "");  // the shown rule does not clash with itself

    // Ending the day before another's start does not overlap it.
    existente.DataFim = "31/05/2026";
    // Passing 1 updates the stored rule in place and closes its period at 31/05/2026.
    cad.gravar(existente, 1);
    auto seguinte = regra();
    seguinte.DataInicio = "01/06/2026";
    EXPECT_EQ(cad.validar(seguinte, std::nullopt), "");
    // Both ends of a period count: starting on the other's last day shares that single day and is
    // refused.
    seguinte.DataInicio = "31/05/2026";
    EXPECT_NE(cad.validar(seguinte, std::nullopt), "");

    // Deactivated rules stay but no longer count.
    cad.desativar(1);
    // This is the same rule that was refused just before; the deactivation alone makes room for
    // it.
    EXPECT_EQ(cad.validar(seguinte, std::nullopt), "");
    // Deactivation keeps the row, so the rule can still be listed and loaded.
    EXPECT_EQ(cad.ids(), QList<int>{1});
    EXPECT_FALSE(cad.carregar(1).Ativo);
}

TEST_F(RegrasTeste, TaxaComPontoFalhaAoGravar)
{
    CadastroRegrasFiscais cad(conn.get());
    auto e = regra();
    // A point is refused instead of being read as a decimal mark or skipped, which could store
    // 18.5 or 185 unnoticed.
    e.AliquotaICMS = "18.5";
    try {
        cad.gravar(e, std::nullopt);
        FAIL() << "gravou";
    } catch (const std::exception& erro) {
        // The message names the field, so the user can find the wrong rate among several.
        EXPECT_STREQ(erro.what(), "Valor invalido no campo ICMS.");
    }
    // ICMS is valid from here on, so the next failure can come only from the deduction rate.
    e.AliquotaICMS = "18,5";
    e.AliquotaDeducaoST = "abc";
    EXPECT_THROW(cad.gravar(e, std::nullopt), std::exception);
    // Neither failed store left a row.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST"), "0");
    e.AliquotaDeducaoST = "";
    // An empty optional rate is accepted. The ID is 1, so the failed stores used up no number.
    EXPECT_EQ(cad.gravar(e, std::nullopt), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST WHERE ALIQUOTAICMS = 18.5"), "1");
}

TEST_F(RegrasTeste, ListasECodigos)
{
    // The rows go in unsorted, with one code in lower case and one inactive, so that a list in
    // plain table order would fail.
    conn->ExecuteDirect("INSERT INTO CLASSIFICACOESST (CODIGO, DESCRICAO, ATIVO) VALUES ('ST02', 'SORVETES', 1)");
    conn->ExecuteDirect("INSERT INTO CLASSIFICACOESST (CODIGO, DESCRICAO, ATIVO) VALUES ('ST01', 'MASSAS', 1)");
    conn->ExecuteDirect("INSERT INTO CLASSIFICACOESST (CODIGO, DESCRICAO, ATIVO) VALUES ('sem_st', 'NENHUMA', 1)");
    conn->ExecuteDirect("INSERT INTO CLASSIFICACOESST (CODIGO, DESCRICAO, ATIVO) VALUES ('ST03', 'ANTIGA', 0)");
    CadastroRegrasFiscais cad(conn.get());
    const QStringList itens = cad.itensClassificacao();
    // SEM_ST comes first with a text of its own, and the table's 'sem_st' is dropped in spite of
    // its case. ST03 is missing because it is inactive, and the others are sorted by code.
    EXPECT_EQ(itens, (QStringList{"SEM_ST - Sem classificacao de ST", "ST01 - MASSAS", "ST02 - SORVETES"}));
    EXPECT_EQ(codigoDoItem("ST01 - MASSAS"), "ST01");
    // An item without the separator is returned whole.
    EXPECT_EQ(codigoDoItem("SOLTO"), "SOLTO");
    EXPECT_EQ(indiceDoCodigo(itensIndIEDest(), "9"), 3);
    EXPECT_EQ(indiceDoCodigo(itensSituacaoST(), "SUBSTITUIDO"), 2);
    // The whole code must match: "SUBST" begins two of the codes and still finds nothing.
    EXPECT_EQ(indiceDoCodigo(itensSituacaoST(), "SUBST"), -1);
    EXPECT_EQ(indiceDoCodigo(itensSituacaoST(), ""), -1);
}

// Storing a rule that vanished from the table used to update nothing and
// report success.
TEST_F(RegrasTeste, GravarRegraQueSumiuFalha)
{
    CadastroRegrasFiscais cad(conn.get());
    ASSERT_EQ(cad.gravar(regra(), std::nullopt), 1);
    auto e = regra();
    e.IndIEDest = "9";   // no clash with rule 1
    e.CFOP = "6401";
    try {
        // Only ID 1 exists, so the update for 7 finds no row.
        cad.gravar(e, 7);
        FAIL() << "gravou";
    } catch (const std::exception& erro) {
        EXPECT_STREQ(erro.what(), "Registro fiscal nao encontrado.");
    }
    // One row with CFOP 5401 shows that the typed 6401 was neither inserted as a new rule nor
    // written over rule 1.
    EXPECT_EQ(valor("SELECT COUNT(*) || '|' || MAX(CFOP) FROM REGRASFISCAISST"), "1|5401");
    // A transaction left open by the failed store would carry over into the next work on this
    // connection.
    EXPECT_FALSE(conn->InTransaction());
}

// The overlap is checked again where the row is written: a rule that another
// workstation stored after the screen's checks is not duplicated.
TEST_F(RegrasTeste, SobreposicaoVerificadaAoGravar)
{
    CadastroRegrasFiscais cad(conn.get());
    ASSERT_EQ(cad.gravar(regra(), std::nullopt), 1);
    auto outra = regra();
    outra.IndIEDest = "9";
    // Rule 2 has the same criteria as rule 1 except INDIEDEST, so changing that one column is
    // enough to make them clash.
    ASSERT_EQ(cad.gravar(outra, std::nullopt), 2);

    // Each case: the rule typed (new or rule 2 shown) and the change another
    // workstation makes to rule 1 after the checks passed.
    const struct {
        std::optional<int> atual;
        const char* indicador;
        const char* outraEstacao;
    } casos[] = {
        {std::nullopt, "2", "UPDATE REGRASFISCAISST SET INDIEDEST = 2 WHERE ID = 1"},
        {2, "9", "UPDATE REGRASFISCAISST SET INDIEDEST = 9 WHERE ID = 1"},
    };
    for (const auto& c : casos) {
        auto e = regra();
        e.DataInicio = "01/06/2026";
        e.IndIEDest = c.indicador;
        // The checks must pass here; otherwise the refusal below would not show that gravar looks
        // again.
        ASSERT_EQ(cad.validar(e, c.atual), "") << c.indicador;
        conn->ExecuteDirect(c.outraEstacao);
        try {
            cad.gravar(e, c.atual);
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the second case still runs.
            ADD_FAILURE() << "gravou " << c.indicador;
        } catch (const std::exception& erro) {
            EXPECT_EQ(QString::fromUtf8(erro.what()),
                      "Ja existe uma regra fiscal ativa com os mesmos criterios e vigencia sobreposta.\n\n"
                      "Regra existente: 1");
        }
        EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST"), "2");
        // The edit would have moved rule 2 to 01/06/2026; the old start date shows that nothing of
        // it was written.
        EXPECT_EQ(valor("SELECT DATAINICIO FROM REGRASFISCAISST WHERE ID = 2"), "01/01/2026");
        EXPECT_FALSE(conn->InTransaction());
    }
}

namespace {

const QString MensagemConcorrencia = QStringLiteral(
    "Outra estacao gravou regras fiscais ao mesmo tempo e esta regra nao pode ser gravada. Tente gravar novamente.");

// The store of one workstation, run on its own thread and connection.
struct Estacao {
    // Each workstation has its own connection, so its transactions are separate from the other's,
    // as on two machines.
    std::unique_ptr<db::Connection> conn;
    std::optional<int> atual;
    // Stays 0 when the store throws, so 0 means refused.
    int id = 0;
    QString erro;
    void gravar(const EntradaRegraFiscal& e)
    {
        // The exception must be caught on this thread: one that leaves a std::thread function ends
        // the whole program.
        try {
            id = CadastroRegrasFiscais(conn.get()).gravar(e, atual);
        } catch (const std::exception& x) {
            erro = QString::fromUtf8(x.what());
        }
    }
};

} // namespace

// Two workstations storing new rules at the same moment used to compute the
// same MAX(ID) + 1, and the second failed on the key with the database's text.
TEST_F(RegrasTeste, DuasEstacoesGravamAoMesmoTempo_MendedFaultChavePrimaria)
{
    ASSERT_EQ(CadastroRegrasFiscais(conn.get()).gravar(regra(), std::nullopt), 1);
    auto geral = regra();
    geral.IndIEDest = "0";
    auto outraClassificacao = regra();
    outraClassificacao.ClassificacaoST = "ST02";
    auto naoContribuinte = regra();
    naoContribuinte.IndIEDest = "9";
    // Same criteria as naoContribuinte but inactive, so it can be stored first and then
    // reactivated by storing the active form under its ID.
    auto inativa = naoContribuinte;
    inativa.Ativo = false;
    struct Caso {
        const char* nome;
        EntradaRegraFiscal a;
        std::optional<int> atualA;   // a stores this rule again (nullopt: a new one)
        EntradaRegraFiscal b;
        // Whether both rules may not be active together, which decides which set of results is
        // expected.
        bool sobrepostas;
    };
    const Caso casos[] = {
        {"other criteria, same classification", geral, std::nullopt, naoContribuinte, false},
        {"other classification", naoContribuinte, std::nullopt, outraClassificacao, false},
        {"the same rule twice", naoContribuinte, std::nullopt, naoContribuinte, true},
        {"a rule reactivated and the same rule new", naoContribuinte, 2, naoContribuinte, true},
    };
    for (const Caso& c : casos) {
        // With rule 1 alone in the table, both stores start from the same next ID, 2.
        conn->ExecuteDirect("DELETE FROM REGRASFISCAISST WHERE ID > 1");
        // For the reactivation case the inactive rule takes ID 2, so a updates that row while b
        // inserts a new one.
        if (c.atualA) ASSERT_EQ(CadastroRegrasFiscais(conn.get()).gravar(inativa, std::nullopt), *c.atualA);
        Estacao a{OpenFirebird("main.fdb"), c.atualA}, b{OpenFirebird("main.fdb")};
        // Counts the threads that are ready. Each waits until it reads 2, which brings the two
        // stores as close together as possible.
        std::atomic<int> prontas{0};
        auto aoMesmoTempo = [&](Estacao& s, const EntradaRegraFiscal& e) {
            ++prontas;
            while (prontas.load() < 2) QThread::yieldCurrentThread();
            s.gravar(e);
        };
        // std::thread copies its arguments; std::ref makes the thread write its id and erro into a
        // itself.
        std::thread ta(aoMesmoTempo, std::ref(a), std::cref(c.a));
        std::thread tb(aoMesmoTempo, std::ref(b), std::cref(c.b));
        // Both threads must end before their results are read here.
        ta.join();
        tb.join();
        if (!c.sobrepostas) {
            EXPECT_EQ(a.erro, "") << c.nome;
            EXPECT_EQ(b.erro, "") << c.nome;
            EXPECT_NE(a.id, b.id) << c.nome;
            // Rule 1 and the two new ones give three different IDs.
            EXPECT_EQ(valor("SELECT COUNT(DISTINCT ID) FROM REGRASFISCAISST"), "3") << c.nome;
        } else {
            // One is stored; the other is refused with the stored one's ID.
            ASSERT_NE(a.id == 0, b.id == 0) << c.nome << ": " << a.erro.toStdString() << b.erro.toStdString();
            const int gravada = a.id ? a.id : b.id;
            EXPECT_EQ(a.id ? b.erro : a.erro,
                      "Ja existe uma regra fiscal ativa com os mesmos criterios e vigencia sobreposta.\n\n"
                      "Regra existente: "
                          + QString::number(gravada))
                << c.nome;
            // Active rules are counted because b may win the reactivation case: then row 2 stays
            // inactive and b's row is new. Either way rule 1 and the winner make 2.
            EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST WHERE ATIVO = 1"), "2") << c.nome;
        }
    }
}

// Another workstation's insert of the next ID is still open when this one
// stores: this store waits for it, meets the key, and takes the next ID; or,
// when that other rule has the same criteria, is refused because of it.
TEST_F(RegrasTeste, InsercaoDeOutraEstacaoEmCursoNaoFazFalharNemSobrepor)
{
    ASSERT_EQ(CadastroRegrasFiscais(conn.get()).gravar(regra(), std::nullopt), 1);
    auto naoContribuinte = regra();
    naoContribuinte.IndIEDest = "9";
    struct Caso { const char* nome; const char* classificacaoOutra; int id; QString erro; };
    // The open insert holds ID 2. With another classification this store moves on to 3; with the
    // same criteria it ends with no ID and a message that names rule 2.
    const Caso casos[] = {
        {"other classification", "ST02", 3, ""},
        {"same criteria", "ST01", 0,
         "Ja existe uma regra fiscal ativa com os mesmos criterios e vigencia sobreposta.\n\nRegra existente: 2"},
    };
    for (const Caso& c : casos) {
        conn->ExecuteDirect("DELETE FROM REGRASFISCAISST WHERE ID > 1");
        // A connection apart from this store's, so its insert can stay uncommitted while the other
        // thread runs.
        auto outra = OpenFirebird("main.fdb");
        auto monitor = OpenFirebird("main.fdb");
        outra->StartTransaction();
        // Until the commit, other connections cannot see this row, yet its key already blocks a
        // second ID 2.
        outra->ExecuteDirect(QStringLiteral("INSERT INTO REGRASFISCAISST (ID, CLASSIFICACAOST, UFEMITENTE, UFDESTINATARIO, "
                                            "FINALIDADECOMPRA, REGIMETRIBUTARIO, SITUACAOST, ORIGEMOPERACAO, INDIEDEST, "
                                            "CFOP, DATAINICIO, ATIVO) VALUES (2, '%1', 'SP', 'SP', 'R', 3, 'SUBSTITUTO', "
                                            "'P', 9, '5401', '2026-01-01', 1)")
                                 .arg(QLatin1String(c.classificacaoOutra)));
        Estacao esta{OpenFirebird("main.fdb"), std::nullopt};
        std::thread t([&] { esta.gravar(naoContribuinte); });
        // Let this store reach the other's uncommitted key before it commits
        // (the outcome is the same if it gets there later).
        for (int i = 0; i < 500; ++i) {
            db::Query q(monitor.get());
            q.SQL().Add("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1");
            // The monitor's own connection is left out because this query's text contains the
            // searched words itself and would always be found.
            q.SQL().Add("AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'INSERT INTO REGRASFISCAISST'");
            q.Open();
            if (q.Fields(0).AsInteger() > 0) break;
            QThread::msleep(5);
        }
        // The commit decides the wait: the blocked insert now meets a stored key.
        outra->Commit();
        t.join();
        EXPECT_EQ(esta.id, c.id) << c.nome;
        EXPECT_EQ(esta.erro, c.erro) << c.nome;
        // An expected ID means that three rows remain; a refusal leaves rule 1 and the other
        // workstation's rule.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST"), c.id ? "3" : "2") << c.nome;
    }
}

// A key met again on every try ends with a message of its own, not the
// database's text, and nothing of the rule is stored.
TEST_F(RegrasTeste, ChaveTomadaEmTodasAsTentativasDaMensagemClara)
{
    // Each insert first has another transaction store a row with the same ID.
    conn->ExecuteDirect(
        "CREATE TRIGGER REGRAS_OUTRA_ESTACAO FOR REGRASFISCAISST BEFORE INSERT AS "
        "BEGIN "
        "  IF (NEW.CLASSIFICACAOST <> 'OUTRA') THEN "
        "  IN AUTONOMOUS TRANSACTION DO "
        "    INSERT INTO REGRASFISCAISST (ID, CLASSIFICACAOST, UFEMITENTE, UFDESTINATARIO, FINALIDADECOMPRA, "
        "      REGIMETRIBUTARIO, SITUACAOST, ORIGEMOPERACAO, CFOP, DATAINICIO, ATIVO) "
        "    VALUES (NEW.ID, 'OUTRA', 'SP', 'SP', 'C', 1, 'NAO_APLICAVEL', 'T', '5102', NEW.DATAINICIO, 1); "
        "END");
    // The trigger's test for 'OUTRA' keeps its own insert from firing it again without end. Those
    // rows differ in classification and purpose, so the store fails on the key and not on the
    // overlap.
    CadastroRegrasFiscais cad(conn.get());
    try {
        cad.gravar(regra(), std::nullopt);
        FAIL() << "gravou";
    } catch (const std::exception& erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()), MensagemConcorrencia);
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST WHERE CLASSIFICACAOST = 'ST01'"), "0");
    // Rows from autonomous transactions survive the rollback of the store, so they count its
    // tries: five, each with a new ID.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM REGRASFISCAISST WHERE CLASSIFICACAOST = 'OUTRA'"), "5");
    EXPECT_FALSE(conn->InTransaction());
}
