// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"

#include "platform/Errors.h"
#include "platform/ProfileCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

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

// The new content in the temporary copy, renamed over the file in one step.
// NoCopy when the folder takes no copy; Failed (the file untouched) when the
// copy could not be written or renamed, a full disk among the causes.
CopyWrite ReplaceThroughCopy(const QString &fileName, const QByteArray &bytes)
{
    const QString copyName = TemporaryFileFor(fileName);
    // A copy left by an interrupted write goes first; the new one is made
    // afresh (NewOnly), never written through whatever sits at that name.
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
    std::error_code error;
    if (written)
        std::filesystem::rename(NativePath(copyName), NativePath(fileName), error);
    if (!written || error) {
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
    return fileName + QStringLiteral(".orvalen-tmp");
}

bool ReplaceFileContent(const QString &fileName, const QByteArray &bytes)
{
    const QFileInfo link(fileName);
    const QString target = link.isSymLink() && link.exists() ? link.canonicalFilePath() : fileName;
    // Whatever happens below, the next read looks at the file afresh.
    ForgetProfileDocument(fileName);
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
