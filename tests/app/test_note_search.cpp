// SPDX-License-Identifier: GPL-3.0-or-later
// Finding notes: the folding that makes case and "ё" not matter, the search
// over every note of events.ini, the month's notes and what a damaged, empty
// or huge file gives. Nothing here may change the file.
#include "app/NoteSearch.h"

#include "RandomText.h"
#include "TestSupport.h"
#include "app/EventNotes.h"
#include "platform/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <random>

// Tests for searching dated notes, working from the text functions up to the file. Folding and
// composing are checked on plain strings first, because a match found in folded, composed text has
// to be mapped back to positions in the note. NoteIndex is then given notes directly, and its hits
// are compared through their dates, excerpts and marks. The last tests go through events.ini: a
// NoteFinder reads it when Index() is called and State() tells how that read went, while
// ReadDatedNotes and MonthNotes return the notes themselves.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads have to live in the
// namespace of QString and QDate, which is not the global one when Qt is built with a namespace.
// Without them a failed comparison would not print readable text and dates.
inline void PrintTo(const QDate &date, std::ostream *out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}
QT_END_NAMESPACE

namespace {

// GoogleTest builds a new fixture object for each test, so a test starts with an empty directory
// and no events.ini until it writes one.
class NoteSearchTest : public ::testing::Test {
protected:
    // Owns the directory: its destructor removes it together with whatever the test left there.
    QTemporaryDir dir;
    QString File() const { return dir.filePath(QStringLiteral("events.ini")); }

    // Ends the last line with CRLF too, as a complete file would. A failed ASSERT returns from
    // this helper only, not from the test that called it.
    void WriteLines(const QStringList &lines) const
    {
        ASSERT_TRUE(testsupport::WriteBytes(
            File(), platform::EncodeAnsi(lines.join(QStringLiteral("\r\n")) + "\r\n")));
    }
    // QFile::copy does not overwrite, so this has to run before anything creates events.ini.
    // Working on a copy keeps the shared fixture file out of the test's reach.
    void CopyFixture(const char *name) const
    {
        ASSERT_TRUE(QFile::copy(testsupport::DataPath(QLatin1String(name)), File()));
    }
    // The dates of the hits, as "dd.mm.yyyy".
    static QStringList Dates(const std::vector<NoteHit> &hits)
    {
        // Keeps the order of the hits, so comparing the result also checks how they are sorted.
        QStringList dates;
        for (const NoteHit &hit : hits)
            dates << hit.date.toString(QStringLiteral("dd.MM.yyyy"));
        return dates;
    }
    // The marked pieces of a hit's excerpt.
    static QStringList Marked(const NoteHit &hit)
    {
        // Marks are offsets into the excerpt, not into the note, so cutting them out of the
        // excerpt checks the offsets and the lengths together.
        QStringList pieces;
        for (const NoteHit::Mark &mark : hit.marks)
            pieces << hit.excerpt.mid(mark.start, mark.length);
        return pieces;
    }
};

// "ß" has to stay one character: full Unicode case folding would make it "ss" and shift whatever
// follows it.
TEST(FoldForSearch, CaseAndYoDoNotMatter)
{
    struct Case {
        const char *text;
        const char *folded;
    } const cases[] = {
        {"ЁЛКА", "елка"},
        {"ёлка", "елка"},
        {"Елка", "елка"},
        {"Встреча", "встреча"},
        {"MIXED Case", "mixed case"},
        {"ß", "ß"},
        {"Ω", "ω"},
        {"123 - ?", "123 - ?"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FoldForSearch(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded)) << c.text;
}

TEST(FoldForSearch, KeepsEveryCharacterInItsPlace)
{
    // A place found in the folded text must be the same place in the note:
    // letters outside the basic plane too ("𐐀" folds to "𐐨", both pairs).
    EXPECT_EQ(FoldForSearch(QString::fromUtf8("a𐐀Ё")), QString::fromUtf8("a𐐨е"));
    // The seed is fixed, so the generator starts from the same state on each run and a failing
    // text can be reproduced.
    std::mt19937 random(27);
    for (int i = 0; i < 200; ++i) {
        const QString text = testsupport::RandomUserText(random, 12);
        const QString folded = FoldForSearch(text);
        // Fatal on purpose: the loop below compares by position, which means nothing once the
        // lengths differ.
        ASSERT_EQ(folded.size(), text.size()) << text.toStdString();
        // Folding one unit alone has to give what it gives inside the whole text, so the result
        // cannot depend on the neighbours.
        for (qsizetype k = 0; k < text.size(); ++k)
            EXPECT_EQ(FoldForSearch(text.mid(k, 1)), folded.mid(k, 1)) << text.toStdString();
    }
}

TEST(ComposeForSearch, ALetterAndItsMarkAreOneCharacterThatKnowsItsPlace)
{
    // Composed text stays as it is, every character in its own place.
    const ComposedText plain = ComposeForSearch(QStringLiteral("ёлка Йошкар-Ола"));
    EXPECT_EQ(plain.text, QStringLiteral("ёлка Йошкар-Ола"));
    // An empty table stands for "nothing moved": Start and End then return the position they are
    // given.
    EXPECT_TRUE(plain.from.empty());
    EXPECT_EQ(plain.Start(3), 3);
    EXPECT_EQ(plain.End(4), 4);

    // "Е" + U+0308 and "и" + U+0306 compose; a mark that composes with
    // nothing stays after its letter.
    const QString text = QStringLiteral("Е\u0308лки и\u0306 за\u0301мок");
    // The source has 15 units and the composed text 13, because two pairs became one character
    // each. From "л" on, places in the source are one further along, and after "й" two further.
    const ComposedText composed = ComposeForSearch(text);
    EXPECT_EQ(composed.text, QStringLiteral("Ёлки й за\u0301мок"));
    // One entry per composed character and one more for the end, here 13 + 1, so that End() can be
    // asked about the position after the last character.
    ASSERT_EQ(composed.from.size(), std::size_t(composed.text.size()) + 1);
    EXPECT_EQ(composed.Start(0), 0); // "Ё" is text[0..2)
    EXPECT_EQ(composed.End(1), 2);
    EXPECT_EQ(composed.Start(1), 2); // "л"
    EXPECT_EQ(composed.Start(5), 6); // "й" is text[6..8)
    // End(6) gives 8 because the range up to composed position 6 includes "й" and therefore both
    // its source units, the breve as well.
    EXPECT_EQ(composed.End(6), 8);
    // "а" with its stress mark: two characters, each in its place.
    EXPECT_EQ(text.mid(composed.Start(8), composed.End(10) - composed.Start(8)),
              QStringLiteral("а\u0301"));
    // The end of the composed text maps to the end of the source: 13 becomes 15.
    EXPECT_EQ(composed.End(composed.text.size()), text.size());
}

// The form is strict: two digits, two digits, four digits, and a day that exists. "29.02.2004"
// passes as 2004 is a leap year, "29.02.2005" does not. "05.03.-005" has the right length and
// dots, but a sign is not a digit.
TEST(NoteKeyDate, OnlyTheProgramsOwnDateText)
{
    EXPECT_EQ(NoteKeyDate(u"05.03.2005"), QDate(2005, 3, 5));
    EXPECT_EQ(NoteKeyDate(u"29.02.2004"), QDate(2004, 2, 29));
    EXPECT_EQ(NoteKeyDate(u"01.01.0001"), QDate(1, 1, 1));
    for (const char16_t *key :
         {u"5.3.2005", u"05.03.05", u"29.02.2005", u"31.04.2005", u"00.01.2005", u"05-03-2005",
          u"05.03.2005 ", u"a5.03.2005", u"05.03.-005", u"05.03.20055", u""})
        EXPECT_FALSE(NoteKeyDate(key).isValid()) << QString::fromUtf16(key).toStdString();
}

// Blank lines are skipped and the chosen line is trimmed. The ellipsis counts towards the limit:
// with a maximum of 8, seven letters of "Длинная" and "…" fill it exactly.
TEST(NoteHeadline, FirstLineWithTextCut)
{
    struct Case {
        const char *note;
        qsizetype max;
        const char *headline;
    } const cases[] = {
        {"Встреча", 20, "Встреча"},
        {"Первая\nВторая", 20, "Первая"},
        {"\n  \r\n  Вторая  \nТретья", 20, "Вторая"},
        {"Длинная строка заметки", 8, "Длинная…"},
        {"   ", 20, ""},
        {"", 20, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NoteHeadline(QString::fromUtf8(c.note), c.max), QString::fromUtf8(c.headline))
            << c.note;
}

TEST_F(NoteSearchTest, FindsWhateverTheCaseAndYo)
{
    // The notes are given out of date order on purpose, while the expected dates below are
    // ascending.
    NoteIndex index({{QDate(2005, 3, 5), QStringLiteral("Встреча с Ёжиком")},
                     {QDate(2006, 1, 1), QStringLiteral("Новый год: ЕЛКА")},
                     {QDate(2004, 12, 31), QStringLiteral("купить ёлку")},
                     {QDate(2005, 3, 8), QStringLiteral("Цветы")}});
    // Blanks around a query are dropped but those inside it count, as in "встреча с". A query with
    // nothing left after trimming finds nothing, rather than matching every note.
    struct Case {
        const char *query;
        QStringList dates;
    } const cases[] = {
        {"ёлк", {"31.12.2004", "01.01.2006"}},
        {"ЕЛК", {"31.12.2004", "01.01.2006"}},
        {"ежик", {"05.03.2005"}},
        {"  ЁЖИК ", {"05.03.2005"}},
        {"встреча с", {"05.03.2005"}},
        {"е", {"31.12.2004", "05.03.2005", "08.03.2005", "01.01.2006"}},
        {"розы", {}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Dates(index.Find(QString::fromUtf8(c.query))), c.dates) << c.query;
}

// "ё" may be typed or pasted as one character or as "е" and the combining
// diaeresis (U+0308): either finds the other, and the marks lie on the
// note's own characters, mark included.
TEST_F(NoteSearchTest, YoWithACombiningMarkIsFoundAndMarkedWhole)
{
    const QString decomposed = QStringLiteral("купить е\u0308лку и Е\u0308ЛКУ, сине\u0308е");
    NoteIndex index({{QDate(2004, 12, 31), decomposed},
                     {QDate(2005, 1, 2), QStringLiteral("убрать ёлку")},
                     {QDate(2005, 3, 5), QStringLiteral("Йод и\u0306 чай")}});
    struct Case {
        QString query;
        QStringList dates;
    } const cases[] = {
        {QStringLiteral("ёлку"), {"31.12.2004", "02.01.2005"}},
        {QStringLiteral("елку"), {"31.12.2004", "02.01.2005"}},
        {QStringLiteral("е\u0308лку"), {"31.12.2004", "02.01.2005"}},
        {QStringLiteral("Е\u0308ЛКУ"), {"31.12.2004", "02.01.2005"}},
        {QStringLiteral("синее"), {"31.12.2004"}},
        // "й" written as "и" and a breve is "й", not an "и" with a mark.
        {QStringLiteral("и\u0306 чай"), {"05.03.2005"}},
        {QStringLiteral("йод"), {"05.03.2005"}},
        {QStringLiteral("и чай"), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Dates(index.Find(c.query)), c.dates) << c.query.toStdString();

    // at() throws on an empty result, which GoogleTest reports as a failure, whereas [0] would be
    // undefined behaviour.
    const NoteHit hit = index.Find(QStringLiteral("ёлку")).at(0);
    EXPECT_EQ(hit.excerpt, decomposed);
    EXPECT_EQ(Marked(hit),
              QStringList({QStringLiteral("е\u0308лку"), QStringLiteral("Е\u0308ЛКУ")}));
    // The query has two characters but the marked piece has three units, as the combining mark
    // belongs to the first letter.
    EXPECT_EQ(Marked(index.Find(QStringLiteral("её")).at(0)),
              QStringList{QStringLiteral("е\u0308е")});
    EXPECT_EQ(Marked(index.Find(QStringLiteral("и\u0306")).at(0)),
              QStringList({QStringLiteral("Й"), QStringLiteral("и\u0306"), QStringLiteral("й")}));

    // U+0344 is composed as two marks: a query of the second and what
    // follows finds places that share a character, marked once.
    NoteIndex shared({{QDate(2005, 3, 6), QStringLiteral("ӓ́б̈́б")}});
    const NoteHit twice = shared.Find(QStringLiteral("́б")).at(0);
    // Matches whose places in the note touch the same character are merged, so the marks of an
    // excerpt do not overlap here.
    ASSERT_EQ(twice.marks.size(), 1u);
    EXPECT_EQ(Marked(twice), QStringList{QStringLiteral("ӓ́б̈́б")});

    // A long line is cut around the place in the note's own characters.
    QString line;
    // 300 letters of two units each put the word at unit 600, with as much text after it, so the
    // excerpt has to be cut on both sides.
    for (int k = 0; k < 300; ++k)
        line += QStringLiteral("е\u0308");
    line += QStringLiteral("встреча");
    for (int k = 0; k < 300; ++k)
        line += QStringLiteral("е\u0308");
    NoteIndex longLine({{QDate(2005, 3, 5), line}});
    const NoteHit cut = longLine.Find(QStringLiteral("ЁВСТРЕЧАЁ")).at(0);
    EXPECT_TRUE(cut.excerpt.startsWith(QChar(0x2026)));
    EXPECT_TRUE(cut.excerpt.endsWith(QChar(0x2026)));
    // An ellipsis directly before U+0308 would mean the cut fell between a letter and its mark.
    EXPECT_FALSE(cut.excerpt.contains(QStringLiteral("\u2026\u0308"))); // never half a letter
    // Nine characters of the query cover 11 units of the note: 2 + 7 + 2.
    EXPECT_EQ(Marked(cut), QStringList{QStringLiteral("е\u0308встречае\u0308")});
}

TEST_F(NoteSearchTest, AHitShowsItsLineWithTheTextMarked)
{
    // The third line also holds the word, but a hit shows one line only. The first line ends with
    // CRLF and the second with a bare LF, and neither break may get into the excerpt.
    NoteIndex index({{QDate(2005, 3, 5), QStringLiteral("Список\r\nЁлка, елка и ЕЛКА\nещё ёлка")}});
    const std::vector<NoteHit> hits = index.Find(QStringLiteral("елка"));
    ASSERT_EQ(hits.size(), 1u);
    // The first line that holds it, every place of it in that line.
    EXPECT_EQ(hits[0].excerpt, QStringLiteral("Ёлка, елка и ЕЛКА"));
    EXPECT_EQ(Marked(hits[0]), QStringList({QStringLiteral("Ёлка"), QStringLiteral("елка"),
                                            QStringLiteral("ЕЛКА")}));
}

TEST_F(NoteSearchTest, ALongLineIsCutAroundTheText)
{
    QString line(1024 * 1024, QChar(u'ж'));
    // Seven characters replace seven, so the line keeps its length and the word starts at 600,000,
    // far from both ends.
    line.replace(600'000, 7, QStringLiteral("Встреча"));
    NoteIndex index({{QDate(2005, 3, 5), QStringLiteral("Начало\n") + line + "\nконец"}});
    const std::vector<NoteHit> hits = index.Find(QStringLiteral("встреча"));
    ASSERT_EQ(hits.size(), 1u);
    const NoteHit &hit = hits[0];
    EXPECT_LE(hit.excerpt.size(), kExcerptLength);
    EXPECT_TRUE(hit.excerpt.startsWith(QChar(0x2026)));
    EXPECT_TRUE(hit.excerpt.endsWith(QChar(0x2026)));
    EXPECT_EQ(Marked(hit), QStringList{QStringLiteral("Встреча")});
    // One unit for the leading ellipsis, then kExcerptLead units of the text before the match.
    EXPECT_EQ(hit.marks[0].start, 1 + kExcerptLead);

    // Near the line's end the excerpt keeps its length and ends with the line.
    NoteIndex late({{QDate(2005, 3, 5), QString(1000, QChar(u'ж')) + QStringLiteral("встреча")}});
    const NoteHit lateHit = late.Find(QStringLiteral("Встреча")).at(0);
    // One below the limit: this excerpt ends with the line's own text and has no closing ellipsis.
    EXPECT_EQ(lateHit.excerpt.size(), kExcerptLength - 1);
    EXPECT_TRUE(lateHit.excerpt.endsWith(QStringLiteral("встреча")));
    EXPECT_EQ(Marked(lateHit), QStringList{QStringLiteral("встреча")});
}

TEST_F(NoteSearchTest, HitsComeInDateOrderWhateverTheFileOrder)
{
    // Neither the year sections nor the days inside [2005] are in order, so the file order alone
    // could not give the expected result.
    WriteLines({"[2007]", "01.02.2007=план на год", "[1999]", "31.12.1999=план Y2K", "[2005]",
                "14.03.2005=план", "05.03.2005=ПЛАН"});
    NoteFinder finder(File());
    EXPECT_EQ(Dates(finder.Index().Find(QStringLiteral("план"))),
              QStringList({"31.12.1999", "05.03.2005", "14.03.2005", "01.02.2007"}));
    EXPECT_EQ(finder.State(), NotesFileState::Read);
}

TEST_F(NoteSearchTest, ADamagedFileGivesTheNotesItStillHolds)
{
    CopyFixture("events_damaged.ini");
    const QByteArray before = testsupport::ReadBytes(File());
    // Taken besides the bytes because a rewrite with identical content would leave the bytes equal
    // and show only in the time.
    const QDateTime modified = QFileInfo(File()).lastModified();

    const std::vector<DatedNote> notes = ReadDatedNotes(File());
    // Notes on either side of the damage are expected, so reading has to go on past a bad part
    // instead of stopping there. The line break in the second note is a real one by the time it is
    // returned.
    const std::vector<DatedNote> expected = {
        {QDate(2005, 3, 5), QStringLiteral("Встреча с Ёжиком")},
        {QDate(2005, 3, 8), QStringLiteral("Первая строка\nВторая: ёлка")},
        {QDate(2006, 1, 1), QStringLiteral("Новый год: ЕЛКА")},
        {QDate(2006, 1, 2), QStringLiteral("после мусора")},
    };
    EXPECT_EQ(notes, expected);

    NoteFinder finder(File());
    EXPECT_EQ(Dates(finder.Index().Find(QStringLiteral("ёлка"))),
              QStringList({"08.03.2005", "01.01.2006"}));
    EXPECT_EQ(MonthNotes(File(), 2005, 3).size(), 2u);
    // Reading and searching never write.
    EXPECT_EQ(testsupport::ReadBytes(File()), before);
    EXPECT_EQ(QFileInfo(File()).lastModified(), modified);
}

TEST_F(NoteSearchTest, MissingEmptyAndUnreadableFiles)
{
    // One finder is kept through a missing file, an empty file and a directory, so neither its
    // index nor its state may be left over from an earlier read. State() is asked after Index()
    // each time.
    NoteFinder finder(File());
    EXPECT_EQ(finder.Index().size(), 0u);
    EXPECT_EQ(finder.State(), NotesFileState::NoNotes);
    EXPECT_FALSE(QFileInfo::exists(File())); // a search creates nothing

    ASSERT_TRUE(testsupport::WriteBytes(File(), QByteArray()));
    EXPECT_EQ(finder.Index().size(), 0u);
    EXPECT_EQ(finder.State(), NotesFileState::NoNotes);
    EXPECT_EQ(QFileInfo(File()).size(), 0);

    ASSERT_TRUE(QFile::remove(File()));
    // A directory of that name exists but cannot be read as a file, which gives the unreadable
    // case without touching permissions. It must be told apart from having no notes, though the
    // index is empty in both.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("events.ini")));
    EXPECT_EQ(finder.Index().size(), 0u);
    EXPECT_EQ(finder.State(), NotesFileState::Unreadable);
}

TEST_F(NoteSearchTest, ANoteStoredChangedOrDeletedShowsAtTheNextSearch)
{
    WriteLines({"[2005]", "05.03.2005=Встреча"});
    // Created before the changes below and used throughout, so it has to notice that the file is
    // different now.
    NoteFinder finder(File());
    EXPECT_EQ(Dates(finder.Index().Find(QStringLiteral("встреча"))), QStringList{"05.03.2005"});

    ASSERT_TRUE(
        WriteNote(File(), 2026, QStringLiteral("16.12.2026"), QStringLiteral("встреча\nдва")));
    EXPECT_EQ(Dates(finder.Index().Find(QStringLiteral("встреча"))),
              QStringList({"05.03.2005", "16.12.2026"}));

    ASSERT_TRUE(WriteNote(File(), 2005, QStringLiteral("05.03.2005"), QStringLiteral("отменена")));
    EXPECT_EQ(Dates(finder.Index().Find(QStringLiteral("встреча"))), QStringList{"16.12.2026"});

    ASSERT_TRUE(DeleteNote(File(), 2026, QStringLiteral("16.12.2026")));
    EXPECT_TRUE(finder.Index().Find(QStringLiteral("встреча")).empty());
    // The note of 05.03.2005 is still indexed with its new text "отменена"; it just no longer
    // matches the query.
    EXPECT_EQ(finder.Index().size(), 1u);
}

TEST_F(NoteSearchTest, ANoteOfAMegabyteIsFoundAndLeftAsItIs)
{
    QString note(1024 * 1024, QChar(u'ы'));
    // Five letters replace five, so the note stays exactly 1024 * 1024 units long.
    note.replace(512 * 1024, 5, QStringLiteral("Пирог"));
    WriteLines({"[2005]", "01.03.2005=короткая"});
    ASSERT_TRUE(WriteNote(File(), 2005, QStringLiteral("05.03.2005"), note));
    const QByteArray before = testsupport::ReadBytes(File());

    NoteFinder finder(File());
    const std::vector<NoteHit> hits = finder.Index().Find(QStringLiteral("пирог"));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(Marked(hits[0]), QStringList{QStringLiteral("Пирог")});
    const std::vector<DatedNote> month = MonthNotes(File(), 2005, 3);
    ASSERT_EQ(month.size(), 2u);
    // Index 1 is 5 March, after the short note of 1 March. The whole text is compared, so a note
    // shortened on writing or reading would fail here.
    EXPECT_EQ(month[1].text, note);
    EXPECT_EQ(testsupport::ReadBytes(File()), before);
}

TEST_F(NoteSearchTest, MonthNotesAreThoseOfTheMonthInDayOrder)
{
    // Left out of March 2005 are the neighbouring months, the same month of 2006, the empty note
    // of the 20th, and the 15th, whose date fits but which stands in section [5] instead of
    // [2005].
    WriteLines({"[2005]", "14.03.2005=второй", "05.03.2005=первый", "31.03.2005=последний",
                "01.04.2005=апрель", "28.02.2005=февраль", "20.03.2005=", "[2006]",
                "10.03.2006=другой год", "[5]", "15.03.2005=не тот раздел"});
    const std::vector<DatedNote> expected = {{QDate(2005, 3, 5), QStringLiteral("первый")},
                                             {QDate(2005, 3, 14), QStringLiteral("второй")},
                                             {QDate(2005, 3, 31), QStringLiteral("последний")}};
    EXPECT_EQ(MonthNotes(File(), 2005, 3), expected);
    EXPECT_TRUE(MonthNotes(File(), 2005, 5).empty());
    EXPECT_TRUE(MonthNotes(File(), 0, 3).empty());     // the year -1 has no notes
    EXPECT_TRUE(MonthNotes(File(), 10000, 3).empty()); // nor a year past 9999
}

} // namespace
