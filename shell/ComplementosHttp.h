#pragma once
// The HTTPS GET of the complements download: follows redirects (HTTPS only),
// 15 s to connect, 120 s without data ends the transfer.
#include <QByteArray>
#include <QString>

namespace orlavo::shell {

struct RespostaDownload {
    int status = 0;        // last HTTP status (after redirects)
    QString textoStatus;   // its reason text ("Not Found")
    QString erro;          // transport failure, empty when a status came back
};

// Writes the body into `arquivo` (created anew) when given, else into `corpo`.
// Trusted authorities: the setting "ComplementosCA" (a PEM file) or the system's.
RespostaDownload BaixarHttps(const QString& url, const QString& arquivo, QByteArray* corpo);

} // namespace orlavo::shell
