/*
 * Turns the XML text of an electronic invoice into plain NFe structures. LerNFe parses the text,
 * gathers the infNFe elements and hands each one to Nota, which fills a structure through the
 * small readers above it. Those readers accept a null node and answer with an empty or zero
 * result, so optional groups need no checks along the way. A malformed amount travels up as a
 * ValorInvalido exception, which LerNFe catches and turns into an error text with no invoices.
 */
#include "platform/danfe/NFeDanfe.h"

#include "platform/xml/XmlSemDtd.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <stdexcept>

namespace orlavo::danfe {

namespace {

// Elements are matched by local name: the invoice's namespace is the
// portal's, but a file saved by another program may carry a prefix.
bool Nome(const xmlNode* n, const char* nome)
{
    return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0;
}

// Looks at direct children only, and the first match wins. A null parent gives null, so calls can
// be nested, as in Filho(Filho(imposto, "IPI"), "IPITrib"), without testing each level.
const xmlNode* Filho(const xmlNode* pai, const char* nome)
{
    if (!pai) return nullptr;
    for (const xmlNode* c = pai->children; c; c = c->next)
        if (Nome(c, nome)) return c;
    return nullptr;
}

// Serves the groups that repeat, such as det and dup, and keeps them in document order.
std::vector<const xmlNode*> Filhos(const xmlNode* pai, const char* nome)
{
    std::vector<const xmlNode*> l;
    if (!pai) return l;
    for (const xmlNode* c = pai->children; c; c = c->next)
        if (Nome(c, nome)) l.push_back(c);
    return l;
}

// The first descendant of that name, depth first.
const xmlNode* Descendente(const xmlNode* n, const char* nome)
{
    if (!n) return nullptr;
    for (const xmlNode* c = n->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (Nome(c, nome)) return c;
        // The child itself is tested before its own descendants, so an outer element wins over one
        // of the same name nested inside it.
        if (const xmlNode* d = Descendente(c, nome)) return d;
    }
    return nullptr;
}

// Appends matches in document order and does not look inside a match, so an element nested in
// another of the same name is not collected twice over.
void Todos(const xmlNode* n, const char* nome, std::vector<const xmlNode*>& saida)
{
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (Nome(c, nome)) saida.push_back(c);
        else Todos(c, nome, saida);
    }
}

QString Texto(const xmlNode* n)
{
    if (!n) return {};
    xmlChar* t = xmlNodeGetContent(n);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(t)).trimmed();
    // libxml returns an allocated copy that the caller must free. The QString already holds its
    // own copy of the characters by now.
    xmlFree(t);
    return s;
}

QString Texto(const xmlNode* pai, const char* nome) { return Texto(Filho(pai, nome)); }

// A number of the invoice that does not follow the layout's format.
struct ValorInvalido : std::runtime_error {
    explicit ValorInvalido(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    // Kept beside what() so that LerNFe can pass the text on without converting it back from a
    // std::string.
    QString mensagem;
};

// The layout writes numbers with a '.' before the decimals and no grouping
// ("11.000" is a weight of eleven): read them so, never as typed amounts.
// An absent element is 0; one that holds anything else is an error.
Currency Valor(const xmlNode* pai, const char* nome)
{
    const xmlNode* n = Filho(pai, nome);
    if (!n) return {};
    const QString t = Texto(n);
    if (const auto v = Currency::parsePlain(t.toStdString())) return *v;
    throw ValorInvalido(QStringLiteral("o campo %1 contém \"%2\", que não é um número.").arg(QString::fromUtf8(nome), t));
}

// The first 19 characters hold the date and time, so "2026-01-15T10:30:00-03:00" is read as 10:30
// and its offset is dropped: the clock time stays as written. When that fails, the first ten
// characters are tried as a date at midnight. A text with neither gives an invalid QDateTime,
// which Nota relies on when it chooses between dhEmi and dEmi.
QDateTime Momento(const QString& s)
{
    if (s.isEmpty()) return {};
    QDateTime d = QDateTime::fromString(s.left(19), Qt::ISODate);
    if (!d.isValid()) d = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
    return d;
}

// Strips whatever surrounds or separates the digits: "NFe3526 1211" becomes "35261211".
QString SoDigitos(const QString& s)
{
    QString d;
    for (QChar c : s)
        if (c.isDigit()) d += c;
    return d;
}

// grupoEndereco names the child that holds the address. Null means the address fields sit directly
// in n, as they do for the carrier. An absent participant comes back with all its fields empty.
ParticipanteNFe Participante(const xmlNode* n, const char* grupoEndereco)
{
    ParticipanteNFe p;
    if (!n) return p;
    p.nome = Texto(n, "xNome");
    p.fantasia = Texto(n, "xFant");
    p.cnpjCpf = Texto(n, "CNPJ");
    if (p.cnpjCpf.isEmpty()) p.cnpjCpf = Texto(n, "CPF");
    p.ie = Texto(n, "IE");
    p.ieSt = Texto(n, "IEST");
    const xmlNode* e = grupoEndereco ? Filho(n, grupoEndereco) : n;
    p.endereco.logradouro = Texto(e, "xLgr");
    // The carrier's group gives its street under xEnder instead of xLgr.
    if (p.endereco.logradouro.isEmpty()) p.endereco.logradouro = Texto(e, "xEnder");
    p.endereco.numero = Texto(e, "nro");
    p.endereco.complemento = Texto(e, "xCpl");
    p.endereco.bairro = Texto(e, "xBairro");
    p.endereco.municipio = Texto(e, "xMun");
    p.endereco.uf = Texto(e, "UF");
    p.endereco.cep = Texto(e, "CEP");
    p.endereco.fone = Texto(e, "fone");
    return p;
}

// The item's ICMS group is one of several (ICMS00, ICMS20, ICMSSN101, ...).
void Icms(const xmlNode* imposto, ItemNFe& it)
{
    const xmlNode* icms = Filho(imposto, "ICMS");
    const xmlNode* g = nullptr;
    // Takes the first child that is an element, whatever its name. The type test skips the
    // whitespace text nodes of an indented file, and the loop ends once g is set.
    for (const xmlNode* c = icms ? icms->children : nullptr; c && !g; c = c->next)
        if (c->type == XML_ELEMENT_NODE) g = c;
    if (!g) return;
    const QString orig = Texto(g, "orig");
    const QString cst = Texto(g, "CST");
    // The origin digit goes in front of the tax code: orig "0" with CST "00" gives "000", and with
    // CSOSN "101" it gives "0101".
    it.cst = orig + (cst.isEmpty() ? Texto(g, "CSOSN") : cst);
    // Groups differ in the fields they carry, and those a group lacks are read as zero.
    it.baseIcms = Valor(g, "vBC");
    it.aliquotaIcms = Valor(g, "pICMS");
    it.valorIcms = Valor(g, "vICMS");
}

ItemNFe Item(const xmlNode* det)
{
    ItemNFe it;
    // The attribute is an allocated string that must be freed here. Without it the item keeps
    // number 0.
    if (xmlChar* n = xmlGetProp(det, BAD_CAST "nItem")) {
        it.numero = QString::fromUtf8(reinterpret_cast<const char*>(n)).toInt();
        xmlFree(n);
    }
    const xmlNode* prod = Filho(det, "prod");
    it.codigo = Texto(prod, "cProd");
    it.descricao = Texto(prod, "xProd");
    it.ncm = Texto(prod, "NCM");
    it.cfop = Texto(prod, "CFOP");
    it.unidade = Texto(prod, "uCom");
    it.quantidade = Valor(prod, "qCom");
    it.valorUnitario = Valor(prod, "vUnCom");
    it.valorTotal = Valor(prod, "vProd");
    it.valorDesconto = Valor(prod, "vDesc");
    const xmlNode* imposto = Filho(det, "imposto");
    Icms(imposto, it);
    // With either level missing, ipiTrib is null and both IPI amounts become zero. The IBS and CBS
    // group below works the same way.
    const xmlNode* ipiTrib = Filho(Filho(imposto, "IPI"), "IPITrib");
    it.valorIpi = Valor(ipiTrib, "vIPI");
    it.aliquotaIpi = Valor(ipiTrib, "pIPI");
    const xmlNode* ibs = Filho(Filho(imposto, "IBSCBS"), "gIBSCBS");
    it.baseIbsCbs = Valor(ibs, "vBC");
    it.valorIbs = Valor(ibs, "vIBS");
    it.valorCbs = Valor(Filho(ibs, "gCBS"), "vCBS");
    return it;
}

// infNFe supplies the invoice's own data, while raiz is only the scope searched for the protocol.
NFe Nota(const xmlNode* infNFe, const xmlNode* raiz)
{
    NFe n;
    xmlChar* id = xmlGetProp(infNFe, BAD_CAST "Id");
    if (id) {
        n.chave = SoDigitos(QString::fromUtf8(reinterpret_cast<const char*>(id)));
        xmlFree(id);
    }
    const xmlNode* infProt = Descendente(Descendente(raiz, "protNFe"), "infProt");
    // The key comes from the Id attribute first, and the protocol's chNFe stands in when that
    // yields no digits.
    if (n.chave.isEmpty()) n.chave = SoDigitos(Texto(infProt, "chNFe"));
    n.protocolo = Texto(infProt, "nProt");
    n.recebimento = Momento(Texto(infProt, "dhRecbto"));

    const xmlNode* ide = Filho(infNFe, "ide");
    n.numero = Texto(ide, "nNF");
    n.serie = Texto(ide, "serie");
    n.naturezaOperacao = Texto(ide, "natOp");
    n.tipo = Texto(ide, "tpNF");
    n.emissao = Momento(Texto(ide, "dhEmi"));
    // An absent or unreadable dhEmi leaves the date invalid, and only then is dEmi tried.
    if (!n.emissao.isValid()) n.emissao = Momento(Texto(ide, "dEmi"));
    n.saida = Momento(Texto(ide, "dhSaiEnt"));

    const xmlNode* emitente = Filho(infNFe, "emit");
    n.emitente = Participante(emitente, "enderEmit");
    n.crt = Texto(emitente, "CRT");
    n.destinatario = Participante(Filho(infNFe, "dest"), "enderDest");

    for (const xmlNode* det : Filhos(infNFe, "det"))
        n.itens.push_back(Item(det));

    const xmlNode* total = Filho(infNFe, "total");
    const xmlNode* t = Filho(total, "ICMSTot");
    n.totais.baseIcms = Valor(t, "vBC");
    n.totais.valorIcms = Valor(t, "vICMS");
    n.totais.baseIcmsSt = Valor(t, "vBCST");
    n.totais.valorIcmsSt = Valor(t, "vST");
    n.totais.valorProdutos = Valor(t, "vProd");
    n.totais.valorFrete = Valor(t, "vFrete");
    n.totais.valorSeguro = Valor(t, "vSeg");
    n.totais.valorDesconto = Valor(t, "vDesc");
    n.totais.valorOutras = Valor(t, "vOutro");
    n.totais.valorIpi = Valor(t, "vIPI");
    n.totais.valorNota = Valor(t, "vNF");
    n.totais.valorTributos = Valor(t, "vTotTrib");
    const xmlNode* ibs = Filho(total, "IBSCBSTot");
    n.totais.baseIbsCbs = Valor(ibs, "vBCIBSCBS");
    n.totais.valorIbs = Valor(Filho(ibs, "gIBS"), "vIBS");
    n.totais.valorCbs = Valor(Filho(ibs, "gCBS"), "vCBS");

    const xmlNode* transp = Filho(infNFe, "transp");
    n.transporte.modalidadeFrete = Texto(transp, "modFrete");
    // Null because transporta holds its address fields itself, with no group around them.
    n.transporte.transportadora = Participante(Filho(transp, "transporta"), nullptr);
    const xmlNode* veic = Filho(transp, "veicTransp");
    n.transporte.placa = Texto(veic, "placa");
    n.transporte.ufVeiculo = Texto(veic, "UF");
    n.transporte.rntc = Texto(veic, "RNTC");
    const xmlNode* vol = Filho(transp, "vol");
    n.transporte.quantidade = Texto(vol, "qVol");
    n.transporte.especie = Texto(vol, "esp");
    n.transporte.marca = Texto(vol, "marca");
    n.transporte.numeracao = Texto(vol, "nVol");
    n.transporte.pesoLiquido = Valor(vol, "pesoL");
    n.transporte.pesoBruto = Valor(vol, "pesoB");

    const xmlNode* cobr = Filho(infNFe, "cobr");
    const xmlNode* fat = Filho(cobr, "fat");
    n.fatura = Texto(fat, "nFat");
    n.faturaOriginal = Valor(fat, "vOrig");
    n.faturaDesconto = Valor(fat, "vDesc");
    n.faturaLiquido = Valor(fat, "vLiq");
    // A missing or unreadable dVenc leaves an invalid QDate in the instalment, whereas an
    // unreadable vDup rejects the whole text.
    for (const xmlNode* d : Filhos(cobr, "dup"))
        n.duplicatas.push_back({Texto(d, "nDup"), QDate::fromString(Texto(d, "dVenc"), Qt::ISODate), Valor(d, "vDup")});

    const xmlNode* inf = Filho(infNFe, "infAdic");
    n.informacoesComplementares = Texto(inf, "infCpl");
    n.informacoesFisco = Texto(inf, "infAdFisco");
    return n;
}

} // namespace

std::vector<NFe> LerNFe(const QByteArray& xml, QString* erro)
{
    std::vector<NFe> notas;
    // Cleared first, so a caller can tell a readable document without invoices (no result, empty
    // erro) from a failed read (no result, erro set).
    if (erro) erro->clear();
    // The file comes from outside: no network, and no DTD, so no entities.
    const xml::LeituraXml lido = xml::LerXmlSemDtd(xml, "nfe.xml");
    if (!lido.doc) {
        if (erro)
            *erro = lido.falha == xml::FalhaXml::Doctype
                        ? QStringLiteral("O XML da NF-e contém uma declaração DOCTYPE e não foi lido.")
                        : lido.mensagem;
        return notas;
    }
    // The document must be freed once it has been read, and both the normal path and the
    // ValorInvalido path run on to the xmlFreeDoc below. The nodes in infs point into it, but Nota
    // copies what it needs into Qt strings and values, so the result outlives it.
    xmlDocPtr doc = lido.doc;
    const xmlNode* raiz = xmlDocGetRootElement(doc);
    std::vector<const xmlNode*> infs;
    if (Nome(raiz, "infNFe")) infs.push_back(raiz);
    else Todos(raiz, "infNFe", infs);
    try {
        // Narrowing the protocol search to the invoice's own nfeProc keeps a text with several
        // invoices from giving them all the first protocol.
        for (const xmlNode* inf : infs) {
            // A raw NFe element as root holds its own protocol only inside an nfeProc.
            const xmlNode* escopo = inf->parent && inf->parent->parent && Nome(inf->parent->parent, "nfeProc")
                                        ? inf->parent->parent
                                        : inf->parent;
            notas.push_back(Nota(inf, escopo));
        }
    } catch (const ValorInvalido& e) {
        // All or nothing: if the second of three invoices has a bad number, the first is dropped
        // too.
        notas.clear();
        if (erro) *erro = e.mensagem;
    }
    xmlFreeDoc(doc);
    return notas;
}

QString ChaveFormatada(const QString& chave)
{
    QString s;
    // mid() stops at the end of the text, so a length that is not a multiple of four just leaves a
    // shorter last group: ten digits give 4, 4 and 2.
    for (int i = 0; i < chave.size(); i += 4) {
        if (!s.isEmpty()) s += u' ';
        s += chave.mid(i, 4);
    }
    return s;
}

} // namespace orlavo::danfe
