/*
 * Talks to the Digisac REST API in two ways: a sender that posts a PDF inside a template message,
 * and stateless queries over contacts and messages. The queries go through obter, which cleans the
 * token, builds the address and accepts only status 200; the sender cleans its settings once, on
 * construction, and accepts any 2xx. The functions that report through retorno and erro clear both
 * on entry, so no text of an earlier call survives. The array BuscarMensagens returns is in the
 * form FormatarMensagens reads.
 */
#include "collection/messaging/Digisac.h"

#include "collection/messaging/ClienteHttp.h"
#include "collection/messaging/JsonAscii.h"
#include "platform/NumeroWhatsApp.h"
#include "slips/webservice/JsonOrdenado.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

namespace orlavo::mensagens {

namespace {

// The firm's local time, behind UTC.
constexpr int kFusoMinutos = -180;

// Base64 in lines of 76 characters parted by CRLF, with none after the last. For example, 200
// bytes encode to 268 characters: three full lines and one of 40.
QString base64Mime(const QByteArray& dados)
{
    const QByteArray b = dados.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        if (i) out += "\r\n";
        out += b.mid(i, 76);
    }
    return QString::fromLatin1(out).trimmed();
}

QString juntar(const QString& host, const QString& recurso)
{
    QString base = host.trimmed();
    while (base.endsWith('/')) base.chop(1);
    QString r = recurso;
    while (r.startsWith('/')) r.remove(0, 1);
    return base + '/' + r;
}

// Encodes "&", "=" and "/" as well, so a value cannot end its parameter or add a path segment: "a
// b&c" becomes "a%20b%26c".
QString codificar(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

// "a=1&b=2" from the pairs whose trimmed value is not empty; keys as written.
QString consulta(const QList<QPair<QString, QString>>& valores)
{
    QStringList partes;
    for (const auto& [chave, valor] : valores)
        if (!valor.trimmed().isEmpty()) partes << chave + '=' + codificar(valor);
    return partes.join('&');
}

// Stricter than RespostaHttp: an answer with another status is also a failure here, with respondeu
// true, ok false and erro filled.
struct Resposta {
    bool ok = false;         // an answer with status 200
    bool respondeu = false;
    QString corpo;
    QString erro;
};

// The queries receive the token as the caller holds it, so it is cleaned here on each request. The
// body is kept for a refused status too, both in corpo and inside the error text.
Resposta obter(const QString& host, const QString& token, const QString& recurso)
{
    RequisicaoHttp r;
    r.metodo = "GET";
    r.url = juntar(host, recurso);
    r.cabecalhos = {{"Authorization", ("Bearer " + LimparTokenDigisac(token)).toUtf8()}, {"Accept", "application/json"}};
    r.prazos = kPrazosConsultasDigisac;
    r.servico = kServicoDigisac;
    const RespostaHttp h = EnviarHttp(r);
    Resposta out;
    out.respondeu = h.respondeu;
    out.corpo = QString::fromUtf8(h.corpo);
    if (!h.respondeu)
        out.erro = h.erro;
    else if (h.status != 200)
        out.erro = QStringLiteral("HTTP %1 - %2").arg(h.status).arg(out.corpo);
    else
        out.ok = true;
    return out;
}

// Succeeds only for a JSON object; on failure o keeps what it had.
bool lerObjeto(const QString& texto, QJsonObject& o)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(texto.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !d.isObject()) return false;
    o = d.object();
    return true;
}

// The member "data": an array, or null (an empty array); anything else fails.
bool lerDados(const QJsonObject& o, QJsonArray& dados, QString& erro)
{
    const QJsonValue v = o.value(QStringLiteral("data"));
    // A missing member is undefined rather than null in Qt, so it does not pass as an empty list
    // and ends in the error below.
    if (v.isNull()) {
        dados = {};
        return true;
    }
    if (v.isArray()) {
        dados = v.toArray();
        return true;
    }
    erro = QStringLiteral("Resposta da Digisac sem a lista \"data\".");
    return false;
}

// Reads a scalar as text whichever JSON type the service chose for it. Null, a missing member, an
// object and an array give an empty string.
QString texto(const QJsonValue& v)
{
    if (v.isString()) return v.toString();
    // Seventeen significant digits keep a long number out of exponent form: 5511987654321 stays as
    // it is, where Qt's default of six would give 5.51199e+12.
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// Keeps ASCII digits only, so "+55 (11) 9" gives "55119".
QString somenteDigitos(const QString& t)
{
    QString d;
    for (const QChar c : t)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// Shared by BuscarMensagens and BuscarMensagemPorId, so both search the same list. It asks for a
// single page of 10000 and no later page is requested.
QString consultaMensagens(const QString& contactId)
{
    return QStringLiteral("messages?") +
           consulta({{"where[contactId]", contactId}, {"page", "1"}, {"perPage", "10000"}});
}

} // namespace

QString LimparTokenDigisac(const QString& token)
{
    // The trim comes first because the prefix is recognised only at the very start; the second
    // trim takes the blanks after it. Removing line breaks keeps the Authorization header on one
    // line.
    QString t = token.trimmed();
    if (t.startsWith(QLatin1String("Bearer "))) t = t.mid(7).trimmed();
    t.remove('"').remove('\'').remove('\r').remove('\n');
    return t;
}

QString LimparHostDigisac(const QString& host)
{
    QString h = host.trimmed();
    if (h.endsWith('/')) h.chop(1);
    return h;
}

QString NormalizarNumeroWhatsApp(const QString& numero)
{
    return NumeroWhatsApp(numero);
}

QString RecusaNumeroWhatsApp(const QString& numero)
{
    if (somenteDigitos(numero).isEmpty()) return QStringLiteral("Número do WhatsApp não informado.");
    if (NumeroWhatsApp(numero).isEmpty()) return QStringLiteral("Número do WhatsApp inválido.");
    return {};
}

// The three settings are stored already cleaned, so EnviarPdfTemplate can place them in the
// address, the header and the body without further treatment.
TDigisacEnvioDocumentos::TDigisacEnvioDocumentos(const QString& host, const QString& token, const QString& serviceId)
    : host_(LimparHostDigisac(host)), token_(LimparTokenDigisac(token)), serviceId_(serviceId.trimmed())
{
}

// Takes the number, the service id and the Base64 text as given; normalising and encoding are the
// caller's work. The file name goes in twice, once in the header parameter and once beside the
// content.
QString TDigisacEnvioDocumentos::CorpoTemplate(const QString& numero, const QString& serviceId, const QString& hsmId,
                                               const QString& base64, const QString& nomeArquivo,
                                               const QStringList& parametros)
{
    using ws::JsonArray;
    using ws::JsonObjeto;
    JsonArray corpoParametros;
    // One text entry per parameter, in the order of the list. An empty parameter still gets its
    // entry, so those after it keep their positions.
    for (const QString& p : parametros) corpoParametros.objeto(JsonObjeto().texto("type", "text").texto("text", p.trimmed()));
    const JsonArray documento =
        JsonArray().objeto(JsonObjeto().texto("type", "document").objeto("document", JsonObjeto().texto("filename", nomeArquivo)));
    // The template's parameters go in two groups: the document belongs to the header, the texts to
    // the body.
    const JsonArray grupos = JsonArray()
                                 .objeto(JsonObjeto().texto("type", "header").array("parameters", documento))
                                 .objeto(JsonObjeto().texto("type", "body").array("parameters", corpoParametros));
    const JsonObjeto corpo = JsonObjeto()
                                 .texto("type", "chat")
                                 .texto("number", numero)
                                 .texto("serviceId", serviceId)
                                 .texto("hsmId", hsmId.trimmed())
                                 .booleano("uploadingFiles", true)
                                 .objeto("file", JsonObjeto()
                                                     .texto("base64", base64)
                                                     .texto("mimetype", "application/pdf")
                                                     .texto("name", nomeArquivo))
                                 .array("parameters", grupos);
    return JsonAscii(corpo.compacto());
}

// Checks settings, number, template and file before anything is sent, and the first failure
// decides the error text. retorno stays empty unless the service answered.
bool TDigisacEnvioDocumentos::EnviarPdfTemplate(const QString& numero, const QString& hsmId, const QString& arquivoPdf,
                                                const QStringList& parametros, QString& retorno, QString& erro)
{
    retorno.clear();
    erro.clear();
    const QString numeroEnvio = NormalizarNumeroWhatsApp(numero);
    if (host_.trimmed().isEmpty()) erro = QStringLiteral("HOST da Digisac não informado.");
    else if (token_.trimmed().isEmpty()) erro = QStringLiteral("TOKEN da Digisac não informado.");
    else if (serviceId_.trimmed().isEmpty()) erro = QStringLiteral("SERVICEID da Digisac não informado.");
    else if (numeroEnvio.isEmpty()) erro = RecusaNumeroWhatsApp(numero);
    else if (hsmId.trimmed().isEmpty()) erro = QStringLiteral("ID do template não informado.");
    // Relies on RecusaNumeroWhatsApp giving a reason for any number that came out empty above. It
    // does, because both apply the same NumeroWhatsApp rule.
    if (!erro.isEmpty()) return false;

    const QString caminho = arquivoPdf.trimmed();
    if (caminho.isEmpty()) {
        erro = QStringLiteral("Arquivo PDF não informado.");
        return false;
    }
    QFile arquivo(caminho);
    if (!arquivo.exists()) {
        erro = QStringLiteral("Arquivo PDF não encontrado: ") + arquivoPdf;
        return false;
    }
    if (arquivo.size() == 0) {
        erro = QStringLiteral("O arquivo PDF está vazio.");
        return false;
    }
    if (!arquivo.open(QIODevice::ReadOnly)) {
        erro = arquivo.errorString();
        return false;
    }
    const QString base64 = base64Mime(arquivo.readAll());
    // The size was already checked, so an empty result here means that reading failed: readAll
    // reports an error only by returning no bytes.
    if (base64.isEmpty()) {
        erro = QStringLiteral("Não foi possível converter o PDF para Base64.");
        return false;
    }
    // Splits at "/", "\" and ":" on any platform, so "C:\docs\pedido.pdf" gives "pedido.pdf". A
    // path with nothing after its last separator takes the fixed name below.
    QString nome = caminho.section(QRegularExpression(QStringLiteral("[/\\\\:]")), -1).trimmed();
    if (nome.isEmpty()) nome = QStringLiteral("documento.pdf");

    RequisicaoHttp r;
    r.metodo = "POST";
    r.url = host_ + QStringLiteral("/messages");
    r.cabecalhos = {{"Content-Type", "application/json"},
                    {"Accept", "application/json"},
                    {"Authorization", ("Bearer " + token_).toUtf8()}};
    r.corpo = CorpoTemplate(numeroEnvio, serviceId_, hsmId, base64, nome, parametros).toUtf8();
    r.prazos = kPrazosEnvioDigisac;
    r.servico = kServicoDigisac;
    const RespostaHttp h = EnviarHttp(r);
    if (!h.respondeu) {
        // The transport's own reason comes first; the general text stands in only when there is
        // none.
        erro = h.erro.isEmpty() ? QStringLiteral("Resposta nula da API Digisac.") : h.erro;
        return false;
    }
    // Filled before the status is judged, so the caller also gets the service's explanation of a
    // refusal.
    retorno = QString::fromUtf8(h.corpo);
    if (h.status >= 200 && h.status <= 299) return true;
    erro = QStringLiteral("Erro Digisac. HTTP %1 - %2").arg(h.status).arg(retorno);
    return false;
}

namespace TDigisacContatos {

// Hands the body on without parsing it, so true means only that status 200 came back. After
// another status retorno still holds the body.
bool Listar(const QString& host, const QString& token, QString& retorno, QString& erro)
{
    retorno.clear();
    erro.clear();
    const Resposta r = obter(host, token, QStringLiteral("contacts"));
    retorno = r.corpo;
    erro = r.erro;
    return r.ok;
}

// Works in two steps: the service narrows the contacts by a contains-match, then the loop compares
// whole numbers locally. The "%" wildcards are themselves encoded, so 5511987654321 is sent as
// "%255511987654321%25". retorno keeps the raw body even when no contact is chosen.
bool BuscarPorNumero(const QString& host, const QString& token, const QString& serviceId, const QString& numero,
                     QString& contactId, QString& retorno, QString& erro)
{
    contactId.clear();
    retorno.clear();
    erro.clear();
    const QString normalizado = NormalizarNumeroWhatsApp(numero);
    // Without a number the contains-match would match every contact.
    if (normalizado.isEmpty()) {
        erro = RecusaNumeroWhatsApp(numero);
        return false;
    }
    // A contains-match of the number (digits only, percent-encoded) on the firm's channel.
    QString recurso = QStringLiteral("contacts?where[data.number][%24iLike]=") + codificar('%' + normalizado + '%');
    // A blank service id leaves the filter out, and contacts of every channel can then match.
    if (!serviceId.trimmed().isEmpty()) recurso += QStringLiteral("&where[serviceId]=") + codificar(serviceId.trimmed());
    const Resposta r = obter(host, token, recurso);
    retorno = r.corpo;
    if (!r.ok) {
        erro = r.erro;
        return false;
    }
    QJsonObject o;
    if (!lerObjeto(r.corpo, o)) {
        erro = QStringLiteral("JSON inválido retornado pela Digisac.");
        return false;
    }
    QJsonArray dados;
    if (!lerDados(o, dados, erro)) return false;
    // The contact whose number is exactly the customer's; a single answer is
    // taken as it is. Several without an exact match: none is the customer.
    QJsonObject escolhido;
    for (const QJsonValue& v : dados) {
        const QJsonObject c = v.toObject();
        // The stored number is reduced to its digits first, so "+55 11 98765-4321" equals
        // 5511987654321. The first exact match ends the search.
        if (somenteDigitos(texto(c.value("data").toObject().value("number"))) == normalizado) {
            escolhido = c;
            break;
        }
    }
    if (escolhido.isEmpty() && dados.size() == 1) escolhido = dados.first().toObject();
    // An empty escolhido stands for no choice. A lone contact without members passes this test and
    // is stopped by the id check below.
    if (dados.isEmpty() || (escolhido.isEmpty() && dados.size() > 1)) {
        erro = QStringLiteral("Contato não encontrado para o número informado.");
        return false;
    }
    // Read through texto, so a numeric id is accepted as well as a string.
    contactId = texto(escolhido.value("id"));
    if (contactId.isEmpty()) {
        erro = QStringLiteral("ID do contato não retornado pela Digisac.");
        return false;
    }
    return true;
}

// Here retorno holds only the filtered array, never the raw body: after a failure it is empty and
// the details are in erro. No received message is still a success, with an empty array.
bool BuscarMensagens(const QString& host, const QString& token, const QString& contactId, QString& retorno,
                     QString& erro)
{
    retorno.clear();
    erro.clear();
    const Resposta r = obter(host, token, consultaMensagens(contactId));
    if (!r.ok) {
        erro = r.erro;
        return false;
    }
    QJsonObject o;
    if (!lerObjeto(r.corpo, o)) {
        erro = QStringLiteral("JSON inválido retornado pela Digisac.");
        return false;
    }
    QJsonArray dados, recebidas;
    if (!lerDados(o, dados, erro)) return false;
    for (const QJsonValue& v : dados) {
        const QJsonObject m = v.toObject();
        // A message whose isFromMe is missing or not a boolean counts as received.
        if (m.value("isFromMe").toBool(false)) continue;
        if (texto(m.value("type")).compare(QLatin1String("ticket"), Qt::CaseInsensitive) == 0) continue;
        // The whole message is kept, so FormatarMensagens finds the type, timestamp and id it
        // needs.
        recebidas.append(v);
    }
    retorno = JsonAscii(QJsonValue(recebidas));
    return true;
}

// Requests the message resource by its id and returns the answer's text unparsed. The id is
// encoded as one path segment, so a "/" inside it cannot lead to another resource.
bool BaixarAudio(const QString& host, const QString& token, const QString& messageId, QString& retorno, QString& erro)
{
    retorno.clear();
    erro.clear();
    const Resposta r = obter(host, token, QStringLiteral("messages/") + codificar(messageId.trimmed()));
    retorno = r.corpo;
    erro = r.erro;
    return r.ok;
}

bool BuscarDadosAudio(const QString& host, const QString& token, const QString& messageId, QString& retorno,
                      QString& erro)
{
    retorno.clear();
    erro.clear();
    // The placeholder has no quotes around it: ws::jsonString must supply them along with the
    // escaping. The finished JSON is then percent-encoded as the value of the single parameter
    // "query".
    const QString query = QStringLiteral("{\"where\":{\"id\":%1},\"include\":[\"file\"],\"page\":1,\"perPage\":1}")
                              .arg(ws::jsonString(messageId));
    const Resposta r = obter(host, token, QStringLiteral("messages?") + consulta({{"query", query}}));
    retorno = r.corpo;
    erro = r.erro;
    return r.ok;
}

// Fetches the contact's message list and looks for the id in it. Unlike BuscarMensagens it skips
// nothing, so sent messages and tickets can be found too.
bool BuscarMensagemPorId(const QString& host, const QString& token, const QString& contactId,
                         const QString& messageId, QString& retorno, QString& erro)
{
    retorno.clear();
    erro.clear();
    const Resposta r = obter(host, token, consultaMensagens(contactId));
    if (!r.ok) {
        erro = r.erro;
        return false;
    }
    QJsonObject o;
    if (!lerObjeto(r.corpo, o)) {
        erro = QStringLiteral("JSON inválido retornado pela Digisac.");
        return false;
    }
    // Tested before lerDados, which would turn null into an empty list and end in the less exact
    // "Mensagem não encontrada."
    if (o.value("data").isNull()) {
        erro = QStringLiteral("Nenhuma mensagem retornada pela Digisac.");
        return false;
    }
    QJsonArray dados;
    if (!lerDados(o, dados, erro)) return false;
    for (const QJsonValue& v : dados)
        if (texto(v.toObject().value("id")).compare(messageId.trimmed(), Qt::CaseInsensitive) == 0) {
            retorno = JsonAscii(v);
            return true;
        }
    erro = QStringLiteral("Mensagem não encontrada.");
    return false;
}

// Produces one line per array element, in the order given. An element that is not an object still
// gets a line, with empty parts.
QStringList FormatarMensagens(const QString& json)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !d.isArray()) return {};
    QStringList linhas;
    for (const QJsonValue& v : d.array()) {
        const QJsonObject m = v.toObject();
        const QString carimbo = texto(m.value("timestamp"));
        QDateTime momento = QDateTime::fromString(carimbo, Qt::ISODateWithMs);
        if (!momento.isValid()) momento = QDateTime::fromString(carimbo, Qt::ISODate);
        // A stamp that neither format can read is shown exactly as it came.
        QString quando = carimbo;
        if (momento.isValid()) {
            // A stamp without a zone designator is taken as UTC.
            if (momento.timeSpec() == Qt::LocalTime) momento.setTimeZone(QTimeZone::utc());
            // The shift by -180 minutes is applied to the UTC value, so the result does not depend
            // on the machine's time zone: 01:30 UTC shows as 22:30 of the day before.
            quando = momento.toUTC().addSecs(kFusoMinutos * 60).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        }
        const QString tipo = texto(m.value("type"));
        // Only chat messages show their text. Audio shows its id, which BaixarAudio and
        // BuscarDadosAudio take; a type not listed appears by its own name, so "sticker" gives
        // "[sticker]".
        QString conteudo;
        if (tipo.compare(QLatin1String("chat"), Qt::CaseInsensitive) == 0) conteudo = texto(m.value("text"));
        else if (tipo.compare(QLatin1String("audio"), Qt::CaseInsensitive) == 0)
            conteudo = QStringLiteral("[Áudio] ID: ") + texto(m.value("id"));
        else if (tipo.compare(QLatin1String("image"), Qt::CaseInsensitive) == 0) conteudo = QStringLiteral("[Imagem]");
        else if (tipo.compare(QLatin1String("document"), Qt::CaseInsensitive) == 0) conteudo = QStringLiteral("[Documento]");
        else if (tipo.compare(QLatin1String("video"), Qt::CaseInsensitive) == 0) conteudo = QStringLiteral("[Vídeo]");
        else conteudo = '[' + tipo + ']';
        linhas << quando + QStringLiteral(" - ") + conteudo;
    }
    return linhas;
}

} // namespace TDigisacContatos

} // namespace orlavo::mensagens
