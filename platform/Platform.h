#pragma once
// Operating-system services the program uses: the computer's name, the
// single-instance lock, processes, starting programs and opening files.
#include <QString>
#include <QStringList>
#include <memory>

namespace orlavo::platform {

// The computer's name as the per-computer tables key it (upper case).
QString computerName();

// A named lock held for the lifetime of the object, standing in for a named
// mutex: the first process that acquires a name holds it until it ends.
class SingleInstance {
public:
    SingleInstance();
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    // False when another live process already holds `name`.
    bool acquire(const QString& name);
    // Folder of the lock files (tests point it at a temporary folder).
    static void setLockFolder(const QString& dir);

private:
    int fd_ = -1;
};

struct ProcessInfo { qint64 pid; QString name; };

// Processes of the current user, with their program names.
QList<ProcessInfo> runningProcesses();
// Starts a program detached from this one; false when it could not start.
bool startProgram(const QString& program, const QStringList& args = {}, const QString& workingDir = {});
// Opens a file with the program the desktop associates with it; false when
// the file is missing or the desktop knows no program for its type.
bool openWithAssociatedProgram(const QString& path);
// Opens a file the program has just written; when it cannot be opened, says
// where it was saved. Returns whether it was opened.
bool openWrittenFile(const QString& path);
// Replaces `to` by `from` with one rename (atomic on one file system; falls
// back to copy and delete across file systems).
bool replaceFileByMove(const QString& from, const QString& to);

} // namespace orlavo::platform
