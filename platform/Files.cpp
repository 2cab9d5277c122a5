#include "platform/Files.h"

#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {
namespace {

// Overwrites an existing file without truncating it first, so that a failed
// write can put the old bytes back into the blocks they already had.
bool RewriteInPlace(const QString &fileName, const QByteArray &bytes)
{
    if (!FileExists(fileName))
        return false;
    QFile file(fileName);
    // Unbuffered: bytes that failed to go out must not linger and block the
    // writing back of the old content.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (file.seek(0) && file.write(bytes) == bytes.size() && file.flush() &&
        file.resize(bytes.size()))
        return true;
    file.unsetError();
    if (file.seek(0) && file.write(old) == old.size() && file.flush())
        file.resize(old.size());
    return false;
}

} // namespace

bool FileExists(const QString &fileName)
{
    return QFileInfo(fileName).isFile();
}

void CreateEmptyFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileCreateError(QDir::toNativeSeparators(fileName));
}

bool ReplaceFileContents(const QString &fileName, const QByteArray &bytes)
{
    {
        QSaveFile file(fileName);
        if (file.open(QIODevice::WriteOnly)) {
            // QSaveFile buffers the bytes, and commit() replaces the old file
            // even when writing them out failed (a full disk): flush first.
            if (file.write(bytes) != bytes.size() || !file.flush()) {
                file.cancelWriting();
                return false;
            }
            return file.commit();
        }
    }
    return RewriteInPlace(fileName, bytes);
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
