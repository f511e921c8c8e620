// The postal-code lookup against a loopback SOAP server: the request the
// client sends, and the register's boxes filled from the 5-field reply, a
// short reply and a fault.
#include "customers/CadClientes.h"
#include "customers/consultas/ServicoCEP.h"

#include "../shell/CadastrosFixture.h"
#include "support/LocalHttpServer.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace orlavo;
using namespace orlavo::clientes;
using test::LocalHttpServer;
using test::RespostaHttp;

namespace {

// Wraps retorno in a successful SOAP reply. The text is inserted as it stands, so a caller must
// not pass "&" or "<" unless it is already escaped.
RespostaHttp respostaSoap(const QByteArray& retorno)
{
    RespostaHttp r;
    r.cabecalhos.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
    r.corpo = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
              "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>"
              "<ns1:obterLogradouroAuthResponse xmlns:ns1=\"urn:CepTeste\">"
              "<return xsi:type=\"xsd:string\">" + retorno + "</return>"
              "</ns1:obterLogradouroAuthResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    return r;
}

// A SOAP 1.1 fault travels with HTTP status 500, so the client has to cope with an error status
// that still has a body. Its fault text is not expected in the message shown to the user.
RespostaHttp falhaSoap()
{
    RespostaHttp r;
    r.status = 500;
    r.motivo = "Internal Server Error";
    r.corpo = "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
              "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Usuario invalido</faultstring>"
              "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    return r;
}

// Fixture that points the lookup at a local server through environment variables and opens the
// customer register on the screen. A test queues a reply on srv, triggers the lookup, then
// compares the request received, the address boxes and the messages.
class ConsultaCEP : public test::CadastrosFixture {
protected:
    void SetUp() override
    {
        CadastrosFixture::SetUp();
        // srv is a member and already exists when SetUp runs, so its address can be used here. The
        // variables are set before any lookup reads its configuration.
        qputenv("ORLAVO_CEPURL", (srv.url() + "/cep/servico.php").toUtf8());
        qputenv("ORLAVO_CEPNAMESPACE", "urn:CepTeste");
        qputenv("ORLAVO_CEPUSUARIO", "orlavo");
        // Holds the characters that XML must escape, so a password pasted raw into the request
        // would be noticed.
        qputenv("ORLAVO_CEPSENHA", "s&nha<1>");
        executar(principal(), "INSERT INTO CadClientes (CODCLIENTE, NOME, CPF_CNPJ, TIPO, UF_NF, CEP_NF) VALUES "
                              "(29001, 'MERCEARIA CEP', '29.001.000/0001-00', 'J', 'RJ', '01001000')");
        // Opened after the customer is inserted, so the register can show that row. Messages from
        // opening it are dropped before the test begins.
        tela = new TCadClientesForm1;
        tela->FormShow();
        msgs.clear();
    }
    void TearDown() override
    {
        // The form goes before the base class releases what it works on. The variables are then
        // removed, because they belong to the process and would reach later tests.
        delete tela;
        for (const char* v : {"ORLAVO_CEPURL", "ORLAVO_CEPNAMESPACE", "ORLAVO_CEPUSUARIO", "ORLAVO_CEPSENHA"})
            qunsetenv(v);
        CadastrosFixture::TearDown();
    }
    QStringList caixas(const CamposEndereco& c)
    {
        QStringList t{c.Endereco->text(), c.Bairro->text(), c.Municipio->text(), c.UF->text()};
        // The billing address has no box for the municipality code, so its pointer is null and the
        // list has four entries instead of five. Expected lists must match that length.
        if (c.CodMunicipio) t << c.CodMunicipio->text();
        return t;
    }

    LocalHttpServer srv;
    TCadClientesForm1* tela = nullptr;
};

} // namespace

TEST_F(ConsultaCEP, OClienteEnviaAOperacaoAutenticadaEmSoap11)
{
    // The reply is queued first because the call below waits for its answer.
    srv.enfileirar(respostaSoap("PRACA DA SE, SE, SAO PAULO, SP, 3550308"));
    const consultas::ConfiguracaoCEP c = consultas::ConfiguracoesCEP();
    // Calls the service directly, without the screen. The postal code keeps its hyphen here,
    // whereas the screen test sends the digits as typed in the box.
    const QString r = consultas::GetCEPServicePort(c)->obterLogradouroAuth("01001-000", c.Usuario, c.Senha);
    EXPECT_EQ(r, "PRACA DA SE, SE, SAO PAULO, SP, 3550308");

    ASSERT_EQ(srv.totalRequisicoes(), 1);
    const auto req = srv.requisicoes().at(0);
    EXPECT_EQ(req.metodo, "POST");
    EXPECT_EQ(req.path(), "/cep/servico.php");
    EXPECT_EQ(req.cabecalho("SOAPAction"), "\"urn:CEPServiceAction\"");
    EXPECT_TRUE(req.cabecalho("Content-Type").startsWith("text/xml"));
    const QByteArray& corpo = req.corpo;
    EXPECT_TRUE(corpo.contains("http://schemas.xmlsoap.org/soap/envelope/"));
    // The check starts at the colon, so it does not fix the prefix of the operation's element, but
    // the namespace must be the one taken from the environment.
    EXPECT_TRUE(corpo.contains(":obterLogradouroAuth xmlns:NS1=\"urn:CepTeste\"")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("<cep xsi:type=\"xsd:string\">01001-000</cep>")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("<usuario xsi:type=\"xsd:string\">orlavo</usuario>"));
    // The password travels escaped, never as markup.
    EXPECT_TRUE(corpo.contains("<senha xsi:type=\"xsd:string\">s&amp;nha&lt;1&gt;</senha>"));
}

TEST_F(ConsultaCEP, RespostasPreenchemAPagina)
{
    struct Caso {
        const char* nome;
        PaginaCadCliente pagina;
        RespostaHttp resposta;
        QStringList esperado;   // street, district, municipality, UF [, code]
        QStringList mensagens;
    };
    const QString falha = QStringLiteral("Não foi possível buscar o CEP!");
    // Fields are split at the commas and trimmed, so the double blank before SE disappears. A
    // three-field reply empties UF and code instead of leaving old values beside a new street. A
    // fault, an empty reply and a dropped connection leave all boxes as they were; the first two
    // share one message, and the third names the connection.
    const std::vector<Caso> casos = {
        {"cinco campos", PgEndNotaFiscal, respostaSoap("PRACA DA SE,  SE, SAO PAULO, SP, 3550308"),
         {"PRACA DA SE", "SE", "SAO PAULO", "SP", "3550308"}, {}},
        {"tres campos", PgEndNotaFiscal, respostaSoap("RUA UM, CENTRO, CAMPINAS"),
         {"RUA UM", "CENTRO", "CAMPINAS", "", ""}, {}},
        {"entrega", PgEndEntrega, respostaSoap("AV DOIS, VILA, SUMARE, SP, 3552403"),
         {"AV DOIS", "VILA", "SUMARE", "SP", "3552403"}, {}},
        {"cobranca sem codigo", PgEndCobranca, respostaSoap("AV TRES, ALTO, ITU, SP, 3523909"),
         {"AV TRES", "ALTO", "ITU", "SP"}, {}},
        {"falha", PgEndNotaFiscal, falhaSoap(), {"ANTES", "ANTES", "ANTES", "XX", "1"}, {falha + "\nCEP não encontrado."}},
        {"sem endereco", PgEndNotaFiscal, respostaSoap(""), {"ANTES", "ANTES", "ANTES", "XX", "1"},
         {falha + "\nCEP não encontrado."}},
        {"sem resposta", PgEndNotaFiscal, RespostaHttp::derrubar(), {"ANTES", "ANTES", "ANTES", "XX", "1"},
         {falha + "\nSem conexão com o serviço de CEP."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        tela->PageControl1->setTabEnabled(c.pagina, true);
        tela->PageControl1->setCurrentIndex(c.pagina);
        // Picks the group of boxes that belongs to the open page, since the button works on the
        // page shown.
        CamposEndereco& campos = c.pagina == PgEndNotaFiscal ? tela->NF : c.pagina == PgEndEntrega ? tela->Ent : tela->Cob;
        // Known old values make the difference visible between a box that was emptied and one that
        // was not touched.
        for (QLineEdit* e : {campos.Endereco, campos.Bairro, campos.Municipio}) e->setText("ANTES");
        campos.UF->setText("XX");
        if (campos.CodMunicipio) campos.CodMunicipio->setText("1");
        campos.Cep->setText("01001000");
        // Clears the requests and replies of the previous case, so that the count of one below
        // applies to this case alone. That count also shows that a failed lookup is not repeated.
        srv.limpar();
        srv.enfileirar(c.resposta);
        msgs.clear();
        tela->SpeedButton11Click();
        EXPECT_EQ(caixas(campos), c.esperado);
        EXPECT_EQ(msgs.texts(), c.mensagens);
        EXPECT_EQ(srv.totalRequisicoes(), 1);
        // Stops the test before at(0) is used on an empty list.
        ASSERT_EQ(srv.requisicoes().size(), 1);
        EXPECT_TRUE(srv.requisicoes().at(0).corpo.contains(">01001000</cep>"));
    }
    // Nothing is stored by the lookup.
    EXPECT_EQ(linhas(principal(), "SELECT CIDADE_NF FROM CadClientes WHERE CODCLIENTE = 29001"), QStringList{""});
}

TEST_F(ConsultaCEP, SemCEPPedeOCEPDaPaginaENaoChamaOServico)
{
    const std::vector<std::pair<PaginaCadCliente, QString>> casos = {
        {PgEndNotaFiscal, "Para fazer a busca do endereço, é necessário digitar o CEP do endereço da nota fiscal!"},
        {PgEndCobranca, "Para fazer a busca do endereço, é necessário digitar o CEP do endereço de cobrança!"},
        {PgEndEntrega, "Para fazer a busca do endereço, é necessário digitar o CEP do endereço de entrega!"},
    };
    // With an empty postal code, each page asks for its own one by name, and the button goes no
    // further.
    for (const auto& [pagina, texto] : casos) {
        tela->PageControl1->setTabEnabled(pagina, true);
        tela->PageControl1->setCurrentIndex(pagina);
        (pagina == PgEndNotaFiscal ? tela->NF : pagina == PgEndEntrega ? tela->Ent : tela->Cob).Cep->clear();
        msgs.clear();
        tela->SpeedButton11Click();
        EXPECT_EQ(msgs.texts(), QStringList{texto});
    }
    // On another page the button does nothing.
    tela->PageControl1->setCurrentIndex(PgComplemento);
    msgs.clear();
    tela->SpeedButton11Click();
    EXPECT_TRUE(msgs.shown.empty());
    // srv is not cleared in this test, so the zero covers the three pages without a postal code as
    // well as the page without an address.
    EXPECT_EQ(srv.totalRequisicoes(), 0);
}
