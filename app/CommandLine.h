// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: --help, --version, --data-dir DIR and an
// optional mark file to paint at start. Help texts are Russian like the program.
#include <QString>
#include <QStringList>
#include <optional>

struct CommandLine {
    // Set when the program ends at once (help, version, a mistake), with the
    // text for the terminal: standard output for 0, standard error otherwise.
    std::optional<int> exitCode;
    QString output;
    QString dataDir;  // absolute; empty when not given
    QString markFile; // absolute; empty when not given
};

// Reads `arguments` (the program's name first, as QCoreApplication gives
// them); relative folder and file names are taken from `workingDir`.
CommandLine ReadCommandLine(const QStringList &arguments, const QString &workingDir);
