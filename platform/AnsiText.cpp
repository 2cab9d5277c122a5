// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AnsiText.h"

#include <QHash>
#include <array>

namespace platform {
namespace {

// The code page is a fixed one-byte-per-character table, so it is taken from
// Qt's Windows-1251 decoder once and then applied byte by byte: a file of
// thousands of lines needs no converter call per line.
// Windows-1251, bytes 0x80-0xFF (below 0x80 it is ASCII). A table of its
// own rather than Qt's codec: that one comes from ICU, which the Windows build
// of Qt leaves out, and every file must read and write the same everywhere.
// 0x98, unassigned, keeps its own value.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

struct AnsiTables {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode; // characters 0x80-0xFF only

    AnsiTables()
    {
        for (int i = 0; i < 256; ++i) {
            toUnicode[i] = i < 0x80 ? char16_t(i) : kHighHalf[i - 0x80];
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
