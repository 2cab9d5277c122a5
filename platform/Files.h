// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace platform {

bool FileExists(const QString &fileName);

// Opens `file` on `fileName` for reading so that, on Windows too, another
// program may still replace the file meanwhile (renaming its new content over
// it, as ReplaceFileContent does): the reader goes on with the old content.
// False when the file cannot be opened.
bool OpenToRead(QFile &file, const QString &fileName);

// The whole file (opened by OpenToRead); nothing when it cannot be opened or
// read to its end.
std::optional<QByteArray> ReadWholeFile(const QString &fileName);

// Creates the file empty (zero bytes), replacing what was there.
// Throws platform::FileCreateError ("Не удаётся создать файл %s") on failure.
void CreateEmptyFile(const QString &fileName);

// The temporary copy a write of `fileName` by the process `processId` makes
// beside it: the name plus ".orvalen-tmp." and the process number, so that
// two running programs never share a copy. The first form is this process's.
QString TemporaryFileFor(const QString &fileName);
QString TemporaryFileFor(const QString &fileName, qint64 processId);

// Replaces the file's content with `bytes`, creating a missing file: the
// bytes go to this process's TemporaryFileFor(fileName), created afresh, are
// flushed to the disk and the copy is renamed over the file, so that a crash,
// a power cut or another program writing the same file at the same time
// leaves the old file or a new one, whole. Copies left beside the file by
// processes that have ended are removed; a copy of a running one is never
// touched. Only where the folder takes no new file at all is the file
// rewritten in place, its old content put back should that fail half-way.
// A file, or a copy's name, that another program holds (on Windows: open
// without sharing its deletion, as most programs open files) is waited for a
// bounded time (two seconds) and then left as it is. Returns false, the file
// unchanged, when nothing could be written: a directory, a read-only file, a
// missing folder, a full disk, a file held too long.
// Through a symbolic link the file it points to is rewritten; a link that
// points to no file yet gets its file made (the link itself is never
// replaced by a file); a loop of links is not written.
// One write at a time in a process: the copy's name is the process's own.
bool ReplaceFileContent(const QString &fileName, const QByteArray &bytes);

// The platform's directory separator: '/' here, '\' on Windows.
QChar PathSeparator();

// The directory of the executable, ending in PathSeparator().
QString ApplicationDirectory();

} // namespace platform
