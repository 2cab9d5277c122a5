// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolder.h"

#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

namespace {

// The bin folder as the executable's folder will be seen: symbolic links
// resolved (applicationDirPath() resolves them too) when the folder exists.
QString ResolvedFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? folder : canonical;
}

InstallPlace PlaceOf(const char *binDir, const char *holidaysFile)
{
    return {ResolvedFolder(QString::fromUtf8(binDir)), QString::fromUtf8(holidaysFile)};
}

bool SameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) ==
           QDir::cleanPath(QDir::fromNativeSeparators(b));
}

QString WithSeparator(const QString &folder)
{
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(folder));
    return native.endsWith(platform::PathSeparator()) ? native : native + platform::PathSeparator();
}

} // namespace

QList<InstallPlace> BuildInstallPlaces()
{
    QList<InstallPlace> places{PlaceOf(ORVALEN_INSTALL_BINDIR, ORVALEN_INSTALL_HOLIDAYS)};
    const InstallPlace package = PlaceOf(ORVALEN_PACKAGE_BINDIR, ORVALEN_PACKAGE_HOLIDAYS);
    if (!SameFolder(package.binDir, places.front().binDir))
        places.append(package);
    return places;
}

DataFolder ChooseDataFolder(const QString &executableDir, const QList<InstallPlace> &places,
                            const QString &chosenDir, const QString &userDataDir)
{
    if (!chosenDir.isEmpty())
        return {DataFolderKind::Chosen, WithSeparator(chosenDir), QString()};
    // Without a user's data folder (no home) the executable's folder is all there is.
    if (userDataDir.isEmpty())
        return {DataFolderKind::Portable, executableDir, QString()};
    for (const InstallPlace &place : places) {
        if (!place.binDir.isEmpty() && SameFolder(executableDir, place.binDir))
            return {DataFolderKind::UserData, WithSeparator(userDataDir), place.holidaysFile};
    }
    return {DataFolderKind::Portable, executableDir, QString()};
}

bool PrepareDataFolder(const DataFolder &folder)
{
    if (folder.kind == DataFolderKind::Portable)
        return true;
    if (!QDir().mkpath(folder.path))
        return false;
    if (folder.kind != DataFolderKind::UserData || folder.holidaysFile.isEmpty())
        return true;
    // The production calendar is installed beside the holidays.
    const QString shippedDir = QFileInfo(folder.holidaysFile).path();
    for (const auto &[shipped, name] :
         {std::pair{folder.holidaysFile, kRedDatesFileName},
          std::pair{QDir(shippedDir).filePath(kProductionFileName), kProductionFileName}}) {
        const QString copy = JoinPath(folder.path, name);
        if (QFileInfo(copy).exists() || !platform::FileExists(shipped))
            continue;
        // QFile::copy never replaces a file; the copy belongs to the user, who
        // changes it through the program's dialogs, whatever the installed file's mode.
        if (QFile::copy(shipped, copy))
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther);
    }
    return true;
}

DataFolder StartDataFolder(const QString &executableDir, const QList<InstallPlace> &places,
                           const QString &chosenDir)
{
    const DataFolder folder =
        ChooseDataFolder(executableDir, places, chosenDir,
                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!PrepareDataFolder(folder))
        qWarning("Не удалось создать папку данных %s",
                 qUtf8Printable(QDir::toNativeSeparators(folder.path)));
    return folder;
}
