/*
 * Translates the program's Windows paths by swapping the two known roots and sending other drive
 * letters below the install root. Each root is resolved on first use and kept in a global, so
 * later changes to the environment go unnoticed.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QStringList>

namespace orlavo::paths {
namespace {

QString gInstall, gVesk;

QString fromEnvOr(const char* var, const QString& fallback)
{
    QString v = qEnvironmentVariable(var);
    return v.isEmpty() ? fallback : QDir::cleanPath(v);
}

// Replaces `root` (a Windows root such as "C:\Orlavo") at the start of `p`
// by `local`, when it matches as a whole folder name.
bool replaceRoot(QString& p, const QString& root, const QString& local)
{
    if (!p.startsWith(root, Qt::CaseInsensitive)) return false;
    // Without this test C:/OrlavoOld would match C:/Orlavo and land in the install root's name
    // followed by "Old".
    if (p.size() > root.size() && p[root.size()] != '/') return false;
    p = local + p.mid(root.size());
    return true;
}

} // namespace

QString installRoot()
{
    if (gInstall.isEmpty()) gInstall = fromEnvOr("ORLAVO_ROOT", QDir::homePath() + "/Orlavo");
    return gInstall;
}

QString veskRoot()
{
    if (gVesk.isEmpty()) gVesk = fromEnvOr("ORLAVO_VESK_ROOT", QDir::homePath() + "/Vesk80");
    return gVesk;
}

// An empty text stays empty after cleaning, so the next installRoot() resolves the default again.
void setInstallRoot(const QString& dir) { gInstall = QDir::cleanPath(dir); }
void setVeskRoot(const QString& dir) { gVesk = QDir::cleanPath(dir); }

QString map(const QString& windowsPath)
{
    QString p = windowsPath;
    p.replace('\\', '/');
    if (replaceRoot(p, "C:/Orlavo", installRoot())) return p;
    if (replaceRoot(p, "C:/Vesk80", veskRoot())) return p;
    if (p.size() >= 2 && p[1] == ':' && p[0].isLetter()) {
        QString rest = p.mid(2);
        // D:TMP\a.txt and D:\TMP\a.txt both end as drives/D/TMP/a.txt under the install root.
        if (!rest.startsWith('/')) rest.prepend('/');
        return installRoot() + "/drives/" + p[0].toUpper() + rest;
    }
    return p;
}

QString under(const QString& relative)
{
    return map("C:\\Orlavo\\" + relative);
}

bool ensureFolder(const QString& dir)
{
    return QDir().mkpath(dir);
}

} // namespace orlavo::paths
