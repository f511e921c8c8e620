#include "slips/webservice/LogWS.h"

#include "platform/Paths.h"
#include "slips/webservice/Codificacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

QString mascararCredenciais(const QString& texto, const QStringList& segredos)
{
    static const QRegularExpression cabecalho(QStringLiteral("(Authorization\\s*:\\s*)[^\\r\\n]*"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression parametro(
        QStringLiteral("((?:client_secret|access_token|refresh_token|assertion|password|senha)=)[^&\\s\"]*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression membro(
        QStringLiteral("(\"(?:client_secret|access_token|refresh_token|assertion|password|senha)\"\\s*:\\s*)"
                       "(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\s]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression jwt(
        QStringLiteral("eyJ[A-Za-z0-9_-]*\\.[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]*"));
    QString s = texto;
    s.replace(cabecalho, QStringLiteral("\\1***"));
    s.replace(membro, QStringLiteral("\\1\"***\""));
    s.replace(parametro, QStringLiteral("\\1***"));
    s.replace(jwt, QStringLiteral("***"));
    for (const QString& segredo : segredos) {
        if (segredo.size() >= 3) {
            s.replace(segredo, QStringLiteral("***"));
            const QString codificado = percentEncode(segredo);
            if (codificado != segredo)
                s.replace(codificado, QStringLiteral("***"));
        }
    }
    return s;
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
