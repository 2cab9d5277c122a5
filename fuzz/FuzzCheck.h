// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: a broken property stops the run with the
// input that broke it, and files the code under test reads live in one
// scratch folder for the whole run.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzzcheck {

// Stops the run (libFuzzer keeps the input) when `condition` fails.
inline void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// A folder of the run's own, removed when the run ends.
inline const QString &ScratchFolder()
{
    static QTemporaryDir folder;
    static const QString path = folder.path();
    return path;
}

// `bytes` as the file `name` of the scratch folder; its full name.
inline QString WriteScratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(ScratchFolder()).filePath(name);
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the scratch file opens");
    Check(file.write(bytes) == bytes.size(), "the scratch file is written");
    return path;
}

} // namespace fuzzcheck
