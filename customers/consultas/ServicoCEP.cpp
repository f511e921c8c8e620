/*
 * Looks up a postal code through an rpc-style SOAP 1.1 service and splits its answer into address
 * fields. The settings give the endpoint, namespace and account; the port is built from the first
 * two, while the account is passed with the call. The port returns the service's text unsplit, and
 * CamposLogradouro cuts it up in a separate step.
 */
#include "customers/consultas/ServicoCEP.h"

#include "customers/consultas/Soap.h"
#include "platform/ProtectedSettings.h"

#include <libxml/tree.h>

namespace orlavo::consultas {

namespace {

const xmlChar* X(const QByteArray& s) { return reinterpret_cast<const xmlChar*>(s.constData()); }

// The service's own SOAP action, sent with every call.
const char* const AcaoCEP = "urn:CEPServiceAction";

class CEPServicePortSoap : public CEPServicePort {
public:
    CEPServicePortSoap(QString url, QString ns) : url_(std::move(url)), ns_(std::move(ns)) {}

    QString obterLogradouroAuth(const QString& cep, const QString& usuario, const QString& senha) override
    {
        const QByteArray ns = ns_.toUtf8();
        // Holds the UTF-8 bytes while the nodes are built from raw pointers to them; libxml2 makes
        // its own copies.
        const QList<QPair<QByteArray, QByteArray>> argumentos{
            {"cep", cep.toUtf8()}, {"usuario", usuario.toUtf8()}, {"senha", senha.toUtf8()}};
        RequisicaoSoap r;
        r.url = url_;
        r.acao = QString::fromLatin1(AcaoCEP);
        r.tempoLimiteMs = 20000;
        r.envelope = MontarEnvelope(VersaoSoap::Soap11, [&](xmlNode* corpo) {
            // The body's namespace is the envelope's, set by MontarEnvelope, and encodingStyle has
            // to be qualified with it.
            xmlNs* soapNs = corpo->ns;
            xmlSetNsProp(corpo, soapNs, X("encodingStyle"), X("http://schemas.xmlsoap.org/soap/encoding/"));
            xmlNode* op = xmlNewChild(corpo, nullptr, X("obterLogradouroAuth"), nullptr);
            // The prefix matters: a default namespace here would also take in the argument
            // elements, which must stay unqualified.
            xmlSetNs(op, xmlNewNs(op, X(ns), X("NS1")));
            // The xsi prefix is declared on the Envelope by MontarEnvelope, as is the xsd that the
            // type value below refers to.
            xmlNs* xsi = xmlSearchNs(corpo->doc, corpo, X("xsi"));
            for (const auto& [nome, valor] : argumentos) {
                // The parts are unqualified; a raw node's text is escaped when written.
                xmlNode* a = xmlAddChild(op, xmlNewDocRawNode(corpo->doc, nullptr, X(nome), X(valor)));
                xmlNewNsProp(a, xsi, X("type"), X("xsd:string"));
            }
        });
        const auto resposta = ChamarSoap(r);
        // The result is the response element's first part.
        xmlNode* retorno = PrimeiroElemento(resposta->conteudo());
        // If the response element has no child element, its own text is the result; an empty Body
        // gives an empty text.
        return Texto(retorno ? retorno : resposta->conteudo());
    }

private:
    QString url_, ns_;
};

} // namespace

ConfiguracaoCEP ConfiguracoesCEP()
{
    ConfiguracaoCEP c;
    c.Url = ProtectedSettings::get(QStringLiteral("CepUrl")).trimmed();
    c.Namespace = ProtectedSettings::get(QStringLiteral("CepNamespace")).trimmed();
    // The namespace has a default but the address has none: an empty one makes ChamarSoap raise
    // before anything is sent.
    if (c.Namespace.isEmpty()) c.Namespace = QStringLiteral("urn:CEPService");
    c.Usuario = ProtectedSettings::get(QStringLiteral("CepUsuario"));
    c.Senha = ProtectedSettings::get(QStringLiteral("CepSenha"));
    return c;
}

std::unique_ptr<CEPServicePort> GetCEPServicePort(const ConfiguracaoCEP& config)
{
    return std::make_unique<CEPServicePortSoap>(config.Url, config.Namespace);
}

QStringList CamposLogradouro(const QString& resposta)
{
    const QStringList partes = resposta.split(QLatin1Char(','));
    QStringList campos;
    // Gives five entries whatever the reply holds: "Rua A, Centro, Campinas" yields "Rua A",
    // "Centro", "Campinas" and two empty texts. Parts after the fifth are dropped, and trailing
    // blanks are kept.
    for (int i = 0; i < 5; ++i) {
        QString c = i < partes.size() ? partes[i] : QString();
        qsizetype n = 0;
        while (n < c.size() && c[n].isSpace()) ++n;
        campos << c.mid(n);
    }
    return campos;
}

} // namespace orlavo::consultas
