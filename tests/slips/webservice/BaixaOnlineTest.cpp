// The online write-off road against the fake Itaú API: token, PATCH of the
// write-off, confirmation by the detail query, refusals, failures and the log.
#include "ItauServidorFalso.h"

#include "slips/model/DARoExcecao.h"

using namespace orlavo;
using namespace orlavo::test;

namespace {

// Detail reply of a slip that was written off. The "baixa" object supplies the reason and the time
// of the write-off, which the confirmation test expects in the title's result.
const QByteArray kDetalheBaixado = R"({"data":[{"id_boleto":"b-1","dado_boleto":{"data_emissao":"2025-02-20",
 "descricao_instrumento_cobranca":"boleto","valor_abatimento":0,
 "dados_individuais_boleto":[{"situacao_geral_boleto":"Baixada","numero_nosso_numero":"00000123",
   "data_vencimento":"2025-03-05","texto_seu_numero":"123","codigo_barras":"34191","numero_linha_digitavel":"34191.09008",
   "valor_titulo":1234.5}],
 "baixa":{"motivo_baixa":"Baixa por ter sido liquidado","data_inclusao_alteracao_baixa":"2025-03-06T10:11:12.345"}}}]})";

// The same query for a slip still open: there is no "baixa" object, so there is nothing to take a
// write-off date from.
const QByteArray kDetalheAberto = R"({"data":[{"id_boleto":"b-1","dado_boleto":{"data_emissao":"2025-02-20",
 "dados_individuais_boleto":[{"situacao_geral_boleto":"Em Aberto","numero_nosso_numero":"00000123",
   "data_vencimento":"2025-03-05","valor_titulo":1234.5}]}}]})";

} // namespace

TEST_F(ItauServidorFalso, WriteOffAnswered204SendsTheFixedRequests)
{
    // Replies are handed out in the order they are queued, and a send asks for its token before it
    // calls the API, so the token reply has to come first.
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::vazia(204));
    EXPECT_TRUE(boleto->Enviar());

    const auto reqs = srv->requisicoes();
    // Stops the test when a request is missing, since the entries are read by position below.
    ASSERT_EQ(reqs.size(), 2);
    const RequisicaoHttp& token = reqs[0];
    EXPECT_EQ(token.metodo, "POST");
    EXPECT_EQ(token.alvo, "/api/oauth/token");
    EXPECT_EQ(token.cabecalho("Authorization"),
              "Basic " + (QByteArray(kClientId) + ':' + kClientSecret).toBase64());
    EXPECT_EQ(token.cabecalho("Content-Type"), "application/x-www-form-urlencoded");
    const QUrlQuery form = Formulario(token);
    EXPECT_EQ(form.queryItemValue("grant_type", QUrl::FullyDecoded), "client_credentials");
    EXPECT_EQ(form.queryItemValue("client_id", QUrl::FullyDecoded), kClientId);
    EXPECT_EQ(form.queryItemValue("client_secret", QUrl::FullyDecoded), kClientSecret);
    // Checks the raw form as well as the decoded values. The secret contains &, = and %, which
    // must travel as %26, %3D and %25, or the server would split the field or decode it wrongly.
    EXPECT_EQ(token.corpo, QByteArray("grant_type=client_credentials&client_id=cliente-tovaldine&client_secret=s3gr%26do%3DX%25y"));

    const RequisicaoHttp& baixa = reqs[1];
    EXPECT_EQ(baixa.metodo, "PATCH");
    // The identifier in the path joins three parts without separators: beneficiary 123400123456,
    // portfolio 109 and bank number 00000123. The detail query sends the same three as separate
    // parameters.
    EXPECT_EQ(baixa.alvo, "/cash_management/v2/boletos/12340012345610900000123/baixa");
    // The write-off has nothing to say in its body, but an empty JSON object is still sent and not
    // an empty body.
    EXPECT_EQ(baixa.corpo, "{}");
    QList<QByteArray> nomes;
    for (const auto& c : baixa.cabecalhos)
        nomes << c.first;
    // Compares the whole list, so an extra header, a missing one or a different order fails the
    // test.
    EXPECT_EQ(nomes, (QList<QByteArray>{"Host", "Content-Type", "Authorization", "x-itau-apikey", "x-itau-correlationID",
                                        "Content-Length"}));
    EXPECT_EQ(baixa.cabecalho("Authorization"), QByteArray("Bearer ") + kToken);
    EXPECT_EQ(baixa.cabecalho("x-itau-apikey"), kClientId);
    // The correlation header repeats the client id, just like the API key header.
    EXPECT_EQ(baixa.cabecalho("x-itau-correlationID"), kClientId);
    EXPECT_EQ(baixa.cabecalho("Content-Type"), "application/json");
    // The token request carries the same client certificate as the API call.
    EXPECT_EQ(token.certificadoCliente, "tovaldine");
    EXPECT_EQ(baixa.certificadoCliente, "tovaldine");

    const TDARoBoletoRetornoWS& r = boleto->ListadeBoletos()[0].RetornoWeb();
    EXPECT_EQ(r.HTTPResultCode(), 204);
    // A 204 reply has no body, so the received text is empty while the text that was sent is kept.
    // The bank number below cannot come from the reply and has to be filled from the title.
    EXPECT_TRUE(r.JSON().isEmpty());
    EXPECT_EQ(r.JSONEnvio(), "{}");
    EXPECT_EQ(r.ListaRejeicao().Count(), 0);
    EXPECT_EQ(r.DadosRet().IDBoleto().NossoNum(), "00000123");
    EXPECT_EQ(r.Header().Operacao(), tpBaixa);
}

TEST_F(ItauServidorFalso, WriteOff202ThenConfirmedByTheDetailQuery)
{
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    // A 202 counts as success for the send, but it only says that the request was received. The
    // body is kept as it came, and the real state has to be asked for with a second operation.
    srv->enfileirar(RespostaHttp::json(202, R"({"mensagem":"Solicitação recebida"})"));
    EXPECT_TRUE(boleto->Enviar());
    EXPECT_EQ(boleto->ListadeBoletos()[0].RetornoWeb().HTTPResultCode(), 202);
    EXPECT_EQ(boleto->ListadeBoletos()[0].RetornoWeb().JSON(), R"({"mensagem":"Solicitação recebida"})");

    // Each send is a new dispatcher with a token of its own.
    boleto->Configuracoes().WebService().SetOperacao(tpConsultaDetalhe);
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::json(200, kDetalheBaixado));
    EXPECT_TRUE(boleto->Enviar());

    const auto reqs = srv->requisicoes();
    // Two requests for each send, a token and a call, because the second send does not reuse the
    // first one's token.
    ASSERT_EQ(reqs.size(), 4);
    EXPECT_EQ(reqs[2].alvo, "/api/oauth/token");
    EXPECT_EQ(reqs[3].metodo, "GET");
    EXPECT_EQ(reqs[3].alvo, "/boletoscash/v2/boletos?id_beneficiario=123400123456&codigo_carteira=109&nosso_numero=00000123&view=specific");
    EXPECT_TRUE(reqs[3].corpo.isEmpty());
    // A GET has no body and must not announce a length either.
    EXPECT_FALSE(reqs[3].temCabecalho("Content-Length"));

    const TDARoBoletoRetornoWS& r = boleto->ListadeBoletos()[0].RetornoWeb();
    const TDARoBoletoTituloRet& t = r.DadosRet().TituloRet();
    EXPECT_EQ(r.HTTPResultCode(), 200);
    // For a written-off slip the state text is the write-off reason in capitals, not the general
    // state "Baixada". The message list keeps the reason as the bank wrote it.
    EXPECT_EQ(t.EstadoTituloCobranca(), "BAIXA POR TER SIDO LIQUIDADO");
    EXPECT_EQ(t.CodigoEstadoTituloCobranca(), "10");
    EXPECT_EQ(t.Mensagem(), QStringList{"Baixa por ter sido liquidado"});
    // The milliseconds of the reply are kept: .345 must still be there after the conversion to a
    // date and back.
    EXPECT_EQ(t.DataBaixa().toDateTime(), QDateTime(QDate(2025, 3, 6), QTime(10, 11, 12, 345)));
    // The reply carries 1234.5 as a JSON number, which has to become exactly 123450 cents.
    EXPECT_EQ(t.ValorDocumento(), Currency::fromCents(123450));
    EXPECT_EQ(r.DadosRet().IDBoleto().IDBoleto(), "b-1");
    EXPECT_EQ(r.DadosRet().IDBoleto().LinhaDig(), "34191.09008");
}

TEST_F(ItauServidorFalso, WriteOffNeverConfirmedLeavesTheSlipOpen)
{
    boleto->Configuracoes().WebService().SetOperacao(tpConsultaDetalhe);
    // Asks three times, each with its own token, which makes the six requests counted at the end.
    // Enviar returns true on every round although the slip is open, so a caller must look at the
    // write-off date or the state and not at the return value.
    for (int i = 0; i < 3; ++i) {
        srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
        srv->enfileirar(RespostaHttp::json(200, kDetalheAberto));
        EXPECT_TRUE(boleto->Enviar());
        const TDARoBoletoTituloRet& t = boleto->ListadeBoletos()[0].RetornoWeb().DadosRet().TituloRet();
        EXPECT_TRUE(t.DataBaixa().isNull());
        // Without a write-off reason the state text is the bank's own wording, with its capitals
        // unchanged.
        EXPECT_EQ(t.EstadoTituloCobranca(), "Em Aberto");
        EXPECT_EQ(t.CodigoEstadoTituloCobranca(), "01");
    }
    EXPECT_EQ(srv->totalRequisicoes(), 6);
}

TEST_F(ItauServidorFalso, SettledSlipRefusesTheWriteOff)
{
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::json(422, R"({"codigo":"12","mensagem":"Título LIQUIDADO não pode ser baixado",
        "campos":[{"campo":"situacao","codigo":"LIQUIDADO","mensagem":"boleto já liquidado","valor":"L"}]})"));
    // A refusal by the API makes the send return false and raises nothing; the details are left in
    // the title's own web result.
    EXPECT_FALSE(boleto->Enviar());
    const TDARoBoletoRetornoWS& r = boleto->ListadeBoletos()[0].RetornoWeb();
    EXPECT_EQ(r.HTTPResultCode(), 422);
    EXPECT_EQ(r.CodRetorno(), "12");
    EXPECT_EQ(r.MsgRetorno(), "Título LIQUIDADO não pode ser baixado");
    // The list starts with the code and message of the reply itself, followed by one entry for
    // each item of "campos". One item here gives two entries.
    ASSERT_EQ(r.ListaRejeicao().Count(), 2);
    EXPECT_EQ(r.ListaRejeicao()[0].Codigo(), "12");
    EXPECT_EQ(r.ListaRejeicao()[1].Codigo(), "LIQUIDADO");
    EXPECT_EQ(r.ListaRejeicao()[1].Mensagem(), "boleto já liquidado");
    EXPECT_EQ(r.ListaRejeicao()[1].Valor(), "L");
    EXPECT_TRUE(r.JSON().startsWith(R"({"codigo":"12","mensagem":)"));
}

TEST_F(ItauServidorFalso, ErrorBodyWithTextCodeGivesNoRejection)
{
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    // Differs from the refusal above in its code, which is text and not a number. The code is
    // still stored, but neither the message nor the items of "campos" reach the result.
    srv->enfileirar(RespostaHttp::json(422, R"({"codigo":"ABC","mensagem":"Campo inválido","campos":[{"codigo":"x","mensagem":"y"}]})"));
    EXPECT_FALSE(boleto->Enviar());
    const TDARoBoletoRetornoWS& r = boleto->ListadeBoletos()[0].RetornoWeb();
    EXPECT_EQ(r.CodRetorno(), "ABC");
    EXPECT_EQ(r.ListaRejeicao().Count(), 0);
    EXPECT_TRUE(r.MsgRetorno().isEmpty());
}

TEST_F(ItauServidorFalso, RefusedTokenStopsTheSendWithTheAuthenticationError)
{
    // The reply holds both a short error code and a description, and the description is the one
    // that goes into the message. Unlike a refusal by the API, a refused token raises an
    // exception.
    srv->enfileirar(RespostaHttp::json(401, R"({"error":"invalid_client","error_description":"Client inválido"})"));
    try {
        boleto->Enviar();
        FAIL() << "expected a refusal";
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro: Falha na Autenticação: HTTP_Code=401 Erro=Client inválido"));
    }
    // Only the token request went out, so the write-off was not attempted without authentication.
    EXPECT_EQ(srv->totalRequisicoes(), 1);
}

TEST_F(ItauServidorFalso, TokenReplyWithoutTokenStopsTheSendBeforeTheApi)
{
    // A success status is not enough: the token may be absent, blank or empty, and each case must
    // stop the send. The reason comes from error_description or error_title when the reply has
    // one, and otherwise from a fixed text.
    const std::pair<RespostaHttp, QString> casos[] = {
        {RespostaHttp::json(200, R"({"token_type":"Bearer","expires_in":300})"),
         "Erro: Falha na Autenticação: HTTP_Code=200 Erro=resposta sem access_token"},
        {RespostaHttp::json(201, R"({"access_token":"   ","error_description":"cliente bloqueado"})"),
         "Erro: Falha na Autenticação: HTTP_Code=201 Erro=cliente bloqueado"},
        {RespostaHttp::json(205, R"({"access_token":"","error_title":"sem escopo"})"),
         "Erro: Falha na Autenticação: HTTP_Code=205 Erro=sem escopo"},
    };
    for (const auto& [resposta, mensagem] : casos) {
        // Clears what the previous case left behind. The unused 204 would otherwise be served as
        // the next token reply, and the count of requests would no longer be one.
        srv->limpar();
        srv->enfileirar(resposta);
        srv->enfileirar(RespostaHttp::vazia(204));   // what the API would answer
        try {
            boleto->Enviar();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "expected a refusal: " << mensagem.toStdString();
        } catch (const EDARoBoleto& e) {
            EXPECT_EQ(e.message(), mensagem);
        }
        ASSERT_EQ(srv->totalRequisicoes(), 1) << mensagem.toStdString();
        EXPECT_EQ(srv->requisicoes()[0].alvo, "/api/oauth/token");
    }
}

TEST_F(ItauServidorFalso, NonJsonTokenReplyNamesStatusAndPage)
{
    // The body is not JSON although the helper sends it as such. With no field to read an error
    // from, the whole page goes into the message next to the status.
    srv->enfileirar(RespostaHttp::json(502, "<html>Bad gateway</html>"));
    try {
        boleto->Enviar();
        FAIL() << "expected a refusal";
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro: Falha na Autenticação: HTTP_Code=502 Erro=<html>Bad gateway</html>"));
    }
}

TEST_F(ItauServidorFalso, DroppedConnectionFailsTheExchangeWithTheSocketError)
{
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    // The connection drops after the token was granted, so this is a failure of the exchange and
    // not of the authentication: the send returns false, the status stays 0, and there is no body
    // to build rejections from.
    srv->enfileirar(RespostaHttp::derrubar());
    EXPECT_FALSE(boleto->Enviar());
    const TDARoBoletoRetornoWS& r = boleto->ListadeBoletos()[0].RetornoWeb();
    EXPECT_EQ(r.HTTPResultCode(), 0);
    EXPECT_EQ(r.ListaRejeicao().Count(), 0);
}

TEST_F(ItauServidorFalso, ThreeTitlesSecondRejectedAllSentTokenReused)
{
    NovoTitulo(QStringLiteral("00000124"));
    NovoTitulo(QStringLiteral("00000125"));
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::vazia(204));
    srv->enfileirar(RespostaHttp::json(422, R"({"codigo":"7","mensagem":"recusado"})"));
    srv->enfileirar(RespostaHttp::vazia(204));
    // The send goes on after the second title is refused and still returns true. The result of
    // each title therefore has to be read from that title and not from the return value.
    EXPECT_TRUE(boleto->Enviar());
    const auto reqs = srv->requisicoes();
    // One token and three write-offs, in the order of the list. The token is valid long enough to
    // serve the three titles of the same send.
    ASSERT_EQ(reqs.size(), 4);
    EXPECT_EQ(reqs[1].path(), "/cash_management/v2/boletos/12340012345610900000123/baixa");
    EXPECT_EQ(reqs[2].path(), "/cash_management/v2/boletos/12340012345610900000124/baixa");
    EXPECT_EQ(reqs[3].path(), "/cash_management/v2/boletos/12340012345610900000125/baixa");
    EXPECT_EQ(boleto->ListadeBoletos()[0].RetornoWeb().HTTPResultCode(), 204);
    EXPECT_EQ(boleto->ListadeBoletos()[1].RetornoWeb().HTTPResultCode(), 422);
    EXPECT_EQ(boleto->ListadeBoletos()[1].RetornoWeb().MsgRetorno(), "recusado");
    EXPECT_EQ(boleto->ListadeBoletos()[2].RetornoWeb().HTTPResultCode(), 204);
    // The refusal of the second title must not be carried over into the third title's list.
    EXPECT_EQ(boleto->ListadeBoletos()[2].RetornoWeb().ListaRejeicao().Count(), 0);
}

TEST_F(ItauServidorFalso, LaterTitleDoesNotReportAnEarlierTitlesMessage)
{
    NovoTitulo(QStringLiteral("00000124"));
    // The first title's exchange fails with a body; the second title fails
    // at its token request (the first token expired at once).
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido(0)));
    // The failure of the first title does not end the send. Since its token lasts zero seconds,
    // the second title asks for a new one and receives the 401 queued next.
    srv->enfileirar(RespostaHttp::json(500, R"({"mensagem":"mensagem do primeiro"})"));
    srv->enfileirar(RespostaHttp::json(401, R"({"error_description":"negado"})"));
    try {
        boleto->Enviar();
        FAIL() << "expected a refusal";
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro: Falha na Autenticação: HTTP_Code=401 Erro=negado"));
        EXPECT_FALSE(e.message().contains("primeiro"));
    }
}

TEST_F(ItauServidorFalso, TitleRefusedWhileBuiltReportsItsOwnMessage)
{
    // Both titles ask for a change of their own number, but only the first is given one here. The
    // second is refused while its request is being built, after the first has already been
    // answered.
    boleto->Configuracoes().WebService().SetOperacao(tpAltera);
    boleto->ListadeBoletos()[0].OcorrenciaOriginal().SetTipo(toRemessaAlterarSeuNumero);
    boleto->ListadeBoletos()[0].SetSeuNumero(QStringLiteral("1"));
    NovoTitulo(QStringLiteral("00000124")).OcorrenciaOriginal().SetTipo(toRemessaAlterarSeuNumero);
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::json(422, R"({"codigo":"9","mensagem":"primeiro recusado"})"));
    try {
        boleto->Enviar();
        FAIL();
    } catch (const EDARoBoleto& e) {
        // The message must be the one about the second title, not "primeiro recusado" from the
        // exchange before it.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro: Seu número é a identificação do boleto"))) << e.message().toStdString();
    }
    // The token and the first title's change are the only requests; the second title fails before
    // anything is sent for it.
    EXPECT_EQ(srv->totalRequisicoes(), 2);
}

TEST_F(ItauServidorFalso, ParanoidLogHoldsNoSecret)
{
    // Uses the paranoid log level together with a proxy password, so that the search below has one
    // more secret to look for.
    boleto->Configuracoes().Arquivos().SetLogNivel(logParanoico);
    boleto->Configuracoes().WebService().SetProxyPass(QStringLiteral("proxy-S3nha"));
    NovoTitulo(QStringLiteral("00000124"));
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::vazia(204));
    srv->enfileirar(RespostaHttp::derrubar());
    // The first title is accepted and the second loses its connection, so the log covers a
    // successful exchange and a failed one before the refused token is added.
    EXPECT_FALSE(boleto->Enviar());
    // A failing send logs the sender's state as well.
    srv->enfileirar(RespostaHttp::json(401, R"({"error_description":"negado"})"));
    EXPECT_THROW(boleto->Enviar(), EDARoBoleto);

    const QByteArray log = Log();
    // Setting this variable prints the log to the error output, which helps when a secret is found
    // and its place in the log has to be seen.
    if (qEnvironmentVariableIsSet("ORLAVO_WS_DUMP_LOG"))
        fprintf(stderr, "%s\n", log.constData());
    // An empty log would pass every search for a secret, so the log must have content. The texts
    // checked next show that the commands, the address, the failure and the masked header were
    // really written.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.contains("Comando Enviar: TBoletoW_Itau_API"));
    EXPECT_TRUE(log.contains("URL: [PATCH] https://127.0.0.1:"));
    EXPECT_TRUE(log.contains("Falha Envio: TBoletoWS"));
    EXPECT_TRUE(log.contains("Authorization: ***"));
    // The Basic credentials are only encoded, and anyone can turn them back into id and secret.
    // They are searched for as well, together with the percent-encoded form used in the token
    // request.
    const QByteArray basico = (QByteArray(kClientId) + ':' + kClientSecret).toBase64();
    for (const QByteArray& segredo : {QByteArray(kClientSecret), QByteArray("s3gr%26do%3DX%25y"), QByteArray(kToken),
                                      QByteArray(kSenhaPfx), QByteArray("proxy-S3nha"), basico})
        EXPECT_FALSE(log.contains(segredo)) << segredo.constData();
}

TEST_F(ItauServidorFalso, VersionOtherThanV2IsRefusedBeforeAnythingIsLogged)
{
    boleto->Configuracoes().Arquivos().SetLogNivel(logParanoico);
    // The version is compared as text, so "2.0" is refused just like "1.2" and "V3". The check
    // comes before the token request and before logging, which is why both the log and the server
    // stay empty.
    for (const char* versao : {"1.2", "2.0", "V3"}) {
        boleto->Configuracoes().WebService().SetVersaoDF(QString::fromLatin1(versao));
        try {
            boleto->Enviar();
            FAIL() << versao;
        } catch (const EDARoBoleto& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Erro: Versão não implementada ou descontinuada pelo banco, verifique qual utilizar."));
        }
    }
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_EQ(srv->totalRequisicoes(), 0);
}

TEST_F(ItauServidorFalso, ApplicationEventsSupplyTheToken)
{
    int depois = 0;
    // The application fills in the token and its expiry through the references. With a token that
    // is valid for another ten minutes, the send needs no token request of its own.
    boleto->OnPrecisaAutenticar = [](QString& token, DateDays& validade) {
        token = QStringLiteral("token-da-aplicacao");
        validade = DateDays::fromDateTime(QDateTime::currentDateTime().addSecs(600));
    };
    boleto->OnDepoisAutenticar = [&depois](const QString& token, DateDays) {
        EXPECT_EQ(token, "token-da-aplicacao");
        ++depois;
    };
    // Only the answer to the write-off is queued, and the single request counted below must
    // already carry the application's token.
    srv->enfileirar(RespostaHttp::vazia(204));
    EXPECT_TRUE(boleto->Enviar());
    ASSERT_EQ(srv->totalRequisicoes(), 1);
    EXPECT_EQ(srv->requisicoes()[0].cabecalho("Authorization"), "Bearer token-da-aplicacao");
    // The event after authentication is raised once, also when the token came from the
    // application.
    EXPECT_EQ(depois, 1);
}

TEST_F(ItauServidorFalso, ExplicitTokenRequestReturnsTokenAndExpiry)
{
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido(120)));
    QString token;
    DateDays validade;
    // The time is taken before the call, so the expiry must lie 120 seconds after some moment
    // between here and the check. One second is allowed on each side for rounding in the date
    // conversion.
    const QDateTime antes = QDateTime::currentDateTime();
    EXPECT_TRUE(boleto->GerarTokenAutenticacao(token, validade));
    EXPECT_EQ(token, kToken);
    EXPECT_GE(validade.toDateTime(), antes.addSecs(119));
    EXPECT_LE(validade.toDateTime(), QDateTime::currentDateTime().addSecs(121));
}

TEST_F(ItauServidorFalso, OtherCollectionTypeRefusesWithTheBaseBuilder)
{
    boleto->Configuracoes().Arquivos().SetLogNivel(logSimples);
    // Only the selected bank changes the outcome: for this one the base builder answers, and it
    // has no request to build. No reply is queued, and the refusal comes as an exception.
    boleto->Banco().SetTipoCobranca(cobBancoDoBrasil);
    boleto->Cedente().SetAgencia(QStringLiteral("1234"));
    boleto->Cedente().SetAgenciaDigito(QStringLiteral("0"));
    boleto->Cedente().SetConta(QStringLiteral("12345"));
    try {
        boleto->Enviar();
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro: TBoletoWSClassMetodo Gerar Remessa nao Implementado "));
    }
    // The log names the base class, where the paranoid log test finds the bank's own class in its
    // send command. The refusal text is logged without the "Erro: " that the exception puts in
    // front.
    EXPECT_TRUE(Log().contains("Falha Envio: TBoletoWS"));
    EXPECT_TRUE(Log().contains("Mensagem Falha Envio: TBoletoWSClassMetodo Gerar Remessa nao Implementado "));
}
