#pragma once
// The messaging-service (Digisac) client over its REST API: sending an order
// PDF as an approved WhatsApp template message, and the queries over
// contacts and received messages. No operation raises: each answers true or
// false with an error text and, where it has one, the service's answer.
#include <QString>
#include <QStringList>

namespace orlavo::mensagens {


// The token as the service takes it: trimmed, without a leading "Bearer "
// (that exact case), without quotes and line breaks.
QString LimparTokenDigisac(const QString& token);
// The base address trimmed, without one trailing "/".
QString LimparHostDigisac(const QString& host);
// The number as it is sent and searched: the firm's one WhatsApp number
// rule (NumeroWhatsApp); empty when the text holds no such number.
QString NormalizarNumeroWhatsApp(const QString& numero);
// Why a number is refused before any request: "Número do WhatsApp não
// informado." without a digit, "Número do WhatsApp inválido." when the rule
// gives no number; empty for a number the rule takes.
QString RecusaNumeroWhatsApp(const QString& numero);

class TDigisacEnvioDocumentos {
public:
    TDigisacEnvioDocumentos(const QString& host, const QString& token, const QString& serviceId);

    bool EnviarPdfTemplate(const QString& numero, const QString& hsmId, const QString& arquivoPdf,
                           const QStringList& parametros, QString& retorno, QString& erro);

    const QString& Host() const { return host_; }
    const QString& Token() const { return token_; }
    const QString& ServiceId() const { return serviceId_; }

    // The template message's JSON body, as sent.
    static QString CorpoTemplate(const QString& numero, const QString& serviceId, const QString& hsmId,
                                 const QString& base64, const QString& nomeArquivo, const QStringList& parametros);

private:
    QString host_, token_, serviceId_;
};

// Queries of the messaging service. `host` is the base address, `token` the
// bearer token (cleaned like the sender's).
namespace TDigisacContatos {

bool Listar(const QString& host, const QString& token, QString& retorno, QString& erro);
// A number the rule refuses is refused before any request (RecusaNumeroWhatsApp).
bool BuscarPorNumero(const QString& host, const QString& token, const QString& serviceId, const QString& numero,
                     QString& contactId, QString& retorno, QString& erro);
// `retorno`: a JSON array of the received messages (the customer's, no tickets).
bool BuscarMensagens(const QString& host, const QString& token, const QString& contactId, QString& retorno,
                     QString& erro);
bool BaixarAudio(const QString& host, const QString& token, const QString& messageId, QString& retorno, QString& erro);
bool BuscarDadosAudio(const QString& host, const QString& token, const QString& messageId, QString& retorno,
                      QString& erro);
bool BuscarMensagemPorId(const QString& host, const QString& token, const QString& contactId,
                         const QString& messageId, QString& retorno, QString& erro);
// One line per message: "dd/mm/yyyy hh:mm - text", the moment in the firm's
// local time (UTC−3). Text that is not a JSON array gives no line.
QStringList FormatarMensagens(const QString& json);

} // namespace TDigisacContatos

} // namespace orlavo::mensagens
