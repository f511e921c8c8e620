/*
 * Wraps system calls, /proc and the desktop's tools, reporting failure as false, an empty text or
 * a skipped entry. The single-instance lock lasts as long as its open descriptor. Opening a file
 * first asks the desktop for a suitable program, then starts the opener detached; for a file just
 * written, a failure becomes a warning through the message service.
 */
#include "platform/Platform.h"

#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orlavo::platform {
namespace {
QString gLockFolder;

QString lockFolder()
{
    if (!gLockFolder.isEmpty()) return gLockFolder;
    QString run = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return run.isEmpty() ? QDir::tempPath() : run;
}
} // namespace

QString computerName()
{
    QString n = QSysInfo::machineHostName();
    int dot = n.indexOf('.');
    // "caixa1.loja.local" gives CAIXA1; a dot in first place is not cut at, since that would leave
    // an empty name.
    if (dot > 0) n = n.left(dot);
    return n.toUpper();
}

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance()
{
    // Closing the descriptor releases the lock. The file stays on disk, so its presence does not
    // mean that the name is held.
    if (fd_ >= 0) ::close(fd_);
}

void SingleInstance::setLockFolder(const QString& dir) { gLockFolder = dir; }

bool SingleInstance::acquire(const QString& name)
{
    // An object holds at most one lock; a repeated call keeps the first descriptor.
    if (fd_ >= 0) return true;
    QString safe = name;
    // Keeps the name within one path component: "Caixa/1 A" becomes "Caixa_1_A". The user id added
    // next separates users who share a temporary folder.
    safe.replace(QRegularExpression("[^A-Za-z0-9._-]"), "_");
    const QByteArray path = QFile::encodeName(lockFolder() + "/" + safe + "-" + QString::number(getuid()) + ".lock");
    // O_CLOEXEC keeps started programs from inheriting the descriptor; otherwise the lock could
    // outlive this process while one of them runs.
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // LOCK_NB makes a held lock fail at once instead of waiting for its holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

QList<ProcessInfo> runningProcesses()
{
    QList<ProcessInfo> out;
    const uid_t me = getuid();
    const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        bool ok = false;
        qint64 pid = e.toLongLong(&ok);
        if (!ok) continue;
        struct stat st{};
        // A process may end between the listing and these reads, so a failed stat or open skips
        // the entry and the listing goes on.
        if (::stat(QFile::encodeName("/proc/" + e).constData(), &st) != 0 || st.st_uid != me) continue;
        QFile comm("/proc/" + e + "/comm");
        if (!comm.open(QIODevice::ReadOnly)) continue;
        out.push_back({pid, QString::fromLocal8Bit(comm.readAll()).trimmed()});
    }
    return out;
}

bool startProgram(const QString& program, const QStringList& args, const QString& workingDir)
{
    return QProcess::startDetached(program, args, workingDir);
}

namespace {

// The desktop's answer to a query, or empty when it gives none in time.
QString perguntar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    // Also false when the program could not start. After a timeout the kill gets a second to take
    // effect before the QProcess is destroyed.
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return p.exitCode() == 0 ? QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed() : QString();
}

// Whether the desktop knows a program for the file's type. Without the query
// tool the answer is taken as yes, and the opener has the last word.
bool haProgramaPara(const QString& path)
{
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mime.isEmpty()) return true;
    const QString tipo = perguntar(mime, {QStringLiteral("query"), QStringLiteral("filetype"), path});
    // An undetermined type counts as yes too; a no needs a known type and an empty answer about
    // its default program.
    if (tipo.isEmpty()) return true;
    return !perguntar(mime, {QStringLiteral("query"), QStringLiteral("default"), tipo}).isEmpty();
}

} // namespace

bool openWithAssociatedProgram(const QString& path)
{
    if (!QFileInfo::exists(path)) return false;
    const QString abrir = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (abrir.isEmpty() || !haProgramaPara(path)) return false;
    // True means that the opener started; its own exit code is not awaited.
    return QProcess::startDetached(abrir, {path});
}

bool openWrittenFile(const QString& path)
{
    if (openWithAssociatedProgram(path)) return true;
    messages().warning(QStringLiteral("Não foi possível abrir o arquivo com o programa associado.\r\n"
                                      "O arquivo foi gravado em:\r\n") +
                       QDir::toNativeSeparators(path));
    return false;
}

bool replaceFileByMove(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    // Across file systems the copy goes to a neighbour of the target, so the second rename stays
    // on one file system and a failed copy leaves `to` untouched.
    if (errno != EXDEV) return false;
    // QFile::copy refuses to overwrite, so a ".part" left by an interrupted copy would block this
    // one.
    QFile::remove(to + ".part");
    if (!QFile::copy(from, to + ".part")) return false;
    if (::rename(QFile::encodeName(to + ".part").constData(), QFile::encodeName(to).constData()) != 0) return false;
    // `to` already holds the new content here; false means that `from` could not be removed.
    return QFile::remove(from);
}

} // namespace orlavo::platform
