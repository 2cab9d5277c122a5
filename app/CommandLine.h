// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: --help, --version, --data-dir DIR, --tray and an
// optional mark file to paint at start. Help texts are Russian like the program.
#include <QString>
#include <QStringList>
#include <optional>

// The exit code of a command line the program cannot take (an unknown
// option, a missing value, a second file), as command-line tools give it.
inline constexpr int kUsageError = 2;

struct CommandLine {
    // Set when the program ends at once (help, version, a mistake), with the
    // text for the terminal: standard output for 0, standard error otherwise.
    std::optional<int> exitCode;
    QString output;
    QString dataDir;   // absolute; empty when not given
    QString markFile;  // absolute; empty when not given
    bool tray = false; // start in the tray, no window (while reminders are set)
};

// Reads `arguments` (the program's name first, as QCoreApplication gives
// them); relative folder and file names are taken from `workingDir`. Needs no
// application, but the texts of help and mistakes are whole (the program's
// name, Qt's words in Russian) only under a QCoreApplication with Qt's
// translations (a bare one will do: nothing here touches the window system).
// Qt's own window options are let through for the QApplication.
CommandLine ReadCommandLine(const QStringList &arguments, const QString &workingDir);
