// The dashboard: the amounts still available, the cards' thresholds and
// gauges, the three sections over a real database, the ticker's lifetime,
// the queue printout and typing a missing WhatsApp number.
#include "collection/Dashboard.h"
#include "collection/DashboardForm.h"
#include "collection/DetalheDashboard.h"
#include "db/Query.h"
#include "platform/ui/TextReport.h"
#include "platform/ui/TextReportCapture.h"
#include "shell/ImpressaoQString.h"
#include "shell/ModuloDados.h"
#include "support/DbFixture.h"
#include "support/LayoutImpressao.h"
#include "support/QtTestApp.h"
#include "support/SchemaFiles.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::cobranca;
using namespace orlavo::test;

namespace {

// Turns a literal into an amount. The parse result is dereferenced unchecked, so the text must be
// a valid number, with a comma before the decimals as in "100,01".
Currency R(const char* t) { return *Currency::parse(t); }

TEST(DashboardRegras, DisponivelDaVersaoDois)
{
    // In each row exige is the company's demand, saldo the monthly balance, atual the amount
    // already billed and invalidas the count of bad modality rows; nf, bl and divergente are the
    // expected result.
    struct Caso { const char* nome; QString exige; const char* saldo; const char* atual; int invalidas; const char* nf;
                  const char* bl; bool divergente; };
    // In the first row invoices have 1000 - 300 = 700 left. Slips have 500 - 100 = 400 of their
    // own, but the balance of 800 leaves them only 800 - 700 = 100. In the third row 300 + 100
    // does not add up to 450, so both amounts drop to 0. With "S" a single amount remains, 1000 -
    // 400 = 600.
    const Caso casos[] = {
        {"700/100", "N", "800", "400", 0, "700", "100", false},
        {"monthly balance 500: 500/0", "N", "500", "400", 0, "500", "0", false},
        {"accumulators disagree", "N", "800", "450", 0, "0", "0", true},
        {"an invalid modality row", "N", "800", "400", 1, "0", "0", true},
        {"invoice plus slip: the daily limit", "S", "800", "400", 0, "600", "0", false},
        {"unknown demand", "X", "800", "400", 0, "0", "0", false},
    };
    for (const Caso& c : casos) {
        // LIMITENF 1000, TOTALNF 300, LIMITEBL 500, TOTALBL 100, daily limit 1000.
        const Disponibilidade d = CalcularDisponivel(c.exige, R("1000"), R("300"), R("500"), R("100"), R(c.saldo), R(c.atual),
                                                     R("1000"), c.invalidas);
        EXPECT_EQ(d.nf, R(c.nf)) << c.nome;
        EXPECT_EQ(d.bl, R(c.bl)) << c.nome;
        EXPECT_EQ(d.divergente, c.divergente) << c.nome;
    }
    // Outer and repeated spaces are dropped and the first two words kept. An underscore does not
    // split a word, so a status name passes through whole.
    EXPECT_EQ(NomeCurto("  TOVALDINE   ALIMENTOS LTDA "), "TOVALDINE ALIMENTOS");
    EXPECT_EQ(NomeCurto("SEM_WHATSAPP"), "SEM_WHATSAPP");
    EXPECT_EQ(NomeCurto("   "), "");
}

TEST(DashboardRegras, LimiaresDoCartaoDaEmpresa)
{
    LinhaFaturamentoDashboard l;
    l.razaoSocial = "PILO ALIMENTOS LTDA";
    l.modalidades = true;
    l.limiteNF = R("1000");
    l.limiteBL = R("500");
    l.limiteTotal = R("1500");
    l.saldoMensal = R("10");
    // Captures l by reference: each call overwrites its invoice total and available amount, and a
    // field changed between two calls stays changed for the cards that follow.
    const auto cartao = [&](const char* totalNF, const char* disponivel) {
        l.totalNF = R(totalNF);
        l.disponivelNF = R(disponivel);
        return MontarCartaoEmpresa(l);
    };
    // 890 of 1000 is 89 % of the limit and keeps the plain black text. The next cards step over
    // the borders: 900 is exactly 90 % and turns orange and bold, 1000 is 100 % and turns red.
    CartaoEmpresa c = cartao("890", "100");
    EXPECT_EQ(c.label1, "PILO ALIMENTOS");
    EXPECT_EQ(c.cor2, QColor(Qt::black));
    EXPECT_FALSE(c.negrito2);
    EXPECT_EQ(c.label2, "NF: 890,00 / 1.000,00");
    EXPECT_EQ(c.label3, "BL: 0,00 / 500,00");
    EXPECT_EQ(c.cor6, kLaranja);   // exactly 10 % of the limit
    c = cartao("900", "100,01");
    EXPECT_EQ(c.cor2, kLaranja);
    EXPECT_TRUE(c.negrito2);
    // 100,01 lies just above 10 % of the limit of 1000, so the available amount is green again; at
    // 0 it is red.
    EXPECT_EQ(c.cor6, kVerde);
    c = cartao("1000", "0");
    EXPECT_EQ(c.cor2, kVermelho);
    EXPECT_EQ(c.cor6, kVermelho);
    l.limiteNF = Currency();
    EXPECT_EQ(cartao("5000", "1").cor2, QColor(Qt::black));   // no limit, no colour
    // Invoice plus slip under one limit.
    l.exigeNFeBoleto = true;
    // The invoice limit is still zero from the step above, so the 1.500,00 in the invoice line can
    // only come from limiteTotal. Slips have no limit of their own in this mode and show N/A in
    // neutral black.
    c = cartao("10", "1");
    EXPECT_EQ(c.label2, "NF: 10,00 / 1.500,00");
    EXPECT_EQ(c.label3, "BL: 0,00 / N/A");
    EXPECT_EQ(c.label7, "Disponível BL: N/A");
    EXPECT_EQ(c.cor7, QColor(Qt::black));
    // Divergence takes precedence over the figures: the warning replaces the available invoice
    // amount, and the slip line is hidden so that no doubtful number is shown.
    l.divergente = true;
    c = cartao("10", "1");
    EXPECT_EQ(c.label6, "ACUMULADORES DIVERGENTES");
    EXPECT_EQ(c.cor6, kVermelho);
    EXPECT_FALSE(c.mostrarLabel7);
    // Without modalities and over the limit: a full gauge and "LIMITE ATINGIDO".
    LinhaFaturamentoDashboard v1;
    v1.razaoSocial = "TOVALDINE";
    v1.valorAtual = R("1300");
    v1.limiteTotal = R("1000");
    v1.percentualUso = R("130");
    c = MontarCartaoEmpresa(v1);
    // 1300 of 1000 is 130 %, but gauge and percentage text both stop at 100 %. The gauge counts
    // hundredths of a percent, hence 10000.
    EXPECT_EQ(c.gauge, 10000);
    EXPECT_EQ(c.percentual, "100,00%");
    EXPECT_EQ(c.label3, "LIMITE ATINGIDO");
    EXPECT_FALSE(c.mostrarModalidades);
    // The gauge rounds its halves to even.
    v1.percentualUso = R("12,345");
    // 12,345 % is 1234,5 hundredths and goes down to the even 1234, while 12,355 % is 1235,5 and
    // goes up to 1236.
    EXPECT_EQ(MontarCartaoEmpresa(v1).gauge, 1234);
    v1.percentualUso = R("12,355");
    EXPECT_EQ(MontarCartaoEmpresa(v1).gauge, 1236);
    // The simple gauge works in whole percents and cuts the fraction off, so it does not read 100
    // before the limit is really reached.
    EXPECT_EQ(PosicaoGaugeSimples(R("99,99")), 99);
    // The status is compared without regard to case or surrounding spaces.
    EXPECT_TRUE(StatusComDetalhe(" sem_whatsapp "));
    EXPECT_FALSE(StatusComDetalhe("PENDENTE"));
}

// Runs the dashboard over a temporary main database, reached through a data module that is
// published in the global shell::MD for as long as a test runs.
class DashboardTeste : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        qtApp();
        // The connection that creates the file is closed at once; the data module then opens the
        // same file itself, and everything in the tests goes through that connection.
        NewFirebird({"main.sql", "main_records.sql", "main_collection.sql", "main_billing_limits.sql", "main_messaging.sql"},
                    "main.fdb")
            ->Disconnect();
        md_ = std::make_unique<shell::TMD>();
        md_->ZConnection1->Params() = EmbeddedParams(TempPath("main.fdb"));
        md_->ZConnection1->Connect();
        // The forms are built without a connection argument, so the global must point to the open
        // module before one of them loads data.
        shell::MD = md_.get();
    }
    void TearDown() override
    {
        // The global is cleared before the module is destroyed, so it never points to a dead
        // object.
        shell::MD = nullptr;
        md_.reset();
    }
    // Binds the values by position, so v[0] goes to :Par0, v[1] to :Par1 and so on; the names in
    // the statement must appear in that order.
    void executar(const QString& sql, const std::vector<db::Value>& v = {})
    {
        db::Query q(md_->ZConnection1.get());
        q.SQL().SetText(sql);
        for (size_t i = 0; i < v.size(); ++i) q.Params(int(i)).SetValue(v[i]);
        q.ExecSQL();
    }
    // Returns one text per row with the trimmed fields joined by bars. A field without a value
    // leaves nothing between its bars, as in "ENVIADO||", so null and blank look alike here.
    QStringList linhas(const QString& sql)
    {
        db::Query q(md_->ZConnection1.get());
        q.SQL().SetText(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList c;
            for (int i = 0; i < q.FieldCount(); ++i) c << q.Fields(i).AsString().trimmed();
            out << c.join('|');
        }
        return out;
    }
    // Queues n messages for one client, titled T0 up to T(n-1), each worth 10 and created at 08:00
    // of the day diasAtras days ago. The default of 0 makes them count as today's.
    void fila(int cliente, const char* status, int n, int diasAtras = 0)
    {
        for (int i = 0; i < n; ++i)
            executar("INSERT INTO WHATSAPPFILACOB (CODCLIENTE, NUMEROVENDA, NUMEROTITULO, VALORTITULO, STATUS, DTHRCRIACAO) "
                     "VALUES (:Par0, 1, :Par1, 10, :Par2, :Par3)",
                     {cliente, QStringLiteral("T%1").arg(i), status,
                      QDateTime(QDate::currentDate().addDays(-diasAtras), QTime(8, 0))});
    }
    ScriptedMessages msgs;
    std::unique_ptr<shell::TMD> md_;
};

TEST_F(DashboardTeste, TresSecoesDoDia)
{
    executar("INSERT INTO TABMETODOFAT (IDPK, METODO, VERSAOFATURAMENTO) VALUES (1, 2, 2)");
    // These figures lead to the first case of DisponivelDaVersaoDois: the monthly balance is 1800
    // - 1000 = 800, and the day's 400 splits into 300 with invoice and 100 without, as the two
    // entries below record.
    executar("INSERT INTO TABLIMITEFATANUAL (CODEMPRESA, RAZAOSOCIAL, VALORMENSAL, VALORDIARIO, VALORATUAL, VALORATUALDIA, "
             "DATAATUAL, EXIGENFEBOLETO, LIMITEDIARIOCOMNF, LIMITEDIARIOSEMNF) VALUES (1, 'TOVALDINE LTDA', 1800, 1500, 1000, "
             "400, CURRENT_DATE, 'N', 1000, 500)");
    // Dated yesterday, this company must not appear, which is why exactly one line is expected.
    executar("INSERT INTO TABLIMITEFATANUAL (CODEMPRESA, RAZAOSOCIAL, DATAATUAL) VALUES (2, 'ONTEM LTDA', CURRENT_DATE - 1)");
    executar("INSERT INTO TABFATURAMENTOACUMANUAL (CODEMPRESA, DATAFAT, VALOR, COMNF) VALUES (1, CURRENT_DATE, 300, 'S')");
    executar("INSERT INTO TABFATURAMENTOACUMANUAL (CODEMPRESA, DATAFAT, VALOR, COMNF) VALUES (1, CURRENT_DATE, 100, 'N')");
    auto fat = CarregarDashboardFaturamento(*md_->ZConnection1);
    ASSERT_EQ(fat.size(), 1u);
    EXPECT_EQ(fat[0].saldoMensal, R("800"));
    EXPECT_EQ(fat[0].disponivelNF, R("700"));
    EXPECT_EQ(fat[0].disponivelBL, R("100"));
    EXPECT_FALSE(fat[0].divergente);
    // The share is taken of the daily limit: 400 / 1500 = 26,6667 %.
    EXPECT_EQ(fat[0].percentualUso, R("26,6667"));
    // An entry of 0 leaves the sums unchanged, so only its missing COMNF can set the flag: one
    // unclassified row is enough to make the line diverge.
    executar("INSERT INTO TABFATURAMENTOACUMANUAL (CODEMPRESA, DATAFAT, VALOR, COMNF) VALUES (1, CURRENT_DATE, 0, NULL)");
    EXPECT_TRUE(CarregarDashboardFaturamento(*md_->ZConnection1)[0].divergente);

    // No queue row and no slip today: every card at 0.
    fila(5, "PENDENTE", 3, 1);
    // The three messages were queued yesterday and do not count. All seven status cards are still
    // returned, and an empty day gives 0 instead of a division by zero.
    auto envios = CarregarDashboardEnvioCobrancaWA(*md_->ZConnection1);
    ASSERT_EQ(envios.size(), 7u);
    for (const auto& e : envios) EXPECT_EQ(e.percentual, Currency()) << e.nome.toStdString();
    auto boletos = CarregarDashboardGeracaoBoleto(*md_->ZConnection1);
    ASSERT_EQ(boletos.size(), 2u);
    EXPECT_EQ(boletos[0].nome, "CNAB");
    EXPECT_EQ(boletos[1].percentual, Currency());

    fila(5, "ENVIADO", 2);
    // Stored with spaces around it, the status must still be counted on its card. That makes three
    // messages today: 2 / 3 = 66,67 % sent and 1 / 3 = 33,33 % without a number.
    fila(5, " SEM_WHATSAPP ", 1);
    // A slip without an issue type counts as CNAB, so CNAB has two of the three slips, 66,67 %,
    // and the other card one, 33,33 %.
    executar("INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, EMISSAO, TIPOEMISSAO) VALUES (1, 1, '1/1', CURRENT_DATE, NULL)");
    executar("INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, EMISSAO, TIPOEMISSAO) VALUES (1, 1, '1/2', CURRENT_DATE, 'CNAB')");
    executar("INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, EMISSAO, TIPOEMISSAO) VALUES (2, 1, '2/1', CURRENT_DATE, 'APIWS')");
    envios = CarregarDashboardEnvioCobrancaWA(*md_->ZConnection1);
    EXPECT_EQ(envios[0].nome, "ENVIADO");
    EXPECT_EQ(envios[0].percentual, R("66,67"));
    EXPECT_EQ(envios[6].nome, "SEM_WHATSAPP");
    EXPECT_EQ(envios[6].percentual, R("33,33"));
    boletos = CarregarDashboardGeracaoBoleto(*md_->ZConnection1);
    EXPECT_EQ(boletos[0].percentual, R("66,67"));
    EXPECT_EQ(boletos[1].percentual, R("33,33"));

    // The frame builds one card per line.
    TFrameDashboardForm1 painel;
    painel.Atualizar();
    // The argument picks the section: 1 is billing, 2 the message statuses and 3 the slip types,
    // with the line counts checked above.
    EXPECT_EQ(painel.Cartoes(1).size(), 1);
    EXPECT_EQ(painel.Cartoes(2).size(), 7);
    EXPECT_EQ(painel.Cartoes(3).size(), 2);
}

TEST(DashboardTicker, NenhumaRecargaDepoisDeDestruidoEFecharNaoEspera)
{
    qtApp();
    int chamadas = 0;
    {
        auto* contexto = new QObject;
        // A 10 ms interval gives several ticks during the sleep below. Parar is not called in this
        // block, so the ticker's destructor has to end the thread by itself.
        TDashboardThread t(10, contexto, [&] { ++chamadas; });
        t.start();
        // This thread sleeps without handling events, so the reloads pile up in its queue.
        QThread::msleep(60);   // several reloads queued, none run yet
        // Deleting the context must discard the reloads already waiting for it. If one ran later,
        // it would touch a frame that no longer exists.
        delete contexto;
        QElapsedTimer e;
        // Handling events for 100 ms gives every queued or late reload its chance to run, so a
        // count of 0 means something.
        e.start();
        while (e.elapsed() < 100) QCoreApplication::processEvents();
        EXPECT_EQ(chamadas, 0);
    }
    // A sleeping ticker is stopped at once: its interval is a whole day, so
    // the frame's deletion, which waits for the ticker's thread, returns only
    // because the stop wakes it (a day's sleep would outlast the run).
    constexpr int kUmDia = 24 * 60 * 60 * 1000;
    {
        auto* painel = new TFrameDashboardForm1(nullptr, kUmDia);
        // Leaves the ticker time to fall asleep, so that the deletion meets a sleeping thread and
        // not one still starting.
        QThread::msleep(50);
        delete painel;
    }
    TDashboardThread t(kUmDia, nullptr, [&] { ++chamadas; });
    t.start();
    QThread::msleep(50);
    // Parar must wake the sleeper, or the wait below would last a day. Being woken must not count
    // as a tick either, so the counter stays at 0.
    t.Parar();
    EXPECT_TRUE(t.wait());
    EXPECT_EQ(chamadas, 0);
}

TEST_F(DashboardTeste, ImpressaoDaFila40DepoisDe44PorPagina)
{
    ui::CapturaRelatorios relatorios;
    // Both counts overflow a page by one row: 41 is 40 + 1 and needs two pages, 85 is 40 + 44 + 1
    // and needs three. An error of one row in either page size would change a page count or the
    // rows on page two.
    for (int n : {41, 85}) {
        // Both rounds share one database, so the first round's rows have to go before the second
        // is queued.
        executar("DELETE FROM WHATSAPPFILACOB");
        fila(7, "ERRO", n);
        TDetalheDashboardWAForm1 d;
        d.Carregar("ERRO");
        ASSERT_EQ(d.QyDetalhe()->RecordCount(), n);
        d.SpeedButton1Click();
        ASSERT_FALSE(relatorios.impressos.empty());
        const ui::DocumentoRelatorio& doc = relatorios.impressos.back();
        const int paginas = n == 41 ? 2 : 3;
        ASSERT_EQ(doc.Paginas(), paginas) << n;
        int linhas = 0;
        // Every row belongs to client 7 and prints that code first, so a line starting with "7 "
        // is a data row and headings are not counted. The sum over the pages shows that no row is
        // lost or repeated at a page break.
        for (int p = 0; p < doc.Paginas(); ++p)
            for (const QString& l : doc.Grade(p))
                if (l.startsWith("7 ")) ++linhas;
        EXPECT_EQ(linhas, n);
        EXPECT_TRUE(doc.Grade(paginas - 1)[0].startsWith("7 "));   // the last page starts on line 1
        if (n == 85) {
            int segunda = 0;
            for (const QString& l : doc.Grade(1)) segunda += l.startsWith("7 ");
            EXPECT_EQ(segunda, 44);
        }
    }
}

// A queue row with every field at its longest and the largest amount: no
// printed text runs into the next one or past the page's last column, no
// amount or date is cut.
TEST_F(DashboardTeste, ImpressaoDaFilaComValoresMaisLongosSemSobreposicao)
{
    ui::CapturaRelatorios relatorios;
    fila(99999999, "ERRO", 2);
    // Without a WHERE clause the update stretches both rows, so each long line also has a
    // neighbour it could run into.
    executar("UPDATE WHATSAPPFILACOB SET NUMEROTITULO = :Par0, VALORTITULO = 9999999.99, VENCIMENTO = '2026-12-31', "
             "WHATSAPP = :Par1, ERRO = :Par2",
             {QString(30, QLatin1Char('9')), QString(24, QLatin1Char('8')), QString(1000, QLatin1Char('E'))});
    TDetalheDashboardWAForm1 d;
    d.Carregar("ERRO");
    ASSERT_EQ(d.QyDetalhe()->RecordCount(), 2);
    d.SpeedButton1Click();
    ASSERT_FALSE(relatorios.impressos.empty());
    const ui::DocumentoRelatorio& doc = relatorios.impressos.back();
    // The helper returns the layout faults as texts; comparing with an empty list makes a failing
    // run print them.
    EXPECT_EQ(test::FalhasRelatorioTexto(doc), std::vector<std::string>{});
    EXPECT_TRUE(doc.PaginaContem(0, "31/12/2026"));
}

TEST_F(DashboardTeste, NumeroDigitadoReenfileiraOsSemWhatsAppDoCliente)
{
    executar("INSERT INTO CadClientes (CODCLIENTE, NOME) VALUES (7, 'PADARIA')");
    fila(7, "SEM_WHATSAPP", 2);
    // This row belongs to the same client but has already been sent, so the edit below must leave
    // it alone.
    fila(7, "ENVIADO", 1);
    TDetalheDashboardWAForm1 d;
    // The status is trimmed and put in upper case before it is used for the query, as FStatus
    // shows.
    d.Carregar("sem_whatsapp ");
    EXPECT_EQ(d.FStatus, "SEM_WHATSAPP");
    ASSERT_EQ(d.QyDetalhe()->RecordCount(), 2);
    // Editing one row applies to the client: both waiting rows get the number, reduced to digits
    // with country code 55 in front, return to PENDENTE and have their attempts set to 0. The
    // client's own record receives the same number.
    d.EditarWhatsApp(0, "(11) 98765-4321");
    // Lets events queued by the edit run before the tables and the list are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(linhas("SELECT STATUS, WHATSAPP, TENTATIVAS FROM WHATSAPPFILACOB ORDER BY ID"),
              (QStringList{"PENDENTE|5511987654321|0", "PENDENTE|5511987654321|0", "ENVIADO||"}));
    EXPECT_EQ(linhas("SELECT WHATSAPP FROM CadClientes WHERE CODCLIENTE = 7"), QStringList{"5511987654321"});
    // The list was loaded for SEM_WHATSAPP, and no row has that status any more.
    EXPECT_EQ(d.QyDetalhe()->RecordCount(), 0);
    // Another status is read-only.
    TDetalheDashboardWAForm1 erro;
    erro.Carregar("ENVIADO");
    erro.EditarWhatsApp(0, "11999999999");
    EXPECT_EQ(linhas("SELECT WHATSAPP FROM WHATSAPPFILACOB WHERE TRIM(STATUS) = 'ENVIADO'"), QStringList{""});
}

TEST_F(DashboardTeste, NumeroSemDigitosOuRecusadoNaoMudaNada)
{
    executar("INSERT INTO CadClientes (CODCLIENTE, NOME, WHATSAPP) VALUES (7, 'PADARIA', '5511900000000')");
    fila(7, "SEM_WHATSAPP", 2);
    TDetalheDashboardWAForm1 d;
    d.Carregar("SEM_WHATSAPP");
    ASSERT_EQ(d.QyDetalhe()->RecordCount(), 2);
    ScriptedMessages msgs;
    // The last entry has digits but no area code, and it is refused with the same message as the
    // blank and wordy ones.
    for (const QString& digitado : {QString(""), QString("   "), QString("sem numero"), QString("98765-4321")}) {
        msgs.clear();
        d.EditarWhatsApp(0, digitado);
        QCoreApplication::processEvents();
        EXPECT_EQ(msgs.texts(), QStringList{"Número do WhatsApp inválido."}) << digitado.toStdString();
        EXPECT_EQ(linhas("SELECT STATUS, WHATSAPP, TENTATIVAS FROM WHATSAPPFILACOB ORDER BY ID"),
                  (QStringList{"SEM_WHATSAPP||", "SEM_WHATSAPP||"}))
            << digitado.toStdString();
        // The number the client already had must survive a refused entry, and the queue rows above
        // stay as they were, so nothing is half saved.
        EXPECT_EQ(linhas("SELECT WHATSAPP FROM CadClientes WHERE CODCLIENTE = 7"), QStringList{"5511900000000"});
        EXPECT_EQ(d.QyDetalhe()->RecordCount(), 2);
    }
}

// The sample install's billing figures agree with each other: today's billed
// amount is the sum of its entries with and without invoice, nothing is
// flagged as diverging, and each figure the card shows follows from the
// limits (daily 7.000,00 + 3.000,00, monthly 300.000,00).
class DashboardAmostra : public DbFixture {};

TEST_F(DashboardAmostra, NumerosDaInstalacaoDeExemploConcordam)
{
    // Loads the whole sample install instead of the few scripts of the other fixture, because the
    // test is about the sample's own rows.
    auto principal = NewFirebird(SchemaFiles("main"), "main.fdb");
    const std::vector<LinhaFaturamentoDashboard> linhas = CarregarDashboardFaturamento(*principal);
    ASSERT_EQ(linhas.size(), 1u);
    const LinhaFaturamentoDashboard& l = linhas[0];
    EXPECT_FALSE(l.divergente);
    // 4.500,00 with invoice and 1.500,00 without make 6.000,00 for the day. If a sample entry is
    // changed, the stored total has to change with it.
    EXPECT_EQ(l.totalNF + l.totalBL, l.valorAtual);
    EXPECT_EQ(l.totalNF, R("4500"));
    EXPECT_EQ(l.totalBL, R("1500"));
    EXPECT_EQ(l.limiteTotal, R("10000"));
    // The month's limit less the day's amount: 300.000,00 - 6.000,00.
    EXPECT_EQ(l.saldoMensal, R("294000"));
    const CartaoEmpresa c = MontarCartaoEmpresa(l);
    EXPECT_EQ(c.label2, "NF: 4.500,00 / 7.000,00");
    EXPECT_EQ(c.label3, "BL: 1.500,00 / 3.000,00");
    EXPECT_EQ(c.label4, "Limite total: R$ 10.000,00");
    EXPECT_EQ(c.label5, "Saldo mensal: R$ 294.000,00");
    // Each remainder is its own limit less its own total, 7.000,00 - 4.500,00 here and 3.000,00 -
    // 1.500,00 for slips; the share used is 6.000,00 of 10.000,00.
    EXPECT_EQ(c.label6, QString::fromUtf8("Disponível NF: R$ 2.500,00"));
    EXPECT_EQ(c.label7, QString::fromUtf8("Disponível BL: R$ 1.500,00"));
    EXPECT_EQ(c.percentual, "60,00%");

    // The other method's row of the sample tells the same day.
    db::Query q(principal.get());
    // In this table VALORATUAL holds the day's amount, so it must equal the 6.000,00 that the
    // other method adds up.
    q.SQL().Add("SELECT VALORDIARIO, VALORATUAL FROM TABLIMITEFAT WHERE CODEMPRESA = 1");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsCurrency(), R("10000"));
    EXPECT_EQ(q.Fields(1).AsCurrency(), l.valorAtual);
}

} // namespace
