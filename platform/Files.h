#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

bool FileExists(const QString &fileName);

// Creates the file empty (zero bytes), replacing what was there.
// Throws platform::FileCreateError ("Cannot create file %s") on failure.
void CreateEmptyFile(const QString &fileName);

// Replaces the whole content of the file by `bytes`, creating it when
// missing. The new content is written beside the old file and renamed over
// it; where no file can be made beside it (a folder that takes no new files)
// an existing file is rewritten in place and put back as it was when that
// fails. Returns false, with the old file unchanged, when it cannot be done.
bool ReplaceFileContents(const QString &fileName, const QByteArray &bytes);

// The platform's directory separator: '/' here, '\' on Windows.
QChar PathSeparator();

// The directory of the executable, ending in PathSeparator().
QString ApplicationDirectory();

} // namespace platform
