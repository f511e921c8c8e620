#include "platform/ProtectedSettings.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace orlavo {
namespace {
QString gPath;

bool ownerOnly(const QString& path)
{
    const auto p = QFileInfo(path).permissions();
    return !(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}
} // namespace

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
    if (QFile::exists(path) && ownerOnly(path)) {
        IniFile ini(path);
        if (ini.hasKey("Secrets", key)) return ini.readString("Secrets", key);
    }
    return def;
}

bool ProtectedSettings::set(const QString& key, const QString& value)
{
    const QString path = filePath();
    // Make the file owner-only before any secret is written into it.
    if (!QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
    }
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    IniFile ini(path);
    ini.writeString("Secrets", key, value);
    return ini.save();
}

} // namespace orlavo
