// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our equivalents of the Windows profile functions: read and write one value
// of an INI file, with Windows' matching, trimming and writing rules, so that
// files move between this program and Windows unchanged in meaning.
#include "platform/ProfileDocument.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// Largest number of characters a read returns (the Windows read buffer of
// 1024 characters less its terminating zero).
inline constexpr int kProfileValueMax = 1023;

// As GetPrivateProfileStringA: the value of `key` in `section` of `fileName`,
// or `def` (trailing blanks removed, outer quotes stripped) when the file,
// the section or the key is missing. Never creates the file. At most
// `maxChars` characters are returned (none when it is 0 or below), as the
// Windows read buffer cuts them.
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &def,
                                const QString &fileName, int maxChars = kProfileValueMax);

// The same read without a cap: the whole value, however long. For values of
// our own that have no length limit (the notes); every Windows-compatible
// read keeps the cap above.
QString GetPrivateProfileWholeString(const QString &section, const QString &key, const QString &def,
                                     const QString &fileName);

// As GetPrivateProfileSectionNamesA: every section name of the file, each
// once, in file order; empty when the file is missing or cannot be read.
QStringList GetPrivateProfileSectionNames(const QString &fileName);

// As GetPrivateProfileStringA with no key: the keys of `section`, each once,
// in file order; empty when the file or the section is missing.
QStringList GetPrivateProfileKeys(const QString &section, const QString &fileName);

// Every key of `section` with its whole value, each as
// GetPrivateProfileWholeString reads it, in file order; one pass over the
// section. With `wanted`, only the keys it accepts. Empty when the file or
// the section is missing.
std::vector<std::pair<QString, QString>>
GetPrivateProfileEntries(const QString &section, const QString &fileName,
                         const std::function<bool(const QString &key)> &wanted = {});

// As WritePrivateProfileStringA: sets `key` in `section` to `value`, creating
// the file, section or key when missing. The file is replaced atomically
// where its folder allows (ReplaceFileContent); a write of the value the key
// already holds leaves the file untouched. A write never changes how the
// file is read: a Windows-1251 file stays Windows-1251, a UTF-8 one UTF-8
// (see ProfileDocument). Returns false, the file as it was, when it could not
// be read or written, or when the new bytes would read in the other encoding
// (only a file whose names were typed in both encodings can come to that).
bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &fileName);

// As WritePrivateProfileString for each value in turn, with the file read,
// changed and rewritten once, in time that grows with the file and the values
// together (an import of thousands of months would otherwise parse the
// growing file again for each). Returns false, with the file unchanged, when
// it could not be written.
bool WritePrivateProfileStrings(const std::vector<ProfileValue> &values, const QString &fileName);

// The bytes of the file `bytes` with each of `values` written in turn, laid
// out as WritePrivateProfileStrings lays them out; from empty bytes, a new
// file holding only `values`. No file access.
QByteArray WithProfileValues(const QByteArray &bytes, const std::vector<ProfileValue> &values);
// As WritePrivateProfileStringA with a null value: removes `key` from
// `section`, leaving the section and every other line as they were. A missing
// file, section or key is left alone (nothing to remove: true); the file is
// never created. Returns false when the file could not be written or would
// read in the other encoding without the key.
bool DeletePrivateProfileKey(const QString &section, const QString &key, const QString &fileName);

} // namespace platform
