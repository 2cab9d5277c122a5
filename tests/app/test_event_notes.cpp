// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EventNotes.h"

#include "RandomText.h"
#include "TestSupport.h"
#include "platform/AnsiText.h"
#include "platform/Profile.h"
#include "platform/ProfileDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>

namespace {

// Notes that the profile functions would alter if written as they stand, and
// plain ones; each must come back exactly.
const QString kNotes[] = {
    QStringLiteral("Встреча"),
    QStringLiteral("первая\nвторая\nтретья"),
    QStringLiteral("line\r\nwith CR LF"),
    QStringLiteral("\nstarts with a line break"),
    QStringLiteral("ends with a line break\n"),
    QStringLiteral("  blanks before"),
    QStringLiteral("blanks after  "),
    QStringLiteral("tab after\t"),
    QStringLiteral("non-breaking space after\u00A0"),
    QStringLiteral("\"quoted\""),
    QStringLiteral("'single'"),
    QStringLiteral("\""),
    QStringLiteral("ends with a quote\""),
    QStringLiteral("\"starts with a quote"),
    QStringLiteral("¤"),
    QStringLiteral("¤Встреча\\n"),
    QStringLiteral("¤\\u0041"),
    QStringLiteral("¤100"),
    QStringLiteral("¤¤"),
    QStringLiteral("back\\slash \\n \\u and \\"),
    QStringLiteral("日本語 and 😀"),
    QStringLiteral("control \x01 and \u0098 inside"),
    QStringLiteral("a=b"),
    QStringLiteral("[2006]"),
};

bool StaysOnOneProfileLine(const QString &value)
{
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return false;
    if (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()))
        return false;
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == '\'') &&
        value.back() == value.front())
        return false;
    return platform::DecodeAnsi(platform::EncodeAnsi(value)) == value;
}

class EventNotesFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString fileName = dir.filePath(QStringLiteral("events.ini"));
};

} // namespace

TEST(EventNoteValue, EveryNoteRoundTripsAsOneSafeLine)
{
    for (const QString &note : kNotes) {
        const QString value = EncodeNoteValue(note);
        EXPECT_TRUE(StaysOnOneProfileLine(value)) << value.toStdString();
        EXPECT_EQ(DecodeNoteValue(value), note) << note.toStdString();
    }
}

TEST(EventNoteValue, PlainOneLineNotesAreWrittenAsTheyAre)
{
    const QString plain[] = {
        QStringLiteral("Встреча"),
        QStringLiteral("Отчёт = сдать"),
        QStringLiteral("C:\\new\\table.txt"),
        QStringLiteral("a \"quoted\" word"),
        QStringLiteral("05.03.2005=x"),
        QStringLiteral("5 ¤"),
    };
    for (const QString &note : plain) {
        EXPECT_EQ(EncodeNoteValue(note), note);
        EXPECT_EQ(DecodeNoteValue(note), note);
    }
}

TEST(EventNoteValue, NoteStartingWithTheMarkerIsEncodedNotTakenForAnEncoding)
{
    const QString note = QStringLiteral("¤\\u0041");
    EXPECT_NE(EncodeNoteValue(note), note);
    EXPECT_EQ(DecodeNoteValue(EncodeNoteValue(note)), note);
    // Found plain in a file (written by another program), it is no encoding
    // of "A" (the encoder writes a plain "A" as it is) and reads as it stands.
    EXPECT_EQ(DecodeNoteValue(note), note);
}

// Values that begin with the marker but are not what the encoder writes for
// any note: plain notes of a Windows program or typed by hand, read unchanged.
TEST(EventNoteValue, MarkedValueThatIsNoEncodingReadsAsItStands)
{
    const QString plain[] = {
        QStringLiteral("¤"),
        QStringLiteral("¤100"),
        QStringLiteral("¤Встреча"),
        QStringLiteral("¤ 5 руб. \\d"),
        QStringLiteral("¤ends in a backslash\\"),
        QStringLiteral("¤a\\\\b"),     // decodes to "a\b", which is written plain
        QStringLiteral("¤\\u0041"),    // "A" is written as it is
        QStringLiteral("¤\\u00E9"),    // the encoder writes lower-case hexadecimal digits
        QStringLiteral("¤\\u0020x"),   // a blank that starts a note is kept as it is
        QStringLiteral("¤x\\u0022y"),  // a quote inside a note is kept as it is
        QStringLiteral("¤\\u0041\\n"), // would be written "¤A\\n"
        QStringLiteral("¤short \\u12"),
        QStringLiteral("¤bad hex \\u12g4"),
    };
    for (const QString &value : plain)
        EXPECT_EQ(DecodeNoteValue(value), value) << value.toStdString();
}

// A plain value that is exactly what the encoder writes for some note cannot
// be told from that encoding: it reads as the note it encodes.
TEST(EventNoteValue, PlainValueThatIsAnExactEncodingDecodes)
{
    EXPECT_EQ(DecodeNoteValue(QStringLiteral("¤ 5 руб.")), QStringLiteral(" 5 руб."));
    EXPECT_EQ(DecodeNoteValue(QStringLiteral("¤a\\nb")), QStringLiteral("a\nb"));
}

TEST(EventNoteValue, CyrillicStaysReadableInTheEncodedForm)
{
    EXPECT_EQ(EncodeNoteValue(QStringLiteral("первая\nвторая")),
              QStringLiteral("¤первая\\nвторая"));
}

TEST_F(EventNotesFile, MultiLineNoteRoundTripsAndLeavesOtherNotesAlone)
{
    ASSERT_TRUE(WriteNote(fileName, 2005, QStringLiteral("05.03.2005"), QStringLiteral("Встреча")));
    ASSERT_TRUE(WriteNote(fileName, 2005, QStringLiteral("15.03.2005"), QStringLiteral("Отчёт")));
    ASSERT_TRUE(WriteNote(fileName, 2006, QStringLiteral("01.01.2006"), QStringLiteral("Новый")));

    const QString note = QStringLiteral("первая строка\n05.03.2005=x\n[2006]");
    ASSERT_TRUE(WriteNote(fileName, 2005, QStringLiteral("14.03.2005"), note));

    EXPECT_EQ(ReadNote(fileName, 2005, QStringLiteral("14.03.2005")), note);
    EXPECT_EQ(ReadNote(fileName, 2005, QStringLiteral("05.03.2005")), QStringLiteral("Встреча"));
    EXPECT_EQ(ReadNote(fileName, 2005, QStringLiteral("15.03.2005")), QStringLiteral("Отчёт"));
    EXPECT_EQ(ReadNote(fileName, 2006, QStringLiteral("01.01.2006")), QStringLiteral("Новый"));

    // The file holds two sections and four entries, nothing more.
    const QStringList lines = platform::DecodeAnsi(testsupport::ReadBytes(fileName))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 6) << lines.join(QLatin1Char('|')).toStdString();

    // Storing again replaces the whole note.
    ASSERT_TRUE(WriteNote(fileName, 2005, QStringLiteral("14.03.2005"), QStringLiteral("коротко")));
    EXPECT_EQ(ReadNote(fileName, 2005, QStringLiteral("14.03.2005")), QStringLiteral("коротко"));
    EXPECT_EQ(ReadNote(fileName, 2005, QStringLiteral("05.03.2005")), QStringLiteral("Встреча"));
    EXPECT_EQ(ReadNote(fileName, 2006, QStringLiteral("01.01.2006")), QStringLiteral("Новый"));
}

TEST_F(EventNotesFile, LongNotesAreNotCut)
{
    QString note;
    for (int i = 0; note.size() < 5000; ++i)
        note += (i % 7 == 6) ? QStringLiteral("\n") : QStringLiteral("Заметка %1. ").arg(i);
    note.truncate(5000);
    ASSERT_GT(note.size(), platform::kProfileValueMax);

    ASSERT_TRUE(WriteNote(fileName, 2005, QStringLiteral("14.03.2005"), note));
    EXPECT_EQ(ReadNote(fileName, 2005, QStringLiteral("14.03.2005")), note);

    const QString plain(5000, QChar(u'ж'));
    ASSERT_TRUE(WriteNote(fileName, 2005, QStringLiteral("15.03.2005"), plain));
    EXPECT_EQ(ReadNote(fileName, 2005, QStringLiteral("15.03.2005")), plain);
}

TEST_F(EventNotesFile, EveryTableNoteRoundTripsThroughTheFile)
{
    int day = 1;
    for (const QString &note : kNotes) {
        const QString key = QStringLiteral("%1.01.2005").arg(day++, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(WriteNote(fileName, 2005, key, note));
    }
    day = 1;
    for (const QString &note : kNotes) {
        const QString key = QStringLiteral("%1.01.2005").arg(day++, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(ReadNote(fileName, 2005, key), note) << key.toStdString();
    }
}

TEST_F(EventNotesFile, HandWrittenPlainNotesReadBackUnchanged)
{
    ASSERT_TRUE(QFile::copy(testsupport::DataPath(QStringLiteral("events_plain.ini")), fileName));
    QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
    const struct {
        int year;
        const char *key;
        QString note;
    } cases[] = {
        {2005, "05.03.2005", QStringLiteral("Встреча")},
        {2005, "14.03.2005", QStringLiteral("Отчёт за квартал = сдать")},
        {2005, "15.03.2005", QStringLiteral("C:\\new\\table.txt")},
        {2005, "16.03.2005", QStringLiteral("¤ 5 руб. \\d")},
        {2005, "17.03.2005", QStringLiteral("a \"quoted\" word")},
        {2005, "18.03.2005", QStringLiteral("¤100")},
        {2005, "19.03.2005", QStringLiteral("¤\\u0041 and ¤\\n")},
        {2006, "01.01.2006", QStringLiteral("Новый год")},
        {2006, "05.03.2005", QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadNote(fileName, c.year, QString::fromLatin1(c.key)), c.note) << c.key;

    // A new note leaves the lines typed by hand byte for byte.
    const QByteArray before = testsupport::ReadBytes(fileName);
    ASSERT_TRUE(WriteNote(fileName, 2007, QStringLiteral("01.02.2007"), QStringLiteral("a\nb")));
    EXPECT_TRUE(testsupport::ReadBytes(fileName).startsWith(before));
}

TEST_F(EventNotesFile, MissingNoteOrFileReadsEmpty)
{
    EXPECT_EQ(ReadNote(fileName, 2005, QStringLiteral("14.03.2005")), QString());
    EXPECT_FALSE(QFile::exists(fileName));
    ASSERT_TRUE(WriteNote(fileName, -43, QStringLiteral("15.03.0044"), QStringLiteral("Иды")));
    EXPECT_EQ(ReadNote(fileName, -43, QStringLiteral("15.03.0044")), QStringLiteral("Иды"));
    EXPECT_EQ(ReadNote(fileName, 43, QStringLiteral("15.03.0044")), QString());
}

// Text pasted from a page shown in the wrong encoding: UTF-8 Cyrillic read
// as Windows-1251. Stored, it stays a plain line of Windows-1251 that a
// Windows program shows as typed, reads back exactly, and leaves the file
// reading as Windows-1251 for every later note.
TEST_F(EventNotesFile, MojibakeNotesStayPlainWindows1251AndReadBackExactly)
{
    const QString notes[] = {
        QStringLiteral("РџСЂРёРІРµС‚"),            // "Привет" in UTF-8, shown as Windows-1251
        QStringLiteral("РЁРЁРЁ"),                  // "ШШШ"
        QStringLiteral("Р’СЃС‚СЂРµС‡Р° РІ 10:00"), // "Встреча в 10:00"
        QStringLiteral("Ð¢ÐµÑÑ‚"),                 // the same done with Latin-1
    };
    int day = 1;
    for (const QString &note : notes) {
        SCOPED_TRACE(note.toStdString());
        const QString file = dir.filePath(QStringLiteral("events%1.ini").arg(day));
        const QString key = QStringLiteral("%1.12.2026").arg(day++, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(WriteNote(file, 2026, key, note));
        if (platform::DecodeAnsi(platform::EncodeAnsi(note)) == note) {
            EXPECT_EQ(testsupport::ReadBytes(file),
                      "[2026]\r\n" + key.toLatin1() + '=' + platform::EncodeAnsi(note) + "\r\n");
        }
        EXPECT_EQ(ReadNote(file, 2026, key), note);
        ASSERT_TRUE(WriteNote(file, 2026, QStringLiteral("31.12.2026"), QStringLiteral("Ёлка")));
        EXPECT_EQ(ReadNote(file, 2026, key), note);
        EXPECT_EQ(ReadNote(file, 2026, QStringLiteral("31.12.2026")), QStringLiteral("Ёлка"));
        EXPECT_EQ(platform::ProfileDocument::Parse(testsupport::ReadBytes(file)).TextEncoding(),
                  platform::ProfileDocument::Encoding::Ansi);
    }
}

// A Windows-1251 notes file with a comment typed in a UTF-8 editor: removing
// the note with the most Windows-1251 text leaves every other note as it read.
TEST_F(EventNotesFile, NotesOfAWindows1251FileWithAUtf8CommentSurviveARemoval)
{
    ASSERT_TRUE(QFile::copy(testsupport::DataPath(QStringLiteral("events_cp1251_utf8_comment.ini")),
                            fileName));
    QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ReadNote(fileName, 2026, QStringLiteral("07.01.2026")), QStringLiteral("Рождество"));
    ASSERT_TRUE(DeleteNote(fileName, 2026, QStringLiteral("07.01.2026")));
    EXPECT_EQ(ReadNote(fileName, 2026, QStringLiteral("07.01.2026")), QString());
    EXPECT_EQ(ReadNote(fileName, 2026, QStringLiteral("01.01.2026")), QStringLiteral("Новый год"));
    EXPECT_EQ(ReadNote(fileName, 2026, QStringLiteral("08.03.2026")), QStringLiteral("Ёж"));
}

// Notes of generated text a user may type or paste (Cyrillic, Latin, signs,
// mojibake; several lines, blanks and quotes at the ends, characters the
// code page lacks, the codec's own marker and escapes), stored, restored and
// removed at random in a new file, one written by hand and one with a UTF-8
// comment: every note reads back exactly, every note typed by hand stays as
// it read, and the file stays Windows-1251 without the UTF-8 mark.
TEST_F(EventNotesFile, GeneratedNotesReadBackExactlyAndTheFileStaysWindows1251)
{
    std::mt19937 random(1251);
    auto pick = [&](qsizetype n) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random));
    };
    const QString extras[] = {
        QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral(" "),
        QStringLiteral("\t"), QStringLiteral("\""),   QStringLiteral("'"),
        QStringLiteral("¤"),  QStringLiteral("\\n"),  QStringLiteral("\\u0041"),
        QStringLiteral("漢"), QStringLiteral("😀"),    QStringLiteral("\u00A0")};
    auto randomNote = [&] {
        QString note = testsupport::RandomUserText(random, 1 + int(pick(8)));
        for (qsizetype n = pick(4); n > 0; --n) {
            const QString &extra = extras[pick(std::size(extras))];
            switch (pick(3)) {
            case 0:
                note.prepend(extra);
                break;
            case 1:
                note.append(extra);
                break;
            default:
                note.insert(pick(note.size() + 1), extra + testsupport::RandomUserText(random, 2));
            }
        }
        return note;
    };
    const char *const starts[] = {nullptr, "events_plain.ini", "events_cp1251_utf8_comment.ini"};
    int fileNumber = 0;
    for (const char *start : starts) {
        SCOPED_TRACE(start ? start : "new file");
        const QString file = dir.filePath(QStringLiteral("notes%1.ini").arg(fileNumber++));
        if (start) {
            ASSERT_TRUE(QFile::copy(testsupport::DataPath(QString::fromLatin1(start)), file));
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        }
        // The notes already there, under dates no write below uses.
        std::map<std::pair<int, QString>, QString> typed;
        for (const QString &section : platform::GetPrivateProfileSectionNames(file)) {
            for (const QString &key : platform::GetPrivateProfileKeys(section, file))
                typed[{section.toInt(), key}] = ReadNote(file, section.toInt(), key);
        }
        std::map<QString, std::optional<QString>> written; // dates of 2030
        for (int round = 0; round < 120; ++round) {
            SCOPED_TRACE(round);
            const QString key =
                QStringLiteral("%1.01.2030").arg(1 + pick(20), 2, 10, QLatin1Char('0'));
            if (pick(6) == 0) {
                ASSERT_TRUE(DeleteNote(file, 2030, key));
                written[key].reset();
            } else {
                const QString note = randomNote();
                ASSERT_TRUE(WriteNote(file, 2030, key, note));
                written[key] = note;
            }
            const QByteArray bytes = testsupport::ReadBytes(file);
            ASSERT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
            ASSERT_EQ(platform::ProfileDocument::Parse(bytes).TextEncoding(),
                      platform::ProfileDocument::Encoding::Ansi);
            for (const auto &[date, note] : written)
                ASSERT_EQ(ReadNote(file, 2030, date), note.value_or(QString()))
                    << date.toStdString();
            for (const auto &[where, note] : typed)
                ASSERT_EQ(ReadNote(file, where.first, where.second), note);
        }
    }
}
