// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps its data files (calendar.ini, the mark files,
// events.ini): beside the executable for a portable copy or a build folder,
// in the user's data folder for an installed program, or where --data-dir
// says. Every one of them is the main window's application directory.
#include <QString>

// The folder of the installed program's shared files (the holidays a new
// user's data folder starts with), found from the executable's own folder as
// the install lays them out (`bin/orvalen` beside `share/orvalen`), wherever
// the program was installed to. Empty when that folder is not there: a build
// folder, a copied folder, the Windows build.
QString InstalledShareFolder(const QString &executableDir);

// The user's data folder (QStandardPaths::AppDataLocation). A relative
// XDG_DATA_HOME is ignored, as the XDG base directory rules say: it is taken
// out of the program's environment, so that no later look-up uses it either.
QString UserDataLocation();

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
// --data-dir) wins; else `userDataDir` when the program is installed (its
// `shareDir`, from InstalledShareFolder, is known); else `executableDir`
// unchanged (it ends in the separator).
DataFolder ChooseDataFolder(const QString &executableDir, const QString &shareDir,
                            const QString &chosenDir, const QString &userDataDir);

// Makes the folder ready for the main window: a user's or chosen folder is
// created when missing; a user's data folder without reddates.ini or
// production.ini gets a copy of the installed one (never over a file of the
// user). The executable's own folder is left exactly as it is. False when the
// folder cannot be made.
bool PrepareDataFolder(const DataFolder &folder);

// The program's start: the folder for this run, ready, the installed layout
// looked for beside `executableDir` and the user's data folder taken from
// UserDataLocation(). A folder that cannot be made is reported on the
// terminal and the start goes on (the settings then fall back as for a
// settings file that cannot be created).
DataFolder StartDataFolder(const QString &executableDir, const QString &chosenDir);
