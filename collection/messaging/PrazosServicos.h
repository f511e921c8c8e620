#pragma once
// The time-outs of the messaging and speech-to-text exchanges and the names
// their time-out message gives the services.
#include <QString>

namespace orlavo::mensagens {

// The time-outs of one kind of exchange, in milliseconds (0: that limit is
// not used). The defaults bound any exchange that names none of its own.
struct PrazosHttp {
    long conexaoMs = 10000;    // to connect
    long respostaMs = 0;       // for the whole answer once connected
    long semDadosMs = 30000;   // without any byte sent or received
};

inline const QString kServicoDigisac = QStringLiteral("Digisac");
// Sending a PDF: 30 s to connect and 30 s for the answer.
inline constexpr PrazosHttp kPrazosEnvioDigisac{30000, 30000, 0};
// The queries: 10 s to connect, and an end when no data comes for 30 s.
inline constexpr PrazosHttp kPrazosConsultasDigisac{10000, 0, 30000};

inline const QString kServicoTranscricao = QStringLiteral("OpenAI");
// Speech-to-text: 15 s to connect and 120 s for the answer.
inline constexpr PrazosHttp kPrazosTranscricao{15000, 120000, 0};

} // namespace orlavo::mensagens
