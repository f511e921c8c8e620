/*
 * Builds SOAP envelopes, posts them and hands back the parsed reply. A client first calls
 * MontarEnvelope with a callback that fills the Body, then ChamarSoap with the resulting bytes,
 * and reads the returned tree through the small node helpers. The tree belongs to the
 * RespostaSoap, so nodes are usable just while that object lives. The helpers accept null, which
 * lets calls be chained and checked once at the end.
 */
#include "customers/consultas/Soap.h"

#include "platform/xml/XmlSemDtd.h"

#include "platform/Excecao.h"
#include "slips/webservice/HttpSender.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

namespace orlavo::consultas {

namespace {

const char* const NsSoap11 = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const NsSoap12 = "http://www.w3.org/2003/05/soap-envelope";

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// libxml2 keeps the prefix apart from the node's name, so "soap:Body" and "Body" both match
// "Body".
bool chamado(xmlNode* no, const char* nome)
{
    return no && no->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(no->name), nome) == 0;
}

// When neither version's reason is present, the whole text of the fault is used with its blanks
// collapsed, so some detail still reaches the message.
QString textoFalha(xmlNode* falha)
{
    // SOAP 1.1: faultstring; SOAP 1.2: Reason/Text.
    QString t = TextoFilho(falha, "faultstring").trimmed();
    if (t.isEmpty())
        t = Texto(Descendente(Filho(falha, "Reason"), "Text")).trimmed();
    if (t.isEmpty())
        t = Texto(falha).simplified();
    return t;
}

} // namespace

// Freeing the document frees its whole tree, conteudo_ included, so that pointer must not be freed
// by itself.
RespostaSoap::~RespostaSoap() { xmlFreeDoc(doc_); }

QByteArray MontarEnvelope(VersaoSoap versao, const std::function<void(xmlNode*)>& preencherCorpo)
{
    xmlDoc* doc = xmlNewDoc(X("1.0"));
    xmlNode* env = xmlNewDocNode(doc, nullptr, X("Envelope"), nullptr);
    xmlDocSetRootElement(doc, env);
    const bool v11 = versao == VersaoSoap::Soap11;
    xmlNs* ns = xmlNewNs(env, X(v11 ? NsSoap11 : NsSoap12), X(v11 ? "SOAP-ENV" : "soap12"));
    xmlSetNs(env, ns);
    xmlNewNs(env, X("http://www.w3.org/2001/XMLSchema"), X("xsd"));
    xmlNewNs(env, X("http://www.w3.org/2001/XMLSchema-instance"), X("xsi"));
    if (v11)
        xmlNewNs(env, X("http://schemas.xmlsoap.org/soap/encoding/"), X("SOAP-ENC"));
    xmlNode* corpo = xmlNewChild(env, ns, X("Body"), nullptr);
    // The callback runs before this function returns, so it may capture locals by reference. The
    // node it gets dies with the document below and must not be kept.
    preencherCorpo(corpo);
    xmlChar* buf = nullptr;
    int tam = 0;
    xmlDocDumpMemoryEnc(doc, &buf, &tam, "UTF-8");
    QByteArray saida(reinterpret_cast<const char*>(buf), tam);
    xmlFree(buf);
    xmlFreeDoc(doc);
    return saida;
}

std::unique_ptr<RespostaSoap> ChamarSoap(const RequisicaoSoap& r)
{
    if (r.url.trimmed().isEmpty())
        throw Exception(QStringLiteral("Endereço do serviço não configurado"));
    ws::HttpSender http;
    http.timeoutMs = r.tempoLimiteMs;
    http.document = r.envelope;
    http.replyToDocument = false;
    // The versions carry the action differently: 1.1 in a SOAPAction header, 1.2 as a parameter of
    // the content type.
    if (r.versao == VersaoSoap::Soap11) {
        http.mimeType = QStringLiteral("text/xml; charset=utf-8");
        http.headers << QStringLiteral("SOAPAction: \"%1\"").arg(r.acao);
    } else {
        http.mimeType = QStringLiteral("application/soap+xml; charset=utf-8; action=\"%1\"").arg(r.acao);
    }
    http.pfxFile = r.arquivoPfx;
    http.keyPassword = r.senhaPfx;
    http.caFile = r.arquivoCA;
    // Failing here means that no reply came. The separate exception type keeps the curl code, so a
    // caller can tell this from an error the service answered with.
    if (!http.httpMethod(QStringLiteral("POST"), r.url.trimmed()))
        throw FalhaTransporteSoap(http.socketErrorDesc.isEmpty() ? QStringLiteral("Falha de comunicação com o serviço")
                                                                 : http.socketErrorDesc,
                                  http.curlCode);

    const QByteArray& corpo = http.replyBody;
    // A reply that declares a document type is no SOAP message: it is
    // refused before any of its entities is expanded.
    xmlDoc* doc = corpo.isEmpty() ? nullptr : xml::LerXmlSemDtd(corpo).doc;
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    xmlNode* body = chamado(raiz, "Envelope") ? Filho(raiz, "Body") : nullptr;
    const QString http_ = QStringLiteral("HTTP %1 %2").arg(http.resultCode).arg(http.resultString).trimmed();
    // Without a Body the HTTP status is the better reason, for instance when a 404 comes with an
    // HTML page; a 200 with such content is reported as an invalid reply.
    if (!body) {
        xmlFreeDoc(doc);
        if (http.resultCode != 200)
            throw Exception(http_);
        throw Exception(QStringLiteral("Resposta inválida do serviço"));
    }
    xmlNode* conteudo = PrimeiroElemento(body);
    // The fault is examined before the status because SOAP faults usually arrive with HTTP 500,
    // and their text says more than the status line.
    if (chamado(conteudo, "Fault")) {
        // The text is copied out before the document is freed, as the nodes are gone afterwards.
        const QString t = textoFalha(conteudo);
        xmlFreeDoc(doc);
        throw Exception(t.isEmpty() ? http_ : t);
    }
    if (http.resultCode != 200) {
        xmlFreeDoc(doc);
        throw Exception(http_);
    }
    // From here the RespostaSoap owns the document; the error paths above free it themselves.
    return std::make_unique<RespostaSoap>(doc, conteudo);
}

xmlNode* PrimeiroElemento(xmlNode* pai)
{
    for (xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) return n;
    return nullptr;
}

xmlNode* Filho(xmlNode* pai, const char* nome)
{
    for (xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (chamado(n, nome)) return n;
    return nullptr;
}

// Returns the first match in document order, so an outer element wins over one of the same name
// inside it.
xmlNode* Descendente(xmlNode* raiz, const char* nome)
{
    if (!raiz) return nullptr;
    if (chamado(raiz, nome)) return raiz;
    for (xmlNode* n = raiz->children; n; n = n->next)
        if (xmlNode* achado = Descendente(n, nome)) return achado;
    return nullptr;
}

QString Texto(xmlNode* no)
{
    if (!no) return {};
    // The content includes the text of nested elements and comes as a new buffer that the caller
    // has to release with xmlFree.
    xmlChar* t = xmlNodeGetContent(no);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return s;
}

QString TextoFilho(xmlNode* pai, const char* nome) { return Texto(Filho(pai, nome)); }

} // namespace orlavo::consultas
