/*
 * Asks a state's tax authority for the register entries of one CPF or CNPJ. The settings function
 * supplies the address and CA bundle for the state, the caller adds the certificate, and the
 * factory wraps the result in a client. A query builds the request inside a SOAP 1.2 envelope,
 * sends it through ChamarSoap and copies the reply's nodes into plain structures, so nothing of
 * the XML outlives the call.
 */
#include "customers/consultas/ConsultaCadastro.h"

#include "customers/consultas/Soap.h"
#include "platform/Excecao.h"
#include "platform/ProtectedSettings.h"

#include <libxml/tree.h>

namespace orlavo::consultas {

namespace {

const char* const NsWsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4";
const char* const NsNFe = "http://www.portalfiscal.inf.br/nfe";
const char* const UrlSP = "https://nfe.fazenda.sp.gov.br/ws/cadconsultacadastro4.asmx";

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// A raw node keeps the value as literal text, so an "&" in it is escaped on writing instead of
// being read as an entity. The node has no namespace of its own and is written without a prefix,
// which places it under the default namespace declared on ConsCad.
xmlNode* texto(xmlNode* pai, const char* nome, const QString& valor)
{
    const QByteArray v = valor.toUtf8();
    return xmlAddChild(pai, xmlNewDocRawNode(pai->doc, nullptr, X(nome), X(v.constData())));
}

// Ten characters are enough for the date, so "2020-03-15T00:00:00-03:00" gives 2020-03-15. An
// absent or unreadable date gives a null QDate.
QDate data(xmlNode* pai, const char* nome)
{
    const QString t = TextoFilho(pai, nome).trimmed();
    return t.isEmpty() ? QDate() : QDate::fromString(t.left(10), Qt::ISODate);
}

// Absent elements become empty texts, and a missing or non-numeric cSit becomes 0. An entry
// without "ender" is accepted as well, because TextoFilho takes a null parent, and its address
// fields stay empty.
CadastroContribuinte lerCadastro(xmlNode* inf)
{
    CadastroContribuinte c;
    auto t = [inf](const char* nome) { return TextoFilho(inf, nome).trimmed(); };
    c.IE = t("IE");
    c.UF = t("UF");
    c.cSit = t("cSit").toInt();
    c.xNome = t("xNome");
    c.xFant = t("xFant");
    c.xRegApur = t("xRegApur");
    c.CNAE = t("CNAE");
    c.dIniAtiv = data(inf, "dIniAtiv");
    c.dUltSit = data(inf, "dUltSit");
    c.dBaixa = data(inf, "dBaixa");
    c.IEUnica = t("IEUnica");
    c.IEAtual = t("IEAtual");
    xmlNode* ender = Filho(inf, "ender");
    auto e = [ender](const char* nome) { return TextoFilho(ender, nome).trimmed(); };
    c.xLgr = e("xLgr");
    c.nro = e("nro");
    c.xCpl = e("xCpl");
    c.xBairro = e("xBairro");
    c.cMun = e("cMun");
    c.xMun = e("xMun");
    c.CEP = e("CEP");
    return c;
}

class ConsultaCadastroSefaz : public ConsultaCadastroContribuinte {
public:
    explicit ConsultaCadastroSefaz(ConfiguracaoConsultaCadastro c) : config_(std::move(c)) {}

    RetornoConsultaCadastro Consultar(const PedidoConsultaCadastro& p) override
    {
        // Address and certificate are checked before any XML is built, so a setup problem is
        // reported by its own message and not as a transport failure.
        if (config_.Url.trimmed().isEmpty())
            throw Exception(QStringLiteral("Serviço de consulta de cadastro não configurado para a UF ") + p.UF);
        if (config_.ArquivoCertificado.trimmed().isEmpty())
            throw Exception(QStringLiteral("Certificado digital não informado"));
        RequisicaoSoap r;
        r.versao = VersaoSoap::Soap12;
        r.url = config_.Url;
        r.acao = QString::fromLatin1(NsWsdl) + QStringLiteral("/consultaCadastro");
        r.arquivoPfx = config_.ArquivoCertificado;
        r.senhaPfx = config_.SenhaCertificado.toUtf8();
        r.arquivoCA = config_.ArquivoCA;
        r.envelope = MontarEnvelope(VersaoSoap::Soap12, [&](xmlNode* corpo) {
            xmlNode* msg = xmlNewChild(corpo, nullptr, X("nfeDadosMsg"), nullptr);
            // xmlNewChild without a namespace inherits the parent's, here the envelope's, so it is
            // replaced by one declared on the node. ConsCad does the same below, and infCons then
            // inherits the NF-e namespace from it.
            xmlSetNs(msg, xmlNewNs(msg, X(NsWsdl), nullptr));
            xmlNode* cons = xmlNewChild(msg, nullptr, X("ConsCad"), nullptr);
            xmlSetNs(cons, xmlNewNs(cons, X(NsNFe), nullptr));
            xmlNewProp(cons, X("versao"), X("2.00"));
            xmlNode* inf = xmlNewChild(cons, nullptr, X("infCons"), nullptr);
            texto(inf, "xServ", QStringLiteral("CONS-CAD"));
            texto(inf, "UF", p.UF);
            // The schema takes one document: the CNPJ when both are given.
            if (!p.CNPJ.isEmpty())
                texto(inf, "CNPJ", p.CNPJ);
            else
                texto(inf, "CPF", p.CPF);
        });
        const auto resposta = ChamarSoap(r);
        // The result is searched at any depth, so wrappers around it do not matter. Filho accepts
        // null, so the check on infCons also covers a missing retConsCad.
        xmlNode* ret = Descendente(resposta->conteudo(), "retConsCad");
        xmlNode* infCons = Filho(ret, "infCons");
        if (!infCons)
            throw Exception(QStringLiteral("Resposta sem o retorno da consulta"));
        RetornoConsultaCadastro retorno;
        // A refusal by the authority is no exception here: the caller must look at cStat and
        // xMotivo, and infCad may be empty.
        retorno.cStat = TextoFilho(infCons, "cStat").trimmed().toInt();
        retorno.xMotivo = TextoFilho(infCons, "xMotivo").trimmed();
        for (xmlNode* n = infCons->children; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, X("infCad")) == 0)
                retorno.infCad.append(lerCadastro(n));
        return retorno;
    }

private:
    ConfiguracaoConsultaCadastro config_;
};

} // namespace

ConfiguracaoConsultaCadastro ConfiguracoesConsultaCadastro(const QString& uf)
{
    ConfiguracaoConsultaCadastro c;
    const QString estado = uf.trimmed().toUpper();
    // The state becomes part of the setting's name: " sp " reads "CadastroSefazUrlSP". Without a
    // setting, states other than SP get an empty address, which Consultar refuses.
    c.Url = ProtectedSettings::get(QStringLiteral("CadastroSefazUrl") + estado,
                                   estado == QLatin1String("SP") ? QString::fromLatin1(UrlSP) : QString())
                .trimmed();
    c.ArquivoCA = ProtectedSettings::get(QStringLiteral("CadastroSefazCA")).trimmed();
    return c;
}

std::unique_ptr<ConsultaCadastroContribuinte> CriarConsultaCadastroSefaz(const ConfiguracaoConsultaCadastro& config)
{
    return std::make_unique<ConsultaCadastroSefaz>(config);
}

} // namespace orlavo::consultas
