// The dispatcher's service selection, log rules and send loop, and the REST
// engine's header order, status rule, certificates and proxy.
#include "ItauServidorFalso.h"

#include "slips/model/DARoExcecao.h"
#include "slips/webservice/DARoBoletoWS.h"
#include "slips/webservice/DARoBoletoWSREST.h"

#include <QDir>

using namespace orlavo;
using namespace orlavo::test;

// The version text and the assignor's integrator together decide which pair of request and reply
// classes the dispatcher creates.
TEST_F(ItauServidorFalso, VersionTextSelectsTheItauPair)
{
    // The letter may be in either case or absent, and a leading blank is ignored.
    for (const char* versao : {"v2", "V2", "2", " 2"}) {
        boleto->Configuracoes().WebService().SetVersaoDF(QString::fromLatin1(versao));
        TBoletoWS ws(*boleto);
        ws.DefinirServicoBanco(cobItau);
        EXPECT_EQ(ws.BoletoWSClass().ClassName(), "TBoletoW_Itau_API") << versao;
        ASSERT_NE(ws.RetornoBanco(), nullptr);
        EXPECT_EQ(ws.RetornoBanco()->ClassName(), "TRetornoEnvio_Itau_API");
    }
    // The text is matched as a whole and not read as a number, so "2.0" is refused although it
    // equals 2, and the blank inside "V 2" is not forgiven.
    for (const char* versao : {"1.2", "2.0", "V 2"}) {
        boleto->Configuracoes().WebService().SetVersaoDF(QString::fromLatin1(versao));
        TBoletoWS ws(*boleto);
        EXPECT_THROW(ws.DefinirServicoBanco(cobItau), EDARoBoletoWSException) << versao;
    }
    // An integrator on the assignor gets the bases.
    boleto->Configuracoes().WebService().SetVersaoDF(QStringLiteral("V2"));
    // The version was put back to V2 because the loop left "V 2" behind, which throws. With a
    // valid version and the same bank, the base class can only be due to the integrator.
    boleto->Cedente().SetIntegradoraBoleto(tibKobana);
    TBoletoWS ws(*boleto);
    ws.DefinirServicoBanco(cobItau);
    EXPECT_EQ(ws.BoletoWSClass().ClassName(), "TBoletoWSClass");
}

// Name and folder are settled when the dispatcher is built, so the configuration has to be
// complete before that. Each step below therefore builds a new one.
TEST_F(ItauServidorFalso, LogFileNameAndFolderRules)
{
    TDARoArquivos& arquivos = boleto->Configuracoes().Arquivos();
    {
        // The test sets no name, yet after construction the configuration itself reports the
        // default one, and the dispatcher's path joins it to the configured folder.
        TBoletoWS ws(*boleto);
        EXPECT_EQ(arquivos.NomeArquivoLog(), "ArqBoletoWS.log");
        EXPECT_EQ(ws.ArqLOG(), dir.path() + "/ArqBoletoWS.log");
        ws.DoLog(QStringLiteral("nada"), logSimples);
    }
    EXPECT_TRUE(Log().isEmpty()); // level logNenhum writes nothing

    // A path in the name setting is cut down to its file name; the folder comes from the other
    // setting.
    arquivos.SetNomeArquivoLog(QStringLiteral("D:\\x\\envio.log"));
    EXPECT_EQ(TBoletoWS(*boleto).ArqLOG(), dir.path() + "/envio.log");

    const QString nova = dir.filePath(QStringLiteral("logs/ws"));
    arquivos.SetPathGravarRegistro(nova);
    arquivos.SetLogNivel(logSimples);
    // Both levels of the missing folder "logs/ws" are created by the constructor, before any line
    // is logged.
    TBoletoWS criaPasta(*boleto);
    EXPECT_TRUE(QDir(nova).exists());
    EXPECT_EQ(criaPasta.ArqLOG(), nova + "/envio.log");
    criaPasta.DoLog(QStringLiteral("nível simples"), logSimples);
    // A line more detailed than the configured level is dropped: with logSimples set, logNormal
    // does not reach the file.
    criaPasta.DoLog(QStringLiteral("nível normal"), logNormal);
    QFile f(nova + "/envio.log");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.contains(QByteArray(" - n\xedvel simples\r\n")));
    EXPECT_FALSE(texto.contains("normal"));
}

TEST_F(ItauServidorFalso, HandledLogLineIsWrittenEvenWithoutLevel)
{
    QStringList vistas;
    // The callback gets the line and answers through its second parameter. Setting it to true has
    // the line written to the file even though the level would keep it out.
    boleto->Configuracoes().Arquivos().OnGravarLog = [&vistas](const QString& linha, bool& tratado) {
        vistas << linha;
        tratado = linha.contains(QStringLiteral("gravar"));
    };
    TBoletoWS ws(*boleto);
    // Three outcomes follow: a line that is seen and written, one that is seen but not accepted,
    // and one with severity logNenhum that does not even reach the callback.
    ws.DoLog(QStringLiteral("gravar Authorization: Bearer segredo"), logParanoico);
    ws.DoLog(QStringLiteral("descartar"), logSimples);
    ws.DoLog(QStringLiteral("sem severidade"), logNenhum);
    // The credential is masked before the callback sees the line, so code hooked in there does not
    // receive it either.
    EXPECT_EQ(vistas, (QStringList{"gravar Authorization: ***", "descartar"}));
    const QByteArray log = Log();
    EXPECT_TRUE(log.contains("gravar Authorization: ***"));
    EXPECT_FALSE(log.contains("descartar"));
}

TEST_F(ItauServidorFalso, EmptyListQuerySendsExactlyOneRequest)
{
    // With no slips in the list, a loop over them would send nothing, yet a list query still has
    // to go out once.
    boleto->ListadeBoletos().Clear();
    boleto->Configuracoes().WebService().SetOperacao(tpConsulta);
    boleto->Configuracoes().WebService().Filtro().dataRegistro().SetDataInicio(DateDays::fromYmd(2025, 3, 1));
    // Replies are served in the order they are queued: the token request takes the first and the
    // query the second. The total of two thus means one query.
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::json(200, R"({"data":[{"id_boleto":"x","dado_boleto":{}}]})"));
    EXPECT_TRUE(boleto->Enviar());
    EXPECT_EQ(srv->totalRequisicoes(), 2);
    // The result lands in the separate list of query returns, as there is no slip to attach it to.
    ASSERT_EQ(boleto->ListaConsultaRetornoWeb().Count(), 1);
    EXPECT_EQ(boleto->ListaConsultaRetornoWeb()[0].DadosRet().IDBoleto().IDBoleto(), "x");
    EXPECT_EQ(boleto->ListaConsultaRetornoWeb()[0].HTTPResultCode(), 200);
}

// Runs one send per status and checks the returned flag, both codes and the start of the message.
// A refused status is reported through these and does not throw.
TEST_F(ItauServidorFalso, StatusRuleAndSummaryText)
{
    struct Caso {
        RespostaHttp resposta;
        bool sucesso;
        QString inicioMsg;
    };
    // 204 and 207 count as success, 208 and 302 as failure, so belonging to the 2xx range is not
    // enough. The 302 is reported as it came instead of being followed.
    const std::vector<Caso> casos = {
        {RespostaHttp::vazia(204), true, "HTTP_Code=204 No ContentLastError=0"},
        {RespostaHttp::json(207, "{}"), true, "HTTP_Code=207 Status {}LastError=0  {}"},
        {RespostaHttp::json(208, "{}"), false, "HTTP_Code=208 Already Reported {}"},
        {RespostaHttp::json(302, "{}"), false, "HTTP_Code=302"},
    };
    for (const Caso& c : casos) {
        // The callback supplies a token valid for another minute, so no token request is made and
        // the single queued reply answers the send itself.
        boleto->OnPrecisaAutenticar = [](QString& token, DateDays& validade) {
            token = QStringLiteral("t");
            validade = DateDays::fromDateTime(QDateTime::currentDateTime().addSecs(60));
        };
        srv->enfileirar(c.resposta);
        TBoletoWS ws(*boleto);
        EXPECT_EQ(ws.Enviar(), c.sucesso) << c.resposta.status;
        EXPECT_EQ(ws.RetornoBanco()->HTTPResultCode(), c.resposta.status);
        EXPECT_EQ(ws.RetornoBanco()->CodRetorno(), c.resposta.status);
        EXPECT_TRUE(ws.RetornoBanco()->Msg().startsWith(c.inicioMsg)) << ws.RetornoBanco()->Msg().toStdString();
    }
}

TEST_F(ItauServidorFalso, NoConnectionGivesTheSocketErrorAsCode)
{
    // A ready token makes the send the first thing to fail; without it the token request would
    // come first, and its failure is reported differently.
    boleto->OnPrecisaAutenticar = [](QString& token, DateDays& validade) {
        token = QStringLiteral("t");
        validade = DateDays::fromDateTime(QDateTime::currentDateTime().addSecs(60));
    };
    quint16 porta;
    {
        // The server is created just to obtain a port number and is destroyed at the end of the
        // block, so nothing listens there when the send is made.
        LocalHttpServer fechado;
        porta = fechado.porta();
    }
    // The current addresses are copied and one of them is changed, which leaves the others
    // pointing at the test server.
    TEnderecosItau e = EnderecosItau();
    e.cashManagement = QStringLiteral("https://127.0.0.1:%1").arg(porta);
    DefinirEnderecosItau(e);
    TBoletoWS ws(*boleto);
    EXPECT_FALSE(ws.Enviar());
    // No HTTP status exists without a reply, so that code stays 0 and the return code carries the
    // socket error. Its number depends on the platform, hence the test for non-zero.
    EXPECT_EQ(ws.RetornoBanco()->HTTPResultCode(), 0);
    EXPECT_NE(ws.RetornoBanco()->CodRetorno(), 0);
    EXPECT_TRUE(ws.RetornoBanco()->Msg().startsWith(QStringLiteral("HTTP_Code=0LastError=")));
    // The slip's own return is filled in as well, not just the dispatcher's.
    EXPECT_EQ(boleto->ListadeBoletos()[0].RetornoWeb().HTTPResultCode(), 0);
}

TEST_F(ItauServidorFalso, KeyAndCertificateAsPemTextOrAsFiles)
{
    TDARoWebService& w = boleto->Configuracoes().WebService();
    // The PFX and its password are cleared so that the connection can succeed only with the
    // separate key and certificate given next.
    w.SetDadosPFX({});
    w.SetSenha({});
    w.SetChavePrivada(certCliente.chavePem);
    w.SetCertificado(certCliente.certificadoPem);
    {
        srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
        srv->enfileirar(RespostaHttp::vazia(204));
        TBoletoWS ws(*boleto);
        EXPECT_TRUE(ws.Enviar());
        // The PEM texts reach the TLS layer in DER form.
        EXPECT_EQ(ws.BoletoWSClass().HTTPSend().privateKey, certCliente.chaveDer);
        EXPECT_EQ(ws.BoletoWSClass().HTTPSend().certificate, certCliente.certificadoDer);
        EXPECT_EQ(ws.ChavePrivada(), certCliente.chavePem); // the dispatcher's own copy
    }
    // The texts are removed before the files are set, so the second send has no other source for
    // its key and certificate.
    w.SetChavePrivada({});
    w.SetCertificado({});
    // The key file is PEM and the certificate file is DER, so both encodings are exercised through
    // files.
    w.SetArquivoKEY(Gravar(QStringLiteral("c.key"), certCliente.chavePem));
    w.SetArquivoCRT(Gravar(QStringLiteral("c.crt"), certCliente.certificadoDer));
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::vazia(204));
    TBoletoWS ws(*boleto);
    EXPECT_TRUE(ws.Enviar());
    // A key given as a file is passed on by its path and is not loaded into the in-memory field.
    EXPECT_TRUE(ws.BoletoWSClass().HTTPSend().privateKey.isEmpty());
    EXPECT_EQ(ws.BoletoWSClass().HTTPSend().privateKeyFile, w.ArquivoKEY());
    // The server keeps the requests of both sends, so the token requests are checked for the
    // client certificate too.
    for (const auto& r : srv->requisicoes())
        EXPECT_EQ(r.certificadoCliente, "tovaldine");
    EXPECT_EQ(srv->handshakesRecusados(), 0);
}

TEST_F(ItauServidorFalso, WithoutClientCertificateTheServerRefuses)
{
    // The certificate remains configured; this switch alone keeps it from being offered.
    boleto->Configuracoes().WebService().SetUseCertificateHTTP(false);
    // A failure while getting the token is thrown as an exception, unlike a failed send, which
    // returns false.
    try {
        boleto->Enviar();
        FAIL();
    } catch (const EDARoBoleto& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Erro: Falha na Autenticação: "))) << e.message().toStdString();
    }
    // The server turns the client away during the TLS handshake, before any HTTP request exists to
    // be counted.
    EXPECT_EQ(srv->totalRequisicoes(), 0);
}

TEST(RestEngine, HeaderLinesInTheirFixedOrder)
{
    // There is no fixture here, so the bank is registered by hand before a slip object is created.
    RegistrarBanco(cobItau, [](TDARoBanco& b) { return std::make_unique<TBancoItauTeste>(b); });
    TDARoBoleto boleto;
    QTemporaryDir dir;
    boleto.Configuracoes().Arquivos().SetPathGravarRegistro(dir.path());
    TBoletoWS ws(boleto);
    TBoletoWSREST rest(ws);
    // Fields differ in what they hold: this one takes the whole line with its name, while FPAccept
    // takes just the value and the engine adds "Accept: ".
    rest.FPAuthorization = QStringLiteral("Authorization: Bearer x");
    rest.Headers() << QStringLiteral("X-Um: 1");
    rest.AddHeaderParam(QStringLiteral("p1"), QStringLiteral("v1")).AddHeaderParam(QStringLiteral("p2"), QStringLiteral("v2"));
    // Fields that are still empty give no line, so no blank header is sent.
    EXPECT_EQ(rest.LinhasCabecalho(), (QStringList{"Authorization: Bearer x", "X-Um: 1", "p1: v1", "p2: v2"}));
    // Accept is set last among what came before but still comes out first: the order is fixed by
    // the engine, not by the order of assignment.
    rest.FPAccept = QStringLiteral("application/json");
    rest.FPKeyUser = QStringLiteral("key-user: k");
    rest.FPIdentificador = QStringLiteral("id: i");
    EXPECT_EQ(rest.LinhasCabecalho(), (QStringList{"Accept: application/json", "Authorization: Bearer x", "key-user: k", "id: i",
                                                   "X-Um: 1", "p1: v1", "p2: v2"}));
    // Clearing removes only the two parameters added by AddHeaderParam, taking the seven lines
    // down to five; the line put in Headers() stays.
    rest.ClearHeaderParams();
    EXPECT_EQ(rest.LinhasCabecalho().size(), 5);
    EXPECT_EQ(rest.FMetodoHTTP, htPOST);
    try {
        // The base engine builds no request of its own and throws, so a bank's class has to supply
        // this step.
        rest.GerarRemessa();
        FAIL();
    } catch (const EDARoBoletoWSException& e) {
        EXPECT_EQ(e.message(), "TBoletoWSRESTMetodo GerarHeader nao Implementado ");
    }
}

TEST(RestEngine, ProxySettingsAreUsedForTokenAndRequest)
{
    RegistrarBanco(cobItau, [](TDARoBanco& b) { return std::make_unique<TBancoItauTeste>(b); });
    LocalHttpServer proxy;
    TEnderecosItau e;
    // The test starts no server at this address. A request can succeed only if it goes through the
    // proxy on 127.0.0.1.
    e.cashManagement = e.token = QStringLiteral("http://127.0.0.2");
    DefinirEnderecosItau(e);
    QTemporaryDir dir;
    TDARoBoleto boleto;
    boleto.Banco().SetTipoCobranca(cobItau);
    boleto.Cedente().SetNome(QStringLiteral("X"));
    boleto.Cedente().SetAgencia(QStringLiteral("1234"));
    boleto.Cedente().SetConta(QStringLiteral("12345"));
    boleto.Cedente().SetContaDigito(QStringLiteral("6"));
    boleto.Cedente().CedenteWS().SetClientID(QStringLiteral("id"));
    boleto.Cedente().CedenteWS().SetClientSecret(QStringLiteral("sec"));
    TDARoWebService& w = boleto.Configuracoes().WebService();
    w.SetVersaoDF(QStringLiteral("V2"));
    w.SetAmbiente(tawsProducao);
    w.SetOperacao(tpBaixa);
    w.SetProxyHost(QStringLiteral("127.0.0.1"));
    w.SetProxyPort(QString::number(proxy.porta()));
    w.SetProxyUser(QStringLiteral("usr"));
    w.SetProxyPass(QStringLiteral("pwd"));
    boleto.Configuracoes().Arquivos().SetPathGravarRegistro(dir.path());
    TDARoTitulo& t = boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("109"));
    t.SetNossoNumero(QStringLiteral("123"));
    // One reply for the token and one for the slip request, both queued on the proxy, so a request
    // that went around it would find no answer.
    proxy.enfileirar(RespostaHttp::json(200, TokenConcedido()));
    proxy.enfileirar(RespostaHttp::vazia(204));
    EXPECT_TRUE(boleto.Enviar());
    const auto reqs = proxy.requisicoes();
    ASSERT_EQ(reqs.size(), 2);
    // Over plain HTTP a proxy receives the full address, not just the path. The slip's id joins
    // branch 1234, account 0012345, digit 6, portfolio 109 and number 00000123, with account and
    // number padded with zeros.
    EXPECT_EQ(reqs[1].alvo, "http://127.0.0.2/cash_management/v2/boletos/12340012345610900000123/baixa");
    EXPECT_EQ(reqs[1].cabecalho("Proxy-Authorization"), "Basic " + QByteArray("usr:pwd").toBase64());
    // The addresses are shared by the whole process, so they are put back to their defaults for
    // the tests that run later.
    DefinirEnderecosItau(TEnderecosItau{});
}

TEST_F(ItauServidorFalso, TimeOutAndCompressedReplies)
{
    boleto->OnPrecisaAutenticar = [](QString& token, DateDays& validade) {
        token = QStringLiteral("t");
        validade = DateDays::fromDateTime(QDateTime::currentDateTime().addSecs(60));
    };
    // The limit is in milliseconds: the reply is held back for 1500, five times longer than the
    // 300 allowed.
    boleto->Configuracoes().WebService().SetTimeOut(300);
    RespostaHttp lenta = RespostaHttp::vazia(204);
    lenta.atrasoMs = 1500;
    srv->enfileirar(lenta);
    {
        TBoletoWS ws(*boleto);
        // Running out of time looks the same as having no connection: false, HTTP code 0 and a
        // non-zero return code, without an exception.
        EXPECT_FALSE(ws.Enviar());
        EXPECT_EQ(ws.RetornoBanco()->HTTPResultCode(), 0);
        EXPECT_NE(ws.RetornoBanco()->CodRetorno(), 0);
    }

    // A gzip body is read decompressed (the reply comes at once: the
    // time-out only stops a hang, however slow the machine).
    boleto->Configuracoes().WebService().SetTimeOut(60000);
    boleto->Configuracoes().WebService().SetOperacao(tpConsultaDetalhe);
    const QByteArray gzip = QByteArray::fromBase64(
        "H4sIAAAAAAACA6tWSkksSVSyiq5WykyJT8rPSS3JV7JSSq9S0gHKpOTDhapra2NrAVrlaJYuAAAA");
    // Checks the test data itself: without the gzip signature the body would pass through
    // unchanged, and the comparison below would fail for the wrong reason.
    ASSERT_EQ(gzip.left(2), QByteArray("\x1f\x8b"));
    srv->enfileirar(RespostaHttp::json(200, gzip));
    EXPECT_TRUE(boleto->Enviar());
    const TDARoBoletoRetornoWS& r = boleto->ListadeBoletos()[0].RetornoWeb();
    // The stored text is the inflated body, and the id is parsed from it, so decompression comes
    // before both logging the reply in the slip and reading it.
    EXPECT_EQ(r.JSON(), R"({"data":[{"id_boleto":"gz","dado_boleto":{}}]})");
    EXPECT_EQ(r.DadosRet().IDBoleto().IDBoleto(), "gz");
}
