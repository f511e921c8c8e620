// The two remittance merges interrupted at every point where their protocol
// decides what the next run finds (the run killed in a child process, the
// Firebird server stopped), a file that cannot be moved, marks that fail,
// two workstations and the emitter pause: after the next run every title is
// in exactly one archived file, no row is left pending and the outside
// emitter runs again. The operator's own pause is never touched.
#include "CobrancaTeste.h"
#include "collection/JuntarRemessas.h"
#include "collection/RemessasJuntadas.h"
#include "platform/Excecao.h"
#include "platform/Paths.h"
#include "shell/Comum.h"
#include "shell/PausaEmissor.h"
#include "support/QtTestApp.h"
#include "support/ServidorFirebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <memory>

namespace orlavo::teste_cobranca {
namespace {

using cobranca::GanchosJuntarRemessas;
using cobranca::ResultadoJuntarRemessas;
using cobranca::TipoJuncao;

// The tests compare whole messages, so a change of wording in either merge has to be repeated
// here.
const QString kSemPendentesCob = QString::fromUtf8("Não existem remessas para serem juntadas!");
const QString kSemPendentesBaixa = QString::fromUtf8("Não existem remessas de baixa para serem juntadas!");
const QString kFimCob = QStringLiteral("Fim do processo!");
const QString kFimBaixa = QStringLiteral("Remessa de baixa gerada com sucesso!");

// Where a run is interrupted: the step of the protocol and, for a death while
// the file is being written, the file cut in half first.
struct Interrupcao {
    // Ends up in the name of the parameterized test, where googletest takes letters, digits and
    // underscores only.
    const char* nome;
    const char* etapa;   // a step of GanchosJuntarRemessas::NaEtapa, or "gravar" (inside the commit)
    bool truncar = false;
};

// Listed in the order the run meets them; the first three come before the marks are surely
// committed. The position in this array is what the child process receives, and a new step that
// follows the commit must also enter the `confirmado` test in
// ProximaExecucaoTerminaOTrabalhoUmaVez.
const Interrupcao kInterrupcoes[] = {
    {"GravandoOArquivo", "arquivo gravado", true},
    {"EntreOArquivoEAConfirmacao", "arquivo gravado"},
    {"DuranteAConfirmacao", "gravar"},
    {"DepoisDaConfirmacao", "confirmado"},
    {"DuranteAsMudancas", "movendo"},
    {"AntesDeRetomar", "antes de retomar"},
};

// Hooks that call `interromper` once, at the case's step.
GanchosJuntarRemessas Interrompendo(const Interrupcao& caso, std::function<void()> interromper)
{
    GanchosJuntarRemessas g;
    g.Aguardar = [](int) {};
    g.Estacao = [] { return QStringLiteral("CAIXA-01"); };
    // The flag is shared because the hooks are copied, into std::function and again into the merge
    // object; each copy must see that the interruption has already happened. It matters when the
    // server is stopped: this process lives on and may reach the step again.
    auto feito = std::make_shared<bool>(false);
    const auto uma = [=] {
        if (!*feito) {
            *feito = true;
            interromper();
        }
    };
    const QString etapa = QString::fromLatin1(caso.etapa);
    const bool truncar = caso.truncar;
    g.NaEtapa = [=](const QString& e, const QString& arquivo) {
        if (e != etapa)
            return;
        // Halving the file imitates a write that died midway, for example 800 bytes left as 400.
        // It is done before the interruption, since after a SIGKILL nothing more would run, and
        // the next run must not archive what is left.
        if (truncar && !arquivo.isEmpty()) {
            QFile f(arquivo);
            if (f.open(QIODevice::ReadWrite))
                f.resize(f.size() / 2);
        }
        uma();
    };
    // "gravar" is not announced through NaEtapa, so this case hangs on AposGravar, which the merge
    // calls inside the commit. In the other cases that hook stays unset.
    if (etapa == u"gravar")
        g.AposGravar = [=](const QString&) { uma(); };
    return g;
}

// Runs one merge from start to end with a new merge object, so nothing but the databases, the
// folders and `boleto` passes from one run to the next. The hooks must be in place before
// Executar.
ResultadoJuntarRemessas Rodar(TipoJuncao tipo, db::Connection& principal, db::Connection& vesk, TDARoBoleto& boleto,
                              const GanchosJuntarRemessas& g)
{
    if (tipo == TipoJuncao::Cobranca) {
        cobranca::TJuntarRemessas j(principal, vesk, boleto);
        j.Ganchos = g;
        return j.Executar(1);
    }
    cobranca::TJuntarRemessasBaixaCob j(principal, vesk, boleto);
    j.Ganchos = g;
    return j.Executar(1);
}

// Fixture of all the merge tests: Preparar creates the pending work, Rodar runs a merge with
// `ganchos`, and ConferirTudoUmaVez compares the archive, the marks and the pause with what
// Preparar returned.
class JuncaoTest : public BasesCobranca {
protected:
    void SetUp() override
    {
        BasesCobranca::SetUp();
        test::qtApp();
        // Both the archive folders, which hang from the install root, and the remittance folder
        // lie in the test's temporary directory. The remittance path is read from ConfigBoletos in
        // the second database.
        paths::setInstallRoot(TempPath("Orlavo"));
        pasta = TempPath("Vesk80/Remessa");
        Exec(*principal, "INSERT INTO SERVICOS (EMISSORNFE) VALUES ('R')");
        Exec(*vesk, "UPDATE ConfigBoletos SET CAMINHOREMESSA = :Par0", {pasta});
        for (int cod : {510, 530, 540, 550, 560})
            Exec(*principal, "INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, ENDERECO_NF, NUMERO_NF, BAIRRO_NF, "
                             "CIDADE_NF, UF_NF, CEP_NF) VALUES (:Par0, 'MERCADO BOA VISTA LTDA', '12.345.678/0001-90', "
                             "'RUA DO COMERCIO', '15', 'CENTRO', 'CAMPINAS', 'SP', '13010000')",
                 {cod});
        ganchos.Aguardar = [](int) {};
        ganchos.Estacao = [] { return QStringLiteral("CAIXA-01"); };
        // Answers yes, which would let a needless question pass unnoticed; the tests therefore
        // check `perguntas` as well.
        ganchos.ConfirmarEmissorPausado = [this] {
            ++perguntas;
            return true;
        };
    }
    void TearDown() override
    {
        // The install root and the logged user are globals of the process and would leak into the
        // next test.
        paths::setInstallRoot(QString());
        shell::UsuarioLogado.clear();
        BasesCobranca::TearDown();
    }

    void Pendente(const QString& fat)
    {
        // An UPDATE, so Venda must have created the title first; for an unknown number nothing
        // changes and nothing becomes pending.
        Exec(*principal, "UPDATE VendasArqTXTBoleto SET BAIXADO = 'N', ARQUIVO = :Par0 WHERE NUMEROFAT = :Par1",
             {TextoRemessa400(fat), fat});
    }
    void PedidoBaixa(int venda, const QString& fat)
    {
        // Inserts the request by itself and needs no sale: the test with two workstations uses
        // 60/1 without calling Venda.
        Exec(*principal, "INSERT INTO VendasArqTXTBaixaBoleto (CODEMPRESA, NUMEROVENDA, NUMEROFAT, ARQUIVO, BAIXADO) "
                         "VALUES (1, :Par0, :Par1, 'BAIXA', 'N')",
             {venda, fat});
    }
    // The pending work of a merge; the document numbers its file must hold.
    QStringList Preparar(TipoJuncao tipo)
    {
        // Two rows become pending but three titles are expected in the file: 10/2 belongs to the
        // same sale as 10/1 and is merged along with it. That is why later checks count 2 pending
        // rows here and 3 for the write-off.
        if (tipo == TipoJuncao::Cobranca) {
            Venda(10, {{"10/1", "00000101"}, {"10/2", "00000102"}});
            Venda(30, {{"30/1", "00000301"}});
            Pendente("10/1");
            Pendente("30/1");
            return {"10/1", "10/2", "30/1"};
        }
        Venda(30, {{"30/1", "00000301"}, {"30/2", "00000302"}});
        Venda(40, {{"40/1", "00000401"}});
        PedidoBaixa(30, "30/1");
        PedidoBaixa(30, "30/2");
        PedidoBaixa(40, "40/1");
        return {"30/1", "30/2", "40/1"};
    }

    QString Arquivo(TipoJuncao tipo) const
    {
        return tipo == TipoJuncao::Cobranca ? paths::under("Remessa341\\1") : paths::under("RemessaBaixa\\1");
    }
    // The document numbers of every merged file in the archive, sorted:
    // a title in two files appears twice.
    QStringList Arquivados(TipoJuncao tipo) const
    {
        // The underscore right after "JuntarRemessas" keeps the write-off files, which go on with
        // "BaixaCob", out of the first pattern.
        const QString prefixo = tipo == TipoJuncao::Cobranca ? "JuntarRemessas_*.txt" : "JuntarRemessasBaixaCob_*.txt";
        QStringList docs;
        const QDir dir(Arquivo(tipo));
        for (const QString& nome : dir.entryList({prefixo}, QDir::Files)) {
            QFile f(dir.filePath(nome));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            // Detail records of the 400-column layout start with '1' and carry the document number
            // in columns 111 to 120, hence offset 110 and length 10. Header and trailer lines are
            // passed over.
            for (const QString& l : LoadTextLines(f.readAll()))
                if (l.startsWith(u'1'))
                    docs << l.mid(110, 10).trimmed();
        }
        docs.sort();
        return docs;
    }
    // A folder that does not exist also gives an empty list, so an empty result alone does not
    // prove that the merge used the folder.
    QStringList NaPasta(const QString& filtro) const { return QDir(pasta).entryList({filtro}, QDir::Files); }
    QString Emissor(db::Connection& c) { return Texto(c, "SELECT FIRST 1 EMISSORNFE FROM SERVICOS"); }
    int Pendentes(db::Connection& c, TipoJuncao tipo)
    {
        return Inteiro(c, tipo == TipoJuncao::Cobranca
                              ? "SELECT COUNT(*) FROM VendasArqTXTBoleto WHERE BAIXADO = 'N'"
                              : "SELECT COUNT(*) FROM VendasArqTXTBaixaBoleto WHERE BAIXADO = 'N'");
    }
    // What holds after every interruption and the runs that follow it.
    void ConferirTudoUmaVez(db::Connection& c, TipoJuncao tipo, const QStringList& esperados)
    {
        // One comparison covers both errors: a lost title shortens the list and a title merged
        // twice appears twice. `esperados` must be sorted as text, like the result.
        EXPECT_EQ(Arquivados(tipo), esperados);
        EXPECT_EQ(Pendentes(c, tipo), 0);
        EXPECT_EQ(Emissor(c), "R");
        // Row 2 of PAUSA_EMISSOR names the workstation whose merge paused the emitter; NULL means
        // that no merge holds a pause.
        EXPECT_TRUE(Valor(c, "SELECT ESTACAO FROM PAUSA_EMISSOR WHERE ID = 2").isNull());
        EXPECT_EQ(Inteiro(c, "SELECT COUNT(*) FROM REMESSAS_JUNTADAS WHERE MOVIDO = 'N'"), 0);
        EXPECT_TRUE(NaPasta("*.parcial").isEmpty()) << NaPasta("*").join(' ').toStdString();
        EXPECT_TRUE(NaPasta("*.txt").isEmpty()) << NaPasta("*").join(' ').toStdString();
        // The collection merge marks each title it sent, so the marks equal the titles, 10/2
        // included. The write-off removes the boletos of its sales; 30 and 40 are those Preparar
        // creates, and other sales would need this query changed.
        if (tipo == TipoJuncao::Cobranca)
            EXPECT_EQ(Inteiro(c, "SELECT COUNT(*) FROM CtrlFaturamento WHERE REMESSAGERADA = 'S'"), int(esperados.size()));
        else
            EXPECT_EQ(Inteiro(c, "SELECT COUNT(*) FROM CtrlBoleto WHERE NUMEROVENDA IN (30, 40)"), 0);
    }

    QString pasta;
    GanchosJuntarRemessas ganchos;
    int perguntas = 0;
};

// ---- Interruptions ----

enum class Modo { Morto, ServidorParado };

// The parameter carries the index of the interruption rather than the struct, because the same
// number has to reach the child process as text.
class JuncaoInterrompida
    : public JuncaoTest,
      public ::testing::WithParamInterface<std::tuple<TipoJuncao, Modo, int>> {
protected:
    TipoJuncao Tipo() const { return std::get<0>(GetParam()); }
    const Interrupcao& Caso() const { return kInterrupcoes[std::get<2>(GetParam())]; }

    // The first run, in a process of its own that kills itself with SIGKILL
    // at the case's step.
    void RodarEMorrer()
    {
        test::ServidorFirebird& servidor = test::ServidorFirebird::Instancia();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child has no fixture, so everything it needs goes through the environment: both
        // database files, the server's port and password, the install root, the kind of merge and
        // the case. The names must match those read in JuncaoFilho.
        env.insert("ORLAVO_JUNCAO_BANCO", TempPath("main.fdb"));
        env.insert("ORLAVO_JUNCAO_VESK", TempPath("vesk.fdb"));
        env.insert("ORLAVO_JUNCAO_PORTA", QString::number(servidor.Porta()));
        env.insert("ORLAVO_JUNCAO_SENHA", servidor.Senha());
        env.insert("ORLAVO_JUNCAO_RAIZ", paths::installRoot());
        // The enum value is itself a character: the child compares it with "B" for the write-off
        // and takes anything else as the collection merge.
        env.insert("ORLAVO_JUNCAO_TIPO", QString(QChar::fromLatin1(char(Tipo()))));
        env.insert("ORLAVO_JUNCAO_CASO", QString::number(std::get<2>(GetParam())));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same test binary, filtered to a single test. That test is disabled so that a
        // normal run passes it by, hence the flag that allows disabled tests.
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=JuncaoFilho.DISABLED_RodarAteMorrer"});
        ASSERT_TRUE(p.waitForStarted(30000));
        ASSERT_TRUE(p.waitForFinished(120000));
        const QByteArray saida = p.readAll();
        // QProcess reports a death by signal as CrashExit. A child that went past its step ends
        // normally and fails here, with its output in the message.
        ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << saida.toStdString();
        // The server lets the lock go as it sees the attachment die.
        for (int i = 0; i < 200; ++i) {
            // Asks for the lock up to 200 times, 50 ms apart, about 10 seconds. The result is not
            // kept: getting it just shows that the next run will not be refused as if another
            // workstation were merging.
            if (shell::TTravaJuncao::Tomar(*principal))
                return;
            QThread::msleep(50);
        }
        FAIL() << "the lock of the killed run was not released";
    }
};

TEST_P(JuncaoInterrompida, ProximaExecucaoTerminaOTrabalhoUmaVez)
{
    const QStringList esperados = Preparar(Tipo());
    // Both databases through this run's server: a killed client or a
    // stopped server is what the engine sees.
    principal.reset();
    vesk.reset();
    test::ServidorFirebird& servidor = test::ServidorFirebird::Instancia();
    principal = OpenFirebirdServer("main.fdb");
    vesk = OpenFirebirdServer("vesk.fdb");

    if (std::get<1>(GetParam()) == Modo::Morto) {
        RodarEMorrer();
    } else {
        // Here the run goes on in this process after the server dies under it, so it also shows
        // how the merge handles a lost connection, which a killed child cannot show.
        const GanchosJuntarRemessas g = Interrompendo(Caso(), [&] { servidor.Matar(); });
        QStringList mensagens;
        // Before the commit either outcome will do, an error or a message, and `mensagens` may
        // stay empty. After the commit an exception would leave it empty and fail the check below.
        try {
            mensagens = Rodar(Tipo(), *principal, *vesk, boleto, g).mensagens;
        } catch (const std::exception&) {
            // Lost before its marks committed: the driver's error.
        }
        // The server still runs if the step was never reached.
        if (!servidor.Rodando())
            servidor.Iniciar();
        // The steps at which the marks are already committed. "gravar" is left out because there
        // the server dies inside the commit, and no particular message is required of the run.
        const bool confirmado = QString(Caso().etapa) == "confirmado" || QString(Caso().etapa) == "movendo"
                                || QString(Caso().etapa) == "antes de retomar";
        if (confirmado) {
            // Everything was written: the run says so and that the emitter stays paused.
            ASSERT_FALSE(mensagens.isEmpty());
            EXPECT_EQ(mensagens.last(), QString::fromUtf8(cobranca::kEmissorNaoReligado));
            EXPECT_EQ(mensagens.at(mensagens.size() - 2), Tipo() == TipoJuncao::Cobranca ? kFimCob : kFimBaixa);
        }
    }
    // The same `boleto` serves all runs of the test, so titles loaded by the stopped run are
    // dropped first. The connections are opened again because those of a stopped server are dead.
    boleto.ListadeBoletos().Clear();
    principal = OpenFirebirdServer("main.fdb");
    vesk = OpenFirebirdServer("vesk.fdb");

    // The next run finishes the job without asking about the pause; one more
    // finds nothing to do.
    const ResultadoJuntarRemessas segunda = Rodar(Tipo(), *principal, *vesk, boleto, ganchos);
    const QString semPendentes = Tipo() == TipoJuncao::Cobranca ? kSemPendentesCob : kSemPendentesBaixa;
    const QString fim = Tipo() == TipoJuncao::Cobranca ? kFimCob : kFimBaixa;
    ASSERT_FALSE(segunda.mensagens.isEmpty());
    // Both endings are right. If the marks were committed, this run has just the file to move and
    // finds nothing pending; if not, it merges the titles again and reports the end. The third run
    // has a single right answer.
    EXPECT_TRUE(segunda.mensagens.last() == fim || segunda.mensagens.last() == semPendentes)
        << segunda.mensagens.join(" | ").toStdString();
    EXPECT_EQ(Rodar(Tipo(), *principal, *vesk, boleto, ganchos).mensagens, QStringList{semPendentes});
    // The dead run left the emitter paused; the next one must recognise that pause as a merge's
    // own and not ask the operator about it.
    EXPECT_EQ(perguntas, 0);
    ConferirTudoUmaVez(*principal, Tipo(), esperados);
}

std::string NomeInterrupcao(const ::testing::TestParamInfo<std::tuple<TipoJuncao, Modo, int>>& info)
{
    return std::string(std::get<0>(info.param) == TipoJuncao::Cobranca ? "Cobranca_" : "Baixa_")
           + (std::get<1>(info.param) == Modo::Morto ? "Morto_" : "ServidorParado_")
           + kInterrupcoes[std::get<2>(info.param)].nome;
}

// Two merges, two ways to die and six steps make 24 cases. The range follows the size of the
// array, so a new entry is covered without a change here.
INSTANTIATE_TEST_SUITE_P(Etapas, JuncaoInterrompida,
                         ::testing::Combine(::testing::Values(TipoJuncao::Cobranca, TipoJuncao::Baixa),
                                            ::testing::Values(Modo::Morto, Modo::ServidorParado),
                                            ::testing::Range(0, int(std::size(kInterrupcoes)))),
                         NomeInterrupcao);

// The first run of a case above, in the child process: run only when that
// case starts this binary for it.
TEST(JuncaoFilho, DISABLED_RodarAteMorrer)
{
    test::qtApp();
    paths::setInstallRoot(qEnvironmentVariable("ORLAVO_JUNCAO_RAIZ"));
    // Connects through the same server as the parent, so the server sees this process vanish and
    // frees what it held.
    const auto conectar = [](const QString& arquivo) {
        db::ConnectionParams p;
        p.HostName = QStringLiteral("localhost");
        p.Port = qEnvironmentVariableIntValue("ORLAVO_JUNCAO_PORTA");
        p.Database = arquivo;
        p.Password = qEnvironmentVariable("ORLAVO_JUNCAO_SENHA");
        auto c = db::Connection::Firebird(p);
        c->Connect();
        return c;
    };
    auto principal = conectar(qEnvironmentVariable("ORLAVO_JUNCAO_BANCO"));
    auto vesk = conectar(qEnvironmentVariable("ORLAVO_JUNCAO_VESK"));
    TDARoBoleto boleto;
    const Interrupcao& caso = kInterrupcoes[qEnvironmentVariableIntValue("ORLAVO_JUNCAO_CASO")];
    const TipoJuncao tipo = qEnvironmentVariable("ORLAVO_JUNCAO_TIPO") == u"B" ? TipoJuncao::Baixa : TipoJuncao::Cobranca;
    // SIGKILL cannot be caught: no destructor, rollback or resume of the emitter runs, as in a
    // power cut of the workstation.
    Rodar(tipo, *principal, *vesk, boleto, Interrompendo(caso, [] { std::raise(SIGKILL); }));
    ADD_FAILURE() << "the run went through the step " << caso.etapa;
}

// ---- A file that cannot be moved, marks that fail ----

class JuncaoFalhas : public JuncaoTest, public ::testing::WithParamInterface<TipoJuncao> {};

TEST_P(JuncaoFalhas, ArquivoQueNaoPodeSerMovidoEMovidoNaProximaExecucaoSemSerLidoDeNovo)
{
    const TipoJuncao tipo = GetParam();
    QStringList esperados = Preparar(tipo);
    // The archive holds a folder of the file's name, made once the marks committed.
    QString final, bloqueio;
    // At "arquivo gravado" the path still ends in ".parcial"; cutting those 8 characters gives the
    // final name. It is kept until "confirmado", when a folder of that name is made in the
    // archive. Made earlier, it could stop the run before its marks were committed, which is
    // another case.
    ganchos.NaEtapa = [&](const QString& etapa, const QString& arquivo) {
        if (etapa == u"arquivo gravado")
            final = QFileInfo(arquivo).fileName().chopped(int(qstrlen(".parcial")));
        if (etapa == u"confirmado") {
            bloqueio = QDir(Arquivo(tipo)).filePath(final);
            ASSERT_TRUE(QDir().mkpath(bloqueio));
        }
    };

    const ResultadoJuntarRemessas r = Rodar(tipo, *principal, *vesk, boleto, ganchos);

    const QString pastaArquivo = QDir::toNativeSeparators(Arquivo(tipo));
    if (tipo == TipoJuncao::Cobranca)
        EXPECT_EQ(r.mensagens, (QStringList{QString::fromUtf8("A remessa %1 foi gravada e marcada, mas não pôde ser "
                                                              "movida para %2; ela será movida na próxima execução.")
                                                .arg(final, pastaArquivo),
                                            kFimCob}));
    else
        EXPECT_EQ(r.mensagens, (QStringList{QString::fromUtf8("A remessa de baixa %1 foi gravada e marcada, mas não "
                                                              "pôde ser movida para %2; ela será movida na próxima "
                                                              "execução.")
                                                .arg(final, pastaArquivo),
                                            kFimBaixa}));
    // A failed move does not undo the merge: the marks stand and the emitter runs again. The file
    // keeps its ".parcial" name, and MOVIDO = 'N' tells the next run that it still has to be
    // moved.
    EXPECT_EQ(Pendentes(*principal, tipo), 0);
    EXPECT_EQ(Emissor(*principal), "R");
    EXPECT_EQ(NaPasta("*.parcial"), QStringList{final + ".parcial"});
    EXPECT_EQ(Texto(*principal, "SELECT MOVIDO FROM REMESSAS_JUNTADAS"), "N");

    // New work for the collection merge: its run moves the file left behind
    // (also a write-off one) and reads none of it.
    ASSERT_TRUE(QDir(bloqueio).removeRecursively());
    Venda(50, {{"50/1", "00000501"}});
    Pendente("50/1");
    // Left in place, the hook would block the archive again with a folder named after the new
    // file.
    ganchos.NaEtapa = nullptr;
    boleto.ListadeBoletos().Clear();
    // The collection merge runs in both cases, so for the write-off parameter this shows one merge
    // moving the file the other left behind.
    const ResultadoJuntarRemessas segunda = Rodar(TipoJuncao::Cobranca, *principal, *vesk, boleto, ganchos);
    EXPECT_EQ(segunda.mensagens, QStringList{kFimCob});
    // A collection file goes to the archive that also gets 50/1, so the expected list grows and is
    // sorted again. A write-off file must leave no trace in the collection: its archive holds 50/1
    // alone, and 30/1 is not marked as sent.
    if (tipo == TipoJuncao::Cobranca) {
        esperados << "50/1";
        esperados.sort();
    } else {
        EXPECT_EQ(Arquivados(TipoJuncao::Cobranca), QStringList{"50/1"});
        EXPECT_TRUE(Valor(*principal, "SELECT REMESSAGERADA FROM CtrlFaturamento WHERE NUMEROFAT = '30/1'").isNull());
    }
    ConferirTudoUmaVez(*principal, tipo, esperados);
}

TEST_P(JuncaoFalhas, MarcacaoQueFalhaNaoDeixaArquivoEASegundaExecucaoJuntaUmaVez)
{
    const TipoJuncao tipo = GetParam();
    const QStringList esperados = Preparar(tipo);
    // Throws inside the commit, so the marks and the control row must be rolled back and the file
    // already written removed.
    ganchos.AposGravar = [](const QString&) { throw Exception("disco cheio"); };

    // The two merges report the failure differently: the collection one turns it into a message,
    // the write-off one lets the exception out. In both the emitter must be running again
    // afterwards.
    if (tipo == TipoJuncao::Cobranca) {
        const ResultadoJuntarRemessas r = Rodar(tipo, *principal, *vesk, boleto, ganchos);
        EXPECT_EQ(r.mensagens, QStringList{QString::fromUtf8("A remessa juntada não foi gravada: disco cheio. Nenhuma "
                                                             "remessa foi marcada; execute Juntar Remessas novamente.")});
    } else {
        EXPECT_THROW(Rodar(tipo, *principal, *vesk, boleto, ganchos), Exception);
    }
    EXPECT_EQ(Emissor(*principal), "R");
    // Nothing was marked: 2 rows for the collection merge, as 10/2 never was pending, and 3 for
    // the write-off.
    EXPECT_EQ(Pendentes(*principal, tipo), 3 - int(tipo == TipoJuncao::Cobranca));
    EXPECT_TRUE(NaPasta("*.parcial").isEmpty());
    EXPECT_TRUE(Arquivados(tipo).isEmpty());
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM REMESSAS_JUNTADAS"), 0);

    ganchos.AposGravar = nullptr;
    EXPECT_EQ(Rodar(tipo, *principal, *vesk, boleto, ganchos).mensagens.last(),
              tipo == TipoJuncao::Cobranca ? kFimCob : kFimBaixa);
    ConferirTudoUmaVez(*principal, tipo, esperados);
}

// Without the control table a file left behind could not be tracked, so the merge refuses at the
// start: the pending rows are still those of Preparar and the emitter runs.
TEST_P(JuncaoFalhas, SemATabelaDeControleRecusa)
{
    Preparar(GetParam());
    Exec(*principal, "DROP TABLE REMESSAS_JUNTADAS");
    EXPECT_EQ(Rodar(GetParam(), *principal, *vesk, boleto, ganchos).mensagens,
              QStringList{QString::fromUtf8(cobranca::kSemTabelaDeControle)});
    EXPECT_EQ(Pendentes(*principal, GetParam()), GetParam() == TipoJuncao::Cobranca ? 2 : 3);
    EXPECT_EQ(Emissor(*principal), "R");
}

INSTANTIATE_TEST_SUITE_P(Juncoes, JuncaoFalhas, ::testing::Values(TipoJuncao::Cobranca, TipoJuncao::Baixa),
                         [](const auto& info) {
                             return std::string(info.param == TipoJuncao::Cobranca ? "Cobranca" : "Baixa");
                         });

TEST_F(JuncaoTest, RemessaDeixadaPorVersaoAnteriorEMovidaSemSerLida)
{
    // A merged file of an earlier version in the remittance folder, of a
    // title still pending: it is archived unread, the title merged once more.
    Venda(10, {{"10/1", "00000101"}});
    Pendente("10/1");
    ASSERT_TRUE(QDir().mkpath(pasta));
    {
        QFile f(QDir(pasta).filePath("JuntarRemessas_01032025_090000.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TextoRemessa400("10/1"));
    }
    const ResultadoJuntarRemessas r = Rodar(TipoJuncao::Cobranca, *principal, *vesk, boleto, ganchos);
    EXPECT_EQ(r.mensagens,
              (QStringList{QString::fromUtf8("A remessa JuntarRemessas_01032025_090000.txt, deixada na pasta de remessa "
                                             "por uma versão anterior, foi movida sem ser lida para %1; confira se já "
                                             "foi enviada ao banco.")
                               .arg(QDir::toNativeSeparators(Arquivo(TipoJuncao::Cobranca))),
                           kFimCob}));
    // One title, the one pending in the database; reading the old file would have added it again.
    // ConferirTudoUmaVez is not used here because 10/1 is rightly in two archived files.
    EXPECT_EQ(r.titulos, 1);
    EXPECT_EQ(r.arquivados, 1);
    EXPECT_TRUE(NaPasta("*").isEmpty());
}

// ---- The emitter pause ----

class PausaEmissorTest : public JuncaoTest {
protected:
    void PausaDeOutraEstacao()
    {
        // A pause made by a merge is two things, 'P' in SERVICOS and the workstation in row 2 of
        // PAUSA_EMISSOR. As nobody holds the merge lock here, the pause counts as abandoned.
        // Without the second part it would be the operator's.
        Exec(*principal, "UPDATE SERVICOS SET EMISSORNFE = 'P'");
        Exec(*principal, "UPDATE OR INSERT INTO PAUSA_EMISSOR (ID, ESTACAO, DATAHORA) VALUES (2, 'CAIXA-02', :Par0) "
                         "MATCHING (ID)",
             {QDateTime(QDate(2025, 3, 5), QTime(14, 30, 9))});
    }
    QStringList Auditoria()
    {
        QStringList l;
        db::Query q(principal.get());
        q.SQL().Add("SELECT MODULO, OPERACAO, USUARIO, NOMEPC FROM TabOpSistema ORDER BY 2");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            l << q.Fields(0).AsString().trimmed() + " | " + q.Fields(1).AsString().trimmed() + " | "
                     + q.Fields(2).AsString().trimmed();
        return l;
    }
};

// The audit text names the workstation and time of the abandoned pause, as written by
// PausaDeOutraEstacao, and then the user who was there when it was lifted.
const QString kRetomado =
    QString::fromUtf8("Juntar Remessas | Emissor retomado: pausa de CAIXA-02 em 05/03/2025 14:30:09 sem junção ativa | ANA");

TEST_F(PausaEmissorTest, PausaAbandonadaERetomadaNoInicioSemPerguntar)
{
    PausaDeOutraEstacao();
    shell::RetomarPausaAbandonadaNoInicio(*principal, "ANA", "CAIXA-01");
    EXPECT_EQ(Emissor(*principal), "R");
    EXPECT_TRUE(Valor(*principal, "SELECT ESTACAO FROM PAUSA_EMISSOR WHERE ID = 2").isNull());
    EXPECT_EQ(Auditoria(), QStringList{kRetomado});
    // Nothing left to resume.
    shell::RetomarPausaAbandonadaNoInicio(*principal, "ANA", "CAIXA-01");
    EXPECT_EQ(Auditoria().size(), 1);
}

TEST_F(PausaEmissorTest, PausaAbandonadaERetomadaPelaProximaJuncaoSemPerguntar)
{
    for (const TipoJuncao tipo : {TipoJuncao::Cobranca, TipoJuncao::Baixa}) {
        // Each round expects exactly one audit row, so the one from the round before is removed.
        Exec(*principal, "DELETE FROM TabOpSistema");
        PausaDeOutraEstacao();
        // The merge is not given a user, so the name in the audit row comes from this global;
        // TearDown clears it.
        shell::UsuarioLogado = "ANA";
        // Also with nothing to merge.
        EXPECT_EQ(Rodar(tipo, *principal, *vesk, boleto, ganchos).mensagens,
                  QStringList{tipo == TipoJuncao::Cobranca ? kSemPendentesCob : kSemPendentesBaixa});
        EXPECT_EQ(perguntas, 0);
        EXPECT_EQ(Emissor(*principal), "R");
        EXPECT_EQ(Auditoria(), QStringList{kRetomado});
    }
    const QStringList esperados = Preparar(TipoJuncao::Cobranca);
    PausaDeOutraEstacao();
    EXPECT_EQ(Rodar(TipoJuncao::Cobranca, *principal, *vesk, boleto, ganchos).mensagens, QStringList{kFimCob});
    EXPECT_EQ(perguntas, 0);
    ConferirTudoUmaVez(*principal, TipoJuncao::Cobranca, esperados);
}

TEST_F(PausaEmissorTest, JuncaoEmAndamentoNoOutroComputadorRecusaENaoMudaNada)
{
    const QStringList esperados = Preparar(TipoJuncao::Cobranca);
    // Gives the write-off merge something to do, so that its refusal below cannot be mistaken for
    // an empty queue.
    PedidoBaixa(60, "60/1");
    // While CAIXA-01 merges, CAIXA-02 starts either merge and the program.
    int vistas = 0;
    // The second workstation runs inside a hook of the first, at a moment when the first has its
    // file written and still holds the lock. It needs connections of its own, because the lock
    // belongs to the attachment.
    ganchos.NaEtapa = [&](const QString& etapa, const QString&) {
        if (etapa != u"arquivo gravado")
            return;
        ++vistas;
        auto p2 = OpenFirebird("main.fdb");
        auto v2 = OpenFirebird("vesk.fdb");
        TDARoBoleto boleto2;
        GanchosJuntarRemessas g2;
        g2.Aguardar = [](int) {};
        g2.Estacao = [] { return QStringLiteral("CAIXA-02"); };
        bool perguntou = false;
        g2.ConfirmarEmissorPausado = [&] { return perguntou = true; };
        const QStringList recusa{QString::fromUtf8("Outro computador (CAIXA-01) está juntando remessas. Tente novamente "
                                                   "em instantes.")};
        EXPECT_EQ(Rodar(TipoJuncao::Cobranca, *p2, *v2, boleto2, g2).mensagens, recusa);
        EXPECT_EQ(Rodar(TipoJuncao::Baixa, *p2, *v2, boleto2, g2).mensagens, recusa);
        // The program start must also see that the pause has a live merge behind it: the emitter
        // stays at 'P' and no audit row is written.
        shell::RetomarPausaAbandonadaNoInicio(*p2, "BETO", "CAIXA-02");
        EXPECT_FALSE(perguntou);
        EXPECT_EQ(Emissor(*p2), "P");
        EXPECT_EQ(Pendentes(*p2, TipoJuncao::Baixa), 1);
        EXPECT_EQ(Inteiro(*p2, "SELECT COUNT(*) FROM TabOpSistema"), 0);
    };
    const ResultadoJuntarRemessas r = Rodar(TipoJuncao::Cobranca, *principal, *vesk, boleto, ganchos);
    // Proves that the checks in the hook really ran; had the step been skipped, the test would
    // pass without them.
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(r.mensagens, QStringList{kFimCob});
    ConferirTudoUmaVez(*principal, TipoJuncao::Cobranca, esperados);
}

TEST_F(PausaEmissorTest, PausaDoOperadorFicaNoInicioENaJuncao)
{
    // Sets 'P' alone, with no workstation in PAUSA_EMISSOR: that is the operator's pause, which
    // neither the program start nor a merge may lift.
    Exec(*principal, "UPDATE SERVICOS SET EMISSORNFE = 'P'");
    shell::RetomarPausaAbandonadaNoInicio(*principal, "ANA", "CAIXA-01");
    EXPECT_EQ(Emissor(*principal), "P");
    EXPECT_EQ(Rodar(TipoJuncao::Cobranca, *principal, *vesk, boleto, ganchos).mensagens,
              QStringList{kSemPendentesCob});
    EXPECT_EQ(Emissor(*principal), "P");
    // With work to do the operator is asked, as always, and may cancel;
    // meanwhile the other workstation is told who is merging.
    Preparar(TipoJuncao::Baixa);
    // The other workstation is refused while the question is open, so the lock is taken before the
    // operator is asked. Answering no ends the run with no message, all 3 requests still pending
    // and the pause as it was.
    ganchos.ConfirmarEmissorPausado = [this] {
        ++perguntas;
        auto p2 = OpenFirebird("main.fdb");
        auto v2 = OpenFirebird("vesk.fdb");
        TDARoBoleto boleto2;
        EXPECT_EQ(Rodar(TipoJuncao::Cobranca, *p2, *v2, boleto2, GanchosJuntarRemessas{}).mensagens,
                  QStringList{QString::fromUtf8("Outro computador (CAIXA-01) está juntando remessas. Tente novamente "
                                                "em instantes.")});
        return false;
    };
    EXPECT_TRUE(Rodar(TipoJuncao::Baixa, *principal, *vesk, boleto, ganchos).mensagens.isEmpty());
    // One question in the whole test: the earlier run had nothing to merge and did not ask.
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(Emissor(*principal), "P");
    EXPECT_EQ(Pendentes(*principal, TipoJuncao::Baixa), 3);
    EXPECT_EQ(Inteiro(*principal, "SELECT COUNT(*) FROM TabOpSistema"), 0);
}

} // namespace
} // namespace orlavo::teste_cobranca
