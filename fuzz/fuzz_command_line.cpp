// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary arguments (the input split at NUL bytes, the program's name
// first) to the reader of the command line, and checks its answer: an exit
// with a text, 0 or the usage error, or a start with absolute names.
#include "FuzzCheck.h"
#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdint>

using fuzzcheck::Check;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The texts of help and mistakes are whole under an application only.
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QStringList arguments{QStringLiteral("orvalen")};
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &argument : bytes.split('\0'))
        arguments.append(QString::fromUtf8(argument));
    const CommandLine line = ReadCommandLine(arguments, QDir::currentPath());
    if (line.exitCode) {
        Check(*line.exitCode == 0 || *line.exitCode == kUsageError, "the exit code is 0 or 2");
        Check(!line.output.isEmpty(), "an exit says why");
        return 0;
    }
    Check(line.dataDir.isEmpty() || QDir::isAbsolutePath(line.dataDir),
          "the data folder is absolute");
    Check(line.markFile.isEmpty() || QDir::isAbsolutePath(line.markFile),
          "the mark file is absolute");
    return 0;
}
