#pragma once
// The HTTPS GET of the complements download: follows redirects (HTTPS only),
// 15 s to connect, 120 s without data ends the transfer.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace orlavo::shell {

struct RespostaDownload {
    int status = 0;        // last HTTP status (after redirects)
    QString textoStatus;   // its reason text ("Not Found")
    QString erro;          // transport failure, empty when a status came back
    int codigoCurl = 0;    // the transfer's curl code (0 when it ended well)
};

// The time limits of a transfer: to connect (TCP and TLS handshake) and
// without a byte of the answer. Tests shorten them.
struct TemposDownload {
    long conexaoMs = 15000;
    long semDadosS = 120;
};
inline TemposDownload TemposComplementos;

// The largest body a support file may have, and the updater's and the
// dispatch program's.
constexpr qint64 LimiteComplemento = qint64(64) * 1024 * 1024;
constexpr qint64 LimitePrograma = qint64(512) * 1024 * 1024;

// The Portuguese text of a failed transfer by its curl code.
QString TextoFalhaTransferencia(int codigoCurl);

// Writes the body into `arquivo` (created anew) when given, else into `corpo`.
// With `somenteDono` the file must not exist yet and is created readable and
// writable by its owner only before anything is written into it. A body
// announced or received above `limite` bytes ends the transfer with
// "O arquivo recebido passa de <n> MiB e foi recusado." (a body in memory
// keeps 16 MiB).
// Trusted authorities: the setting "ComplementosCA" (a PEM file) or the system's.
RespostaDownload BaixarHttps(const QString& url, const QString& arquivo, QByteArray* corpo, bool somenteDono = false,
                             qint64 limite = LimiteComplemento);

} // namespace orlavo::shell
