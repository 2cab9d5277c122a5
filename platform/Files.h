#pragma once
#include <QString>

namespace platform {

bool FileExists(const QString &fileName);

// Creates the file empty (zero bytes), replacing what was there.
// Throws platform::FileCreateError ("Cannot create file %s") on failure.
void CreateEmptyFile(const QString &fileName);

// The platform's directory separator: '/' here, '\' on Windows.
QChar PathSeparator();

// The directory of the executable, ending in PathSeparator().
QString ApplicationDirectory();

} // namespace platform
