#pragma once
// Parses an XML text that comes from outside without ever reading a DTD: a
// document that declares a document type (internal or external) is refused
// as soon as its declaration is met, before any entity is defined or
// expanded, so a text full of entity references costs no more than its
// size. Nothing is fetched from the network.
#include <QByteArray>
#include <QString>

typedef struct _xmlDoc xmlDoc;

namespace orlavo::xml {

enum class FalhaXml {
    Nenhuma,
    Malformado,   // not well-formed XML (the parser's message in `mensagem`)
    Doctype,      // declares a document type
};

struct LeituraXml {
    xmlDoc* doc = nullptr;   // owned by the caller (xmlFreeDoc); null on failure
    FalhaXml falha = FalhaXml::Nenhuma;
    QString mensagem;
};

LeituraXml LerXmlSemDtd(const QByteArray& texto, const char* nomeDocumento = nullptr);

} // namespace orlavo::xml
