// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomText.h"
#include "TestSupport.h"
#include "platform/AnsiText.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/ProfileDocument.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <random>
#ifndef Q_OS_WIN
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace platform;
using testsupport::DataPath;
using testsupport::RandomUserText;
using testsupport::ReadBytes;
using testsupport::RunAsUnprivilegedUser;
using testsupport::WriteBytes;

// Readable failure messages for texts.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Expected texts are made here and file bytes by Cp or toUtf8, so a case can state one text and
// the bytes it has in either encoding.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Windows-1251 bytes of a UTF-8 source literal.
QByteArray Cp(const char *utf8)
{
    // EncodeAnsi is itself under test, so the AnsiText tests also pin it with literal bytes. A
    // character without a Windows-1251 byte would turn into a question mark here, so the literals
    // must keep to that code page unless a case wants this.
    return EncodeAnsi(QString::fromUtf8(utf8));
}

// Enough UTF-8 Cyrillic to outweigh 17 stray bytes.
QByteArray Months6()
{
    // Six letters six times make 36 letters, or 72 bytes. At one stray byte per two letters they
    // would bear 18, so with 17 strays it is the fixed limit of 16 that decides, not the
    // proportion.
    return QString::fromUtf8("Январь").repeated(6).toUtf8();
}

// The 128 bytes stand in order, so the byte b is found at index b - 0x80. The tests use this to
// pick out 0x98 at index 24, and compare whole texts with the decoded sequence.
QByteArray AllHighBytes()
{
    QByteArray bytes;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // not end.
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes.append(char(b));
    return bytes;
}

// Gives each test a temporary folder of its own, so tests share no files and need no order among
// themselves. Files made through WithBytes get numbered names and are told apart within a test;
// the folder goes with the fixture object when the test ends.
class ProfileFiles : public ::testing::Test {
protected:
    // Only builds the name and creates nothing, so it also serves for files that must be missing,
    // such as none.ini.
    QString Path(const QString &name = QStringLiteral("test.ini")) const
    {
        return m_dir.filePath(name);
    }
    QString WithBytes(const QByteArray &bytes)
    {
        // The number goes up with every call, giving f0.ini, f1.ini and so on, so a case in a loop
        // starts from its own bytes and not from what the case before it left.
        const QString path = Path(QStringLiteral("f%1.ini").arg(m_count++));
        // EXPECT is needed here because a failing ASSERT returns without a value, which a function
        // returning QString cannot do.
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }
    // Tests write to a copy in the temporary folder. The original stays as it was, and a test can
    // read it again through DataPath to build the bytes it expects.
    QString WithFixture(const QString &name) { return WithBytes(ReadBytes(DataPath(name))); }
    // Makes the file look old, so that a rewrite shows in its time stamp.
    static void Age(const QString &path)
    {
        // ReadWrite opens the file without emptying it, while WriteOnly alone would truncate it. A
        // failing ASSERT in here leaves only this helper, not the test that called it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Three days are far more than the coarsest time stamp step of a file system, so even a
        // rewrite right after this call shows. Callers still read the stamp back with Modified
        // before they compare, as the stored time may be rounded.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-3),
                                     QFileDevice::FileModificationTime));
    }
    static QDateTime Modified(const QString &path)
    {
        // A new QFileInfo is made on every call, because a kept one may answer from the attributes
        // it cached before the write.
        return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    }
    // Hidden and system entries are asked for so that a left-over copy shows even under a dotted
    // name or as a broken link. The order by name lets callers compare whole lists.
    static QStringList FilesIn(const QString &folder)
    {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Removes the folder and its content when destroyed. That needs write permission on the
    // folders inside, which a test that takes it away must give back.
    QTemporaryDir m_dir;
    // Number of the next file. A test that wants a new name without creating the file may count it
    // up itself, as the one for short notes does.
    int m_count = 0;
};

} // namespace

// ---------------------------------------------------------------- text bytes

TEST(AnsiText, EveryHighByteRoundTripsAndKnownLettersMap)
{
    const QByteArray high = AllHighBytes();
    const QString text = DecodeAnsi(high);
    // The sizes must agree before single positions are looked at: one byte has to give one UTF-16
    // unit for the index below to be right.
    ASSERT_EQ(text.size(), high.size());
    EXPECT_EQ(EncodeAnsi(text), high);
    // Windows-1251 assigns no character to 0x98. It is read as the control character of the same
    // number, so that a file holding this byte can be written back unchanged.
    EXPECT_EQ(text.at(0x98 - 0x80).unicode(), 0x0098);
    EXPECT_EQ(DecodeAnsi("\xC0\xDF\xE0\xFF\xA8\xB8\x88\xB9"), U("АЯаяЁё€№"));
}

TEST(AnsiText, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    // The emoji takes two UTF-16 units but must give one question mark, so the encoder has to
    // treat a surrogate pair as one character.
    EXPECT_EQ(EncodeAnsi(U("a漢b😀c")), QByteArray("a?b?c"));
    // U+001A is the substitute control character. It has a byte of its own and must pass through
    // as such, not be taken for a failed conversion.
    EXPECT_EQ(EncodeAnsi(QString(QChar(0x1A))), QByteArray("\x1A"));
}

// ---------------------------------------------------------------- reads

TEST_F(ProfileFiles, ReadConformance)
{
    // One file as raw bytes, one lookup and its answer. The bytes are spelled out because line
    // ends, NULs and the encoding are what most rows are about.
    struct Case {
        const char *what;
        QByteArray file;
        QString section;
        QString key;
        QString expected; // read with the default "DEF"
    };
    // None of the files below holds this text, so an answer taken from the default cannot be
    // confused with an empty value, which must come back as "".
    const QString d = QStringLiteral("DEF");
    // Without a byte-order mark the section and key names decide the encoding, not values or
    // comments. Two UTF-8 letters are too few ([Да]), three are enough ([Май]). Stray bytes are
    // allowed up to one per two letters and 16 in all: [Май] with one 0xFF stays UTF-8, with two
    // it reads as Windows-1251. With a mark the file is UTF-8 even if a sequence is broken. Rows
    // with a NUL pass the length, 17, since the literal would otherwise end there.
    const Case cases[] = {
        {"CR LF lines", "[s]\r\nk=v\r\n", "s", "k", "v"},
        {"lone LF lines", "[s]\nk=v\n", "s", "k", "v"},
        {"lone CR lines", "[s]\rk=v\r", "s", "k", "v"},
        {"mixed line ends", "[s]\r\na=1\nb=2\rc=3", "s", "c", "3"},
        {"blank lines ignored", "\r\n\r\n[s]\r\n\r\n\n\rk=v\r\n", "s", "k", "v"},
        {"NUL ends the content", QByteArray("[s]\r\nk=ab\0cd\r\nm=2", 17), "s", "k", "ab"},
        {"line after a NUL line", QByteArray("[s]\r\nk=ab\0cd\r\nm=2", 17), "s", "m", "2"},
        {"blanks trimmed", "[ \ts\t ]\r\n \t k \v= \f v \x1A\r\n", "s", "k", "v"},
        {"caller's names trimmed", "[s]\r\nk=v\r\n", " s\t", "\tk ", "v"},
        {"no-break space kept", "[s]\r\nk=\xA0v\xA0\r\n", "s", "k", U("\u00A0v\u00A0")},
        {"text after ] ignored", "[s] trailing\r\nk=v", "s", "k", "v"},
        {"name runs to the last ]", "[a]b]\r\nk=v", "a]b", "k", "v"},
        {"name cut at a ] is another", "[a]b]\r\nk=v", "a", "k", d},
        {"[ without ] stays in section", "[s]\r\n[t\r\nk=v", "s", "k", "v"},
        {"[ without ] can be an entry", "[s]\r\n[x=1", "s", "[x", "1"},
        {"line without = is missing", "[s]\r\nk\r\n", "s", "k", d},
        {"comment never found", "[s]\r\n;k=v\r\n", "s", ";k", d},
        {"indented comment never found", "[s]\r\n  ;k=v\r\n", "s", ";k", d},
        {"case of Latin names", "[Settings]\r\nLayout=3", "SETTINGS", "lAYOUT", "3"},
        {"case of Cyrillic section", Cp("[Январь]\r\n1=x"), U("ЯНВАРЬ"), "1", "x"},
        {"case of Cyrillic key", Cp("[s]\r\nКлюч=x"), "s", U("кЛЮЧ"), "x"},
        {"case of Ё", Cp("[ёлка]\r\nk=x"), U("ЁЛКА"), "k", "x"},
        {"first of two sections only", "[s]\r\na=1\r\n[S]\r\nb=2", "s", "b", d},
        {"first of two sections read", "[s]\r\na=1\r\n[S]\r\na=2", "s", "a", "1"},
        {"first of two keys", "[s]\r\nk=1\r\nK=2", "s", "k", "1"},
        {"key in the next section", "[s]\r\n[t]\r\nk=1", "s", "k", d},
        {"split at the first =", "[s]\r\nk = a=b", "s", "k", "a=b"},
        {"key with inner blanks", "[s]\r\nmy key = v", "s", "my key", "v"},
        {"semicolon inside a value", "[s]\r\nk=v ; no comment", "s", "k", "v ; no comment"},
        {"double quotes stripped", "[s]\r\nk=\"v w\"", "s", "k", "v w"},
        {"single quotes stripped", "[s]\r\nk='v'", "s", "k", "v"},
        {"inner blanks of quotes kept", "[s]\r\nk=\" v \"", "s", "k", " v "},
        {"empty quotes", "[s]\r\nk=\"\"", "s", "k", ""},
        {"one quote alone stays", "[s]\r\nk=\"", "s", "k", "\""},
        {"one-sided quote stays", "[s]\r\nk=\"v", "s", "k", "\"v"},
        {"mismatched quotes stay", "[s]\r\nk=\"v'", "s", "k", "\"v'"},
        {"only the outer pair goes", "[s]\r\nk=\"a\"b\"", "s", "k", "a\"b"},
        {"empty value is not the default", "[s]\r\nk=", "s", "k", ""},
        {"blank value is empty", "[s]\r\nk=  \t", "s", "k", ""},
        {"missing section", "[s]\r\nk=v", "t", "k", d},
        {"missing key", "[s]\r\nk=v", "s", "x", d},
        {"entries before any section never found", "k=v\r\n[s]\r\n", "", "k", d},
        {"empty section name", "[]\r\nk=v", "", "k", "v"},
        {"empty file", "", "s", "k", d},
        {"1251 bytes", Cp("[s]\r\nk=Новый год"), "s", "k", U("Новый год")},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + QByteArray("[s]\r\nk=Привет"), "s", "k", U("Привет")},
        {"BOM and an ASCII file", "\xEF\xBB\xBF[s]\r\nk=v", "s", "k", "v"},
        {"UTF-8 without BOM", QString(U("[Январь]\r\nk=ёж")).toUtf8(), U("январь"), "k", U("ёж")},
        {"U+FEFF opening a UTF-8 value kept", "[Май]\r\nk=\xEF\xBB\xBF\f" + QByteArray("ё"),
         U("май"), "k", QChar(0xFEFF) + U("\fё")},
        {"BOM file, broken sequence at the end", "\xEF\xBB\xBF[s]\r\nk=a \xC9", "s", "k",
         U("a \uFFFD")},
        {"invalid UTF-8 is 1251", "[s]\r\nk=\xD0\x90\xFF", "s", "k", U("Рђя")},
        {"overlong UTF-8 is 1251", "[s]\r\nk=\xC0\xAF", "s", "k", U("АЇ")},
        {"UTF-8 surrogate is 1251", "[s]\r\nk=\xED\xA0\x80", "s", "k", U("н\u00A0Ђ")},
        {"UTF-8 with a stray byte", QByteArray("[Январь]\r\nk=ёж\xFF"), U("январь"), "k",
         U("ёж\uFFFD")},
        {"a stray byte per two UTF-8 letters", QByteArray("[Май\xFF]\r\nk=ё"), U("Май\uFFFD"), "k",
         U("ё")},
        {"more stray bytes is 1251", QByteArray("[Май\xFF\xFF]\r\nk=ё"), U("РњР°Р№яя"), "k",
         U("С‘")},
        {"sixteen stray bytes in UTF-8", "[" + Months6() + QByteArray(16, '\xFF') + "]\r\nk=ё",
         U("Январь").repeated(6) + QString(16, QChar(0xFFFD)), "k", U("ё")},
        {"seventeen stray bytes is 1251", "[" + Months6() + QByteArray(17, '\xFF') + "]\r\nk=ё",
         DecodeAnsi(Months6() + QByteArray(17, '\xFF')), "k", U("С‘")},
        {"stray bytes in values do not count", "[Май]\r\nk=" + QByteArray(17, '\xFF'), U("Май"),
         "k", QString(17, QChar(0xFFFD))},
        {"UTF-8 with Latin-1 symbols", QByteArray("[Май]\r\nk=«Май» 5°"), U("Май"), "k",
         U("«Май» 5°")},
        {"UTF-8 of two letters is 1251", QByteArray("[Да]\r\nk=Да"), U("Р”Р°"), "k", U("Р”Р°")},
        {"a UTF-8 key tells", QByteArray("[2005]\r\nФевраль=«10»"), "2005", U("февраль"),
         U("«10»")},
        {"UTF-8 in a value alone is 1251", QByteArray("[s]\r\nk=Привет"), "s", "k",
         U("РџСЂРёРІРµС‚")},
        {"UTF-8 in a comment alone is 1251", "; Праздники\r\n" + Cp("[Январь]\r\nk=Ёлка"),
         U("январь"), "k", U("Ёлка")},
        {"1251 letter-symbol pairs", Cp("[s]\r\nk=ВЁ РЁ С» Т№ У—"), "s", "k", U("ВЁ РЁ С» Т№ У—")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets a new file, so no answer can come from an earlier row's content.
        const QString path = WithBytes(c.file);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, d, path), c.expected);
    }
}

TEST_F(ProfileFiles, DefaultLosesTrailingSpacesAndOuterQuotes)
{
    struct Case {
        QString def;
        QString expected;
    };
    // Only spaces at the end are dropped, not tabs and not spaces in front. They go before the
    // quotes are looked at: "q" followed by two spaces first becomes "q" and then q. A pair of
    // unlike quotes stays.
    const Case cases[] = {
        {"abc   ", "abc"}, {"  abc", "  abc"}, {"abc\t", "abc\t"}, {"\"q\"", "q"},
        {"\"q\"  ", "q"},  {"'q\"", "'q\""},   {"   ", ""},        {"", ""},
    };
    const QString existing = WithBytes("[s]\r\nk=v\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.def.toStdString());
        // The default is treated alike whether the key is missing from a file that exists or the
        // whole file is missing, as in the next line.
        EXPECT_EQ(GetPrivateProfileString("s", "missing", c.def, existing), c.expected);
        EXPECT_EQ(GetPrivateProfileString("s", "k", c.def, Path("none.ini")), c.expected);
    }
}

TEST_F(ProfileFiles, ReadOfAMissingFileCreatesNothing)
{
    const QString path = Path(QStringLiteral("none.ini"));
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", path), "d");
    EXPECT_FALSE(QFileInfo::exists(path));
    // A folder exists as a path but cannot be read as a file, so it has to count as a missing one
    // and give the default.
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", m_dir.path()), "d"); // a directory
}

// Blank lines, comments, headers with a closing bracket, and entries below a header are accepted,
// and so is an empty text. One line of another kind is enough for false, as is an entry above the
// first header. The PDF row gives its length, 14, because a NUL stands in its middle.
TEST(ProfileDocumentLines, ProfileLinesOnlyTellsIniTextFromOtherText)
{
    struct Case {
        QByteArray bytes;
        bool profileOnly;
    } const cases[] = {
        {"", true},
        {"\r\n  \r\n; comment\r\n", true},
        {"[2025]\r\nMarch=1,2\r\n\r\n[2026]\r\n", true},
        {"; head\n[s]\nk=v\n[t\n", false}, // a '[' without ']' is no header
        {"[s]\nk=v\nplain text\n", false},
        {"k=v\n[s]\n", false}, // an entry before the first section
        {"Hello, world\n", false},
        {QByteArray("%PDF-1.4\n\x00\xff[x]", 14), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::ProfileDocument::Parse(c.bytes).HoldsProfileLinesOnly(), c.profileOnly)
            << c.bytes.toStdString();
}

TEST_F(ProfileFiles, SectionAndKeyListsFollowTheLookups)
{
    // Names trimmed, each once without regard to case (the first spelling),
    // keys of the first section of a name only (as lookups see them),
    // comments and lines without "=" skipped.
    const QString path = WithBytes(Cp("; comment\r\n"
                                      "[ 2005 ]\r\n"
                                      " 05.03.2005 = a\r\n"
                                      "line of a note\r\n"
                                      "05.03.2005=again\r\n"
                                      "Key=\r\n"
                                      "key=x\r\n"
                                      "[Март]\r\n"
                                      "=no name\r\n"
                                      "[март]\r\n"
                                      "Later=1\r\n"
                                      "[2005]\r\n"
                                      "06.03.2005=b\r\n"
                                      "[no end"));
    // The second [март] and the second [2005] add no name, and "[no end" is no header for want of
    // a closing bracket. The names keep the file's order and first spelling, so Март is expected
    // and not март.
    EXPECT_EQ(GetPrivateProfileSectionNames(path), (QStringList{"2005", U("Март")}));
    // "key=x" repeats Key in another case and is dropped. 06.03.2005 is missing because it stands
    // in the second [2005], where a lookup would not find it either.
    EXPECT_EQ(GetPrivateProfileKeys("2005", path), (QStringList{"05.03.2005", "Key"}));
    // The line "=no name" is an entry whose key is empty, so the list has one empty name and is
    // not an empty list. Later belongs to the second section of that name and does not show.
    EXPECT_EQ(GetPrivateProfileKeys(U("МАРТ"), path), QStringList{QString()});
    EXPECT_EQ(GetPrivateProfileKeys("none", path), QStringList());

    const QString missing = Path(QStringLiteral("none.ini"));
    EXPECT_EQ(GetPrivateProfileSectionNames(missing), QStringList());
    EXPECT_EQ(GetPrivateProfileKeys("2005", missing), QStringList());
    // Listing names or keys must not create the file, just as reading a value does not.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(GetPrivateProfileSectionNames(m_dir.path()), QStringList()); // a directory
}

// A section's entries, read again and again with another choice of keys each
// time (as the grids read a year's notes a month at a time), are those of the
// first spelling of each key, with its first value, whatever was read before;
// a write is seen at the next read.
TEST_F(ProfileFiles, EntriesReadAgainFollowTheLookups)
{
    const QString path = WithBytes(Cp("[2005]\r\n"
                                      "05.03.2005=a\r\n"
                                      "Key=k\r\n"
                                      "05.03.2005=again\r\n"
                                      "KEY=other\r\n"
                                      "06.04.2005=b\r\n"
                                      "[Март]\r\n"
                                      "x=1\r\n"));
    using Entries = std::vector<std::pair<QString, QString>>;
    // Gives a filter for one month. The inner lambda holds its own QString, since it is used after
    // the outer call has returned. mid(2) cuts off the day: "05.03.2005" becomes ".03.2005" and
    // passes for March, while "Key" becomes "y" and passes for neither month.
    const auto ofMonth = [](const char *month) {
        return [month = QString::fromLatin1(month)](const QString &key) {
            return key.mid(2) == month;
        };
    };
    // The second round asks the same after other months, the whole section and another section
    // have been read. An answer that depended on an earlier choice of keys would differ there.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(GetPrivateProfileEntries("2005", path, ofMonth(".03.2005")),
                  (Entries{{"05.03.2005", "a"}}));
        EXPECT_EQ(GetPrivateProfileEntries("2005", path, ofMonth(".04.2005")),
                  (Entries{{"06.04.2005", "b"}}));
        // Without a filter every key comes once, in file order. "again" and "other" are missing
        // because they belong to repeated keys, the second one differing only in case.
        EXPECT_EQ(GetPrivateProfileEntries("2005", path),
                  (Entries{{"05.03.2005", "a"}, {"Key", "k"}, {"06.04.2005", "b"}}));
        EXPECT_EQ(GetPrivateProfileEntries(U("март"), path), (Entries{{"x", "1"}}));
    }
    ASSERT_TRUE(WritePrivateProfileString("2005", "07.03.2005", "c", path));
    // The new date is written after the section's last entry, so it stands behind 06.04.2005 in
    // the file. The filter leaves that one out and gives the two March dates in file order.
    EXPECT_EQ(GetPrivateProfileEntries("2005", path, ofMonth(".03.2005")),
              (Entries{{"05.03.2005", "a"}, {"07.03.2005", "c"}}));
}

TEST_F(ProfileFiles, SeveralValuesAreWrittenInOneRewriteAsInTurn)
{
    const QByteArray start = Cp("[2005]\r\nМарт=3\r\n; note\r\n[x]\r\nk=v\r\n");
    // The batch mixes the cases that could differ from single writes: a changed value, a new
    // section, a value already there, a new key in a section written earlier, and a second value
    // for a key the batch itself has just added. That key must end as "1,2" in one line.
    const std::vector<ProfileValue> values = {{"2005", U("Март"), "3,8"},
                                              {"2006", U("Январь"), "1"},
                                              {"x", "k", "v"},
                                              {"2005", U("Май"), "9"},
                                              {"2006", U("Январь"), "1,2"}};
    const QString oneByOne = WithBytes(start);
    for (const ProfileValue &v : values)
        ASSERT_TRUE(WritePrivateProfileString(v.section, v.key, v.value, oneByOne));
    const QString together = WithBytes(start);
    ASSERT_TRUE(WritePrivateProfileStrings(values, together));
    EXPECT_EQ(ReadBytes(together), ReadBytes(oneByOne));

    // Values the file holds already: not rewritten at all.
    Age(together);
    const QDateTime before = Modified(together);
    // The batch passes through "1" for January 2006 before it ends at "1,2". Whether to rewrite
    // must therefore be judged by the final bytes and not by each value on its own.
    ASSERT_TRUE(WritePrivateProfileStrings(values, together));
    EXPECT_EQ(Modified(together), before);
    // A path that cannot be written: false.
    EXPECT_FALSE(WritePrivateProfileStrings(values, m_dir.path()));
}

TEST_F(ProfileFiles, ValueIsCutAt1023Characters)
{
    // One value has exactly the greatest length and the other is one character longer. That last
    // character is a 'c' after a run of 'b', so a cut made one place too late shows in the content
    // as well as in the size.
    const QByteArray fits(kProfileValueMax, 'a');
    const QByteArray longer = QByteArray(kProfileValueMax, 'b') + 'c';
    const QString path = WithBytes("[s]\r\nfits=" + fits + "\r\nlonger=" + longer +
                                   "\r\nquoted=\"" + longer + "\"\r\n");
    EXPECT_EQ(GetPrivateProfileString("s", "fits", "", path), QString::fromLatin1(fits));
    EXPECT_EQ(GetPrivateProfileString("s", "longer", "", path),
              QString(kProfileValueMax, QChar(u'b')));
    // The whole-string read has no such cap and must return the 'c' too. Callers that need long
    // texts in full have to use it.
    EXPECT_EQ(GetPrivateProfileWholeString("s", "longer", "", path), QString::fromLatin1(longer));
    // The last argument replaces the usual cap: with 5, only the first five characters come back.
    EXPECT_EQ(GetPrivateProfileString("s", "longer", "", path, 5), "bbbbb");
    // The quotes go before the cut.
    EXPECT_EQ(GetPrivateProfileString("s", "quoted", "", path),
              QString(kProfileValueMax, QChar(u'b')));
    // A default gets the same cap.
    EXPECT_EQ(GetPrivateProfileString("s", "none", QString::fromLatin1(longer), path).size(),
              kProfileValueMax);
}

TEST_F(ProfileFiles, Windows1251FixtureReadsEveryHighByteAndCyrillicNames)
{
    const QString path = WithFixture(QStringLiteral("profile_cp1251.ini"));
    // The value runs from 0x80 to 0xFF with nothing trimmed or replaced, so the no-break space and
    // the unassigned 0x98 inside it must come through in their places.
    const QString all = GetPrivateProfileString("Bytes", "all", "", path);
    EXPECT_EQ(all, DecodeAnsi(AllHighBytes()));
    EXPECT_EQ(all.at(0x98 - 0x80).unicode(), 0x0098);
    // Only ordinary blanks are trimmed from a value. No-break spaces at its ends belong to the
    // text, and the section is found although its case differs.
    EXPECT_EQ(GetPrivateProfileString("bytes", "NBSP", "", path), U("\u00A0x\u00A0"));
    EXPECT_EQ(GetPrivateProfileString(U("ЯНВАРЬ"), "7", "", path), U("Рождество"));
}

TEST_F(ProfileFiles, Utf8FixturesReadAsUtf8)
{
    // The same section, key and text are expected with and without the byte-order mark, so the
    // mark must not end up in the first name or value.
    for (const char *name : {"profile_utf8.ini", "profile_utf8_bom.ini"}) {
        SCOPED_TRACE(name);
        const QString path = WithFixture(QString::fromLatin1(name));
        EXPECT_EQ(GetPrivateProfileString(U("январь"), "1", "", path), U("Новый год"));
    }
}

// Mark files made by hand in a Linux editor: UTF-8 with LF lines, with or
// without the byte-order mark, « » in a comment; one has a byte of
// Windows-1251 pasted into its comment. Every mark reads as written.
TEST_F(ProfileFiles, HandMadeUtf8MarkFilesReadAsUtf8)
{
    for (const char *name : {"reddates_utf8.ini", "reddates_utf8_stray.ini"}) {
        SCOPED_TRACE(name);
        const QString path = WithFixture(QString::fromLatin1(name));
        EXPECT_EQ(ProfileDocument::Parse(ReadBytes(path)).TextEncoding(),
                  ProfileDocument::Encoding::Utf8);
        // The lists are plain ASCII and would look the same in either encoding. It is the Cyrillic
        // section name that is found only if the file was read as UTF-8, so an empty answer here
        // points to the encoding.
        EXPECT_EQ(GetPrivateProfileString(U("Январь"), "RedDates", "", path), "1,2,7");
        EXPECT_EQ(GetPrivateProfileString(U("январь"), "BlueDates", "", path), "3,4");
        EXPECT_EQ(GetPrivateProfileString(U("МАРТ"), "RedDates", "", path), "8");
        EXPECT_EQ(GetPrivateProfileString(U("Май"), "RedDates", "", path), "1,9");
    }
    const QString jobs = WithFixture(QStringLiteral("jobdates_utf8_bom.ini"));
    EXPECT_EQ(GetPrivateProfileString("2005", U("Февраль"), "", jobs), "10");
    EXPECT_EQ(GetPrivateProfileString("2005", U("март"), "", jobs), "3,8");
    EXPECT_EQ(GetPrivateProfileString("2006", U("Январь"), "", jobs), "2");

    // A mark written into the hand-made file goes in UTF-8, and the stray
    // byte stays as it was.
    const QString stray = WithFixture(QStringLiteral("reddates_utf8_stray.ini"));
    ASSERT_TRUE(WritePrivateProfileString(U("Май"), "BlueDates", "2", stray));
    // Comparing with the fixture's own bytes plus one line also proves that the stray byte was
    // neither dropped nor turned into a replacement character when the file was written back.
    EXPECT_EQ(ReadBytes(stray),
              ReadBytes(DataPath(QStringLiteral("reddates_utf8_stray.ini"))) + "BlueDates=2\r\n");
    ASSERT_TRUE(WritePrivateProfileString(U("Июнь"), "RedDates", "12", stray));
    EXPECT_TRUE(ReadBytes(stray).endsWith(QString(U("[Июнь]\r\nRedDates=12\r\n")).toUtf8()));
}

// An upper-case Windows-1251 letter followed by a byte of 0x80-0xBF (Ё ё №
// « » — – and the rest) is often valid UTF-8: "ВЁ" is C2 A8, the UTF-8 of
// "¨"; "РЁ" is D0 A8, that of "Ш". A file holding such notes was written by
// this program in Windows-1251 and must read back as typed: every pair, the
// pair twice and the pair in a row of three words.
TEST(ProfileEncoding, UpperCaseLetterAndSymbolPairsStayWindows1251)
{
    // Ё lies apart from the other capitals in Windows-1251, at 0xA8, and has to be added by
    // itself. With А to Я that makes 33 letters.
    QByteArray letters("\xA8"); // Ё, then А..Я
    for (int b = 0xC0; b <= 0xDF; ++b)
        letters.append(char(b));
    for (const char letter : letters) {
        // These 64 values are the continuation bytes of UTF-8, the only ones that can follow a
        // lead byte in a valid sequence. With 33 letters and three notes for every pair the loops
        // parse 6336 documents.
        for (int symbol = 0x80; symbol <= 0xBF; ++symbol) {
            const QByteArray pair = QByteArray(1, letter) + char(symbol);
            for (const QByteArray &note : {pair, pair + pair, pair + ' ' + pair + ' ' + pair}) {
                // The names are plain ASCII and only the value holds high bytes, so nothing in the
                // names speaks for UTF-8 and the document must stay Windows-1251.
                const ProfileDocument document =
                    ProfileDocument::Parse("[2026]\r\n15.12.2026=" + note + "\r\n");
                // A key that is not found gives an empty result and counts as misread too. The
                // bytes are reported in hexadecimal, since the two readings of a pair are hard to
                // tell apart as text.
                if (document.TextEncoding() != ProfileDocument::Encoding::Ansi ||
                    document.Find("2026", "15.12.2026") != DecodeAnsi(note))
                    ADD_FAILURE() << "note " << note.toHex(' ').toStdString() << " misread";
            }
        }
    }
}

// The notes of the issue, stored and read back through the file, next to a
// later write of another key.
TEST_F(ProfileFiles, ShortNotesOfALetterAndASymbolReadBackAsTyped)
{
    for (const char *note : {"ВЁ", "РЁ", "Сё", "Т№", "У«", "Я»", "Р—", "С–", "ВЁРЁ", "Ё„"}) {
        SCOPED_TRACE(note);
        // Takes an unused name without creating the file, so the first write has to make it, in
        // Windows-1251.
        const QString path = Path(QStringLiteral("f%1.ini").arg(m_count++));
        ASSERT_TRUE(WritePrivateProfileString("2026", "15.12.2026", U(note), path));
        EXPECT_EQ(ReadBytes(path), "[2026]\r\n15.12.2026=" + Cp(note) + "\r\n");
        EXPECT_EQ(GetPrivateProfileWholeString("2026", "15.12.2026", "", path), U(note));
        // The second write reads the file with the note already in it. If the note had passed for
        // UTF-8, Ёж would be stored in that encoding and the note itself would change its look,
        // which the byte comparison and the last read would both show.
        ASSERT_TRUE(WritePrivateProfileString("2026", "16.12.2026", U("Ёж"), path));
        EXPECT_EQ(ReadBytes(path),
                  "[2026]\r\n15.12.2026=" + Cp(note) + "\r\n16.12.2026=" + Cp("Ёж") + "\r\n");
        EXPECT_EQ(GetPrivateProfileWholeString("2026", "15.12.2026", "", path), U(note));
    }
}

// A UTF-8 file known by its names keeps reading as UTF-8 when a write
// replaces the last Cyrillic word of its values: values never decide, so the
// file stays as it was but for that line.
TEST_F(ProfileFiles, Utf8FileWhoseLastWordIsOverwrittenStaysUtf8)
{
    // After the write the three letters of Май are the only Cyrillic ones left. The dash and the
    // quotation marks remain in a value, where they do not count, so the section name alone has to
    // hold the file in UTF-8.
    const QByteArray before = QString(U("[Май]\r\nk=Новый\r\nd=— «x»\r\n")).toUtf8();
    const QString path = WithBytes(before);
    ASSERT_TRUE(WritePrivateProfileString(U("Май"), "k", "x", path));
    EXPECT_EQ(ReadBytes(path), QString(U("[Май]\r\nk=x\r\nd=— «x»\r\n")).toUtf8());
    EXPECT_EQ(GetPrivateProfileString(U("Май"), "d", "", path), U("— «x»"));
}

// A Windows-1251 mark file with a comment typed in a UTF-8 editor, and stray
// bytes after a NUL in one list: the write of that list drops them, and
// every month list still reads, as the file still reads as Windows-1251.
TEST_F(ProfileFiles, Windows1251MarkFileWithAUtf8CommentKeepsItsMonthLists)
{
    const QString path = WithFixture(QStringLiteral("reddates_cp1251_utf8_comment.ini"));
    EXPECT_EQ(GetPrivateProfileString(U("Январь"), "RedDates", "", path), "1,7");
    EXPECT_EQ(GetPrivateProfileString(U("Май"), "RedDates", "", path), "1,9");
    ASSERT_TRUE(WritePrivateProfileString(U("Май"), "RedDates", "1,2,9", path));
    // Makes sure that the Windows-1251 word which stood behind the NUL is really gone. Only then
    // does the next check show that the names alone keep the file in its encoding.
    ASSERT_FALSE(ReadBytes(path).contains(Cp("старая")));
    EXPECT_EQ(ProfileDocument::Parse(ReadBytes(path)).TextEncoding(),
              ProfileDocument::Encoding::Ansi);
    EXPECT_EQ(GetPrivateProfileString(U("Январь"), "RedDates", "", path), "1,7");
    EXPECT_EQ(GetPrivateProfileString(U("Май"), "RedDates", "", path), "1,2,9");
}

// Random writes and removals of text a user may type or paste, under the
// names the program writes, into every kind of file it meets. After each the
// file reads in the encoding it read in before (so no write is refused, and a
// Windows-1251 file never gets the UTF-8 mark), every value reads back
// exactly as written and every other value as it was.
TEST(ProfileEncoding, EveryWriteKeepsTheFileReadingAsBefore)
{
    // The fixed seed repeats the same run with the same standard library, so a failing round can
    // be found again by its number in the trace.
    std::mt19937 random(20261216);
    // Gives an index from 0 to n - 1. The range would be upside down for n = 0, so the list picked
    // from must not be empty.
    auto pick = [&](qsizetype n) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random));
    };
    // Years and dates of the notes, month names of the mark files, settings.
    const QStringList sections = {"2026", "-5", U("Январь"), U("Май"), U("Декабрь"), "Settings"};
    const QStringList keys = {"01.01.2026",  "31.12.2026", U("Февраль"),
                              U("Сентябрь"), "RedDates",   "Layout"};
    // Case is ignored because lookups ignore it. A file's "settings" is the same place as the
    // program's "Settings" and will be overwritten by the rounds.
    auto programName = [](const QStringList &names, const QString &name) {
        return names.contains(name, Qt::CaseInsensitive);
    };
    const char *const starts[] = {nullptr, // a new file
                                  "profile_cp1251.ini",
                                  "events_plain.ini",
                                  "events_cp1251_utf8_comment.ini",
                                  "reddates_cp1251_utf8_comment.ini",
                                  "reddates_utf8.ini",
                                  "reddates_utf8_stray.ini",
                                  "profile_utf8.ini",
                                  "profile_utf8_bom.ini",
                                  "jobdates_utf8_bom.ini"};
    for (const char *start : starts) {
        SCOPED_TRACE(start ? start : "new file");
        QByteArray bytes = start ? ReadBytes(DataPath(QString::fromLatin1(start))) : QByteArray();
        // A fixture that came back empty would otherwise run as another new file and pass without
        // having tested anything.
        ASSERT_TRUE(!start || !bytes.isEmpty());
        const ProfileDocument first = ProfileDocument::Parse(bytes);
        const ProfileDocument::Encoding encoding = first.TextEncoding();
        // What the file held under names the program does not write: it must stay.
        std::map<std::pair<QString, QString>, QString> others;
        for (const QString &section : first.SectionNames()) {
            for (const QString &key : first.Keys(section)) {
                // An entry is kept for comparison if either of its names is foreign to the
                // program, for example Bytes/all. Writes take both names from the lists above, so
                // they cannot hit it. The result of Find can be used directly, as the section and
                // key come from the same document.
                if (!programName(sections, section) || !programName(keys, key))
                    others[{section, key}] = *first.Find(section, key);
            }
        }
        // Expected state for every pair of section and key, by their positions in the lists. An
        // empty optional means that the key is missing, which differs from a key with an empty
        // value. It starts with what the file holds at the beginning.
        std::map<std::pair<qsizetype, qsizetype>, std::optional<QString>> model;
        for (qsizetype s = 0; s < sections.size(); ++s) {
            for (qsizetype k = 0; k < keys.size(); ++k)
                model[{s, k}] = first.Find(sections[s], keys[k]);
        }
        for (int round = 0; round < 400; ++round) {
            SCOPED_TRACE(round);
            const ProfileDocument document = ProfileDocument::Parse(bytes);
            std::optional<QByteArray> updated;
            // Of the ten results 0 to 6 write one value, 7 writes a batch, and 8 and 9 remove a
            // key. Writes outnumber removals, so the files fill up and the removals find something
            // to take away.
            const int what = int(pick(10));
            if (what < 7) {
                const qsizetype s = pick(sections.size());
                const qsizetype k = pick(keys.size());
                // One value in twelve asks for 80, the others for 1 to 6, so that few of the
                // values are long.
                const QString value = RandomUserText(random, pick(12) == 0 ? 80 : 1 + int(pick(6)));
                updated = document.WithValue(sections[s], keys[k], value);
                model[{s, k}] = value;
            } else if (what == 7) {
                // One to eight values, which may name the same key more than once. The model is
                // overwritten in the same order, so it ends with the last of them, as the document
                // must.
                std::vector<ProfileValue> batch;
                for (qsizetype n = 1 + pick(8); n > 0; --n) {
                    const qsizetype s = pick(sections.size());
                    const qsizetype k = pick(keys.size());
                    batch.push_back(
                        {sections[s], keys[k], RandomUserText(random, 1 + int(pick(4)))});
                    model[{s, k}] = batch.back().value;
                }
                updated = document.WithValues(batch);
            } else {
                const qsizetype s = pick(sections.size());
                const qsizetype k = pick(keys.size());
                updated = document.WithoutKey(sections[s], keys[k]);
                // The key is expected to be missing afterwards, whether or not it was there
                // before.
                model[{s, k}].reset();
            }
            // No bytes come back when there is nothing to change, such as the removal of a missing
            // key. A change wrongly left out is still caught, because the model has already been
            // updated and is compared in full after the next change.
            if (!updated)
                continue;
            ASSERT_TRUE(document.ReadsAlike(*updated));
            // The new bytes are the start of the next round, so small effects on the encoding can
            // add up over the 400 rounds.
            bytes = *updated;
            const ProfileDocument after = ProfileDocument::Parse(bytes);
            ASSERT_EQ(after.TextEncoding(), encoding);
            if (encoding == ProfileDocument::Encoding::Ansi) {
                ASSERT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
            }
            // The whole model is compared after each change and not just the key touched, since a
            // change of one line could damage or hide another.
            for (const auto &[where, value] : model)
                ASSERT_EQ(after.Find(sections[where.first], keys[where.second]), value);
            for (const auto &[where, value] : others)
                ASSERT_EQ(after.Find(where.first, where.second), value);
        }
    }
}

// A write is refused, the file left as it was, when its bytes would read in
// the other encoding: a removal from a Windows-1251 file whose keys were
// typed in both encodings that leaves only the UTF-8 ones, and a name that
// is UTF-8 when written in Windows-1251.
TEST_F(ProfileFiles, WriteThatWouldChangeTheEncodingIsRefused)
{
    // By the limits shown in ReadConformance, the 20 UTF-8 letters bear 10 stray bytes. The
    // Windows-1251 names bring 8 + 7 + 6 = 21, so the file reads as Windows-1251. Without Сентябрь
    // 13 are left, still too many, and the removal goes through. Without Октябрь as well, 6 would
    // remain and the file would turn into UTF-8, so that removal is refused.
    const QByteArray mixed = "[2005]\r\n" +
                             QString(U("Февраль=2\r\nЯнварь=1\r\nДекабрь=12\r\n")).toUtf8() +
                             Cp("Сентябрь=9\r\nОктябрь=10\r\nНоябрь=11\r\n");
    const QString path = WithBytes(mixed);
    ASSERT_EQ(ProfileDocument::Parse(mixed).TextEncoding(), ProfileDocument::Encoding::Ansi);
    ASSERT_TRUE(DeletePrivateProfileKey("2005", U("Сентябрь"), path));
    const QByteArray left = ReadBytes(path);
    // Refusal has to leave the file byte for byte as it was, with the key still readable, and tell
    // the caller by returning false.
    EXPECT_FALSE(DeletePrivateProfileKey("2005", U("Октябрь"), path));
    EXPECT_EQ(ReadBytes(path), left);
    EXPECT_EQ(GetPrivateProfileString("2005", U("Октябрь"), "", path), "10");
    // Writing a value changes no name: that goes through.
    ASSERT_TRUE(WritePrivateProfileString("2005", U("Октябрь"), "3", path));
    EXPECT_EQ(GetPrivateProfileString("2005", U("Ноябрь"), "", path), "11");

    const QString fresh = Path(QStringLiteral("fresh.ini"));
    // The name is the text one gets by reading the UTF-8 bytes of Январь as Windows-1251. Encoding
    // it again gives back those very bytes, so the new file would open with a valid UTF-8 name.
    // The write fails before a file is made.
    EXPECT_FALSE(WritePrivateProfileString("2005", DecodeAnsi(U("Январь").toUtf8()), "1", fresh));
    EXPECT_FALSE(QFileInfo::exists(fresh));
}

// ---------------------------------------------------------------- writes

TEST_F(ProfileFiles, WriteConformance)
{
    // Bytes before one write and the exact bytes expected after it. Since the whole file is
    // compared, a row also shows that nothing outside the written line has moved.
    struct Case {
        const char *what;
        QByteArray before;
        QString section;
        QString key;
        QString value;
        QByteArray after;
    };
    // A replaced line loses its blanks but keeps the file's spelling of the key and its own line
    // break, or the lack of one. A new line ends with CR LF even among LF lines. It goes right
    // after the section's last entry, ahead of comments that follow, or right after the header if
    // there is no entry. If the line before it has no break, one is added first.
    const Case cases[] = {
        {"empty file", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"replace keeps every other byte", "; head\r\n\r\n[s]\n  K  =  old  \r\nz=1\r", "s", "k",
         "new", "; head\r\n\r\n[s]\nK=new\r\nz=1\r"},
        {"replace keeps a lone CR", "[s]\rk=1\rz=2", "s", "k", "3", "[s]\rk=3\rz=2"},
        {"replace keeps a missing break", "[s]\r\nk=1", "s", "k", "2", "[s]\r\nk=2"},
        {"replace drops what followed a NUL", QByteArray("[s]\r\nk=a\0b\r\n", 12), "s", "k", "c",
         "[s]\r\nk=c\r\n"},
        {"new key after the last entry", "[s]\r\na=1\r\n; c\r\n\r\n[t]\r\nb=2\r\n", "s", "x", "9",
         "[s]\r\na=1\r\nx=9\r\n; c\r\n\r\n[t]\r\nb=2\r\n"},
        {"new key in a section without entries", "[s]\r\n\r\n[t]\r\n", "s", "x", "9",
         "[s]\r\nx=9\r\n\r\n[t]\r\n"},
        {"new key, final break added", "[s]\r\na=1", "s", "x", "9", "[s]\r\na=1\r\nx=9\r\n"},
        {"new key, header without break", "[s]", "s", "x", "9", "[s]\r\nx=9\r\n"},
        {"new key after a lone-LF line", "[s]\na=1\n[t]\n", "s", "x", "9",
         "[s]\na=1\nx=9\r\n[t]\n"},
        {"line without = is no key", "[s]\r\nk\r\n", "s", "k", "1", "[s]\r\nk=1\r\nk\r\n"},
        {"comment is no key", "[s]\r\n;k=1\r\n", "s", "k", "2", "[s]\r\nk=2\r\n;k=1\r\n"},
        {"new section at the end", "[s]\r\na=1\r\n", "t", "x", "9", "[s]\r\na=1\r\n[t]\r\nx=9\r\n"},
        {"new section, final break added", "[s]\r\na=1", "t", "x", "9",
         "[s]\r\na=1\r\n[t]\r\nx=9\r\n"},
        {"new section after blank lines", "[s]\r\na=1\r\n\r\n", "t", "x", "9",
         "[s]\r\na=1\r\n\r\n[t]\r\nx=9\r\n"},
        {"new section after a comment", "; only a comment", "t", "x", "9",
         "; only a comment\r\n[t]\r\nx=9\r\n"},
        {"names written trimmed", "", " t\t", " x ", "9", "[t]\r\nx=9\r\n"},
        {"value written as given", "", "s", "k", " v\r\nw ", "[s]\r\nk= v\r\nw \r\n"},
        {"empty value keeps the key", "[s]\r\nk=1\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
        {"first of two keys replaced", "[s]\r\nk=1\r\nk=2\r\n", "s", "K", "3",
         "[s]\r\nk=3\r\nk=2\r\n"},
        {"first of two sections written", "[s]\r\na=1\r\n[S]\r\nb=2\r\n", "s", "b", "3",
         "[s]\r\na=1\r\nb=3\r\n[S]\r\nb=2\r\n"},
        {"key spelled as in the file", Cp("[Январь]\r\nКлюч = 1\r\n"), U("ЯНВАРЬ"), U("КЛЮЧ"),
         U("два"), Cp("[Январь]\r\nКлюч=два\r\n")},
        {"1251 file gets 1251 bytes", "[s]\r\n", "s", "k", U("Ёж\u0098漢"),
         "[s]\r\nk=\xA8\xE6\x98?\r\n"},
        {"entries before the first section kept", "k=1\r\n[s]\r\n", "s", "k", "2",
         "k=1\r\n[s]\r\nk=2\r\n"},
        {"UTF-8 stays UTF-8", QString(U("[ёлка]\r\n")).toUtf8(), U("ЁЛКА"), "k", U("я"),
         QString(U("[ёлка]\r\nk=я\r\n")).toUtf8()},
        {"BOM kept", "\xEF\xBB\xBF", U("Май"), "k", "1",
         "\xEF\xBB\xBF" + QString(U("[Май]\r\nk=1\r\n")).toUtf8()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WithBytes(c.before);
        // Every row must report success, including those where characters had to become question
        // marks.
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path));
        EXPECT_EQ(ReadBytes(path), c.after);
    }
}

TEST_F(ProfileFiles, WriteCreatesAMissingFileIn1251)
{
    const QString path = Path(QStringLiteral("new.ini"));
    // There are no bytes yet that could tell an encoding, so a new file gets Windows-1251 and no
    // byte-order mark.
    ASSERT_TRUE(WritePrivateProfileString(U("Январь"), "1", U("Ёлка"), path));
    EXPECT_EQ(ReadBytes(path), Cp("[Январь]\r\n1=Ёлка\r\n"));
}

TEST_F(ProfileFiles, WritingTheValueAKeyHasLeavesTheFileUntouched)
{
    struct Case {
        const char *what;
        QByteArray file;
        QString section;
        QString key;
        QString value;
    };
    // The new value is compared with the stored one as it would be written, outer quotes included,
    // so "q" in quotes equals the quoted text in the file. A character outside the code page
    // equals the question mark it would become. Blanks around the key or value are no reason to
    // tidy the line.
    const Case cases[] = {
        {"same value", "[s]\r\nk=v", "s", "k", "v"},
        {"spacing and case differ", "[S]\n  K =  v  \r", " s", "k ", "v"},
        {"quotes as stored", "[s]\r\nk=\"q\"\r\n", "s", "k", "\"q\""},
        {"empty value", "[s]\r\nk=\r\n", "s", "k", ""},
        {"character outside the code page", "[s]\r\nk=?\r\n", "s", "k", U("漢")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WithBytes(c.file);
        Age(path);
        const QDateTime before = Modified(path);
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path));
        EXPECT_EQ(Modified(path), before);
        // The missing final break and the lone CR must still be there: a write that changes
        // nothing must not normalise the file either.
        EXPECT_EQ(ReadBytes(path), c.file);
    }
}

TEST_F(ProfileFiles, LayoutFixtureChangesOnlyTheLineWritten)
{
    const QByteArray original = ReadBytes(DataPath(QStringLiteral("profile_layout.ini")));
    // An empty fixture would make the replacements below do nothing and hide the reason for the
    // failure.
    ASSERT_FALSE(original.isEmpty());

    const QString path = WithBytes(original);
    ASSERT_TRUE(WritePrivateProfileString("settings", "layout", "5", path));
    QByteArray expected = original;
    // The write asks for "layout", but the line keeps the file's spelling "Layout" and loses the
    // blanks around its parts. If the text to replace were not in the fixture, the expected bytes
    // would stay unchanged and the comparison would fail.
    expected.replace("  Layout =  2\r\n", "Layout=5\r\n");
    EXPECT_EQ(ReadBytes(path), expected);

    ASSERT_TRUE(WritePrivateProfileString("Settings", "ShowEvents", "1", path));
    // The new line follows the last entry, whose lone CR stays.
    expected.replace("Direction=0\r\r\n", "Direction=0\rShowEvents=1\r\n\r\n");
    EXPECT_EQ(ReadBytes(path), expected);

    ASSERT_TRUE(WritePrivateProfileString("New", "k", "v", path));
    // The CR LF in front ends the last line, which has no break of its own; new sections are not
    // set off by a blank line.
    EXPECT_EQ(ReadBytes(path), expected + "\r\n[New]\r\nk=v\r\n");
    EXPECT_EQ(GetPrivateProfileString("other", "KEY", "", path), "value");
}

TEST_F(ProfileFiles, Utf8FixtureWithBomIsWrittenBackInUtf8WithItsBom)
{
    const QString path = WithFixture(QStringLiteral("profile_utf8_bom.ini"));
    ASSERT_TRUE(WritePrivateProfileString(U("Январь"), "7", U("Рождество"), path));
    // The section written is the last one in the fixture, so the new line lands at the end of the
    // file and the expected bytes can be built by appending.
    EXPECT_EQ(ReadBytes(path), ReadBytes(DataPath(QStringLiteral("profile_utf8_bom.ini"))) +
                                   QString(U("7=Рождество\r\n")).toUtf8());
}

TEST_F(ProfileFiles, FailedWriteReturnsFalseAndChangesNothing)
{
    // Missing folders are not created on the way: the write fails and leaves no trace of the path.
    const QString inMissingDir = Path(QStringLiteral("no/such/dir/a.ini"));
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", inMissingDir));
    EXPECT_FALSE(QFileInfo::exists(inMissingDir));

    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", m_dir.path()));
    EXPECT_TRUE(QFileInfo(m_dir.path()).isDir());
}

TEST_F(ProfileFiles, ReadOnlyFileIsLeftAsItWas)
{
    SKIP_WITHOUT_POSIX();
    const QString path = WithBytes("[s]\r\nk=1\r\n");
    // The superuser may write whatever the permission bits say, so the body runs as an ordinary
    // user.
    RunAsUnprivilegedUser(m_dir.path(), [&] {
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        // Tests the premise first. Append is added so that the probe, should it succeed after all,
        // does not empty the file.
        ASSERT_FALSE(QFile(path).open(QIODevice::WriteOnly | QIODevice::Append))
            << "permission bits do not stop writes for this user";
        EXPECT_FALSE(WritePrivateProfileString("s", "k", "2", path));
        EXPECT_EQ(ReadBytes(path), QByteArray("[s]\r\nk=1\r\n"));
        // The copy used while writing must not be left behind by a refused write.
        EXPECT_FALSE(QFileInfo::exists(TemporaryFileFor(path)));
    });
}

// A disk that takes no more bytes (here: the file size limit, which fails a
// write as a full disk does): false, and the file keeps its old content; a
// write that fits still goes through. The sizes lie below and above what a
// file buffers before it writes.
TEST_F(ProfileFiles, WriteOnAFullDiskReturnsFalseAndKeepsTheOldFile)
{
    SKIP_WITHOUT_POSIX();
    // The file has 1014 bytes, well below the limit of 4096 set later. The small write keeps that
    // size and fits, while a value of 8000 or 40000 characters cannot.
    const QByteArray before = "[s]\r\nk=1\r\n" + QByteArray(1000, 'x') + "=y\r\n";
    for (const int size : {8000, 40000}) {
        SCOPED_TRACE(size);
        const QString path = WithBytes(before);
        // The results are kept and checked only after the block has ended, so the reads and
        // failure messages no longer run under the limit.
        bool written = false;
        bool smallWrite = false;
        {
            const testsupport::ScopedFileSizeLimit limit(4096);
            written = WritePrivateProfileString("s", "k", QString(size, u'z'), path);
            // Done while the limit still holds, to show that the failed write before it left
            // nothing that stands in the way of the next one.
            smallWrite = WritePrivateProfileString("s", "k", "2", path);
        }
        EXPECT_FALSE(written);
        EXPECT_TRUE(smallWrite);
        QByteArray expected = before;
        expected.replace("k=1", "k=2");
        EXPECT_EQ(ReadBytes(path), expected);
        EXPECT_FALSE(QFileInfo::exists(TemporaryFileFor(path)));
    }
}

// A folder whose files may be changed but that takes no new file (mode 555):
// writes go into the file in place, as on Windows; a file that is not there
// yet cannot be made.
TEST_F(ProfileFiles, FolderThatTakesNoNewFilesIsWrittenInPlace)
{
    SKIP_WITHOUT_POSIX();
    const QString folder = Path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/events.ini");
    ASSERT_TRUE(WriteBytes(path, Cp("[2026]\r\n15.12.2026=долгая заметка\r\n")));
    // The execute bits have to stay: without them files inside the folder could not be opened at
    // all, and the test would fail for another reason than the one it is about.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    RunAsUnprivilegedUser(m_dir.path(), [&] {
        ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
        // Makes sure that the folder really takes no new file. Otherwise the writes below could go
        // the usual way and the test would say nothing about writing in place.
        ASSERT_FALSE(QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
            << "permission bits do not stop new files for this user";
        EXPECT_TRUE(WritePrivateProfileString("2026", "16.12.2026", U("Ёлка"), path));
        // The first write made the file longer, this one makes it shorter. A file written in place
        // must be cut to its new length, or the end of the old content would remain behind the
        // last line.
        EXPECT_TRUE(WritePrivateProfileString("2026", "15.12.2026", "b", path));
        EXPECT_EQ(ReadBytes(path), Cp("[2026]\r\n15.12.2026=b\r\n16.12.2026=Ёлка\r\n"));
        EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", folder + QStringLiteral("/new.ini")));
        // Neither a copy nor the refused new.ini may show up; the one file is still alone in its
        // folder.
        EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("events.ini")});
        {
            // The disk fills up half-way: the old content is put back.
            const testsupport::ScopedFileSizeLimit limit(4096);
            EXPECT_FALSE(WritePrivateProfileString("2026", "1", QString(8000, u'z'), path));
        }
        EXPECT_EQ(ReadBytes(path), Cp("[2026]\r\n15.12.2026=b\r\n16.12.2026=Ёлка\r\n"));
        // Write permission is given back so that the temporary folder can be removed with its
        // content afterwards.
        ASSERT_TRUE(QFile::setPermissions(folder, readOnly | QFile::WriteOwner));
    });
}

// A write that was cut off leaves this process's copy; the next write
// replaces it, and never writes through a link someone put there.
TEST_F(ProfileFiles, WriteReplacesTheCopyACrashLeft)
{
    const QString path = WithBytes("[s]\r\nk=1\r\n");
    const QString copy = TemporaryFileFor(path);
    // The copy lies beside the file, so listing that one folder is enough to see whether a copy
    // was left.
    EXPECT_EQ(QFileInfo(copy).dir(), QFileInfo(path).dir());
    // Cut off in the middle of a value, as an interrupted write would leave it. The next write
    // must start the copy anew and not go on from these bytes.
    ASSERT_TRUE(WriteBytes(copy, "[s]\r\nk=half"));
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", path));
    EXPECT_EQ(ReadBytes(path), QByteArray("[s]\r\nk=2\r\n"));
    EXPECT_EQ(FilesIn(m_dir.path()), QStringList{QFileInfo(path).fileName()});

    const QString other = Path(QStringLiteral("other.txt"));
    ASSERT_TRUE(WriteBytes(other, "keep"));
    // The link takes the copy's name and points to other.txt. Writing to the name without removing
    // the link first would overwrite that file, which the comparison with "keep" would show.
    ASSERT_TRUE(QFile::link(other, copy));
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "3", path));
    EXPECT_EQ(ReadBytes(path), QByteArray("[s]\r\nk=3\r\n"));
    EXPECT_EQ(ReadBytes(other), QByteArray("keep"));
    // exists() follows links and says false for a broken one, so the link itself is asked for as
    // well.
    EXPECT_FALSE(QFileInfo::exists(copy) || QFileInfo(copy).isSymLink());
}

// A process killed with SIGKILL while it rewrites a large file: the file is
// the old or the new one, nothing lies beside it but the killed process's
// copy, and the next write takes that copy away. The kill comes as soon as
// anything besides the file shows in the folder, that is inside a write.
TEST_F(ProfileFiles, WriterKilledMidWriteLeavesTheOldOrNewFileAndOneCopy)
{
    SKIP_WITHOUT_POSIX();
#ifndef Q_OS_WIN
    const QString folder = Path(QStringLiteral("crash"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/events.ini");
    const QString fileName = QFileInfo(path).fileName();
    // Two million characters make a write last long enough for the parent to notice the copy and
    // kill the child inside it. The two values differ, so either complete content can be
    // recognised afterwards.
    const QString a(2'000'000, u'a');
    const QString b(2'000'000, u'b');
    ASSERT_TRUE(WritePrivateProfileString("2026", "1", a, path));

    int copiesLeft = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Text still waiting in the stdio buffers would be duplicated by fork and could be printed
        // twice.
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The values alternate because writing the one already stored would not touch the
            // file. The loop ends only by the kill or by a failed write.
            for (int i = 0;; ++i) {
                // _exit leaves without running destructors or exit handlers, so the child cannot
                // remove the parent's temporary folder. The parent then sees a normal exit, not a
                // signal, and reports it.
                if (!WritePrivateProfileString("2026", "1", i % 2 ? a : b, path))
                    _exit(3);
            }
        }
        QElapsedTimer waited;
        waited.start();
        // Polls without a pause, as the copy may exist only briefly. After 60 seconds it gives up,
        // so a writer that makes no copy cannot hang the test.
        while (FilesIn(folder).size() < 2 && waited.elapsed() < 60000) {
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child comes before the folder is looked at. Once it has ended, nothing
        // more can change there.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        // The name depends on the process that writes, so it is asked for with the child's number
        // and not the parent's.
        const QString copyName = QFileInfo(TemporaryFileFor(path, child)).fileName();

        const QStringList files = FilesIn(folder);
        for (const QString &name : files)
            EXPECT_TRUE(name == fileName || name == copyName) << name.toStdString();
        // A round may end without a copy if the kill comes just after the write was completed.
        // That is allowed for a single round, so the copies are only counted here.
        copiesLeft += files.contains(copyName) ? 1 : 0;
        const QString stored = GetPrivateProfileWholeString("2026", "1", "", path);
        EXPECT_TRUE(stored == a || stored == b) << "stored " << stored.size() << " characters";

        // The round number gives a different value every time. An equal one would cause no write,
        // and the dead child's copy would not be cleared away.
        ASSERT_TRUE(WritePrivateProfileString("2026", "2", QString::number(round), path));
        EXPECT_EQ(FilesIn(folder), QStringList{fileName});
    }
    // If no round had left a copy, none of the kills would be known to have come inside a write,
    // and the checks above would have proved little.
    EXPECT_GT(copiesLeft, 0) << "no kill came inside a write";
#endif
}

// ---------------------------------------------------------------- property

// Random writes into one file: each value reads back (cut to the read limit)
// and every other key keeps its value. Names and values avoid what the rules
// transform: no blanks or quotes at the ends, no line breaks, no '=', ';',
// '[' or ']' in names.
TEST_F(ProfileFiles, RandomWritesReadBackAndLeaveOtherKeysAlone)
{
    std::mt19937 random(20061223);
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };

    // The first section is written first: its lowercase Cyrillic name keeps
    // the file from ever passing for UTF-8.
    const QStringList sections = {U("Январь"), "Settings", U("Ёлки палки"), "2006", U("Дни-2")};
    QStringList keys = {"1", "7", "23", "Layout", U("ключ"), U("Ёж"), "a b", "x.y", "_", "Ab9"};
    // Inside a value everything may occur, including tabs, equal signs, semicolons, brackets and
    // quotes, since the line is split at its first equal sign and only the ends are trimmed.
    const QString inner = DecodeAnsi(AllHighBytes()) + U("abcxyzАБВабв0123456789 \t=;[]\"'.,!");
    // Leaves out blanks and quotes, which a read would strip at the ends. The no-break space and
    // U+0098 are in it because they must survive there.
    const QString edge = U("abcQZ019.,!АЯяёЁ№\u0098\u00A0€");

    // Changes the case letter by letter, so the same key is written under many spellings. The
    // lookups must still lead to the one line that the first write made.
    auto randomCase = [&](const QString &name) {
        QString out;
        for (const QChar c : name)
            out += pick(2) ? c.toUpper() : c.toLower();
        return out;
    };
    auto randomValue = [&] {
        // One value in ten has 1000 to 1049 characters and so falls on either side of the read
        // limit. The others have up to 39, and a length of 0 gives an empty value.
        const int length = pick(10) == 0 ? 1000 + pick(50) : pick(40);
        QString value;
        for (int i = 0; i < length; ++i) {
            // A value of one character is both the first and the last, so it too comes from the
            // narrower set.
            const bool atEnd = i == 0 || i == length - 1;
            const QString &from = atEnd ? edge : inner;
            value += from.at(pick(int(from.size())));
        }
        return value;
    };

    const QString path = Path(QStringLiteral("random.ini"));
    // Holds the whole values, not the cut ones, by the positions of section and key. A missing
    // pair has not been written yet.
    std::map<std::pair<int, int>, QString> model;
    for (int round = 0; round < 400; ++round) {
        const int s = round == 0 ? 0 : pick(int(sections.size()));
        const int k = pick(int(keys.size()));
        const QString value = randomValue();
        SCOPED_TRACE(round);
        ASSERT_TRUE(
            WritePrivateProfileString(randomCase(sections[s]), randomCase(keys[k]), value, path));
        model[{s, k}] = value;

        // The reading function cuts at its limit, so the expectation is cut as well. That the file
        // holds the full text is proved by the comparison with Find further down.
        EXPECT_EQ(GetPrivateProfileString(sections[s], keys[k], "", path),
                  value.left(kProfileValueMax));
        const ProfileDocument document = ProfileDocument::Parse(ReadBytes(path));
        ASSERT_EQ(document.TextEncoding(), ProfileDocument::Encoding::Ansi);
        for (const auto &[where, stored] : model)
            ASSERT_EQ(document.Find(sections[where.first], keys[where.second]), stored);

        if (round % 25 == 0) { // the same value again: no rewrite
            const QByteArray bytes = ReadBytes(path);
            Age(path);
            const QDateTime before = Modified(path);
            // The plain spelling of the names is used here, while the file has a random one. That
            // difference must not count as a change.
            ASSERT_TRUE(WritePrivateProfileString(sections[s], keys[k], value, path));
            EXPECT_EQ(Modified(path), before);
            EXPECT_EQ(ReadBytes(path), bytes);
        }
    }
}

// Values written together give the bytes of the same values written one by
// one, whatever they hold: the names and values of files of every shape,
// names in either case or outside the code page, keys with '=' or opening
// with ';' or '[', values with line breaks, NULs, blanks at the ends.
TEST(ProfileDocumentWrites, ValuesWrittenTogetherGiveTheBytesOfWritesInTurn)
{
    std::mt19937 random(5545);
    auto pick = [&](qsizetype n) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random));
    };
    // Covers the shapes a writer has to find its place in: no file content, a missing final break,
    // repeated sections and keys, lone CR and LF, a NUL, an entry before any section, and the
    // three encodings.
    const QByteArray starts[] = {
        "",
        "[s]\r\nk=1",
        "; c\r\n[S]\r\nk=1\r\nK=2\r\n[t]\r\n\r\n[s]\r\nx=3\r\n",
        "[s]\rk=1\rz=2",
        "[s]\nk=a\nz\n[t]",
        QByteArray("[s]\r\nk=a\0b\r\n", 12),
        "k=0\r\n[s]\r\n",
        Cp("[Январь]\r\nКлюч=1\r\n[2005]\r\nМарт=3\r\n"),
        QString(U("[Январь]\r\nk=ё\r\n[t]\r\nx=1")).toUtf8(),
        "\xEF\xBB\xBF[s]\r\nk=1\r\n",
    };
    // Some names are meant to collide: "s", "S" and " s " are one section, and 漢 becomes a
    // question mark in Windows-1251 but stays itself in UTF-8. "new" is in none of the files, so a
    // batch may have to find a section that it has only just added.
    const QStringList sections = {"s",         "S",    " s ",   "t", "new", "NEW", U("январь"),
                                  U("ЯНВАРЬ"), "2005", U("漢"), "?", "a]b", "",    "x\r\ny"};
    // Several keys do not read back as they were written: "a=b" with the value v gives a=b=v,
    // which is the key a with the value b=v. What the single writes make of them is the measure
    // here, not whether they can be found.
    const QStringList keys = {"k", "K",     " k", "x",       "z",       "a=b",  ";c",  "[d",
                              "",  U("漢"), "?",  U("ключ"), U("Март"), "k\nq", "k\tq"};
    auto randomValue = [&] {
        // Six of the eight results give a fixed odd value, such as one with a line break or a NUL;
        // the last two give a random text.
        switch (pick(8)) {
        case 0:
            return QString();
        case 1:
            return QStringLiteral(" v ");
        case 2:
            return QStringLiteral("v\r\nw=1");
        case 3:
            // The length is passed because the text would otherwise end at the NUL.
            return QString::fromLatin1("a\0b", 3);
        case 4:
            return QStringLiteral("\"q\"");
        case 5:
            return U("漢字");
        default:
            return RandomUserText(random, 1 + int(pick(4)));
        }
    };
    for (int round = 0; round < 3000; ++round) {
        const QByteArray &start = starts[pick(std::size(starts))];
        std::vector<ProfileValue> values;
        for (qsizetype n = 1 + pick(12); n > 0; --n)
            values.push_back(
                {sections[pick(sections.size())], keys[pick(keys.size())], randomValue()});
        QByteArray inTurn = start;
        for (const ProfileValue &v : values) {
            // Parsing anew before every value makes this the reference: each write sees the bytes
            // that the one before it left. Without a result the bytes stay as they are and the
            // next value goes on from there.
            if (const auto updated =
                    ProfileDocument::Parse(inTurn).WithValue(v.section, v.key, v.value))
                inTurn = *updated;
        }
        // The same values applied in one go to a single parsed document, which therefore has to
        // keep track of the sections and keys it adds on the way.
        const std::optional<QByteArray> together = ProfileDocument::Parse(start).WithValues(values);
        ASSERT_EQ(together.value_or(start), inTurn) << "round " << round;
        // Bytes may be returned only if the end differs from the start. Setting a key to 2 and
        // then back to 1 in the same batch has to count as no change, so the caller does not
        // rewrite the file.
        ASSERT_EQ(together.has_value(), inTurn != start) << "round " << round;
    }
}
