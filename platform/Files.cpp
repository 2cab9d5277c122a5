#include "platform/Files.h"

#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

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

QChar PathSeparator()
{
    return QDir::separator();
}

QString ApplicationDirectory()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + PathSeparator();
}

} // namespace platform
