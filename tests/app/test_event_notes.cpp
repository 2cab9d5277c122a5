// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/EventNotes.h"

#include "TestSupport.h"
#include "platform/AnsiText.h"
#include "platform/Profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
