// The online write-off of a slip against the fake Itaú API: the write-off
// request, the queries that follow an accepted write-off, the refusals and
// failures, and what the registration row keeps of each.
#include "ContaOnlineItau.h"
#include "collection/gateway/BaixaBoletoAPIWS.h"
#include "collection/gateway/BoletoOnlineGateway.h"
#include "collection/gateway/ConfigBoletoAPIWS.h"
#include "db/Query.h"
#include "slips/webservice/ItauServidorFalso.h"
#include "support/DbFixture.h"

#include <QFile>

// GoogleTest finds PrintTo through the namespace of the argument's type, so these must sit where
// Qt's own types are, even when Qt is built inside a namespace. They make a failed comparison show
// readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace orlavo;
using namespace orlavo::gateway;
using namespace orlavo::test;

namespace {

// The answer to a query while the slip is still open: the bank has not confirmed anything, so the
// write-off keeps asking.
const QByteArray kDetalheAberto = R"({"data":[{"id_boleto":"b-1","dado_boleto":{"data_emissao":"2025-02-20",
 "dados_individuais_boleto":[{"situacao_geral_boleto":"Em Aberto","numero_nosso_numero":"00000123",
   "data_vencimento":"2025-03-05","valor_titulo":1234.5}]}}]})";

// The confirming answer: the situation is "Baixada" and a "baixa" object is present.
const QByteArray kDetalheBaixado = R"({"data":[{"id_boleto":"b-1","dado_boleto":{"data_emissao":"2025-02-20",
 "dados_individuais_boleto":[{"situacao_geral_boleto":"Baixada","numero_nosso_numero":"00000123",
   "data_vencimento":"2025-03-05","valor_titulo":1234.5}],
 "baixa":{"motivo_baixa":"Baixa solicitada pelo beneficiario","data_inclusao_alteracao_baixa":"2025-03-06T10:11:12.345"}}}]})";

// The refusal of a slip that was already paid. The "valor" of the field is the word that appears
// in the message to the user.
const QByteArray kLiquidado = R"({"codigo":"12","mensagem":"Título não pode ser baixado",
 "campos":[{"campo":"situacao","mensagem":"boleto já liquidado","valor":"LIQUIDADO"}]})";

const QString kMensagemPago = QStringLiteral(
    "O boleto não pode ser cancelado porque o Itaú informou que o título está LIQUIDADO.\r"
    "Isso indica que o boleto já foi pago.\rConsulte o recebimento no banco antes de alterar ou cancelar o pedido.");

// The identifier in the path joins the beneficiary 123400123456, the wallet 109 and the slip
// number 00000123. The same text is expected in IDBOLETOBAIXA.
const char* const kCaminhoBaixa = "/cash_management/v2/boletos/12340012345610900000123/baixa";

// Sets up one registered slip and a fake bank. A test queues the bank's answers, calls Baixar,
// then compares the message, the registration row and the requests the bank received.
class BaixaOnline : public DbFixture, protected BancoItauFalso {
protected:
    // The first holds the slips and their registrations, the second the accounts and their online
    // configuration.
    std::unique_ptr<db::Connection> principal, vesk;
    // The account Baixar hands over, which one test makes differ from the account named by the
    // registration.
    int idConfig = 0;
    int idRegistro = 0;
    // The waits asked for between queries, in milliseconds, in the order they were asked.
    std::vector<int> esperas;

    void SetUp() override
    {
        DbFixture::SetUp();
        // Needs the temporary folder made by the line above, and has to run before the account is
        // set up against the fake bank.
        LigarBancoFalso(dir_.path());
        principal = NewFirebird({"main.sql", "main_records.sql", "main_collection.sql"}, "main.fdb");
        vesk = NewFirebird({"vesk.sql", "vesk_records.sql", "vesk_collection.sql", "vesk_online_config.sql"}, "vesk.fdb");
        ContaOnlineItau(*vesk, *this, TempPath(QStringLiteral("cliente.pfx")));
        idConfig = 4001;
        Exec(*principal, "INSERT INTO CtrlBoleto (NUMEROVENDA, CODEMPRESA, NUMEROFAT, NOSSONUMERO, TIPOEMISSAO) "
                         "VALUES (4001, 1, '4001/1', '00000123', 'APIWS')");
        Exec(*principal, "INSERT INTO BoletosAPIWS (IDCONFIGBOLETO, CODEMPRESA, NUMERODOCUMENTO, NOSSONUMERO, "
                         "SUCESSO, STATUS, ATIVO) VALUES (4001, 1, '4001/1', '00000123', 'S', 'REGISTRADO', 'S')");
        // Taken right after the insert, so Coluna keeps reading this row even when a test adds
        // another registration.
        idRegistro = Inteiro(*principal, "SELECT MAX(ID) FROM BoletosAPIWS");
        // Replaces the real pause, so five queries do not cost the test fifteen seconds.
        TBaixaBoletoAPIWS::DefinirEspera([this](int ms) { esperas.push_back(ms); });
    }

    void TearDown() override
    {
        // The hook is static and holds references to this fixture or to a test's local variables,
        // so it must not outlive the test.
        TBaixaBoletoAPIWS::DefinirEspera({});
        DesligarBancoFalso();
    }

    bool Baixar(QString& mensagem, int codEmpresa = 1)
    {
        // The queries are new on each call, so a call sees the rows as the test last changed them.
        // The last two are passed unopened, for the write-off's own statements.
        db::Query fatura(principal.get()), config(vesk.get()), qVesk(vesk.get()), qCrm(principal.get());
        fatura.SQL().Add("SELECT * FROM CtrlBoleto WHERE NUMEROVENDA = 4001");
        fatura.Open();
        config.SQL().Add("SELECT * FROM ConfigBoletos WHERE IDPK = :IDPK");
        config.ParamByName("IDPK").AsInteger(idConfig);
        config.Open();
        return TBaixaBoletoAPIWS::BaixarBoleto(nullptr, nullptr, nullptr, fatura, config, qVesk, qCrm, codEmpresa,
                                               mensagem);
    }

    // Values go to the parameters by position, the first value to the first parameter.
    static void Exec(db::Connection& c, const QString& sql, const std::vector<db::Value>& valores = {})
    {
        db::Query q(&c);
        q.SQL().Add(sql);
        for (size_t i = 0; i < valores.size(); ++i)
            q.Params(int(i)).SetValue(valores[i]);
        q.ExecSQL();
    }
    // Only the first field of the first row counts; no row at all gives an empty value.
    static db::Value Valor(db::Connection& c, const QString& sql)
    {
        db::Query q(&c);
        q.SQL().Add(sql);
        q.Open();
        return q.IsEmpty() ? db::Value() : q.Fields(0).AsValue();
    }
    static int Inteiro(db::Connection& c, const QString& sql) { return int(Valor(c, sql).toInt64()); }
    // Reads the registration of SetUp and no other. A column without a value comes back as empty
    // text, which the tests use to say that nothing was written.
    QString Coluna(const char* coluna)
    {
        return Valor(*principal, QStringLiteral("SELECT %1 FROM BoletosAPIWS WHERE ID = %2")
                                     .arg(QLatin1String(coluna)).arg(idRegistro))
            .toString()
            .trimmed();
    }
};

// One scripted conversation with the bank and what must be left of it. An empty message means that
// only its fixed beginning is checked.
struct Cenario {
    const char* nome;
    std::vector<RespostaHttp> respostas;
    bool resultado;
    QString mensagem;
    const char* status;
    const char* ativo;
    int consultas;
    // The code finally recorded, not always one the bank sent: a confirmed 202 ends as 204, while
    // a refused token or a dropped connection is recorded as 500.
    int codigoHttp;
    int requisicoesBaixa;  // PATCH requests expected (0 when the token was refused)
};

} // namespace

TEST_F(BaixaOnline, ScriptedAnswersOfTheBankEndAsTheRowRecords)
{
    // Each write-off and each query asks for its own token first, so the answers are queued in
    // pairs.
    const auto token = RespostaHttp::json(200, TokenConcedido());
    std::vector<RespostaHttp> cincoAbertas;
    for (int i = 0; i < 5; ++i) {
        cincoAbertas.push_back(token);
        cincoAbertas.push_back(RespostaHttp::json(200, kDetalheAberto));
    }
    // Twelve answers in all: a token and the 202, then five pairs that never confirm.
    std::vector<RespostaHttp> pendente{token, RespostaHttp::json(202, R"({"mensagem":"Solicitação recebida"})")};
    pendente.insert(pendente.end(), cincoAbertas.begin(), cincoAbertas.end());

    // The answers are consumed in the order listed, so a request too many or too few shifts the
    // rest.
    const std::vector<Cenario> cenarios = {
        {"204 at once", {token, RespostaHttp::vazia(204)}, true, QStringLiteral("Baixa solicitada."), "BAIXADO", "N", 0,
         204, 1},
        {"202 then confirmed by the second query",
         {token, RespostaHttp::json(202, "{}"), token, RespostaHttp::json(200, kDetalheAberto), token,
          RespostaHttp::json(200, kDetalheBaixado)},
         true, QStringLiteral("Baixa confirmada pelo banco."), "BAIXADO", "N", 2, 204, 1},
        {"202 and five unconfirmed queries", pendente, true,
         QStringLiteral("Baixa recebida pelo banco, porém ainda está em processamento."), "PENDENTE_BAIXA", "N", 5, 202,
         1},
        {"422 settled slip", {token, RespostaHttp::json(422, kLiquidado)}, false, kMensagemPago, "REGISTRADO", "S", 0,
         422, 1},
        {"token refused", {RespostaHttp::json(401, R"({"error_description":"Client inválido"})")}, false,
         QStringLiteral("Falha na baixa: Erro: Falha na Autenticação: HTTP_Code=401 Erro=Client inválido"),
         "REGISTRADO", "S", 0, 500, 0},
        {"connection closed", {token, RespostaHttp::derrubar()}, false, QString(), "REGISTRADO", "S", 0, 500, 1},
    };

    for (const Cenario& c : cenarios) {
        SCOPED_TRACE(c.nome);
        // Empties the server between scenarios so that an unused answer or an old request cannot
        // leak into the next one.
        srv->limpar();
        esperas.clear();
        // Puts the slip back to registered; otherwise the second scenario would be refused as
        // already written off.
        Exec(*principal, "UPDATE BoletosAPIWS SET STATUS = 'REGISTRADO', ATIVO = 'S', QTDECONSULTASBAIXA = NULL, "
                         "DATAULTCONSULTABAIXA = NULL, DATABAIXA = NULL");
        for (const auto& r : c.respostas)
            srv->enfileirar(r);

        QString mensagem;
        EXPECT_EQ(Baixar(mensagem), c.resultado);
        // The text after the prefix depends on how the network layer describes the dropped
        // connection.
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Falha na baixa: "))) << mensagem.toStdString();
        else
            EXPECT_EQ(mensagem, c.mensagem);

        EXPECT_EQ(Coluna("STATUS"), QString::fromLatin1(c.status));
        EXPECT_EQ(Coluna("ATIVO"), QString::fromLatin1(c.ativo));
        EXPECT_EQ(Coluna("QTDECONSULTASBAIXA").toInt(), c.consultas);
        EXPECT_EQ(Coluna("CODIGOHTTPBAIXA").toInt(), c.codigoHttp);
        // The row keeps at most 500 characters of the message shown to the user.
        EXPECT_EQ(Coluna("MENSAGEMBAIXA"), mensagem.left(500));
        EXPECT_EQ(Coluna("IDBOLETOBAIXA"), "12340012345610900000123");
        EXPECT_FALSE(Coluna("DATASOLICITACAOBAIXA").isEmpty());
        EXPECT_EQ(Coluna("DATAULTCONSULTABAIXA").isEmpty(), c.consultas == 0);
        // Only a completed write-off has a date; one still pending has none, although ATIVO is
        // already 'N'.
        EXPECT_EQ(Coluna("DATABAIXA").isEmpty(), QString::fromLatin1(c.status) != u"BAIXADO");
        // One wait of three seconds for each query: two queries expect {3000, 3000}, and an
        // immediate answer expects no wait.
        EXPECT_EQ(esperas, std::vector<int>(size_t(c.consultas), 3000));

        int patches = 0, consultas = 0;
        for (const RequisicaoHttp& r : srv->requisicoes()) {
            // Checked before the token requests are skipped, because those must present the client
            // certificate too.
            EXPECT_EQ(r.certificadoCliente, "tovaldine");
            // Token requests have no bearer token yet and are not counted as write-offs or
            // queries.
            if (r.path() == "/api/oauth/token")
                continue;
            EXPECT_EQ(r.cabecalho("Authorization"), QByteArray("Bearer ") + kToken);
            EXPECT_EQ(r.cabecalho("x-itau-apikey"), kClientId);
            if (r.metodo == "PATCH") {
                ++patches;
                EXPECT_EQ(r.alvo, kCaminhoBaixa);
                EXPECT_EQ(r.corpo, "{}");
                EXPECT_EQ(r.cabecalho("Content-Type"), "application/json");
            } else {
                ++consultas;
                EXPECT_EQ(r.metodo, "GET");
                EXPECT_EQ(r.alvo, "/boletoscash/v2/boletos?id_beneficiario=123400123456&codigo_carteira=109"
                                  "&nosso_numero=00000123&view=specific");
            }
        }
        EXPECT_EQ(patches, c.requisicoesBaixa);
        EXPECT_EQ(consultas, c.consultas);
        // The sent payload is only checked when the bank answered the write-off, which leaves out
        // the refused token and the dropped connection.
        if (c.requisicoesBaixa > 0 && c.codigoHttp != 500)
            EXPECT_EQ(Coluna("PAYLOADENVIOBAIXA"), "{}");

        // These columns can be read by whoever reads the database, so neither the credentials nor
        // the token may end up in them.
        for (const char* col : {"PAYLOADENVIOBAIXA", "PAYLOADRETORNOBAIXA", "PAYLOADCONSULTABAIXA", "MENSAGEMBAIXA",
                                "MENSAGEMCONSULTABAIXA", "IDPROCESSOBAIXA"}) {
            const QString v = Coluna(col);
            EXPECT_FALSE(v.contains(QLatin1String(kClientSecret))) << col;
            EXPECT_FALSE(v.contains(QLatin1String(kToken))) << col;
            EXPECT_FALSE(v.contains(QLatin1String(kSenhaPfx))) << col;
            EXPECT_FALSE(v.contains(QLatin1String("Bearer"))) << col;
        }
    }
}

TEST_F(BaixaOnline, WithoutTheClientCertificateTheBankRefusesTheConnection)
{
    Exec(*vesk, "UPDATE ConfigBoletosAPIWS SET CERTPATHPFX = NULL, CERTPASSWORD = NULL");
    // Stays in the queue: the connection is refused before a request can be made.
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    QString mensagem;
    EXPECT_FALSE(Baixar(mensagem));
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Falha na baixa: "))) << mensagem.toStdString();
    // Refused during the TLS handshake, so the server sees an attempt but no request.
    EXPECT_EQ(srv->totalRequisicoes(), 0);
    EXPECT_GE(srv->handshakesRecusados(), 1);
    EXPECT_EQ(Coluna("STATUS"), "REGISTRADO");
}

TEST_F(BaixaOnline, MissingInputsAndRegistrationsAnswerFalseSayingWhichAndWriteNothing)
{
    QString mensagem;
    // Zero is the value for a company that was not informed.
    EXPECT_FALSE(Baixar(mensagem, 0));
    EXPECT_EQ(mensagem, "Baixa via API/WS: a empresa do boleto não foi informada.");

    // The account is the one the registration names.
    Exec(*principal, "UPDATE BoletosAPIWS SET IDCONFIGBOLETO = 9999");
    EXPECT_FALSE(Baixar(mensagem));
    EXPECT_EQ(mensagem, "Baixa via API/WS: a configuração de boletos 9999 não foi encontrada.");
    // Restored so that the next refusals come from the status and not from the account.
    Exec(*principal, "UPDATE BoletosAPIWS SET IDCONFIGBOLETO = 4001");

    Exec(*principal, "UPDATE BoletosAPIWS SET STATUS = 'BAIXADO'");
    EXPECT_FALSE(Baixar(mensagem));
    EXPECT_EQ(mensagem, "O boleto da fatura 4001/1 já foi baixado no banco (BAIXADO).");
    Exec(*principal, "UPDATE BoletosAPIWS SET STATUS = 'PENDENTE_BAIXA'");
    EXPECT_FALSE(Baixar(mensagem));
    EXPECT_TRUE(mensagem.contains("PENDENTE_BAIXA"));
    // An unsuccessful registration does not count as one, hence "nenhum registro" although the row
    // exists.
    Exec(*principal, "UPDATE BoletosAPIWS SET STATUS = 'REGISTRADO', SUCESSO = 'N'");
    EXPECT_FALSE(Baixar(mensagem));
    EXPECT_EQ(mensagem, "Baixa via API/WS: nenhum registro online do boleto da fatura 4001/1 foi encontrado.");

    // SUCESSO is still 'N' here, so getting this message shows that the invoice number is checked
    // before the registration is looked up.
    Exec(*principal, "UPDATE CtrlBoleto SET NUMEROFAT = NULL");
    EXPECT_FALSE(Baixar(mensagem));
    EXPECT_EQ(mensagem, "Baixa via API/WS: o boleto não tem número da fatura (NumeroFat).");

    // Each refusal above came before any contact with the bank, and none left a request date on
    // the row.
    EXPECT_EQ(srv->totalRequisicoes(), 0);
    EXPECT_TRUE(Coluna("DATASOLICITACAOBAIXA").isEmpty());
}

TEST_F(BaixaOnline, ASecondWriteOffDuringTheWaitIsRefused)
{
    // Answers for one write-off only; the inner call must be refused before it takes any of them.
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::json(202, "{}"));
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::json(200, kDetalheBaixado));
    QString interna;
    // Starts as true so that the test fails if the wait, and with it the inner call, never
    // happens.
    bool resultadoInterno = true;
    TBaixaBoletoAPIWS::DefinirEspera([&](int) {
        EXPECT_TRUE(TBaixaBoletoAPIWS::EmAndamento());
        resultadoInterno = Baixar(interna);
    });
    QString mensagem;
    EXPECT_TRUE(Baixar(mensagem));
    EXPECT_FALSE(resultadoInterno);
    EXPECT_EQ(interna, "Já existe uma baixa de boleto via API/WS aguardando o banco.");
    // The mark must be released at the end, or later write-offs would be refused as well.
    EXPECT_FALSE(TBaixaBoletoAPIWS::EmAndamento());
}

// A company with two accounts: the configuration passed in (the company's
// first row) is not the registration's; the write-off goes to the account
// and wallet the slip was registered under.
TEST_F(BaixaOnline, CorrigidoEmpresaComDuasContasUsaAContaDoRegistro)
{
    Exec(*vesk, "INSERT INTO ConfigBoletos (IDPK, CODEMPRESA, NUMBANCO, AGENCIA, DIGITOAG, CONTACORRENTE, DIGITOCC, "
                "CEDENTE, CPF_CNPJ, CARTEIRA, LAYOUT, ACEITE) VALUES (3990, 1, '341', '4321', '', '54321', '0', "
                "'TOVALDINE ALIMENTOS LTDA', '11.222.333/0001-81', '112', '400', 'NAO')");
    // An older registration of the document under the other account, already written off.
    Exec(*principal, "INSERT INTO BoletosAPIWS (IDCONFIGBOLETO, CODEMPRESA, NUMERODOCUMENTO, NOSSONUMERO, SUCESSO, "
                     "STATUS, ATIVO) VALUES (3990, 1, '4001/1', '00000099', 'S', 'BAIXADO', 'N')");
    // Passes the account of wallet 112, while the expected path still has wallet 109.
    idConfig = 3990;
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::vazia(204));
    QString mensagem;
    EXPECT_TRUE(Baixar(mensagem)) << mensagem.toStdString();
    QStringList alvos;
    for (const RequisicaoHttp& r : srv->requisicoes())
        if (r.metodo == "PATCH")
            alvos << QString::fromUtf8(r.alvo);
    EXPECT_EQ(alvos, QStringList{kCaminhoBaixa});
    EXPECT_EQ(Coluna("STATUS"), "BAIXADO");
    EXPECT_EQ(Coluna("IDBOLETOBAIXA"), "12340012345610900000123");
}

// Another workstation recorded the write-off while this one waited for the
// bank's confirmation: the late answer leaves that row as it is, and the
// answer itself is still the bank's.
TEST_F(BaixaOnline, CorrigidoRespostaAtrasadaNaoDesfazABaixaDeOutraEstacao)
{
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::json(202, R"({"mensagem":"Solicitação recebida"})"));
    // Five open answers use up the queries, so this station ends with a pending result that it
    // would like to record.
    for (int i = 0; i < 5; ++i) {
        srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
        srv->enfileirar(RespostaHttp::json(200, kDetalheAberto));
    }
    bool primeira = true;
    TBaixaBoletoAPIWS::DefinirEspera([&](int) {
        // Only the first wait plays the other workstation; the later ones change nothing.
        if (!primeira)
            return;
        primeira = false;
        // Comes after the bank's 202 and before the first query, while the outer call is still
        // running.
        Exec(*principal, "UPDATE BoletosAPIWS SET STATUS = 'BAIXADO', ATIVO = 'N', CODIGOHTTPBAIXA = 204, "
                         "MENSAGEMBAIXA = 'OUTRA ESTACAO', DATABAIXA = '2025-03-06 10:00:00'");
    });
    QString mensagem;
    EXPECT_TRUE(Baixar(mensagem));
    // The user is told what the bank answered here, even though the row says otherwise.
    EXPECT_EQ(mensagem, "Baixa recebida pelo banco, porém ainda está em processamento.");
    EXPECT_EQ(Coluna("STATUS"), "BAIXADO");
    EXPECT_EQ(Coluna("CODIGOHTTPBAIXA"), "204");
    EXPECT_EQ(Coluna("MENSAGEMBAIXA"), "OUTRA ESTACAO");
    EXPECT_TRUE(Coluna("DATABAIXA").startsWith("06/03/2025")) << Coluna("DATABAIXA").toStdString();
    // The other workstation did not fill these two columns, so their being empty shows that the
    // late answer wrote no part of the row.
    EXPECT_TRUE(Coluna("DATASOLICITACAOBAIXA").isEmpty());
    EXPECT_TRUE(Coluna("QTDECONSULTASBAIXA").isEmpty());
}
