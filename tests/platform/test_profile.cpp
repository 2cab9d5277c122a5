#include "TestSupport.h"
#include "platform/AnsiText.h"
#include "platform/Profile.h"
#include "platform/ProfileDocument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <random>

using namespace platform;
using testsupport::DataPath;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Readable failure messages for texts.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Windows-1251 bytes of a UTF-8 source literal.
QByteArray Cp(const char *utf8)
{
    return EncodeAnsi(QString::fromUtf8(utf8));
}

QByteArray AllHighBytes()
{
    QByteArray bytes;
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes.append(char(b));
    return bytes;
}

class ProfileFiles : public ::testing::Test {
protected:
    QString Path(const QString &name = QStringLiteral("test.ini")) const
    {
        return m_dir.filePath(name);
    }
    QString WithBytes(const QByteArray &bytes)
    {
        const QString path = Path(QStringLiteral("f%1.ini").arg(m_count++));
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }
    QString WithFixture(const QString &name) { return WithBytes(ReadBytes(DataPath(name))); }
    // Makes the file look old, so that a rewrite shows in its time stamp.
    static void Age(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-3),
                                     QFileDevice::FileModificationTime));
    }
    static QDateTime Modified(const QString &path)
    {
        return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

} // namespace

// ---------------------------------------------------------------- text bytes

TEST(AnsiText, EveryHighByteRoundTripsAndKnownLettersMap)
{
    const QByteArray high = AllHighBytes();
    const QString text = DecodeAnsi(high);
    ASSERT_EQ(text.size(), high.size());
    EXPECT_EQ(EncodeAnsi(text), high);
    EXPECT_EQ(text.at(0x98 - 0x80).unicode(), 0x0098);
    EXPECT_EQ(DecodeAnsi("\xC0\xDF\xE0\xFF\xA8\xB8\x88\xB9"), U("АЯаяЁё€№"));
}

TEST(AnsiText, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(EncodeAnsi(U("a漢b😀c")), QByteArray("a?b?c"));
    EXPECT_EQ(EncodeAnsi(QString(QChar(0x1A))), QByteArray("\x1A"));
}

// ---------------------------------------------------------------- reads

TEST_F(ProfileFiles, ReadConformance)
{
    struct Case {
        const char *what;
        QByteArray file;
        QString section;
        QString key;
        QString expected; // read with the default "DEF"
    };
    const QString d = QStringLiteral("DEF");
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
        {"U+FEFF opening a UTF-8 value kept", "[s]\r\nk=\xEF\xBB\xBF\f" + QByteArray("ё"), "s", "k",
         QChar(0xFEFF) + U("\fё")},
        {"BOM file, broken sequence at the end", "\xEF\xBB\xBF[s]\r\nk=a \xC9", "s", "k",
         U("a \uFFFD")},
        {"invalid UTF-8 is 1251", "[s]\r\nk=\xD0\x90\xFF", "s", "k", U("Рђя")},
        {"overlong UTF-8 is 1251", "[s]\r\nk=\xC0\xAF", "s", "k", U("АЇ")},
        {"UTF-8 surrogate is 1251", "[s]\r\nk=\xED\xA0\x80", "s", "k", U("н\u00A0Ђ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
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
    const Case cases[] = {
        {"abc   ", "abc"}, {"  abc", "  abc"}, {"abc\t", "abc\t"}, {"\"q\"", "q"},
        {"\"q\"  ", "q"},  {"'q\"", "'q\""},   {"   ", ""},        {"", ""},
    };
    const QString existing = WithBytes("[s]\r\nk=v\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.def.toStdString());
        EXPECT_EQ(GetPrivateProfileString("s", "missing", c.def, existing), c.expected);
        EXPECT_EQ(GetPrivateProfileString("s", "k", c.def, Path("none.ini")), c.expected);
    }
}

TEST_F(ProfileFiles, ReadOfAMissingFileCreatesNothing)
{
    const QString path = Path(QStringLiteral("none.ini"));
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", path), "d");
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", m_dir.path()), "d"); // a directory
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
    EXPECT_EQ(GetPrivateProfileSectionNames(path), (QStringList{"2005", U("Март")}));
    EXPECT_EQ(GetPrivateProfileKeys("2005", path), (QStringList{"05.03.2005", "Key"}));
    EXPECT_EQ(GetPrivateProfileKeys(U("МАРТ"), path), QStringList{QString()});
    EXPECT_EQ(GetPrivateProfileKeys("none", path), QStringList());

    const QString missing = Path(QStringLiteral("none.ini"));
    EXPECT_EQ(GetPrivateProfileSectionNames(missing), QStringList());
    EXPECT_EQ(GetPrivateProfileKeys("2005", missing), QStringList());
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(GetPrivateProfileSectionNames(m_dir.path()), QStringList()); // a directory
}

TEST_F(ProfileFiles, SeveralValuesAreWrittenInOneRewriteAsInTurn)
{
    const QByteArray start = Cp("[2005]\r\nМарт=3\r\n; note\r\n[x]\r\nk=v\r\n");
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
    ASSERT_TRUE(WritePrivateProfileStrings(values, together));
    EXPECT_EQ(Modified(together), before);
    // A path that cannot be written: false.
    EXPECT_FALSE(WritePrivateProfileStrings(values, m_dir.path()));
}

TEST_F(ProfileFiles, ValueIsCutAt1023Characters)
{
    const QByteArray fits(kProfileValueMax, 'a');
    const QByteArray longer = QByteArray(kProfileValueMax, 'b') + 'c';
    const QString path = WithBytes("[s]\r\nfits=" + fits + "\r\nlonger=" + longer +
                                   "\r\nquoted=\"" + longer + "\"\r\n");
    EXPECT_EQ(GetPrivateProfileString("s", "fits", "", path), QString::fromLatin1(fits));
    EXPECT_EQ(GetPrivateProfileString("s", "longer", "", path),
              QString(kProfileValueMax, QChar(u'b')));
    EXPECT_EQ(GetPrivateProfileString("s", "longer", "", path, -1), QString::fromLatin1(longer));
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
    const QString all = GetPrivateProfileString("Bytes", "all", "", path);
    EXPECT_EQ(all, DecodeAnsi(AllHighBytes()));
    EXPECT_EQ(all.at(0x98 - 0x80).unicode(), 0x0098);
    EXPECT_EQ(GetPrivateProfileString("bytes", "NBSP", "", path), U("\u00A0x\u00A0"));
    EXPECT_EQ(GetPrivateProfileString(U("ЯНВАРЬ"), "7", "", path), U("Рождество"));
}

TEST_F(ProfileFiles, Utf8FixturesReadAsUtf8)
{
    for (const char *name : {"profile_utf8.ini", "profile_utf8_bom.ini"}) {
        SCOPED_TRACE(name);
        const QString path = WithFixture(QString::fromLatin1(name));
        EXPECT_EQ(GetPrivateProfileString(U("январь"), "1", "", path), U("Новый год"));
    }
}

// ---------------------------------------------------------------- writes

TEST_F(ProfileFiles, WriteConformance)
{
    struct Case {
        const char *what;
        QByteArray before;
        QString section;
        QString key;
        QString value;
        QByteArray after;
    };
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
        {"UTF-8 stays UTF-8", QString(U("[ё]\r\n")).toUtf8(), U("Ё"), "k", U("я"),
         QString(U("[ё]\r\nk=я\r\n")).toUtf8()},
        {"BOM kept", "\xEF\xBB\xBF", U("Май"), "k", "1",
         "\xEF\xBB\xBF" + QString(U("[Май]\r\nk=1\r\n")).toUtf8()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WithBytes(c.before);
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, path));
        EXPECT_EQ(ReadBytes(path), c.after);
    }
}

TEST_F(ProfileFiles, WriteCreatesAMissingFileIn1251)
{
    const QString path = Path(QStringLiteral("new.ini"));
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
        EXPECT_EQ(ReadBytes(path), c.file);
    }
}

TEST_F(ProfileFiles, LayoutFixtureChangesOnlyTheLineWritten)
{
    const QByteArray original = ReadBytes(DataPath(QStringLiteral("profile_layout.ini")));
    ASSERT_FALSE(original.isEmpty());

    const QString path = WithBytes(original);
    ASSERT_TRUE(WritePrivateProfileString("settings", "layout", "5", path));
    QByteArray expected = original;
    expected.replace("  Layout =  2\r\n", "Layout=5\r\n");
    EXPECT_EQ(ReadBytes(path), expected);

    ASSERT_TRUE(WritePrivateProfileString("Settings", "ShowEvents", "1", path));
    // The new line follows the last entry, whose lone CR stays.
    expected.replace("Direction=0\r\r\n", "Direction=0\rShowEvents=1\r\n\r\n");
    EXPECT_EQ(ReadBytes(path), expected);

    ASSERT_TRUE(WritePrivateProfileString("New", "k", "v", path));
    EXPECT_EQ(ReadBytes(path), expected + "\r\n[New]\r\nk=v\r\n");
    EXPECT_EQ(GetPrivateProfileString("other", "KEY", "", path), "value");
}

TEST_F(ProfileFiles, Utf8FixtureWithBomIsWrittenBackInUtf8WithItsBom)
{
    const QString path = WithFixture(QStringLiteral("profile_utf8_bom.ini"));
    ASSERT_TRUE(WritePrivateProfileString(U("Январь"), "7", U("Рождество"), path));
    EXPECT_EQ(ReadBytes(path), ReadBytes(DataPath(QStringLiteral("profile_utf8_bom.ini"))) +
                                   QString(U("7=Рождество\r\n")).toUtf8());
}

TEST_F(ProfileFiles, FailedWriteReturnsFalseAndChangesNothing)
{
    const QString inMissingDir = Path(QStringLiteral("no/such/dir/a.ini"));
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", inMissingDir));
    EXPECT_FALSE(QFileInfo::exists(inMissingDir));

    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", m_dir.path()));
    EXPECT_TRUE(QFileInfo(m_dir.path()).isDir());
}

TEST_F(ProfileFiles, ReadOnlyFileIsLeftAsItWas)
{
    const QString path = WithBytes("[s]\r\nk=1\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    {
        QFile probe(path);
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
            GTEST_SKIP() << "permission bits do not stop writes for this user";
    }
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "2", path));
    EXPECT_EQ(ReadBytes(path), QByteArray("[s]\r\nk=1\r\n"));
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
    const QString inner = DecodeAnsi(AllHighBytes()) + U("abcxyzАБВабв0123456789 \t=;[]\"'.,!");
    const QString edge = U("abcQZ019.,!АЯяёЁ№\u0098\u00A0€");

    auto randomCase = [&](const QString &name) {
        QString out;
        for (const QChar c : name)
            out += pick(2) ? c.toUpper() : c.toLower();
        return out;
    };
    auto randomValue = [&] {
        const int length = pick(10) == 0 ? 1000 + pick(50) : pick(40);
        QString value;
        for (int i = 0; i < length; ++i) {
            const bool atEnd = i == 0 || i == length - 1;
            const QString &from = atEnd ? edge : inner;
            value += from.at(pick(int(from.size())));
        }
        return value;
    };

    const QString path = Path(QStringLiteral("random.ini"));
    std::map<std::pair<int, int>, QString> model;
    for (int round = 0; round < 400; ++round) {
        const int s = round == 0 ? 0 : pick(int(sections.size()));
        const int k = pick(int(keys.size()));
        const QString value = randomValue();
        SCOPED_TRACE(round);
        ASSERT_TRUE(
            WritePrivateProfileString(randomCase(sections[s]), randomCase(keys[k]), value, path));
        model[{s, k}] = value;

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
            ASSERT_TRUE(WritePrivateProfileString(sections[s], keys[k], value, path));
            EXPECT_EQ(Modified(path), before);
            EXPECT_EQ(ReadBytes(path), bytes);
        }
    }
}
