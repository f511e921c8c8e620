#pragma once
// The web-service log: where the file lives, the line format, the masking of
// credentials and the append in the Windows-1252 code page.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orlavo::ws {

// The log file: `pasta` (trimmed, with a separator appended) followed by the
// file-name part of `nomeArquivo` when the folder exists; else `nomeArquivo`.
QString caminhoArquivoLog(const QString& pasta, const QString& nomeArquivo);

// Replaces every credential the layer may meet by "***": the values of
// headers, form or query parameters and JSON members named like a credential
// (token, secret, password, senha, assertion, api key, authorization, cookie:
// Authorization, Cookie and Set-Cookie, access_token, id_token, client_secret
// ...), JSON Web Tokens, and each of the given secret values, of any length,
// wherever it appears as it is, percent-encoded or escaped in JSON.
QString mascararCredenciais(const QString& texto, const QStringList& segredos = {});

// The cookies of a reply ("name=value") as logged: the names with "=***".
QStringList mascararCookies(const QStringList& cookies);

// "dd/mm/yy hh:nn:ss:zzz +hh:mm - texto".
QString formatarLinhaLog(const QString& texto, const QDateTime& momento = QDateTime::currentDateTime());

// Appends the line and CR LF to the file in Windows-1252; failures are ignored.
void gravarLinhaLog(const QString& arquivo, const QString& texto);

} // namespace orlavo::ws
