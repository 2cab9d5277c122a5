// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps its data files (calendar.ini, the mark files,
// events.ini): beside the executable for a portable copy or a build folder,
// in the user's data folder for an installed program, or where --data-dir
// says. Every one of them is the main window's application directory.
#include <QString>

// The file the Windows setup program writes beside orvalen.exe (and the
// holidays a new user starts with): the mark of an installed program. The
// portable zip has none.
inline const QString kWindowsInstalledMarker = QStringLiteral("orvalen-installed.ini");

// The folder of the installed program's shared files (the holidays a new
// user's data folder starts with), found from the executable's own folder as
// the install lays them out, wherever the program was installed to: on Linux
// `bin/orvalen` beside `share/orvalen`; on Windows the executable's own folder
// when the setup program's marker is there. Empty otherwise: a build folder,
// a copied folder, the portable Windows zip.
QString InstalledShareFolder(const QString &executableDir);

// The user's data folder (QStandardPaths::AppDataLocation; on Windows
// %APPDATA%\Orvalen). A relative XDG_DATA_HOME is ignored, as the XDG base
// directory rules say: it is taken out of the program's environment, so that
// no later look-up uses it either.
QString UserDataLocation();

enum class DataFolderKind {
    Portable, // the folder of the executable, as it always was
    UserData, // QStandardPaths::AppDataLocation of an installed program
    Chosen,   // --data-dir
};

struct DataFolder {
    DataFolderKind kind = DataFolderKind::Portable;
    QString path;         // ends in the platform's separator
    QString holidaysFile; // UserData only: the installed holidays a new folder gets
};

// The rule alone, without touching the disk. `chosenDir` (absolute, from
// --data-dir) wins; else `userDataDir` when the program is installed (its
// `shareDir`, from InstalledShareFolder, is known); else `executableDir`
// unchanged (it ends in the separator).
DataFolder ChooseDataFolder(const QString &executableDir, const QString &shareDir,
                            const QString &chosenDir, const QString &userDataDir);

// Makes the folder ready for the main window: a user's or chosen folder is
// created when missing; at a folder's first start (it holds no calendar.ini)
// a folder without reddates.ini, whatever its kind, gets the shipped
// holidays: `holidaysFile` when given, else the built-in copy (never over a
// file of the user). False when the folder cannot be made.
bool PrepareDataFolder(const DataFolder &folder);

// The program's start: the folder for this run, ready, the installed layout
// looked for beside `executableDir` and the user's data folder taken from
// UserDataLocation(). A folder that cannot be made is reported on the
// terminal and the start goes on (the settings then fall back as for a
// settings file that cannot be created).
DataFolder StartDataFolder(const QString &executableDir, const QString &chosenDir);
