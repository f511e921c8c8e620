/*
 * Uploads an audio file as a form post and takes the recognised text from the JSON answer. Each
 * failure, from a blank key to an answer without text, fills erro, leaves texto empty and returns
 * false.
 */
#include "collection/messaging/TranscricaoAudio.h"

#include "collection/messaging/ClienteHttp.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace orlavo::mensagens {

bool TranscreverAudio(const QString& chave, const QString& arquivo, QString& texto, QString& erro,
                      const QString& urlBase)
{
    texto.clear();
    erro.clear();
    if (chave.trimmed().isEmpty()) {
        erro = QStringLiteral("Chave da API OpenAI não informada.");
        return false;
    }
    if (!QFileInfo(arquivo).isFile()) {
        erro = QStringLiteral("Arquivo de áudio não localizado.");
        return false;
    }
    // A blank address falls back to the default. Trailing slashes go, so that joining the path
    // does not double them.
    QString base = urlBase.trimmed().isEmpty() ? kUrlPadraoTranscricao : urlBase.trimmed();
    while (base.endsWith('/')) base.chop(1);
    RequisicaoHttp r;
    r.metodo = "POST";
    r.url = base + QStringLiteral("/v1/audio/transcriptions");
    r.cabecalhos = {{"Authorization", ("Bearer " + chave.trimmed()).toUtf8()}};
    r.formulario = {{QStringLiteral("model"), "gpt-4o-mini-transcribe", {}}, {QStringLiteral("file"), {}, arquivo}};
    r.prazos = kPrazosTranscricao;
    r.servico = kServicoTranscricao;
    const RespostaHttp h = EnviarHttp(r);
    if (!h.respondeu) {
        erro = h.erro;
        return false;
    }
    const QString corpo = QString::fromUtf8(h.corpo);
    // A refusal is reported with the answer's body, as in "HTTP 401 - ...".
    if (h.status < 200 || h.status >= 300) {
        erro = QStringLiteral("HTTP %1 - %2").arg(h.status).arg(corpo);
        return false;
    }
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(h.corpo, &e);
    if (e.error != QJsonParseError::NoError || !d.isObject()) {
        erro = QStringLiteral("Retorno JSON inválido.");
        return false;
    }
    const QJsonValue t = d.object().value(QStringLiteral("text"));
    // A missing or non-string "text" counts as empty and is reported below as no text recognised.
    texto = t.isString() ? t.toString().trimmed() : QString();
    if (texto.isEmpty()) {
        erro = QStringLiteral("Nenhum texto identificado no áudio.");
        return false;
    }
    return true;
}

} // namespace orlavo::mensagens
