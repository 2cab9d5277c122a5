// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AnsiText.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace platform {
namespace {

// The code page is a fixed one-byte-per-character table, so it is taken from
// Qt's Windows-1251 decoder once and then applied byte by byte: a file of
// thousands of lines needs no converter call per line.
struct AnsiTables {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode; // characters 0x80-0xFF only

    AnsiTables()
    {
        QByteArray bytes(256, '\0');
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        QStringDecoder decoder("windows-1251", QStringConverter::Flag::Stateless);
        QString text = decoder.isValid() ? decoder.decode(bytes) : QString();
        if (text.size() != 256)
            text = QString::fromLatin1(bytes); // keeps every byte should the codec be missing
        for (int i = 0; i < 256; ++i) {
            toUnicode[i] = text.at(i).unicode();
            if (i >= 0x80)
                fromUnicode.insert(toUnicode[i], char(i));
        }
    }
};

const AnsiTables &Tables()
{
    static const AnsiTables tables;
    return tables;
}

} // namespace

QString DecodeAnsi(const QByteArray &bytes)
{
    const AnsiTables &tables = Tables();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(tables.toUnicode[static_cast<unsigned char>(byte)]);
    return text;
}

QByteArray EncodeAnsi(const QString &text)
{
    const AnsiTables &tables = Tables();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80) {
            bytes.append(char(unit));
            continue;
        }
        const auto found = tables.fromUnicode.constFind(unit);
        if (found != tables.fromUnicode.cend()) {
            bytes.append(found.value());
            continue;
        }
        // One '?' per character the code page lacks, a surrogate pair included.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        bytes.append('?');
    }
    return bytes;
}

bool IsAnsiCharacter(QChar c)
{
    return c.unicode() < 0x80 || Tables().fromUnicode.contains(c.unicode());
}

} // namespace platform
