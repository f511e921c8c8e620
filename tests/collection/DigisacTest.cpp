// The messaging-service client against a fake service on 127.0.0.1: the PDF
// template message, the contact and message queries, and the message lines.
#include "collection/messaging/Digisac.h"
#include "support/LocalHttpServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include "shell/ImpressaoQString.h"
#include <gtest/gtest.h>

using namespace orlavo::mensagens;
using namespace orlavo::test;

namespace {

// The bare form that each decorated token in the tests must be reduced to before it goes into the
// Authorization header.
const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
const QString kServico = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString kTemplate = QStringLiteral("aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");

// Gives each test a small file to send and its own fake service. The file name has a space in it,
// so the tests also show that the name reaches the service unchanged.
class DigisacEnvioTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdf = dir.filePath("Pedido 123.pdf");
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A PDF signature and 100 filler bytes: enough to compare what was sent byte for byte.
        conteudo = QByteArray("%PDF-1.4 ") + QByteArray(100, 'x');
        f.write(conteudo);
    }
    QString base() const { return servidor.url() + "/api/v1"; }

    QTemporaryDir dir;
    QString pdf;
    QByteArray conteudo;
    LocalHttpServer servidor;
};

TEST_F(DigisacEnvioTeste, EnviaModeloComPdfNumeroNormalizadoETokenLimpo)
{
    // The host and token variants must all lead to the same request: a trailing slash, outer
    // spaces, a Bearer prefix, a line break and quotes are cleaned away.
    struct Caso { const char* nome; QString host; QString token; };
    const Caso casos[] = {
        {"bare token", base(), kToken},
        {"Bearer prefix and line break", base() + "/", "Bearer " + kToken + "\r\n"},
        {"quoted", " " + base() + " ", "\"" + kToken + "\""},
    };
    for (const Caso& c : casos) {
        // Forgets the previous case's requests, so the count of 1 and the index 0 below refer to
        // this case.
        servidor.limpar();
        servidor.enfileirar(RespostaHttp::json(201, "{\"id\":\"m1\"}"));
        TDigisacEnvioDocumentos cliente(c.host, c.token, " " + kServico + " ");
        QString retorno, erro;
        // The number is typed the way a user would write it, and the text parameter has spaces
        // around it that must be gone in the body, where "123" is expected.
        ASSERT_TRUE(cliente.EnviarPdfTemplate("(11) 98765-4321", kTemplate, pdf, {" 123 "}, retorno, erro))
            << c.nome << ": " << erro.toStdString();
        // On success the caller gets the service's reply unchanged.
        EXPECT_EQ(retorno, "{\"id\":\"m1\"}");
        ASSERT_EQ(servidor.totalRequisicoes(), 1) << c.nome;
        const RequisicaoHttp r = servidor.requisicoes()[0];
        EXPECT_EQ(r.metodo, "POST");
        // With or without a slash at the end of the host, exactly one separates it from the path.
        EXPECT_EQ(r.alvo, "/api/v1/messages") << c.nome;
        // The prefix is put on once, even if the configured token already had one.
        EXPECT_EQ(r.cabecalho("Authorization"), "Bearer " + kToken.toUtf8()) << c.nome;
        EXPECT_EQ(r.cabecalho("Content-Type"), "application/json");
        EXPECT_EQ(r.cabecalho("Accept"), "application/json");

        const QJsonObject corpo = QJsonDocument::fromJson(r.corpo).object();
        EXPECT_EQ(corpo["type"].toString(), "chat");
        EXPECT_EQ(corpo["number"].toString(), "5511987654321");
        EXPECT_EQ(corpo["serviceId"].toString(), kServico);
        EXPECT_EQ(corpo["hsmId"].toString(), kTemplate);
        EXPECT_TRUE(corpo["uploadingFiles"].toBool());
        const QJsonObject arquivo = corpo["file"].toObject();
        // Decoding the field and comparing it with the file's bytes proves that the content
        // survives the encoding.
        EXPECT_EQ(QByteArray::fromBase64(arquivo["base64"].toString().toLatin1()), conteudo);
        EXPECT_EQ(arquivo["mimetype"].toString(), "application/pdf");
        EXPECT_EQ(arquivo["name"].toString(), "Pedido 123.pdf");
        const QJsonArray grupos = corpo["parameters"].toArray();
        // The template takes two groups: the header carries the document, and its file name
        // repeats the one in "file"; the body carries the texts.
        ASSERT_EQ(grupos.size(), 2);
        EXPECT_EQ(grupos[0]["type"].toString(), "header");
        EXPECT_EQ(grupos[0]["parameters"][0]["document"]["filename"].toString(), "Pedido 123.pdf");
        EXPECT_EQ(grupos[1]["type"].toString(), "body");
        EXPECT_EQ(grupos[1]["parameters"][0]["text"].toString(), "123");
    }
}

TEST_F(DigisacEnvioTeste, CorpoTemMembrosNaOrdemEFicaEmAscii)
{
    // The body builder is called directly with a short number and a base64 text containing a line
    // break, to show that it places its arguments as given, without normalizing the number.
    const QString corpo = TDigisacEnvioDocumentos::CorpoTemplate("5511", "S", "H", "QUJD\r\nREVG", "Pedido São.pdf", {"Olá"});
    const QStringList ordem{"\"type\"", "\"number\"", "\"serviceId\"", "\"hsmId\"", "\"uploadingFiles\"", "\"file\"",
                            "\"parameters\""};
    // Starting at -1 makes the first member count only if it is found. A missing member gives -1
    // as well, which is never greater than the previous position, so absence and wrong order both
    // fail.
    int anterior = -1;
    for (const QString& m : ordem) {
        const int p = corpo.indexOf(m);
        EXPECT_GT(p, anterior) << m.toStdString();
        anterior = p;
    }
    EXPECT_TRUE(corpo.contains("Pedido S\\u00e3o.pdf"));
    EXPECT_TRUE(corpo.contains("Ol\\u00e1"));
    // The line break inside the base64 text is kept, but escaped, since a raw control character
    // would make the JSON invalid.
    EXPECT_TRUE(corpo.contains("QUJD\\u000d\\u000aREVG"));
    for (const QChar c : corpo) EXPECT_LT(c.unicode(), 128);
    EXPECT_TRUE(corpo.contains("\"parameters\":[]") == false);
    // Without texts the body group is still sent, with an empty list, so the template keeps its
    // two groups.
    EXPECT_TRUE(TDigisacEnvioDocumentos::CorpoTemplate("5", "S", "H", "A", "a.pdf", {}).contains(
        "{\"type\":\"body\",\"parameters\":[]}"));
}

TEST_F(DigisacEnvioTeste, RespostasEFalhas)
{
    struct Caso {
        const char* nome;
        // No value means that the client must stop before it sends anything; the request count
        // below checks this.
        std::optional<RespostaHttp> resposta;
        QString numero;
        QString arquivo;
        bool ok;
        QString erro;
    };
    const QString vazio = dir.filePath("vazio.pdf");
    // Opening for writing is enough to create the file with no bytes in it; the temporary closes
    // it at once.
    QFile(vazio).open(QIODevice::WriteOnly);
    // Only the HTTP status decides success, so a 200 with an error text still passes. The two bad
    // numbers come with a file that does not exist and still report the number, which fixes the
    // order: number first, then file.
    const Caso casos[] = {
        {"204 is success", RespostaHttp::vazia(204), "11987654321", pdf, true, ""},
        {"200 with an error text is success", RespostaHttp::json(200, "{\"error\":\"x\"}"), "5511987654321", pdf, true, ""},
        {"400 gives the body", RespostaHttp::json(400, "{\"message\":\"invalid\"}"), "11987654321", pdf, false,
         "Erro Digisac. HTTP 400 - {\"message\":\"invalid\"}"},
        {"no digit stops before the file", std::nullopt, "(--)", dir.filePath("none.pdf"), false,
         "Número do WhatsApp não informado."},
        {"no area code stops before the file", std::nullopt, "98765-4321", dir.filePath("none.pdf"), false,
         "Número do WhatsApp inválido."},
        {"area code 55 with the trunk 0", RespostaHttp::vazia(204), "(055) 99123-4567", pdf, true, ""},
        {"missing file", std::nullopt, "11987654321", dir.filePath("none.pdf"), false,
         "Arquivo PDF não encontrado: " + dir.filePath("none.pdf")},
        {"empty file", std::nullopt, "11987654321", vazio, false, "O arquivo PDF está vazio."},
        {"no path", std::nullopt, "11987654321", "  ", false, "Arquivo PDF não informado."},
    };
    for (const Caso& c : casos) {
        servidor.limpar();
        if (c.resposta) servidor.enfileirar(*c.resposta);
        TDigisacEnvioDocumentos cliente(base(), kToken, kServico);
        QString retorno, erro;
        EXPECT_EQ(cliente.EnviarPdfTemplate(c.numero, kTemplate, c.arquivo, {"1"}, retorno, erro), c.ok) << c.nome;
        EXPECT_EQ(erro, c.erro) << c.nome;
        EXPECT_EQ(servidor.totalRequisicoes(), c.resposta ? 1 : 0) << c.nome;
        // The leading 0 is dropped, and 55 is read as the area code here, not as a country code
        // already present. The country code is therefore still added: 55 + 55 + 991234567.
        if (c.resposta && c.numero == "(055) 99123-4567")
            EXPECT_EQ(QJsonDocument::fromJson(servidor.requisicoes()[0].corpo).object()["number"].toString(),
                      "5555991234567");
    }
    // Settings checked in order, before anything else.
    QString retorno, erro;
    // The number "11" would be refused too, so getting the host's message shows that the settings
    // are checked first.
    EXPECT_FALSE(TDigisacEnvioDocumentos("", kToken, kServico).EnviarPdfTemplate("11", kTemplate, pdf, {}, retorno, erro));
    EXPECT_EQ(erro, "HOST da Digisac não informado.");
    // Prefix, spaces and quotes are removed, nothing is left, and that counts as no token.
    EXPECT_FALSE(TDigisacEnvioDocumentos(base(), "Bearer  \"\"", kServico).EnviarPdfTemplate("11", kTemplate, pdf, {}, retorno, erro));
    EXPECT_EQ(erro, "TOKEN da Digisac não informado.");
    EXPECT_FALSE(TDigisacEnvioDocumentos(base(), kToken, " ").EnviarPdfTemplate("11", kTemplate, pdf, {}, retorno, erro));
    EXPECT_EQ(erro, "SERVICEID da Digisac não informado.");
    // Host, token, service and number are all valid here, so the blank template is the only thing
    // left to complain about.
    EXPECT_FALSE(TDigisacEnvioDocumentos(base(), kToken, kServico).EnviarPdfTemplate("11987654321", " ", pdf, {}, retorno, erro));
    EXPECT_EQ(erro, "ID do template não informado.");
    // The lower-case prefix is not a prefix.
    EXPECT_EQ(LimparTokenDigisac("bearer " + kToken), "bearer " + kToken);
    // Only one slash is taken off the end; a second one stays.
    EXPECT_EQ(LimparHostDigisac("https://x/api/v1//"), "https://x/api/v1/");
}

TEST(DigisacConexao, ConexaoRecusadaDizPorque)
{
    QString url;
    {
        // The server lives just long enough to yield an address. After the block nothing listens
        // there, so a connection to it is refused.
        LocalHttpServer s;
        url = s.url();
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("a.pdf");
    QFile f(pdf);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF");
    // Closed before sending, so that the bytes are on disk when the client reads the file.
    f.close();
    QString retorno, erro;
    EXPECT_FALSE(TDigisacEnvioDocumentos(url, kToken, kServico).EnviarPdfTemplate("11987654321", kTemplate, pdf, {}, retorno, erro));
    // The wording comes from the network layer and may differ between systems, so only a non-empty
    // text is required.
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(TDigisacContatos::Listar(url, kToken, retorno, erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST(DigisacEndereco, SoHttpsForaDestaMaquina)
{
    QString retorno, erro;
    EXPECT_FALSE(TDigisacContatos::Listar("http://digisac.example/api/v1", kToken, retorno, erro));
    EXPECT_TRUE(erro.contains("https")) << erro.toStdString();
}

class DigisacConsultasTeste : public ::testing::Test {
protected:
    QString base() const { return servidor.url() + "/api/v1/"; }
    LocalHttpServer servidor;
};

TEST_F(DigisacConsultasTeste, BuscarPorNumeroEscolheOContatoDoNumero)
{
    // The service searches for numbers that contain the digits, so it can return strangers. In the
    // first case 551198765432100 contains the number wanted and comes first, yet the exact match
    // must win. A single contact is taken even without the 55 in its number; several without an
    // exact match give none.
    struct Caso { const char* nome; QByteArray resposta; bool ok; QString id; QString erro; };
    const Caso casos[] = {
        {"exact number among several",
         R"({"data":[{"id":"c1","data":{"number":"551198765432100"}},{"id":"c2","data":{"number":"5511987654321"}}]})", true,
         "c2", ""},
        {"a single contact is taken", R"({"data":[{"id":"c9","data":{"number":"11987654321"}}]})", true, "c9", ""},
        {"several without an exact match",
         R"({"data":[{"id":"c1","data":{"number":"1"}},{"id":"c2","data":{"number":"2"}}]})", false, "",
         "Contato não encontrado para o número informado."},
        {"empty list", R"({"data":[]})", false, "", "Contato não encontrado para o número informado."},
        {"null data", R"({"data":null})", false, "", "Contato não encontrado para o número informado."},
        {"an array instead of an object", R"([{"id":"c1"}])", false, "", "JSON inválido retornado pela Digisac."},
        {"contact without id", R"({"data":[{"data":{"number":"5511987654321"}}]})", false, "",
         "ID do contato não retornado pela Digisac."},
    };
    for (const Caso& c : casos) {
        servidor.limpar();
        servidor.enfileirar(RespostaHttp::json(200, c.resposta));
        QString id, retorno, erro;
        EXPECT_EQ(TDigisacContatos::BuscarPorNumero(base(), "\"" + kToken + "\"", kServico, "(11) 98765-4321", id, retorno,
                                                    erro),
                  c.ok)
            << c.nome;
        EXPECT_EQ(id, c.id) << c.nome;
        EXPECT_EQ(erro, c.erro) << c.nome;
        // The raw reply is handed back even when the lookup fails, so the caller can see what the
        // service answered.
        EXPECT_EQ(retorno, QString::fromUtf8(c.resposta)) << c.nome;
    }
    const RequisicaoHttp r = servidor.requisicoes().last();
    // Decoded, the filter is $iLike with %5511987654321%: the number is normalized first and then
    // put between wildcards. The percent signs themselves must be sent as %25.
    EXPECT_EQ(r.alvo, "/api/v1/contacts?where[data.number][%24iLike]=%255511987654321%25&where[serviceId]=" + kServico.toUtf8());
    EXPECT_EQ(r.cabecalho("Authorization"), "Bearer " + kToken.toUtf8());
    EXPECT_EQ(r.cabecalho("Accept"), "application/json");

    servidor.limpar();
    servidor.enfileirar(RespostaHttp::json(500, "falhou"));
    QString id, retorno, erro;
    // The channel is blank in this call, and the failed status must give both an error with its
    // code and the untouched body.
    EXPECT_FALSE(TDigisacContatos::BuscarPorNumero(base(), kToken, "", "11987654321", id, retorno, erro));
    EXPECT_EQ(erro, "HTTP 500 - falhou");
    EXPECT_EQ(retorno, "falhou");
    // An empty channel is left out of the query.
    EXPECT_FALSE(servidor.requisicoes()[0].alvo.contains("serviceId"));
}

TEST_F(DigisacConsultasTeste, ClienteSemNumeroNaoBuscaContato)
{
    // One contact would come back to a match-all query: it is another person's.
    servidor.definirManipulador(
        [](const RequisicaoHttp&) { return RespostaHttp::json(200, R"({"data":[{"id":"c1","data":{"number":"5511900000000"}}]})"); });
    const std::pair<QString, QString> casos[] = {
        {"", "Número do WhatsApp não informado."},
        {"sem numero", "Número do WhatsApp não informado."},
        {"98765-4321", "Número do WhatsApp inválido."},
    };
    for (const auto& [numero, mensagem] : casos) {
        // Both outputs start with a dummy text, so the checks prove that they are emptied and not
        // merely left alone.
        QString id = "x", retorno = "x", erro;
        EXPECT_FALSE(TDigisacContatos::BuscarPorNumero(base(), kToken, kServico, numero, id, retorno, erro));
        EXPECT_EQ(erro, mensagem) << numero.toStdString();
        EXPECT_TRUE(id.isEmpty());
        EXPECT_TRUE(retorno.isEmpty());
    }
    // The search matches on parts of a number, so an empty one would match everybody. The handler
    // would answer such a query with a contact, which is why no request may go out at all.
    EXPECT_EQ(servidor.totalRequisicoes(), 0);
}

TEST_F(DigisacConsultasTeste, MensagensRecebidasSemTicketsNemEnviadas)
{
    // Message 2 was sent by the company itself and 3 is a ticket entry, so both are dropped.
    // Message 4 has no isFromMe and counts as received.
    servidor.enfileirar(RespostaHttp::json(
        200, R"({"data":[{"id":"1","type":"chat","text":"Olá","isFromMe":false},{"id":"2","type":"chat","isFromMe":true},)"
             R"({"id":"3","type":"Ticket"},{"id":"4","type":"audio"}]})"));
    QString retorno, erro;
    ASSERT_TRUE(TDigisacContatos::BuscarMensagens(base(), kToken, "c 1", retorno, erro)) << erro.toStdString();
    const QJsonArray a = QJsonDocument::fromJson(retorno.toUtf8()).array();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0]["id"].toString(), "1");
    EXPECT_EQ(a[1]["id"].toString(), "4");
    // The filtered list is written anew as JSON with accents escaped, so it is not the service's
    // text passed on.
    EXPECT_TRUE(retorno.contains("Ol\\u00e1"));
    // The space in the contact id is encoded, and one page of up to 10000 messages is requested.
    EXPECT_EQ(servidor.requisicoes()[0].alvo, "/api/v1/messages?where[contactId]=c%201&page=1&perPage=10000");

    servidor.enfileirar(RespostaHttp::json(200, R"({"data":[{"id":"AbC","type":"chat","text":"x"}]})"));
    // The id is compared without regard to case, and the result is the single message object
    // instead of a list.
    ASSERT_TRUE(TDigisacContatos::BuscarMensagemPorId(base(), kToken, "c1", "abc", retorno, erro));
    EXPECT_EQ(QJsonDocument::fromJson(retorno.toUtf8()).object()["id"].toString(), "AbC");
    servidor.enfileirar(RespostaHttp::json(200, R"({"data":[{"id":"x"}]})"));
    // A list without the id and a reply without any list, tried next, are different failures with
    // their own messages.
    EXPECT_FALSE(TDigisacContatos::BuscarMensagemPorId(base(), kToken, "c1", "abc", retorno, erro));
    EXPECT_EQ(erro, "Mensagem não encontrada.");
    servidor.enfileirar(RespostaHttp::json(200, R"({"data":null})"));
    EXPECT_FALSE(TDigisacContatos::BuscarMensagemPorId(base(), kToken, "c1", "abc", retorno, erro));
    EXPECT_EQ(erro, "Nenhuma mensagem retornada pela Digisac.");
    // A failed message lookup returns no text, unlike BuscarPorNumero, which keeps the raw reply.
    EXPECT_TRUE(retorno.isEmpty());

    servidor.enfileirar(RespostaHttp::json(200, "{}"));
    ASSERT_TRUE(TDigisacContatos::BuscarDadosAudio(base(), kToken, "m1", retorno, erro));
    const QByteArray alvo = servidor.requisicoes().last().alvo;
    // The whole query travels as one percent-encoded JSON value, so it is decoded before the
    // comparison; 6 is the length of "query=". It asks for the file to be included, with a page
    // size of 1 because an id names one message.
    EXPECT_EQ(QUrl::fromPercentEncoding(alvo.mid(alvo.indexOf("query=") + 6)),
              R"({"where":{"id":"m1"},"include":["file"],"page":1,"perPage":1})");
}

TEST(DigisacLinhas, FormatarMensagensNoHorarioDaEmpresa)
{
    // Times are shown at UTC-3: 12:30Z becomes 09:30, and 01:05Z falls on the evening before,
    // 22:05 on 01/03. A time that already has the offset -03:00 keeps its hour. An unreadable
    // timestamp is printed as it came, a missing one leaves the front empty, and an unknown type
    // appears in brackets under its own name.
    const QStringList linhas = TDigisacContatos::FormatarMensagens(
        R"([{"timestamp":"2026-03-02T12:30:00.000Z","type":"chat","text":"Bom dia"},)"
        R"({"timestamp":"2026-03-02T01:05:00Z","type":"AUDIO","id":"a1"},)"
        R"({"timestamp":"2026-03-02T10:00:00-03:00","type":"image"},)"
        R"({"timestamp":"ontem","type":"document"},{"type":"video"},{"timestamp":"2026-03-02T12:00:00Z","type":"sticker"}])");
    EXPECT_EQ(linhas, (QStringList{"02/03/2026 09:30 - Bom dia", "01/03/2026 22:05 - [Áudio] ID: a1",
                                   "02/03/2026 10:00 - [Imagem]", "ontem - [Documento]", " - [Vídeo]",
                                   "02/03/2026 09:00 - [sticker]"}));
    // An empty list, text that is not JSON and an object instead of an array all give no lines and
    // raise nothing. The input must be the bare array that BuscarMensagens returns, not the
    // service's reply with its "data" member.
    EXPECT_TRUE(TDigisacContatos::FormatarMensagens("[]").isEmpty());
    EXPECT_TRUE(TDigisacContatos::FormatarMensagens("não é json").isEmpty());
    EXPECT_TRUE(TDigisacContatos::FormatarMensagens("{\"data\":[]}").isEmpty());
}

} // namespace
