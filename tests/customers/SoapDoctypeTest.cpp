// SOAP replies that declare a document type are not SOAP messages: they are
// refused before any entity is expanded, however many references they hold.
#include "customers/consultas/Soap.h"
#include "platform/Excecao.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

using namespace orlavo;
using namespace orlavo::consultas;
using test::LocalHttpServer;
using test::RespostaHttp;

namespace {

// A reply whose internal DTD defines one entity that the body references
// `referencias` times.
QByteArray RespostaComEntidade(int referencias)
{
    QByteArray refs;
    for (int i = 0; i < referencias; ++i) refs += "&e;";
    return "<?xml version=\"1.0\"?><!DOCTYPE Envelope [<!ENTITY e \"" + QByteArray(200, 'x') + "\">]>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><r>" + refs +
           "</r></soap:Body></soap:Envelope>";
}

QString Erro(LocalHttpServer& srv, int status, const QByteArray& corpo)
{
    RespostaHttp r;
    r.status = status;
    r.motivo = status == 200 ? "OK" : "Internal Server Error";
    r.cabecalhos.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
    r.corpo = corpo;
    srv.enfileirar(r);
    RequisicaoSoap req;
    req.url = srv.url() + "/servico";
    req.acao = "urn:teste";
    req.envelope = "<x/>";
    try {
        ChamarSoap(req);
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(SoapDoctype, RespostaComDoctypeNaoESoapMesmoComDezMilReferencias_MendedFault)
{
    LocalHttpServer srv;
    EXPECT_EQ(Erro(srv, 200, RespostaComEntidade(10000)), "Resposta inválida do serviço");
    EXPECT_EQ(Erro(srv, 500, RespostaComEntidade(10000)), "HTTP 500 Internal Server Error");
    // An external DTD is refused the same way, and is never fetched.
    EXPECT_EQ(Erro(srv, 200,
                   "<!DOCTYPE Envelope SYSTEM \"http://127.0.0.1:1/x.dtd\"><soap:Envelope "
                   "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><r/></soap:Body>"
                   "</soap:Envelope>"),
              "Resposta inválida do serviço");
    // The same reply without the declaration is read.
    EXPECT_EQ(Erro(srv, 200,
                   "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><r>1</r>"
                   "</soap:Body></soap:Envelope>"),
              "");
}
