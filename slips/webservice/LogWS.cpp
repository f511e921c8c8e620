#include "slips/webservice/LogWS.h"

#include "platform/Paths.h"
#include "slips/webservice/Codificacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace orlavo::ws {

QString caminhoArquivoLog(const QString& pasta, const QString& nomeArquivo)
{
    const QString p = pasta.trimmed();
    if (p.isEmpty() || !QDir(paths::map(p)).exists())
        return nomeArquivo;
    QString base = paths::map(p);
    if (!base.endsWith('/'))
        base += '/';
    return base + QFileInfo(QString(nomeArquivo).replace(QChar('\\'), QChar('/'))).fileName();
}

namespace {

// A name that stands for a credential: every member, parameter or header whose
// name holds one of these words.
const QString NomeCredencial = QStringLiteral(
    "(?:token|secret|password|passwd|senha|assertion|api[-_]?key|authorization|cookie|credential)");

// The forms a secret value takes in the texts the layer logs: as it is,
// percent-encoded (form bodies, query strings) and escaped in JSON.
QStringList formasDoSegredo(const QString& segredo)
{
    QStringList formas{segredo};
    const QString codificado = percentEncode(segredo);
    if (!formas.contains(codificado))
        formas << codificado;
    QString json = segredo;
    json.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\\\""));
    QString jsonBarra = json;
    jsonBarra.replace(QStringLiteral("/"), QStringLiteral("\\/"));
    for (const QString& f : {json, jsonBarra})
        if (!formas.contains(f))
            formas << f;
    return formas;
}

} // namespace

QString mascararCredenciais(const QString& texto, const QStringList& segredos)
{
    // Header lines: Authorization, Cookie, Set-Cookie and any header named like a token or key.
    static const QRegularExpression cabecalho(
        QStringLiteral("(?<![A-Za-z0-9_-])([A-Za-z0-9-]*") + NomeCredencial
            + QStringLiteral("[A-Za-z0-9-]*[ \\t]*:[ \\t]*)[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption);
    // Form and query parameters.
    static const QRegularExpression parametro(
        QStringLiteral("((?:^|[?&\\s\"])[A-Za-z0-9_.-]*") + NomeCredencial + QStringLiteral("[A-Za-z0-9_.-]*=)[^&\\s\"]*"),
        QRegularExpression::CaseInsensitiveOption);
    // JSON members, whatever their value.
    static const QRegularExpression membro(
        QStringLiteral("(\"[^\"\\\\]*") + NomeCredencial
            + QStringLiteral("[^\"\\\\]*\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression jwt(
        QStringLiteral("eyJ[A-Za-z0-9_-]*\\.[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]*"));
    QString s = texto;
    s.replace(cabecalho, QStringLiteral("\\1***"));
    s.replace(membro, QStringLiteral("\\1\"***\""));
    s.replace(parametro, QStringLiteral("\\1***"));
    s.replace(jwt, QStringLiteral("***"));
    // Each given secret, however short, in every form it may take; the longest
    // first, so that a secret inside another does not leave part of it.
    QStringList formas;
    for (const QString& segredo : segredos)
        if (!segredo.isEmpty())
            for (const QString& f : formasDoSegredo(segredo))
                if (!formas.contains(f))
                    formas << f;
    std::stable_sort(formas.begin(), formas.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& f : formas)
        s.replace(f, QStringLiteral("***"));
    return s;
}

QStringList mascararCookies(const QStringList& cookies)
{
    QStringList r;
    for (const QString& c : cookies)
        r << c.section(u'=', 0, 0).trimmed() + QStringLiteral("=***");
    return r;
}

QString formatarLinhaLog(const QString& texto, const QDateTime& momento)
{
    const int deslocamento = momento.offsetFromUtc();
    const int minutos = std::abs(deslocamento) / 60;
    const QString fuso = QStringLiteral("%1%2:%3")
                             .arg(deslocamento < 0 ? QChar('-') : QChar('+'))
                             .arg(minutos / 60, 2, 10, QChar('0'))
                             .arg(minutos % 60, 2, 10, QChar('0'));
    return momento.toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) + QChar(' ') + fuso + QStringLiteral(" - ") + texto;
}

void gravarLinhaLog(const QString& arquivo, const QString& texto)
{
    if (arquivo.isEmpty())
        return;
    QFile f(paths::map(arquivo));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write(paraCp1252(formatarLinhaLog(texto)) + "\r\n");
}

} // namespace orlavo::ws
