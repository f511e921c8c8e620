// The online gateway's operations and answers against the fake Itaú API, and
// the set-up refusals of the providers that have no service here.
#include "collection/gateway/BoletoOnlineGateway.h"
#include "collection/gateway/PixBRCode.h"
#include "slips/webservice/ItauServidorFalso.h"

// Runs operations through Executar and checks the answer they return: success flag, HTTP code,
// message, payloads and Pix text. The fixture starts the fake bank before each test and fills one
// configuration, which tests use as it is, copy or alter. A call that reaches the bank asks for a
// token first, so queued answers must put the token ahead of the operation's own answer. The
// refusal tests queue nothing and check that the server saw no request.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace orlavo;
using namespace orlavo::gateway;
using namespace orlavo::test;

namespace {

class Gateway : public ::testing::Test, protected BancoItauFalso {
protected:
    QTemporaryDir dir;
    TBoletoConfigBanco config;

    void SetUp() override
    {
        LigarBancoFalso(dir.path());
        QFile f(dir.filePath(QStringLiteral("c.pfx")));
        f.open(QIODevice::WriteOnly);
        f.write(certCliente.pfx);
        f.close();
        // A reference, so the assignments below land in the fixture's own config.
        TBoletoCredenciais& c = config.Credenciais;
        c.Ambiente = TAmbienteWS::Producao;
        c.Agencia = QStringLiteral("1234");
        c.Conta = QStringLiteral("12345");
        c.DigitoConta = QStringLiteral("6");
        c.NomeCedente = QStringLiteral("TOVALDINE ALIMENTOS LTDA");
        c.CNPJCPF = QStringLiteral("11222333000181");
        // Differs from the 112 that the query test puts in its title, so that test can tell which
        // of the two was sent.
        c.CarteiraPadrao = QStringLiteral("109");
        c.ClientID = QString::fromLatin1(kClientId);
        c.ClientSecret = QString::fromLatin1(kClientSecret);
        // The configuration holds the path, not the bytes. The file lasts as long as dir, a
        // fixture member, so it is still there when a test calls the gateway.
        c.CertPathPFX = f.fileName();
        c.CertPassword = QString::fromLatin1(kSenhaPfx);
    }
    void TearDown() override { DesligarBancoFalso(); }

    TBoletoTituloData Titulo() const
    {
        TBoletoTituloData t;
        // The slash does not reach the Pix transaction id: 4001/1 is expected there as 40011.
        t.NumeroDocumento = QStringLiteral("4001/1");
        t.NossoNumero = QStringLiteral("00004001");
        t.Valor = Currency::fromCents(12345);
        t.DataVenc = DateDays::fromYmd(2025, 3, 10);
        t.DataDocumento = DateDays::fromYmd(2025, 2, 28);
        t.EspecieDoc = QStringLiteral("DM");
        t.Aceite = u's';
        t.Sacado.Nome = QStringLiteral("MERCADO BOA VISTA LTDA");
        t.Sacado.Documento = QStringLiteral("98765432000110");
        t.PixAtivo = true;
        // The blanks around the key are deliberate: the registration test expects the BR Code
        // built from the trimmed key.
        t.PixChave = QStringLiteral(" 11222333000181 ");
        return t;
    }
};

} // namespace

TEST_F(Gateway, WriteOffAnswered200IsNotASuccess)
{
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::json(200, "{}"));
    const TBoletoResposta r = TBoletoOnlineGateway(config).Executar(TBoletoOperacao::Baixar, {}, "00000123");
    // The code stays 200 while the flag is false, so a caller has to read Sucesso and not the HTTP
    // code.
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(r.CodigoHTTP, 200);
    EXPECT_EQ(r.Mensagem, "Baixa não confirmada pelo banco. HTTP 200");
    EXPECT_EQ(r.PayloadEnvio, "{}");
    EXPECT_EQ(r.PayloadRetorno, "{}");
}

TEST_F(Gateway, QueryWith2xxIsASuccessAndConfirmationFollowsTheWriteOffDate)
{
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::json(200, R"({"data":[{"dado_boleto":{"dados_individuais_boleto":[
        {"situacao_geral_boleto":"Em Aberto","numero_nosso_numero":"00000123"}]}}]})"));
    TBoletoTituloData t;
    t.Carteira = QStringLiteral("112");
    const TBoletoResposta r = TBoletoOnlineGateway(config).Executar(TBoletoOperacao::Consultar, t, "00000123");
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.Mensagem, "Consulta realizada.");
    // The answer above carries no write-off date, so the query succeeds without confirming a
    // write-off.
    EXPECT_FALSE(r.BaixaConfirmada);
    EXPECT_EQ(r.SituacaoBoleto, "Em Aberto");
    // The query passes the title's wallet unchanged (no default wallet).
    EXPECT_TRUE(srv->requisicoes().at(1).alvo.contains("codigo_carteira=112"));

    // This call uses a new gateway object, so a token answer is queued again ahead of the 404.
    srv->enfileirar(RespostaHttp::json(200, TokenConcedido()));
    srv->enfileirar(RespostaHttp::json(404, R"({"mensagem":"nao encontrado"})"));
    const TBoletoResposta f = TBoletoOnlineGateway(config).Executar(TBoletoOperacao::Consultar, t, "00000123");
    EXPECT_FALSE(f.Sucesso);
    EXPECT_EQ(f.Mensagem, "Falha na consulta. HTTP 404");
}

TEST_F(Gateway, RegisterChangeAndPdfAnswerWithTheirTexts)
{
    // Answering by path instead of from a queue leaves the test independent of how many requests
    // each operation makes and in which order.
    srv->definirManipulador([](const RequisicaoHttp& r) {
        return r.path() == "/api/oauth/token" ? RespostaHttp::json(200, TokenConcedido()) : RespostaHttp::json(200, "{}");
    });
    const TBoletoTituloData t = Titulo();
    const TBoletoResposta reg = TBoletoOnlineGateway(config).Executar(TBoletoOperacao::Registrar, t, {});
    EXPECT_TRUE(reg.Mensagem == u"Registro enviado." || reg.Mensagem.startsWith(u"Falha no registro: "))
        << reg.Mensagem.toStdString();
    // The handler only ever answers 200, so a 500 here is the gateway's own code for a failure and
    // not one the bank sent.
    EXPECT_EQ(reg.CodigoHTTP, reg.Sucesso ? 200 : 500);
    // The BR Code: key trimmed, the assignor's name, "SAO PAULO", the document number as transaction id.
    EXPECT_EQ(reg.PixEMV, MontarPixBRCode(QStringLiteral("11222333000181"), QStringLiteral("TOVALDINE ALIMENTOS LTDA"),
                                          QStringLiteral("SAO PAULO"), QStringLiteral("40011"), t.Valor, QString()));
    // Checks the text without relying on MontarPixBRCode: field 05, length 05, then the five
    // characters 40011.
    EXPECT_TRUE(reg.PixEMV.contains(u"0505" "40011"));

    const TBoletoResposta alt = TBoletoOnlineGateway(config).Executar(TBoletoOperacao::Alterar, t, {});
    EXPECT_TRUE(alt.Mensagem == u"Alteração solicitada." || alt.Mensagem.startsWith(u"Falha na alteração: "))
        << alt.Mensagem.toStdString();
    // The same title has Pix active, yet a change returns no BR Code; only the registration above
    // does.
    EXPECT_TRUE(alt.PixEMV.isEmpty());

    // The slip component has no print engine here: the failure answer.
    const TBoletoResposta pdf =
        TBoletoOnlineGateway(config).Executar(TBoletoOperacao::ObterPDF, t, "00004001", dir.filePath("b.pdf"));
    EXPECT_FALSE(pdf.Sucesso);
    EXPECT_EQ(pdf.CodigoHTTP, 500);
    EXPECT_TRUE(pdf.Mensagem.startsWith(u"Falha ao gerar PDF: ")) << pdf.Mensagem.toStdString();
}

TEST_F(Gateway, SetUpErrorsAreRaised)
{
    TBoletoConfigBanco c = config;
    c.Banco = static_cast<TBancoID>(7);
    // Caught by hand because the message text is checked too, which EXPECT_THROW cannot do.
    try {
        TBoletoOnlineGateway(c).Executar(TBoletoOperacao::Baixar, {}, "1");
        // FAIL returns from the test, so a missing exception also skips the checks below.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "Banco não suportado nesta versão do Gateway.");
    }
    c.Banco = TBancoID::Sicoob;
    EXPECT_THROW(TBoletoOnlineGateway(c).Executar(TBoletoOperacao::Baixar, {}, "1"), Exception);
    c.Banco = TBancoID::BancoInter;
    EXPECT_THROW(TBoletoOnlineGateway(c).Executar(TBoletoOperacao::Consultar, {}, "1"), Exception);
    // Back to the supported bank, so the next two refusals come from the data: first a 12-digit
    // number, then a CNPJ whose check digits are changed from 81 to 99.
    c.Banco = TBancoID::Itau;
    EXPECT_THROW(TBoletoOnlineGateway(c).Executar(TBoletoOperacao::Baixar, {}, "123456789012"), Exception);
    c.Credenciais.CNPJCPF = QStringLiteral("11222333000199");
    EXPECT_THROW(TBoletoOnlineGateway(c).Executar(TBoletoOperacao::Baixar, {}, "1"), Exception);
    // Not even a token was requested, so every refusal above came before any contact with the
    // bank.
    EXPECT_EQ(srv->totalRequisicoes(), 0);
}

TEST_F(Gateway, BancoDoBrasilIsRefusedWhileTheSlipIsBuilt)
{
    // The configuration carries no agreement number, which the bank's
    // strategy asks for when the title is built.
    config.Banco = TBancoID::BancoDoBrasil;
    EXPECT_THROW(TBoletoOnlineGateway(config).Executar(TBoletoOperacao::Baixar, {}, "1"), Exception);
    EXPECT_EQ(srv->totalRequisicoes(), 0);
}
