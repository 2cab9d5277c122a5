// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include "platform/Errors.h"
#include "platform/ProfileCache.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifdef Q_OS_WIN
#include <fcntl.h>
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

// How long a write waits for a file, or its copy's name, that another program
// holds (on Windows a virus scanner, an indexer, a sync client or a reader
// keeps a file from being replaced while it has it open) before it fails.
#ifdef Q_OS_WIN
constexpr int kHeldFileWaitMs = 2000;
#else
constexpr int kHeldFileWaitMs = 0;          // nothing holds a name here: one try is all
#endif
constexpr int kRetryPauseMs = 10;

// Whether the folder takes a new file at all: a probe of a fresh name of its
// own, made and removed. False for a folder that may change its files but not
// gain one, a missing folder, a read-only disk.
bool FolderTakesNewFiles(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".orvalen-probe-XXXXXX")));
    return probe.open();
}

// Makes this process's copy afresh (NewOnly: never written through whatever
// sits at that name). A copy of its own left by an interrupted write goes
// first. NoCopy only when the folder takes no new file; when just that name is
// held (on Windows a copy removed while another program still has it open
// stays until it lets go) it is tried again for a while, then Failed.
CopyWrite CreateCopy(QFile &copy)
{
    const QDeadlineTimer deadline(kHeldFileWaitMs);
    for (;;) {
        QFile::remove(copy.fileName());
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return CopyWrite::Done;
        if (!FolderTakesNewFiles(QFileInfo(copy.fileName()).path()))
            return CopyWrite::NoCopy;
        if (deadline.hasExpired())
            return CopyWrite::Failed;
        QThread::msleep(kRetryPauseMs);
    }
}

#ifdef Q_OS_WIN
// FILE_RENAME_INFO with its Flags, as Windows 10 (1709 and later) takes it
// for FileRenameInfoEx (22), whatever Windows version the headers are set to.
struct RenameInfoEx {
    DWORD flags;
    HANDLE rootDirectory;
    DWORD fileNameLength;
    WCHAR fileName[1];
};
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// The rename with POSIX semantics: it replaces a file that readers hold open
// while sharing its deletion (this program's own reads), and they go on
// reading the old content. False where the system or its file system does not
// know it (older Windows, FAT, Wine), or could not rename.
bool RenameReplacingOpenFile(const QString &copyName, const QString &fileName)
{
    const HANDLE copy =
        ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(copyName).utf16()),
                      DELETE | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy == INVALID_HANDLE_VALUE)
        return false;
    // The whole name as the system takes it: \\?\C:\dir\file or, on a
    // network share, \\?\UNC\server\share\file.
    const QString full = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const std::wstring target =
        (full.startsWith(QStringLiteral("\\\\")) ? L"\\\\?\\UNC\\" + full.mid(2).toStdWString()
                                                 : L"\\\\?\\" + full.toStdWString());
    std::vector<char> buffer(sizeof(RenameInfoEx) + target.size() * sizeof(WCHAR));
    auto *info = reinterpret_cast<RenameInfoEx *>(buffer.data());
    info->flags = kRenameReplaceIfExists | kRenamePosixSemantics;
    info->fileNameLength = DWORD(target.size() * sizeof(WCHAR));
    std::copy(target.begin(), target.end(), info->fileName);
    const bool renamed =
        ::SetFileInformationByHandle(copy, kFileRenameInfoEx, info, DWORD(buffer.size()));
    ::CloseHandle(copy);
    return renamed;
}
#endif

// Renames the copy over the file in one step. On Windows a file that another
// program holds open without letting it be replaced cannot be renamed over
// for that moment: the rename is tried again for a while.
bool RenameOver(const QString &copyName, const QString &fileName)
{
    const QDeadlineTimer deadline(kHeldFileWaitMs);
    for (;;) {
#ifdef Q_OS_WIN
        if (RenameReplacingOpenFile(copyName, fileName))
            return true;
#endif
        std::error_code error;
        std::filesystem::rename(NativePath(copyName), NativePath(fileName), error);
        if (!error)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kRetryPauseMs);
    }
}

// The new content in the temporary copy, renamed over the file in one step.
// NoCopy when the folder takes no new file; Failed (the file untouched) when
// the copy could not be made, written or renamed in time, a full disk or a
// file held by another program among the causes.
CopyWrite ReplaceThroughCopy(const QString &fileName, const QByteArray &bytes)
{
    RemoveCopiesOfEndedProcesses(fileName);
    QFile copy(TemporaryFileFor(fileName));
    if (const CopyWrite made = CreateCopy(copy); made != CopyWrite::Done)
        return made;
    const QFileInfo old(fileName);
    if (old.exists())
        copy.setPermissions(old.permissions());
    bool written = copy.write(bytes) == bytes.size() && SyncToDisk(copy);
    copy.close();
    written = written && copy.error() == QFileDevice::NoError;
    if (!written || !RenameOver(copy.fileName(), fileName)) {
        QFile::remove(copy.fileName());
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

bool OpenToRead(QFile &file, const QString &fileName)
{
    file.setFileName(fileName);
#ifdef Q_OS_WIN
    // Qt opens a file without FILE_SHARE_DELETE, which keeps any other
    // program (another copy of this one among them) from renaming its new
    // content over the file while it is read.
    const HANDLE handle =
        ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(fileName).utf16()),
                      GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const int descriptor = _open_osfhandle(intptr_t(handle), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        ::CloseHandle(handle);
        return false;
    }
    return file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
#else
    return file.open(QIODevice::ReadOnly);
#endif
}

std::optional<QByteArray> ReadWholeFile(const QString &fileName)
{
    QFile file;
    if (!OpenToRead(file, fileName))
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
