#pragma once
// The HTTP client of the messaging and speech-to-text services, on libcurl:
// one request with its header lines, a body (or a multipart form with a file
// part) and its time-outs. No exchange waits without bound: unless the
// caller names its own, 10 s to connect and an end when nothing is sent or
// received for 30 s. A time-out ends the exchange with "O serviço <nome> não
// respondeu a tempo.". Server certificates are always verified; plain http is
// refused except to this machine (tests run their fake services on 127.0.0.1).
#include "collection/messaging/PrazosServicos.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace orlavo::mensagens {

struct ParteFormulario {
    QString nome;
    QByteArray valor;        // a text field's value
    QString arquivo;         // a file part: the file's path (its name and content are sent)
};

struct RequisicaoHttp {
    QByteArray metodo = "GET";
    QString url;
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpo;
    QList<ParteFormulario> formulario;   // when not empty: a multipart/form-data body
    PrazosHttp prazos;
    QString servico;                      // the service's name in the time-out message
};

struct RespostaHttp {
    bool respondeu = false;   // an HTTP answer came back
    int status = 0;
    QByteArray corpo;
    QString erro;             // why no answer came (connection, time-out, refused address)
};

// "O serviço <nome> não respondeu a tempo."
QString MensagemTempoEsgotado(const QString& servico);

// Every time-out of these clients multiplied by a factor while the object
// lives (1 in the program; tests shorten them).
class EscalaPrazosHttp {
public:
    explicit EscalaPrazosHttp(double fator);
    ~EscalaPrazosHttp();
    EscalaPrazosHttp(const EscalaPrazosHttp&) = delete;
    EscalaPrazosHttp& operator=(const EscalaPrazosHttp&) = delete;

private:
    double anterior_;
};

RespostaHttp EnviarHttp(const RequisicaoHttp& r);

// Whether the address may be used: https, or http to this machine only.
bool EnderecoPermitido(const QString& url);

} // namespace orlavo::mensagens
