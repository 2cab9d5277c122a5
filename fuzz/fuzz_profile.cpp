// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the INI document parser and its lookups, and checks
// that a write through the document reads back and changes no other key.
#include "platform/ProfileDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

using platform::ProfileDocument;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameName(const QString &a, const QString &b)
{
    return platform::TrimProfileBlanks(a).compare(platform::TrimProfileBlanks(b),
                                                  Qt::CaseInsensitive) == 0;
}

// Names to look up: the fixed ones a write uses, and pieces of the input
// itself so that lookups hit sections and keys that exist.
QList<QString> CandidateNames(const QByteArray &bytes)
{
    QList<QString> names = {QStringLiteral("S"), QStringLiteral("k"), QString()};
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size() && names.size() < 12; ++i) {
        QByteArray line = lines[i];
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0)
            line.truncate(equals);
        line.replace('[', "").replace(']', "");
        names.append(QString::fromLatin1(line));
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ProfileDocument document = ProfileDocument::Parse(bytes);

    const QList<QString> names = CandidateNames(bytes);
    for (const QString &section : names) {
        for (const QString &key : names) {
            const std::optional<QString> value = document.Find(section, key);
            if (value)
                Check(platform::TrimProfileBlanks(*value) == *value);
        }
    }

    // A write of a plain value must read back, and writing it again must
    // leave the bytes as they are.
    const QString written = QStringLiteral("v1");
    const std::optional<QByteArray> updated = document.WithValue(names[0], names[1], written);
    if (!updated) {
        Check(document.Find(names[0], names[1]) == written);
        return 0;
    }
    const ProfileDocument after = ProfileDocument::Parse(*updated);
    Check(after.Find(names[0], names[1]) == written);
    Check(!after.WithValue(names[0], names[1], written).has_value());

    // A UTF-8 file stays UTF-8 while it holds more than ASCII.
    const bool ascii = std::all_of(updated->begin(), updated->end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (document.TextEncoding() == ProfileDocument::Encoding::Utf8 && !ascii)
        Check(after.TextEncoding() == ProfileDocument::Encoding::Utf8);

    // Every other key keeps its value, unless the one changed line decided
    // how the file's bytes are read (a Cyrillic word or stray bytes).
    if (after.TextEncoding() != document.TextEncoding())
        return 0;
    for (const QString &section : names) {
        for (const QString &key : names) {
            if (!(SameName(section, names[0]) && SameName(key, names[1])))
                Check(after.Find(section, key) == document.Find(section, key));
        }
    }
    return 0;
}
