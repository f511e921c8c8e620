#pragma once
// Speech-to-text of a WhatsApp voice message: the audio file is uploaded to
// the service's transcriptions endpoint and the recognised text comes back.
// Never raises: true with the text, or false with the error text.
#include <QString>

namespace orlavo::mensagens {


// The service's address when the setting leaves it empty.
inline const QString kUrlPadraoTranscricao = QStringLiteral("https://api.openai.com");

bool TranscreverAudio(const QString& chave, const QString& arquivo, QString& texto, QString& erro,
                      const QString& urlBase = kUrlPadraoTranscricao);

} // namespace orlavo::mensagens
