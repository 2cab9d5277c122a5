// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Profile.h"

#include "platform/Files.h"
#include "platform/ProfileCache.h"
#include "platform/ProfileDocument.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace platform {
namespace {

// The file's bytes: empty for a missing file, nothing when the path exists
// but cannot be read as a file (a directory, no permission), so that a write
// never replaces a file it could not read.
std::optional<QByteArray> LoadBytes(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return QByteArray();
    if (!info.isFile())
        return std::nullopt;
    return ReadWholeFile(fileName);
}

QString WithoutTrailingSpaces(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

// At most `maxChars` characters (none when negative), never half a surrogate pair.
QString Capped(const QString &text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    qsizetype length = std::max(maxChars, 0);
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

// Replaces the file with its rewrite, unless the rewrite would be read in
// the other encoding: every other line would then change its meaning, so the
// write is refused and the file stays as it was.
bool WriteReadingAlike(const ProfileDocument &document, const QByteArray &rewrite,
                       const QString &fileName)
{
    return document.ReadsAlike(rewrite) && ReplaceFileContent(fileName, rewrite);
}

} // namespace

QString GetPrivateProfileString(const QString &section, const QString &key, const QString &def,
                                const QString &fileName, int maxChars)
{
    return Capped(GetPrivateProfileWholeString(section, key, def, fileName), maxChars);
}

QString GetPrivateProfileWholeString(const QString &section, const QString &key, const QString &def,
                                     const QString &fileName)
{
    std::optional<QString> stored;
    if (const auto document = CurrentProfileDocument(fileName))
        stored = document->Find(section, key);
    const QString value = stored ? *stored : WithoutTrailingSpaces(def);
    return StripOuterQuotes(value);
}

QStringList GetPrivateProfileSectionNames(const QString &fileName)
{
    const auto document = CurrentProfileDocument(fileName);
    return document ? document->SectionNames() : QStringList();
}

QStringList GetPrivateProfileKeys(const QString &section, const QString &fileName)
{
    const auto document = CurrentProfileDocument(fileName);
    return document ? document->Keys(section) : QStringList();
}

std::vector<std::pair<QString, QString>>
GetPrivateProfileEntries(const QString &section, const QString &fileName,
                         const std::function<bool(const QString &key)> &wanted)
{
    const auto document = CurrentProfileDocument(fileName);
    if (!document)
        return {};
    std::vector<std::pair<QString, QString>> entries = document->Entries(section, wanted);
    for (auto &entry : entries)
        entry.second = StripOuterQuotes(entry.second);
    return entries;
}

bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &fileName)
{
    return WritePrivateProfileStrings({{section, key, value}}, fileName);
}

bool WritePrivateProfileStrings(const std::vector<ProfileValue> &values, const QString &fileName)
{
    const std::optional<QByteArray> bytes = LoadBytes(fileName);
    if (!bytes)
        return false;
    const ProfileDocument document = ProfileDocument::Parse(*bytes);
    const std::optional<QByteArray> updated = document.WithValues(values);
    if (!updated)
        return true; // the file would stay as it is: no rewrite at all
    return WriteReadingAlike(document, *updated, fileName);
}

QByteArray WithProfileValues(const QByteArray &bytes, const std::vector<ProfileValue> &values)
{
    std::optional<QByteArray> updated = ProfileDocument::Parse(bytes).WithValues(values);
    return updated ? std::move(*updated) : bytes;
}

bool DeletePrivateProfileKey(const QString &section, const QString &key, const QString &fileName)
{
    const std::optional<QByteArray> bytes = LoadBytes(fileName);
    if (!bytes)
        return false;
    const ProfileDocument document = ProfileDocument::Parse(*bytes);
    const std::optional<QByteArray> updated = document.WithoutKey(section, key);
    if (!updated)
        return true; // no file, section or key: nothing is written, nothing created
    return WriteReadingAlike(document, *updated, fileName);
}

} // namespace platform
