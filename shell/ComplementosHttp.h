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
// With `somenteDono` the file must not exist yet and is created readable and
// writable by its owner only before anything is written into it.
// Trusted authorities: the setting "ComplementosCA" (a PEM file) or the system's.
RespostaDownload BaixarHttps(const QString& url, const QString& arquivo, QByteArray* corpo, bool somenteDono = false);

} // namespace orlavo::shell
