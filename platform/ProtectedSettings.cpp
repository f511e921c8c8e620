#include "platform/ProtectedSettings.h"

#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

#include <QFile>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <cctype>

namespace orlavo {
namespace {
QString gPath;

// A value the INI line cannot hold as it is (leading or trailing blanks, line
// breaks or other control characters, or a leading quote) is written between
// quotes with backslash escapes, so that it reads back exactly as set.
bool precisaAspas(const QString& v)
{
    if (v != v.trimmed() || v.startsWith(u'"'))
        return true;
    for (QChar ch : v)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return true;
    return false;
}

QString codificar(const QString& v)
{
    if (!precisaAspas(v))
        return v;
    QString out = QStringLiteral("\"");
    for (QChar ch : v) {
        switch (ch.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
                out += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += ch;
        }
    }
    return out + u'"';
}

QString decodificar(const QString& v)
{
    if (v.size() < 2 || !v.startsWith(u'"') || !v.endsWith(u'"'))
        return v;
    const QString corpo = v.mid(1, v.size() - 2);
    QString out;
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar ch = corpo[i];
        if (ch != u'\\' || i + 1 >= corpo.size()) {
            out += ch;
            continue;
        }
        const QChar e = corpo[++i];
        if (e == u'n') out += u'\n';
        else if (e == u'r') out += u'\r';
        else if (e == u't') out += u'\t';
        else if (e == u'\\' || e == u'"') out += e;
        else if (e == u'x' && i + 2 < corpo.size() && std::isxdigit(static_cast<unsigned char>(corpo[i + 1].toLatin1()))
                 && std::isxdigit(static_cast<unsigned char>(corpo[i + 2].toLatin1()))) {
            out += QChar(corpo.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            // Not an escape this file writes: kept as typed.
            out += u'\\';
            out += e;
        }
    }
    return out;
}

bool ownerOnly(const QString& path)
{
    const auto p = QFileInfo(path).permissions();
    return !(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

// Each such file is reported once in the life of the process, by the thread
// that shows the program's messages (a look from another thread leaves the
// report to the next look from it).
void avisarUmaVez(const QString& path)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) return;
    static QMutex trava;
    static QSet<QString> avisados;
    {
        QMutexLocker l(&trava);
        if (avisados.contains(path)) return;
        avisados.insert(path);
    }
    messages().warning(ProtectedSettings::avisoPermissoes(path));
}
} // namespace

QString ProtectedSettings::avisoPermissoes(const QString& path)
{
    if (!QFile::exists(path) || ownerOnly(path)) return {};
    return QStringLiteral("O arquivo de configurações protegidas \"%1\" pode ser lido ou alterado por outros "
                          "usuários e não foi usado: as senhas e chaves dele foram ignoradas. Deixe-o legível só "
                          "pelo dono com o comando \"chmod 600 %1\" e abra o programa de novo.")
        .arg(QDir::toNativeSeparators(path));
}

QString ProtectedSettings::filePath()
{
    return gPath.isEmpty() ? paths::installRoot() + "/orlavo-secrets.ini" : gPath;
}

void ProtectedSettings::setFilePath(const QString& path) { gPath = path; }

QString ProtectedSettings::get(const QString& key, const QString& def)
{
    const QByteArray env = "ORLAVO_" + key.toUpper().toUtf8();
    if (qEnvironmentVariableIsSet(env.constData())) return qEnvironmentVariable(env.constData());
    const QString path = filePath();
    if (!QFile::exists(path)) return def;
    if (!ownerOnly(path)) {
        avisarUmaVez(path);
        return def;
    }
    IniFile ini(path);
    if (ini.hasKey("Secrets", key)) return decodificar(ini.readString("Secrets", key));
    return def;
}

bool ProtectedSettings::set(const QString& key, const QString& value, QString* erro)
{
    const QString path = filePath();
    // An existing file loses its group and other bits before it is read and
    // replaced (the new one keeps its permissions); its owner's bits stay as
    // they are, so a read-only file stays read-only and is not replaced. A new
    // file is created owner-only.
    if (QFile::exists(path)) {
        const QFileDevice::Permissions grupoEOutros = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        const QFileDevice::Permissions atuais = QFile::permissions(path);
        // User bits mirror the owner's for the owner; only the stored bits count.
        const QFileDevice::Permissions dono = atuais & (QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner);
        if ((atuais & grupoEOutros) && !QFile::setPermissions(path, dono)) {
            if (erro) *erro = QStringLiteral("Não foi possível proteger o arquivo %1.").arg(path);
            return false;
        }
    }
    IniFile ini(path);
    ini.writeString("Secrets", key, codificar(value));
    return ini.save(erro);
}

} // namespace orlavo
