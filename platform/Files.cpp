// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include "platform/Errors.h"
#include "platform/ProfileCache.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <qt_windows.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

const QString kCopyMark = QStringLiteral(".orvalen-tmp.");

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

// Links followed before a chain is taken for a loop (the limit of Linux).
constexpr int kMaxLinks = 40;

// False only when the process `processId` has surely ended: where the system
// will not tell (another user's process), it is taken as running.
bool ProcessRuns(qint64 processId)
{
#ifdef Q_OS_WIN
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, DWORD(processId));
    if (!process)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
#else
    return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
#endif
}

// Removes the copies that writes of `fileName` by processes now ended left
// beside it (killed or cut off by a power failure mid-write). A copy of a
// running process may be its write in progress and stays.
void RemoveCopiesOfEndedProcesses(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString prefix = file.fileName() + kCopyMark;
    const qint64 self = QCoreApplication::applicationPid();
    const QDir folder = file.dir();
    const QStringList names = folder.entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &name : names) {
        if (!name.startsWith(prefix, kFileNameCase))
            continue;
        const QStringView digits = QStringView(name).mid(prefix.size());
        const bool number = !digits.isEmpty() && digits.size() <= 18 &&
                            std::all_of(digits.begin(), digits.end(),
                                        [](QChar c) { return c >= u'0' && c <= u'9'; });
        const qint64 owner = number ? digits.toLongLong() : 0;
        if (owner > 0 && owner != self && !ProcessRuns(owner))
            QFile::remove(folder.filePath(name));
    }
}

// The file a write of `fileName` changes: the end of its chain of symbolic
// links, whether that file exists or not; empty for a loop.
QString WriteTarget(const QString &fileName)
{
    QString name = fileName;
    for (int links = 0; links <= kMaxLinks; ++links) {
        const QFileInfo info(name);
        if (!info.isSymbolicLink())
            return name;
        name = info.symLinkTarget();
    }
    return QString();
}

std::filesystem::path NativePath(const QString &fileName)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(QDir::toNativeSeparators(fileName).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
#endif
}

// Pushes what was written through `file` from the system's cache to the disk.
// Done before the copy replaces the file, so that a power cut leaves the old
// file or the new one, never an empty one. (The folder itself is not synced:
// the rename may then be lost, which leaves the old file, not a broken one.)
bool SyncToDisk(QFile &file)
{
    if (!file.flush())
        return false;
#if defined(Q_OS_WIN)
    return _commit(file.handle()) == 0;
#elif defined(Q_OS_LINUX)
    return ::fdatasync(file.handle()) == 0; // the data and its size, not the time stamps
#else
    return ::fsync(file.handle()) == 0;
#endif
}

enum class CopyWrite { Done, NoCopy, Failed };

// Renames the copy over the file in one step. On Windows a file that another
// program holds open (a virus scanner, an indexer, a reader) cannot be
// replaced for that moment: the rename is tried again for up to a second.
bool RenameOver(const QString &copyName, const QString &fileName)
{
    std::error_code error;
#ifdef Q_OS_WIN
    const QDeadlineTimer deadline(1000);
    for (;;) {
        std::filesystem::rename(NativePath(copyName), NativePath(fileName), error);
        if (!error || deadline.hasExpired())
            break;
        QThread::msleep(10);
    }
#else
    std::filesystem::rename(NativePath(copyName), NativePath(fileName), error);
#endif
    return !error;
}

// The new content in the temporary copy, renamed over the file in one step.
// NoCopy when the folder takes no copy; Failed (the file untouched) when the
// copy could not be written or renamed, a full disk among the causes.
CopyWrite ReplaceThroughCopy(const QString &fileName, const QByteArray &bytes)
{
    RemoveCopiesOfEndedProcesses(fileName);
    const QString copyName = TemporaryFileFor(fileName);
    // A copy of this process's own left by an interrupted write goes first;
    // the new one is made afresh (NewOnly), never written through whatever
    // sits at that name.
    QFile::remove(copyName);
    QFile copy(copyName);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return CopyWrite::NoCopy;
    const QFileInfo old(fileName);
    if (old.exists())
        copy.setPermissions(old.permissions());
    bool written = copy.write(bytes) == bytes.size() && SyncToDisk(copy);
    copy.close();
    written = written && copy.error() == QFileDevice::NoError;
    if (!written || !RenameOver(copyName, fileName)) {
        QFile::remove(copyName);
        return CopyWrite::Failed;
    }
    return CopyWrite::Done;
}

// Rewrites the file where it stands (not atomic: only for a folder that
// takes no new file); puts the old content back when the write fails.
bool RewriteInPlace(const QString &fileName, const QByteArray &bytes)
{
    const bool existed = QFileInfo::exists(fileName);
    QFile file(fileName);
    // Unbuffered: after a failed write no leftover bytes may follow the old
    // content back in.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size()) &&
        SyncToDisk(file))
        return true;
    if (existed) {
        file.unsetError();
        if (file.seek(0) && file.write(old) == old.size())
            file.resize(old.size());
        SyncToDisk(file);
    } else {
        file.remove();
    }
    return false;
}

} // namespace

bool FileExists(const QString &fileName)
{
#ifdef Q_OS_WIN
    return QFileInfo(fileName).isFile();
#else
    // One system call: a change of month asks this of every mark file for
    // every grid, and QFileInfo asks the file system several times.
    struct stat status {};
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 && S_ISREG(status.st_mode);
#endif
}

std::optional<QByteArray> ReadWholeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void CreateEmptyFile(const QString &fileName)
{
    ForgetProfileDocument(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileCreateError(QDir::toNativeSeparators(fileName));
}

QString TemporaryFileFor(const QString &fileName)
{
    return TemporaryFileFor(fileName, QCoreApplication::applicationPid());
}

QString TemporaryFileFor(const QString &fileName, qint64 processId)
{
    return fileName + kCopyMark + QString::number(processId);
}

bool ReplaceFileContent(const QString &fileName, const QByteArray &bytes)
{
    const QString target = WriteTarget(fileName);
    // Whatever happens below, the next read looks at the file afresh.
    ForgetProfileDocument(fileName);
    if (target.isEmpty())
        return false;
    ForgetProfileDocument(target);
    const QFileInfo info(target);
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        return false;
    switch (ReplaceThroughCopy(target, bytes)) {
    case CopyWrite::Done:
        return true;
    case CopyWrite::NoCopy:
        return RewriteInPlace(target, bytes);
    case CopyWrite::Failed:
        break;
    }
    return false;
}

QChar PathSeparator()
{
    return QDir::separator();
}

QString ApplicationDirectory()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + PathSeparator();
}

} // namespace platform
