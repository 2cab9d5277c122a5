// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EventNotes.h"

#include "platform/AnsiText.h"
#include "platform/DateText.h"
#include "platform/Profile.h"

#include <QDate>
#include <optional>

// How a note is written into events.ini
// -------------------------------------
// The profile functions store one value per line, drop blanks at either end
// of a value, strip a pair of outer quotes and know only Windows-1251. A note
// that none of this can alter is written as it is (a plain `key=value` line,
// as files written before always held). Any other note is written as
//
//     ¤<body>
//
// where the body is the note with these escapes:
//     \\  a backslash
//     \n  a line feed (LF)
//     \r  a carriage return (CR)
//     \uXXXX  one UTF-16 unit in hexadecimal: every control character, every
//             character Windows-1251 lacks, blanks at the end of the note and
//             a quote as its last character
// Everything else (Cyrillic included) stays readable. The marker "¤" (0xA4 in
// Windows-1251) is never the first character of a plain value: a note that
// itself begins with it is encoded too. An encoded value is one line with no
// blank or quote at its ends, so the profile functions keep it unchanged and
// it can never add, change or hide another line of the file.
//
// A value is decoded only when it is exactly what the encoder writes for the
// decoded note; any other value that begins with the marker (a plain note of
// a Windows program, or one typed into the file by hand) reads as it stands.

namespace {

const QChar kMarker(0x00A4); // ¤

bool IsQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Blanks and control characters: what the profile functions trim or what
// would break the line.
bool IsTrimmedOrControl(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// True when the profile functions store and return `note` unchanged and it
// cannot be taken for an encoded value.
bool CanStayPlain(const QString &note)
{
    if (note.isEmpty())
        return true;
    if (note.front() == kMarker || IsQuote(note.front()) || IsQuote(note.back()))
        return false;
    if (IsTrimmedOrControl(note.front()) || IsTrimmedOrControl(note.back()))
        return false;
    for (QChar c : note) {
        if (c.category() == QChar::Other_Control || !platform::IsAnsiCharacter(c))
            return false;
    }
    return true;
}

void AppendUnitEscape(QString &out, QChar c)
{
    out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
}

int HexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The body decoded, or nothing when it holds an escape that the encoder
// never writes.
std::optional<QString> UnescapeBody(QStringView body)
{
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i >= body.size())
            return std::nullopt;
        switch (body[i].unicode()) {
        case '\\':
            out += QLatin1Char('\\');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 'u': {
            if (i + 4 >= body.size())
                return std::nullopt;
            int unit = 0;
            for (int k = 1; k <= 4; ++k) {
                const int digit = HexDigit(body[i + k]);
                if (digit < 0)
                    return std::nullopt;
                unit = unit * 16 + digit;
            }
            out += QChar(static_cast<char16_t>(unit));
            i += 4;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

QString EncodeNoteValue(const QString &note)
{
    if (CanStayPlain(note))
        return note;

    // Blanks at the very end would be trimmed on reading: escape that run.
    qsizetype keepEnd = note.size();
    while (keepEnd > 0 && note[keepEnd - 1].isSpace())
        --keepEnd;

    QString out(kMarker);
    out.reserve(note.size() + 16);
    for (qsizetype i = 0; i < note.size(); ++i) {
        const QChar c = note[i];
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (i >= keepEnd || (i == note.size() - 1 && IsQuote(c)) ||
                 c.category() == QChar::Other_Control || !platform::IsAnsiCharacter(c))
            AppendUnitEscape(out, c);
        else
            out += c;
    }
    return out;
}

QString DecodeNoteValue(const QString &value)
{
    if (!value.startsWith(kMarker))
        return value;
    // Only what the encoder itself writes is an encoding: a plain note that
    // happens to begin with the marker ("¤100", "¤\\u0041") reads as it stands.
    const std::optional<QString> note = UnescapeBody(QStringView(value).mid(1));
    if (note && EncodeNoteValue(*note) == value)
        return *note;
    return value;
}

QString ReadNote(const QString &fileName, std::int32_t gridYear, const QString &dateText)
{
    // A note has no length limit.
    const QString value = platform::GetPrivateProfileWholeString(QString::number(gridYear),
                                                                 dateText, QString(), fileName);
    return DecodeNoteValue(value);
}

bool WriteNote(const QString &fileName, std::int32_t gridYear, const QString &dateText,
               const QString &note)
{
    return platform::WritePrivateProfileString(QString::number(gridYear), dateText,
                                               EncodeNoteValue(note), fileName);
}

bool DeleteNote(const QString &fileName, std::int32_t gridYear, const QString &dateText)
{
    return platform::DeletePrivateProfileKey(QString::number(gridYear), dateText, fileName);
}

std::vector<std::pair<QString, QString>> ReadSectionNotes(const QString &fileName,
                                                          std::int32_t gridYear)
{
    std::vector<std::pair<QString, QString>> notes;
    for (auto &[key, value] :
         platform::GetPrivateProfileEntries(QString::number(gridYear), fileName)) {
        QString note = DecodeNoteValue(value);
        if (!note.isEmpty())
            notes.emplace_back(std::move(key), std::move(note));
    }
    return notes;
}

std::vector<std::pair<int, QString>> NotesOfMonth(const QString &fileName, std::int32_t gridYear,
                                                  int month)
{
    std::vector<std::pair<int, QString>> notes;
    const QDate first(gridYear, month, 1);
    if (gridYear < 1 || !first.isValid())
        return notes;
    // "dd" and the month's ".mm.yyyy", as the dates of notes are written.
    const QString monthPart = platform::DateToText(first).mid(2);
    const auto ofMonth = [&monthPart](const QString &key) {
        return key.size() == monthPart.size() + 2 && key.endsWith(monthPart) &&
               key.at(0).isDigit() && key.at(1).isDigit();
    };
    // Only the month's notes are read and decoded, not the whole year's.
    for (const auto &[key, value] :
         platform::GetPrivateProfileEntries(QString::number(gridYear), fileName, ofMonth)) {
        const int day = key.left(2).toInt();
        QString note = DecodeNoteValue(value);
        if (day >= 1 && day <= 31 && !note.isEmpty())
            notes.emplace_back(day, std::move(note));
    }
    return notes;
}

std::vector<int> NotedDays(const QString &fileName, std::int32_t gridYear, int month)
{
    std::vector<int> days;
    for (const auto &note : NotesOfMonth(fileName, gridYear, month))
        days.push_back(note.first);
    return days;
}
