#pragma once
// The HTTP client of the messaging and speech-to-text services, on libcurl:
// one request with its header lines, a body (or a multipart form with a file
// part), a connection time-out and a time-out for the answer. Server
// certificates are always verified; plain http is refused except to this
// machine (tests run their fake services on 127.0.0.1).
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
    long conexaoMs = 0;                   // 0: libcurl's own default
    long respostaMs = 0;                  // 0: no limit of our own
};

struct RespostaHttp {
    bool respondeu = false;   // an HTTP answer came back
    int status = 0;
    QByteArray corpo;
    QString erro;             // why no answer came (connection, time-out, refused address)
};

RespostaHttp EnviarHttp(const RequisicaoHttp& r);

// Whether the address may be used: https, or http to this machine only.
bool EnderecoPermitido(const QString& url);

} // namespace orlavo::mensagens
