// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

bool FileExists(const QString &fileName);

// The whole file; nothing when it cannot be opened or read to its end.
std::optional<QByteArray> ReadWholeFile(const QString &fileName);

// Creates the file empty (zero bytes), replacing what was there.
// Throws platform::FileCreateError ("Не удаётся создать файл %s") on failure.
void CreateEmptyFile(const QString &fileName);

// The one temporary file a write of `fileName` makes beside it: the name plus
// ".orvalen-tmp". A copy left there by a crash is replaced by the next write.
QString TemporaryFileFor(const QString &fileName);

// Replaces the file's content with `bytes`, creating a missing file: the
// bytes go to TemporaryFileFor(fileName), are flushed to the disk and the
// copy is renamed over the file, so that a crash or a power cut leaves the
// old file or the new one. Where no copy can be made (a folder that takes no
// new files), the file is rewritten in place, as on Windows, its old content
// put back should that fail half-way. Returns false, the file unchanged, when
// nothing could be written: a directory, a read-only file, a missing folder,
// a full disk.
// Through a symbolic link the file it points to is rewritten.
bool ReplaceFileContent(const QString &fileName, const QByteArray &bytes);

// The platform's directory separator: '/' here, '\' on Windows.
QChar PathSeparator();

// The directory of the executable, ending in PathSeparator().
QString ApplicationDirectory();

} // namespace platform
