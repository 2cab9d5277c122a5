// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps its data files (calendar.ini, the mark files,
// events.ini): beside the executable for a portable copy or a build folder,
// in the user's data folder for an installed program, or where --data-dir
// says. Every one of them is the main window's application directory.
#include <QList>
#include <QString>

// A place the program is installed to: its bin folder and the holidays file
// that a new user's data folder starts with.
struct InstallPlace {
    QString binDir;
    QString holidaysFile;
};

// The install places this build knows: the configured install prefix and the
// prefix of the Debian package, when the two differ.
QList<InstallPlace> BuildInstallPlaces();

enum class DataFolderKind {
    Portable, // the folder of the executable, as it always was
    UserData, // QStandardPaths::AppDataLocation of an installed program
    Chosen,   // --data-dir
};

struct DataFolder {
    DataFolderKind kind = DataFolderKind::Portable;
    QString path;         // ends in the platform's separator
    QString holidaysFile; // UserData only: the file a folder without holidays gets
};

// The rule alone, without touching the disk. `chosenDir` (absolute, from
// --data-dir) wins; else `userDataDir` when `executableDir` is the bin folder
// of one of `places`; else `executableDir` unchanged (it ends in the separator).
DataFolder ChooseDataFolder(const QString &executableDir, const QList<InstallPlace> &places,
                            const QString &chosenDir, const QString &userDataDir);

// Makes the folder ready for the main window: a user's or chosen folder is
// created when missing; a user's data folder without reddates.ini or
// production.ini gets a copy of the installed one (never over a file of the
// user). The executable's own folder is left exactly as it is. False when the
// folder cannot be made.
bool PrepareDataFolder(const DataFolder &folder);

// The program's start: the folder for this run, ready, with the user's data
// folder taken from QStandardPaths. A folder that cannot be made is reported on
// the terminal and the start goes on (the settings then fall back as for a
// settings file that cannot be created).
DataFolder StartDataFolder(const QString &executableDir, const QList<InstallPlace> &places,
                           const QString &chosenDir);
