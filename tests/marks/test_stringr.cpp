// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "marks/StringR.h"
#include "platform/Files.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// GoogleTest finds this overload by argument-dependent lookup, which for QString means the global
// namespace, so it must stay outside any other. A failed comparison then shows the text in quotes,
// where an empty string or a leading space can be seen.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

TEST(ReadIniValue, ReadsAValueAndGivesEmptyForWhatIsMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reddates.ini"));
    // The bytes are the section name Январь in the ANSI code page, the same ones the write test
    // below expects on disk. The bracket also ends the last hex escape; a letter from a to f there
    // would be taken into it.
    ASSERT_TRUE(WriteBytes(path, "[\xDF\xED\xE2\xE0\xF0\xFC]\r\nRed=1,7\r\n"));
    // Section and key are both given in another case than in the file, so the match must ignore
    // case for Cyrillic as well as Latin letters. The comma is part of the value.
    EXPECT_EQ(ReadIniValue(path, QString::fromUtf8("январь"), "red"), "1,7");
    EXPECT_EQ(ReadIniValue(path, QString::fromUtf8("Февраль"), "Red"), "");
    EXPECT_EQ(ReadIniValue(path, QString::fromUtf8("Январь"), "Blue"), "");
}

TEST(ReadIniValue, MissingFileGivesEmptyAndStaysMissing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jobdates.ini"));
    EXPECT_EQ(ReadIniValue(path, "2006", QString::fromUtf8("Май")), "");
    // Reading must not leave an empty file behind as a side effect.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(ReadIniValue(dir.path(), "2006", "k"), ""); // a directory is no file
}

TEST(ReadIniValue, CutsALongValueAt1023Characters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    // One character more than the limit: of 1024 nines the last is dropped and 1023 come back.
    ASSERT_TRUE(WriteBytes(path, "[s]\r\nk=" + QByteArray(1024, '9') + "\r\n"));
    EXPECT_EQ(ReadIniValue(path, "s", "k"), QString(1023, QChar(u'9')));
}

TEST(WriteIniValue, WritesOnlyIntoAnExistingFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("perioday.ini"));
    WriteIniValue(missing, "2006", "k", "1,2");
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString path = dir.filePath(QStringLiteral("reddates.ini"));
    // The file has to exist before the write, as the first half of the test shows; an empty one is
    // enough, and the section and key are then added to it.
    platform::CreateEmptyFile(path);
    WriteIniValue(path, QString::fromUtf8("Январь"), "Red", "1,7");
    EXPECT_EQ(ReadBytes(path), QByteArray("[\xDF\xED\xE2\xE0\xF0\xFC]\r\nRed=1,7\r\n"));
    // The other spelling must find the section and key already there. Their first spelling stays
    // in the file, no second section appears, and an empty value keeps the key as "Red=" instead
    // of removing it.
    WriteIniValue(path, QString::fromUtf8("ЯНВАРЬ"), "red", "");
    EXPECT_EQ(ReadBytes(path), QByteArray("[\xDF\xED\xE2\xE0\xF0\xFC]\r\nRed=\r\n"));
    EXPECT_EQ(ReadIniValue(path, QString::fromUtf8("Январь"), "Red"), "");
}

TEST(WriteIniValue, SwallowsAFailedWrite)
{
    QTemporaryDir dir;
    // The only failure a test can force for any user: the name is a directory.
    EXPECT_NO_THROW(WriteIniValue(dir.path(), "s", "k", "v"));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// A delimiter closes an item, so a trailing one adds nothing: "1,2," gives two items and ",,"
// gives two empty ones. Empty text still appends one empty item, and spaces are kept.
TEST(SplitToList, AppendsTheItemsAfterWhatTheListHolds)
{
    struct Case {
        QString text;
        QStringList items;
    };
    const Case cases[] = {
        {"1,10,2", {"1", "10", "2"}},
        {"1,2,", {"1", "2"}},
        {",5", {"", "5"}},
        {"1,,2", {"1", "", "2"}},
        {"7", {"7"}},
        {"", {""}},
        {",", {""}},
        {"1, 2", {"1", " 2"}},
        {",,", {"", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The item already in the list shows that splitting appends and does not clear first.
        QStringList list = {"held"};
        SplitToList(c.text, u',', &list);
        EXPECT_EQ(list, QStringList{"held"} + c.items);
    }
    SplitToList("1,2", u',', nullptr); // no list: nothing happens
}

TEST(JoinList, JoinsWithOneDelimiterBetweenNeighbours)
{
    EXPECT_EQ(JoinList(nullptr, u','), "");
    const QStringList empty;
    EXPECT_EQ(JoinList(&empty, u','), "");
    const QStringList one = {"1"};
    EXPECT_EQ(JoinList(&one, u','), "1");
    const QStringList three = {"1", "2", "3"};
    EXPECT_EQ(JoinList(&three, u','), "1,2,3");
    // These texts survive a split and a join because none ends in a delimiter; "1,2," would come
    // back as "1,2".
    for (const QString text : {"3,1,2", "1,,2", ",5", "7"}) {
        QStringList list;
        SplitToList(text, u',', &list);
        EXPECT_EQ(JoinList(&list, u','), text);
    }
}

TEST(CountItems, CountsLikeSplitToListAppends)
{
    struct Case {
        QString text;
        int count;
    };
    const Case cases[] = {
        {"1,2,3", 3}, {"1,2,", 2}, {",5", 2}, {"1,,2", 3}, {",", 1},
        {"5", 1},     {"", 0},     {",,", 2}, {"1, 2", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CountItems(c.text, u','), c.count);
        // Empty text is the one case where the two differ: the count is 0, but SplitToList appends
        // one empty item.
        if (!c.text.isEmpty()) {
            QStringList list;
            SplitToList(c.text, u',', &list);
            EXPECT_EQ(list.size(), c.count);
        }
    }
}

TEST(JoinPath, AddsOneSeparatorUnlessTheDirectoryEndsInOne)
{
    const QString sep = platform::PathSeparator();
    struct Case {
        QString dir;
        QString file;
        QString expected;
    };
    const Case cases[] = {
        {"/data" + sep, "a.ini", "/data" + sep + "a.ini"},
        {"/data", "a.ini", "/data" + sep + "a.ini"},
        {"", "a.ini", sep + "a.ini"},
        {"dir" + sep + sep, "a.ini", "dir" + sep + sep + "a.ini"},
        {"dir", "", "dir" + sep},
        // A folder as Qt writes it, ending in '/', which is a separator on
        // Windows too: no second one.
        {"C:/Users/a/", "a.ini", "C:/Users/a/a.ini"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dir.toStdString());
        EXPECT_EQ(JoinPath(c.dir, c.file), c.expected);
    }
}

TEST(RemoveChar, RemovesEveryOccurrence)
{
    struct Case {
        QString text;
        QChar ch;
        QString expected;
    };
    // The match is exact in case, so removing "a" from "aAa" leaves "A".
    const Case cases[] = {
        {"01.05.2005", u'.', "01052005"},
        {"abc", u'.', "abc"},
        {"", u'.', ""},
        {"...", u'.', ""},
        {QString::fromUtf8("Ёлка.ёж"), u'.', QString::fromUtf8("Ёлкаёж")},
        {"aAa", u'a', "A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(RemoveChar(c.text, c.ch), c.expected);
    }
}
