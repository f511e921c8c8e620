/*
 * Parses untrusted XML with libxml2 and hands back either a tree or a reason for failure. A
 * replaced SAX callback stops the parser at a document type and leaves a mark in the context,
 * which the reader checks once parsing ends.
 */
#include "platform/xml/XmlSemDtd.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

namespace orlavo::xml {

namespace {

// The parser meets "<!DOCTYPE name ...": stop there, before the internal
// subset is read.
void RecusarDoctype(void* contexto, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(contexto);
    ctxt->_private = ctxt;   // marks the refusal
    xmlStopParser(ctxt);
}

} // namespace

LeituraXml LerXmlSemDtd(const QByteArray& texto, const char* nomeDocumento)
{
    LeituraXml r;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        r.falha = FalhaXml::Malformado;
        r.mensagem = QStringLiteral("XML inválido");
        return r;
    }
    ctxt->sax->internalSubset = RecusarDoctype;
    ctxt->_private = nullptr;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, texto.constData(), static_cast<int>(texto.size()), nomeDocumento, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // Checked before doc, since a stopped parse can look like a malformed one; a partial tree is
    // freed here.
    if (ctxt->_private) {
        if (doc) xmlFreeDoc(doc);
        r.falha = FalhaXml::Doctype;
    } else if (!doc) {
        r.falha = FalhaXml::Malformado;
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        // The message belongs to the context, so it is copied before the context is freed.
        r.mensagem = e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("XML inválido");
    } else {
        r.doc = doc;
    }
    xmlFreeParserCtxt(ctxt);
    return r;
}

} // namespace orlavo::xml
