#pragma once
// A SOAP call over the web-service layer's HTTP sender: the envelope is built
// and the reply read with libxml2. A reply's Fault, a transport failure, an
// HTTP error without a Fault or a reply that is not a SOAP envelope raises
// orlavo::Exception with the reason.
#include "platform/Excecao.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

typedef struct _xmlNode xmlNode;
typedef struct _xmlDoc xmlDoc;

namespace orlavo::consultas {

enum class VersaoSoap { Soap11, Soap12 };

// No HTTP reply came (no connection, time-out, transfer cut): `codigoCurl`
// is the transfer's result code.
class FalhaTransporteSoap : public Exception {
public:
    FalhaTransporteSoap(const QString& texto, int codigoCurl) : Exception(texto), codigoCurl(codigoCurl) {}
    int codigoCurl;
};

struct RequisicaoSoap {
    VersaoSoap versao = VersaoSoap::Soap11;
    QString url;
    QString acao;            // SOAPAction (1.1) or the action parameter (1.2)
    QByteArray envelope;
    int tempoLimiteMs = 30000;
    // Client certificate (PKCS#12 file and its password) and the servers' CA bundle.
    QString arquivoPfx;
    QByteArray senhaPfx;
    QString arquivoCA;
};

// A parsed reply; the element inside the Body stays valid while it lives.
class RespostaSoap {
public:
    explicit RespostaSoap(xmlDoc* doc, xmlNode* conteudo) : doc_(doc), conteudo_(conteudo) {}
    ~RespostaSoap();
    RespostaSoap(const RespostaSoap&) = delete;
    RespostaSoap& operator=(const RespostaSoap&) = delete;
    xmlNode* conteudo() const { return conteudo_; }   // first element of the Body, or null

private:
    xmlDoc* doc_;
    xmlNode* conteudo_;
};

// Builds an envelope of the version; `preencherCorpo` adds the Body's content.
QByteArray MontarEnvelope(VersaoSoap versao, const std::function<void(xmlNode* corpo)>& preencherCorpo);

std::unique_ptr<RespostaSoap> ChamarSoap(const RequisicaoSoap& r);

// Reading helpers (names compared without their namespace prefix).
xmlNode* PrimeiroElemento(xmlNode* pai);
xmlNode* Filho(xmlNode* pai, const char* nome);
xmlNode* Descendente(xmlNode* raiz, const char* nome);   // depth first, `raiz` itself included
QString Texto(xmlNode* no);                                // its text content; empty for null
QString TextoFilho(xmlNode* pai, const char* nome);

} // namespace orlavo::consultas
