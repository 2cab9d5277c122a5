// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolder.h"

#include "marks/MarkFiles.h"
#include "marks/ShippedData.h"
#include "marks/StringR.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString WithSeparator(const QString &folder)
{
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(folder));
    return native.endsWith(platform::PathSeparator()) ? native : native + platform::PathSeparator();
}

} // namespace

QString InstalledShareFolder(const QString &executableDir)
{
#ifdef ORVALEN_SHARE_FROM_BIN
    const QString share =
        QDir::cleanPath(QDir(executableDir).filePath(QStringLiteral(ORVALEN_SHARE_FROM_BIN)));
    if (QFileInfo(share).isDir())
        return share;
#elif defined(Q_OS_WIN)
    // Not the folder's name or place: a user may install anywhere, and a
    // portable copy may sit in a folder called Programs\Orvalen.
    if (platform::FileExists(QDir(executableDir).filePath(kWindowsInstalledMarker)))
        return QDir::cleanPath(executableDir);
#else
    Q_UNUSED(executableDir); // a build that is never installed
#endif
    return QString();
}

QString UserDataLocation()
{
#ifndef Q_OS_WIN
    // Qt would take a relative XDG_DATA_HOME from the working folder.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!dataHome.isEmpty() && QDir::isRelativePath(dataHome))
        qunsetenv("XDG_DATA_HOME");
#endif
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

DataFolder ChooseDataFolder(const QString &executableDir, const QString &shareDir,
                            const QString &chosenDir, const QString &userDataDir)
{
    if (!chosenDir.isEmpty())
        return {DataFolderKind::Chosen, WithSeparator(chosenDir), QString()};
    // Without a user's data folder (no home) the executable's folder is all there is.
    if (userDataDir.isEmpty() || shareDir.isEmpty())
        return {DataFolderKind::Portable, executableDir, QString()};
    return {DataFolderKind::UserData, WithSeparator(userDataDir),
            QDir(shareDir).filePath(kRedDatesFileName)};
}

bool PrepareDataFolder(const DataFolder &folder)
{
    if (folder.kind != DataFolderKind::Portable && !QDir().mkpath(folder.path))
        return false;
    // A folder's first start (no settings yet) without holidays of its own
    // gets the shipped ones: the installed file for the user's data folder,
    // else the program's built-in copy. The production calendar is built in
    // and needs no copy.
    const QString holidays = JoinPath(folder.path, kRedDatesFileName);
    if (QFileInfo::exists(JoinPath(folder.path, kSettingsFileName)) || QFileInfo::exists(holidays))
        return true;
    const QString shipped =
        folder.holidaysFile.isEmpty() ? ShippedFilePath(kRedDatesFileName) : folder.holidaysFile;
    if (!QFileInfo::exists(shipped))
        return true;
    // QFile::copy never replaces a file; the copy belongs to the user, who
    // changes it through the program's dialogs, whatever the shipped file's mode.
    if (QFile::copy(shipped, holidays))
        QFile::setPermissions(holidays, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther);
    return true;
}

DataFolder StartDataFolder(const QString &executableDir, const QString &chosenDir)
{
    const DataFolder folder = ChooseDataFolder(executableDir, InstalledShareFolder(executableDir),
                                               chosenDir, UserDataLocation());
    if (!PrepareDataFolder(folder))
        qWarning("Не удалось создать папку данных %s",
                 qUtf8Printable(QDir::toNativeSeparators(folder.path)));
    return folder;
}
