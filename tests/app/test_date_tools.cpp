// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DateTools.h"

#include "MainFormFixture.h"

#include "calendar/CalendarDay.h"
#include "platform/RadioGroup.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCalendar>
#include <QDate>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>

// Checks the date tools twice: first as plain functions for the digit number, the day count and
// their texts, then through the controls of the real window. Stored years are astronomical, so
// year 0 is shown as -1 and no text may show a year 0; Qt's calendars, used as a cross-check, have
// no year 0 and need a conversion. In the window tests a day is picked, the first label remembers
// it, another day is picked, and the second label remembers that one and opens a box with the days
// between. That order matters, since the count starts from the first remembered day.
TEST(DateNumber, RepeatedDigitSumOfTheDateText)
{
    // An empty text gives an empty number, not 0. The last long case, 01.01.32767, adds up to 27
    // and then to 9.
    const struct {
        const char *date;
        const char *number;
    } cases[] = {
        {"14.03.2005", "6"},                       // 15, then 6
        {"01.01.2000", "4"},                       // one pass
        {"29.09.1999", "3"},                       // 48, 12, 3
        {"31.12.9999", "7"},                       // 43, 7
        {"01.01.0001", "3"}, {"09.09.9999", "9"},  // 54, 9: a multiple of nine ends in 9, not 0
        {"31.12.-1", "8"},   {"01.01.32767", "9"}, // the minus adds nothing
        {"7", "7"},          {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateNumber(QString::fromLatin1(c.date)), QString::fromLatin1(c.number)) << c.date;
}

TEST(DateNumber, IsTheDigitalRootForEveryDateOfTwoCenturies)
{
    // The end is exclusive, so the last day tried is 31.12.2099.
    for (QDate d(1900, 1, 1); d < QDate(2100, 1, 1); d = d.addDays(1)) {
        const QString text = d.toString(QStringLiteral("dd.MM.yyyy"));
        int sum = 0;
        // digitValue() is -1 for the dots, and qMax() turns that into 0.
        for (QChar c : text)
            sum += qMax(c.digitValue(), 0);
        // Repeated digit sums have this closed form for any sum above zero, and a date always has
        // a digit that isn't zero. For 29.09.1999 the sum is 48, and 1 + 47 % 9 = 3, the same as
        // 48, 12, 3.
        ASSERT_EQ(DateNumber(text).toInt(), 1 + (sum - 1) % 9) << text.toStdString();
    }
}

TEST(DaysBetween, WholeDaysInEitherOrder)
{
    // Astronomical years: 0 is the year shown as -1.
    const bool newStyle = false;
    // The second member of CalendarDay is true for the old style, and the date before it is then
    // read in that calendar.
    const bool oldStyle = true;
    // The whole range is 492 days longer in the old style: of its 655 century years the new style
    // keeps the leap day in just the 163 that divide by 400.
    const struct {
        CalendarDay a, b;
        qint64 days;
    } cases[] = {
        {{{2005, 3, 14}, newStyle}, {{2005, 3, 14}, newStyle}, 0},
        {{{2005, 3, 1}, newStyle}, {{2005, 4, 1}, newStyle}, 31},
        {{{2005, 1, 1}, newStyle}, {{2006, 1, 1}, newStyle}, 365},
        {{{2004, 1, 1}, newStyle}, {{2005, 1, 1}, newStyle}, 366},
        {{{1, 1, 1}, newStyle}, {{9999, 12, 31}, newStyle}, 3652058},
        // Over the year 0 gap: 31.12.-1 and 01.01.0001 are neighbours.
        {{{0, 12, 31}, newStyle}, {{1, 1, 1}, newStyle}, 1},
        {{{0, 12, 31}, oldStyle}, {{1, 1, 1}, oldStyle}, 1},
        // The same day in both styles, and a day of each.
        {{{1582, 10, 5}, oldStyle}, {{1582, 10, 15}, newStyle}, 0},
        {{{1900, 2, 29}, oldStyle}, {{1900, 3, 13}, newStyle}, 0},
        // The whole range, in either style.
        {{{-32767, 1, 1}, newStyle}, {{32767, 12, 31}, newStyle}, 23936165},
        {{{-32767, 1, 1}, oldStyle}, {{32767, 12, 31}, oldStyle}, 23936657},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DaysBetween(c.a, c.b), c.days) << DayText(c.a.date).toStdString();
        // The count has no sign, so swapping the days must change nothing.
        EXPECT_EQ(DaysBetween(c.b, c.a), c.days);
    }
}

// Every first of a month from 1 January -32768 to 1 December 32767, in both
// styles, counted from 1 January 1 against Qt's own calendars (which have no
// year 0 either).
TEST(DaysBetween, MatchesQtsCalendarsOverTheWholeRange)
{
    // Julian is Qt's name for the old style and Gregorian for the new one.
    for (const bool oldStyle : {false, true}) {
        const QCalendar calendar(oldStyle ? QCalendar::System::Julian
                                          : QCalendar::System::Gregorian);
        const QDate one(1, 1, 1, calendar);
        const CalendarDay first{{1, 1, 1}, oldStyle};
        int mismatches = 0;
        // These are years as Qt counts them, from -1 straight to 1, so 0 is skipped.
        for (int year = -32768; year <= 32767; ++year) {
            if (year == 0)
                continue;
            for (int month = 1; month <= 12; ++month) {
                // Turns Qt's year into the stored one: -1 becomes 0 and -32768 becomes -32767,
                // while years from 1 on stay as they are.
                const CalendarDay day{{year < 0 ? year + 1 : year, month, 1}, oldStyle};
                // daysTo() is negative for days before 1 January 1, while DaysBetween() gives a
                // plain distance.
                const qint64 expected = std::abs(one.daysTo(QDate(year, month, 1, calendar)));
                // The counter goes up just on a mismatch, and the first five are reported one by
                // one. A broken rule could otherwise print a message for each of the 786420 months
                // of a style.
                if (DaysBetween(first, day) != expected && ++mismatches <= 5)
                    ADD_FAILURE() << year << "-" << month << " style " << oldStyle;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(DateToolMessages, Texts)
{
    // The line breaks are "\n\r" in this order, and the comparison is exact.
    EXPECT_EQ(DateNumberMessage(QStringLiteral("14.03.2005")),
              QStringLiteral("Дата: 14.03.2005\n\rЧисло дня: 6\n\r(сумма цифр даты, сложенная "
                             "снова, пока не останется одна цифра)"));
    const CalendarDay fourth{{2027, 1, 4}, false};
    const CalendarDay eighth{{2027, 1, 8}, false};
    EXPECT_EQ(DaysBetweenMessage(fourth, eighth),
              QStringLiteral("С 04.01.2027 по 08.01.2027: 4 дня"));
    EXPECT_EQ(DaysBetweenMessage(eighth, fourth),
              QStringLiteral("С 04.01.2027 по 08.01.2027: 4 дня"))
        << "the earlier day first";
    EXPECT_EQ(DaysBetweenMessage(fourth, fourth),
              QStringLiteral("С 04.01.2027 по 04.01.2027: 0 дней"));
    // The year before 1 is written without padding, while year 1 is filled up to four digits.
    EXPECT_EQ(DaysBetweenMessage(CalendarDay{{0, 12, 31}, false}, CalendarDay{{1, 1, 1}, false}),
              QStringLiteral("С 31.12.-1 по 01.01.0001: 1 день"));
    // The word follows the last two digits, not just the last one: 1, 21 and 101 take "день", but
    // 11 and 111 take "дней", as do 12 and 14 although 4 and 22 take "дня".
    const struct {
        qint64 days;
        const char *word;
    } words[] = {{1, "день"},  {2, "дня"},    {4, "дня"},    {5, "дней"},
                 {11, "дней"}, {12, "дней"},  {14, "дней"},  {21, "день"},
                 {22, "дня"},  {111, "дней"}, {101, "день"}, {0, "дней"}};
    for (const auto &w : words)
        EXPECT_EQ(DaysWord(w.days), QString::fromUtf8(w.word)) << w.days;
}

// A remembered day's label tries the day as written everywhere, then without
// the leading zeros of day and month; a form that is the same is not tried twice.
TEST(RememberedDay, FormsBestFirstAndTexts)
{
    // Just the day and month lose their zeros, so year 1 stays "0001". 31.12.32767 has no zero to
    // lose and therefore has a single form.
    const struct {
        CalendarDate date; // astronomical years: 0 is -1
        QStringList forms;
    } cases[] = {
        {{-32767, 1, 1}, {"01.01.-32768", "1.1.-32768"}},
        {{32767, 12, 31}, {"31.12.32767"}},
        {{10000, 1, 5}, {"05.01.10000", "5.1.10000"}},
        {{2007, 3, 14}, {"14.03.2007", "14.3.2007"}},
        {{1, 1, 1}, {"01.01.0001", "1.1.0001"}},
        {{0, 12, 31}, {"31.12.-1"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RememberedDayForms(c.date), c.forms) << c.forms.front().toStdString();

    // An empty text means that no day is remembered yet, and the name then leaves out the
    // brackets.
    EXPECT_EQ(RememberedDayName(1, QString()), QStringLiteral("Запомнить дату 1"));
    EXPECT_EQ(RememberedDayName(2, QStringLiteral("31.12.-32768")),
              QStringLiteral("Запомнить дату 2 (запомнена 31.12.-32768)"));
    EXPECT_EQ(RememberedDayToolTip(1, QString()),
              QStringLiteral("Щелчок: дата 1 — дата, выбранная ниже"));
    // The second label's tooltip also promises the day count, because a click on it compares with
    // date 1.
    EXPECT_EQ(RememberedDayToolTip(2, QStringLiteral("01.01.10000")),
              QStringLiteral("Дата 2: 01.01.10000\nЩелчок: дата 2 — дата, выбранная ниже, и "
                             "число дней от даты 1"));
}

// --- on the real window ------------------------------------------------------

namespace {

// Both helpers are static and work on what they are given, so a test can use them on whichever
// window it has open at the time.
class DateToolsOnTheWindow : public MainFormTest {
protected:
    // Remembered day label `which` shows `date` (whole: `whole`) inside the
    // dates panel in the window's face at its size: whole when it fits, else
    // the first shorter form that fits, else cut with an ellipsis; its
    // tooltip and its name for a screen reader hold the whole date.
    static void ExpectShownInTheWindowsFace(const TMainForm &form, const QLabel *label, int which,
                                            const CalendarDate &date, const char *whole)
    {
        const QString wholeText = QLatin1String(whole);
        SCOPED_TRACE(whole);
        const QFont face = form.EventPanel->font();
        EXPECT_EQ(label->font().pointSizeF(), face.pointSizeF());
        EXPECT_EQ(QFontInfo(label->font()).family(), QFontInfo(face).family());
        // right() is the last pixel inside the rectangle, so one is added to get a width. With
        // contents ending at pixel 99 and the label at x = 30, the room is 70.
        const int room = form.DatesPanel->contentsRect().right() + 1 - label->x();
        const QFontMetrics metrics(face);
        EXPECT_LE(metrics.horizontalAdvance(label->text()), room) << label->text().toStdString();
        EXPECT_LE(label->geometry().right(), form.DatesPanel->contentsRect().right());
        QString expected;
        // The forms run from longest to shortest, so the first one that fits is kept and the rest
        // are passed over.
        for (const QString &text : RememberedDayForms(date))
            if (expected.isEmpty() && metrics.horizontalAdvance(text) <= room)
                expected = text;
        if (expected.isEmpty()) {
            const QString shown = label->text();
            // When no form fits, the label has to be the start of the whole date followed by a
            // single ellipsis character, which chopped(1) takes off for the comparison.
            EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && wholeText.startsWith(shown.chopped(1)))
                << shown.toStdString();
        } else {
            EXPECT_EQ(label->text(), expected);
        }
        // Ten characters is the length of dd.MM.yyyy. For those dates the shorter form is not
        // acceptable, even where the room would call for it.
        if (wholeText.size() == 10)
            EXPECT_EQ(label->text(), wholeText) << "a date of the usual length shows as it is";
        EXPECT_TRUE(
            label->toolTip().startsWith(QStringLiteral("Дата %1: %2\n").arg(which).arg(wholeText)))
            << label->toolTip().toStdString();
        // The const_cast is needed because queryAccessibleInterface() takes a pointer to a
        // non-const object.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QLabel *>(label))
                      ->text(QAccessible::Name),
                  RememberedDayName(which, wholeText));
    }

    // The text of the box a command shows (closed at once).
    static QString BoxOf(const std::function<void()> &command)
    {
        // The box is closed from inside the answer, so the command can return. The clicks on
        // ldate1 below expect an empty text here, as that label opens no box.
        return testsupport::AnswerNextModal(command, [](QWidget *box) { box->close(); });
    }
};

// "дата 1" and "дата 2" take any day of the range, in either style, and count
// the days between; "Число дня" takes any day. No text names the stored year.
TEST_F(DateToolsOnTheWindow, ToolsWorkOnEveryDayOfTheRange)
{
    // In the third case the first day is the later one, and the count is still 1. In the last case
    // the styles differ by 15 days: of the 21 century years from 0 to 2000 the new style keeps the
    // leap day in 6.
    const struct {
        CalendarDate first, second; // astronomical years: 0 is -1
        const char *firstText;
        const char *secondText;
        int newStyleDays, oldStyleDays;
    } counts[] = {
        {{-32767, 1, 1}, {32767, 12, 31}, "01.01.-32768", "31.12.32767", 23936165, 23936657},
        {{0, 12, 31}, {1, 1, 1}, "31.12.-1", "01.01.0001", 1, 1},
        {{10000, 1, 1}, {9999, 12, 31}, "01.01.10000", "31.12.9999", 1, 1},
        {{0, 12, 27}, {0, 12, 27}, "27.12.-1", "27.12.-1", 0, 0},
        {{-43, 3, 15}, {2007, 3, 14}, "15.03.-44", "14.03.2007", 748746, 748761},
    };
    // The number comes from the digits of the text alone, so one value serves both styles.
    const struct {
        CalendarDate day;
        const char *text;
        const char *number;
    } numbers[] = {
        {{0, 12, 31}, "31.12.-1", "8"},        // 3+1+1+2+1
        {{32767, 12, 31}, "31.12.32767", "5"}, // 32, 5
        {{-32767, 1, 1}, "01.01.-32768", "1"}, // 28, 10, 1
        {{2005, 3, 14}, "14.03.2005", "6"},
    };
    for (const bool oldStyle : {false, true}) {
        SCOPED_TRACE(oldStyle ? "old style" : "new style");
        // Each style gets a window of its own, so no day remembered in one pass reaches the next.
        // The new style pass clicks no style button and relies on the window opening in that
        // style.
        TMainForm &form = OpenWith({QStringLiteral("ShowEventPanel=1")}, QDate(2007, 3, 14));
        if (oldStyle)
            QTest::mouseClick(form.rgStyle->Button(1), Qt::LeftButton);
        for (const auto &c : counts) {
            SCOPED_TRACE(c.firstText);
            // An empty answer from ClickOn() means that the day was picked; anything else ends the
            // test here, since the checks after it would be about another day.
            ASSERT_EQ(ClickOn(c.first), QString());
            EXPECT_EQ(BoxOf([&] { QTest::mouseClick(form.ldate1, Qt::LeftButton); }), QString());
            ExpectShownInTheWindowsFace(form, form.ldate1, 1, c.first, c.firstText);
            ASSERT_EQ(ClickOn(c.second), QString());
            const auto days = oldStyle ? c.oldStyleDays : c.newStyleDays;
            // This one click both remembers the second day and opens the box with the count.
            const QString said = BoxOf([&] { QTest::mouseClick(form.ldate2, Qt::LeftButton); });
            // The colon and space in front pin the start of the number, so an expected 1 can't
            // match the end of 21.
            EXPECT_TRUE(said.endsWith(QStringLiteral(": %1 %2").arg(days).arg(DaysWord(days))))
                << said.toStdString();
            EXPECT_TRUE(said.contains(QLatin1String(c.firstText)) &&
                        said.contains(QLatin1String(c.secondText)))
                << said.toStdString();
            ExpectShownInTheWindowsFace(form, form.ldate2, 2, c.second, c.secondText);
            // Leaves a picture of the window with the longest dates in the temporary folder. The
            // old style pass writes over the one from the new style, and no check depends on the
            // file.
            if (c.first.year == -32767)
                form.grab().save(QDir::temp().filePath(QStringLiteral("orvalen_date_tools.png")));
        }
        for (const auto &n : numbers) {
            SCOPED_TRACE(n.text);
            ASSERT_EQ(ClickOn(n.day), QString());
            EXPECT_EQ(BoxOf([&] { form.mnDateNumber->trigger(); }),
                      QStringLiteral("Дата: %1\n\rЧисло дня: %2\n\r")
                              .arg(QLatin1String(n.text), QLatin1String(n.number)) +
                          kDateNumberExplained);
        }
        Close();
    }

    // One day remembered in each style: 29 February 1900 of the old style is
    // 13 March of the new.
    TMainForm &form = Open(QDate(2007, 3, 14));
    QTest::mouseClick(form.rgStyle->Button(1), Qt::LeftButton);
    ASSERT_EQ(ClickOn({1900, 2, 29}), QString());
    QTest::mouseClick(form.ldate1, Qt::LeftButton);
    EXPECT_EQ(form.ldate1->text(), QStringLiteral("29.02.1900"));
    // The style changes between the two clicks, so the first day has to keep the style it was
    // remembered in: 29 February 1900 doesn't exist in the new style.
    QTest::mouseClick(form.rgStyle->Button(0), Qt::LeftButton);
    ASSERT_EQ(ClickOn({1900, 3, 13}), QString());
    EXPECT_EQ(BoxOf([&] { QTest::mouseClick(form.ldate2, Qt::LeftButton); }),
              QStringLiteral("С 29.02.1900 по 13.03.1900: 0 дней"));
}

// "дата 1" and "дата 2" act as buttons for everyone: Tab reaches them, Enter
// and Space click them, and a screen reader hears a named button whose press
// clicks it.
TEST_F(DateToolsOnTheWindow, RememberedDayLabelsActAsButtons)
{
    TMainForm &form = OpenWith({QStringLiteral("ShowEventPanel=1")}, QDate(2007, 3, 14));
    ASSERT_EQ(ClickOn({2007, 3, 5}), QString());
    form.bbtnEvent->setFocus();
    // The limit of 40 steps ends the loop if Tab never reaches the label; the check after it then
    // fails instead of the test hanging.
    for (int step = 0; step < 40 && QApplication::focusWidget() != form.ldate1; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.ldate1);
    // The focus shows, the label underlined, its size and colours kept.
    EXPECT_TRUE(form.ldate1->font().underline());
    EXPECT_FALSE(form.ldate2->font().underline());
    QTest::keyClick(form.ldate1, Qt::Key_Return);
    EXPECT_EQ(form.ldate1->text(), QStringLiteral("05.03.2007"));
    EXPECT_TRUE(form.ldate1->font().underline()); // still focused, its text new
    QTest::keyClick(form.ldate1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.ldate2);
    EXPECT_FALSE(form.ldate1->font().underline());

    ASSERT_EQ(ClickOn({2007, 3, 9}), QString());
    // The focus is set directly this time, because picking a day came after the Tab key had
    // reached the label.
    form.ldate2->setFocus();
    EXPECT_EQ(BoxOf([&] { QTest::keyClick(form.ldate2, Qt::Key_Space); }),
              QStringLiteral("С 05.03.2007 по 09.03.2007: 4 дня"));

    // The names hold the remembered days, so they also show that the Enter and Space clicks above
    // were carried through.
    const struct {
        QLabel *label;
        const char *name;
    } buttons[] = {{form.ldate1, "Запомнить дату 1 (запомнена 05.03.2007)"},
                   {form.ldate2, "Запомнить дату 2 (запомнена 09.03.2007)"}};
    for (const auto &b : buttons) {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(b.label);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf8(b.name));
        // Checked before use, since the action interface is fetched through this pointer on the
        // next line.
        ASSERT_NE(button->actionInterface(), nullptr);
        EXPECT_TRUE(button->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
    // Another day is picked first, so the new text on the label can come just from the press that
    // follows.
    ASSERT_EQ(ClickOn({2007, 3, 1}), QString());
    QAccessible::queryAccessibleInterface(form.ldate1)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form.ldate1->text(), QStringLiteral("01.03.2007"));
}

} // namespace
