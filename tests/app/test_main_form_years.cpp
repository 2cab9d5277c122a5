// SPDX-License-Identifier: GPL-3.0-or-later
// Year navigation on the real window: the spinner, the typed year, the key
// filter of the year box and the style switch.
#include "MainFormFixture.h"

#include "app/MonthPlacement.h"
#include "app/YearSteps.h"
#include "calendar/DayToolTip.h"
#include "platform/RadioGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// The tests drive the window by key and mouse events and then read its public fields. Spinner
// positions are years as the user writes them, without a 0. The Year and GridYear fields are
// stored without a gap: a positive year as it is, a negative one plus 1, so -1 is stored as 0 and
// -44 as -43.
class MainFormYearsTest : public MainFormTest {
protected:
    void UseLayout(int item)
    {
        // Has to be called before Open, so that the window finds the style when it starts.
        WriteIni(QStringLiteral("calendar.ini"),
                 {QStringLiteral("[Settings]"), QStringLiteral("CalendarStyle=%1").arg(item)});
    }
    // The arrow is sent to the edit box, not to the spinner, so the step passes through the box's
    // own key handling.
    void Step(Qt::Key arrow) { QTest::keyClick(Form().edYear, arrow); }

    // Types a year and presses Enter; returns the message it brought, if any.
    QString TypeYearAnswered(const QString &text)
    {
        // A modal box holds up TypeYear until it is closed, so the answer is handed over together
        // with the action. When the year is accepted and no box appears, the result is an empty
        // string.
        return testsupport::AnswerNextModal(
            [&] { TypeYear(text); }, [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    }

    // Everything a step could change that the user sees or the marks read.
    QString Shown()
    {
        TMainForm &form = Form();
        QStringList parts{form.edYear->text(),
                          form.gbGroupYear->title(),
                          form.lYearDaysCnt->text(),
                          QString::number(form.FYearPrev.Year),
                          QString::number(form.FYear.Year),
                          QString::number(form.FYearNext.Year)};
        // FRows and FCols are the last indices, not counts, hence the <=. Grid takes the column
        // first, then the row.
        for (int r = 0; r <= form.FRows; ++r)
            for (int c = 0; c <= form.FCols; ++c)
                parts << Grid(c, r)->title() + QString::number(Grid(c, r)->GridYear) +
                             Grid(c, r)->GetDate(0, 0) + Grid(c, r)->GetDate(6, 5);
        return parts.join(QLatin1Char('|'));
    }
};

TEST_F(MainFormYearsTest, ArrowsRebuildTheThreeTables)
{
    // March is chosen and the first grid is February, so Grid(1, 0) is the chosen month here.
    TMainForm &form = Open(QDate(2007, 3, 14));
    Step(Qt::Key_Up);
    EXPECT_EQ(form.udYear->Position(), 2008);
    EXPECT_EQ(form.FYearPrev.Year, 2007);
    EXPECT_EQ(form.FYear.Year, 2008);
    EXPECT_EQ(form.FYearNext.Year, 2009);
    EXPECT_EQ(form.lYearDaysCnt->text(), QStringLiteral("366"));
    EXPECT_EQ(Grid(1, 0)->GridYear, 2008);
    // GetDate takes the weekday column, counted from Monday as 0, and then the week row: Saturday
    // is column 5.
    EXPECT_EQ(Grid(1, 0)->GetDate(5, 0), QStringLiteral("1")); // 1 March 2008 was a Saturday
    EXPECT_EQ(form.FUpDownButton, 0);
    Step(Qt::Key_Down);
    EXPECT_EQ(form.udYear->Position(), 2007);
    EXPECT_EQ(form.FUpDownButton, 1);
    EXPECT_EQ(form.lYearDaysCnt->text(), QStringLiteral("365"));
}

TEST_F(MainFormYearsTest, StepsOverYearZeroInBothDirections)
{
    UseLayout(1);
    TMainForm &form = Open(QDate(2007, 1, 10));
    // Puts the spinner next to the gap directly; the key press that follows is the step under
    // test.
    form.udYear->SetPosition(1);
    Step(Qt::Key_Down);
    EXPECT_EQ(form.udYear->Position(), -1);
    // The three stored years stay consecutive across the gap: -2, -1 and 1 are held as -1, 0 and
    // 1.
    EXPECT_EQ(form.FYearPrev.Year, -1); // the year -2
    EXPECT_EQ(form.FYear.Year, 0);      // the year -1
    EXPECT_EQ(form.FYearNext.Year, 1);
    // With January chosen the first grid is December of the year before, so this grid depends on
    // FYearPrev and the caption has to name two years.
    EXPECT_EQ(Grid(0, 0)->MonthName, QStringLiteral("Декабрь"));
    EXPECT_EQ(Grid(0, 0)->GridYear, -1);
    // The caption writes negative years with the typographic minus sign and joins two years with
    // an en dash, while the edit box keeps the plain hyphen. The two texts can't be compared
    // directly.
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" −2–−1 "));

    Step(Qt::Key_Up);
    EXPECT_EQ(form.udYear->Position(), 1);
    EXPECT_EQ(form.FYearPrev.Year, 0); // the year -1
    EXPECT_EQ(form.FYear.Year, 1);
    EXPECT_EQ(form.FYearNext.Year, 2);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" −1–1 "));
}

TEST_F(MainFormYearsTest, AtTheEndsOfTheRangeNothingWraps)
{
    TMainForm &form = Open(QDate(2007, 12, 5)); // six grids, December: the next year shows
    TypeYear(QStringLiteral("32767"));
    // One more than a signed 16-bit number can hold; a narrower field would turn it into -32768.
    // The caption leaves this year out, though a grid carries it.
    EXPECT_EQ(form.FYearNext.Year, 32768);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 32767 "));
    EXPECT_EQ(Grid(2, 0)->GridYear, 32768);
    EXPECT_FALSE(Grid(2, 0)->isEnabled()); // January of no year: empty and dimmed
    // The second cell is the telling one. Column 3 of week row 2 holds a day from 12 to 18 in a
    // real month, whatever weekday the month starts on, while the corner cell is often blank
    // anyway.
    EXPECT_EQ(Grid(2, 0)->GetDate(0, 0) + Grid(2, 0)->GetDate(3, 2), QString());
    const QString atTop = Shown();
    Step(Qt::Key_Up);
    EXPECT_EQ(form.udYear->Position(), 32767);
    EXPECT_EQ(Shown(), atTop);
    // January brings December of 32766 into the first grid and takes the year past the end out of
    // view. The month stays chosen for the bottom end below, where that first grid falls before
    // the range.
    ChooseMonth(0);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 32766–32767 "));

    // The bottom end, reached by the spinner.
    form.udYear->SetPosition(-32767);
    Step(Qt::Key_Down);
    ASSERT_EQ(form.udYear->Position(), -32768);
    // The lowest stored year in the range is -32767, standing for -32768. This value is one below
    // it, so the December grid is empty while January beside it is enabled.
    EXPECT_EQ(form.FYearPrev.Year, -32768); // the year -32769
    EXPECT_EQ(form.FYear.Year, -32767);
    EXPECT_EQ(Grid(0, 0)->GridYear, -32768);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" −32768 "));
    EXPECT_FALSE(Grid(0, 0)->isEnabled());
    EXPECT_TRUE(Grid(1, 0)->isEnabled());
    const QString atBottom = Shown();
    Step(Qt::Key_Down);
    EXPECT_EQ(form.udYear->Position(), -32768);
    EXPECT_EQ(Shown(), atBottom);
}

TEST_F(MainFormYearsTest, TypedYearIsAppliedWithEnter)
{
    // From March the six grids stay within one year, so they share one GridYear and the caption
    // has a single number.
    TMainForm &form = Open(QDate(2007, 3, 14));
    TypeYear(QStringLiteral("2010"));
    EXPECT_EQ(form.udYear->Position(), 2010);
    EXPECT_EQ(form.FYear.Year, 2010);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Grid(c, r)->GridYear, 2010);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 2010 "));
    EXPECT_FALSE(form.edYear->isReadOnly());

    // No year 0, nothing out of range: refused in words, the box goes back.
    for (const char *typed : {"0", "70000"}) {
        // 70000 cut down to 16 bits would be 4464, a valid year, so the check has to see the full
        // number.
        EXPECT_EQ(TypeYearAnswered(QString::fromLatin1(typed)), YearRangeMessage()) << typed;
        EXPECT_EQ(form.udYear->Position(), 2010);
        EXPECT_EQ(form.FYear.Year, 2010);
        EXPECT_EQ(form.edYear->text(), QStringLiteral("2010"));
    }
}

// Typed texts confirmed with Enter across the range and its ends: the year
// the box shows afterwards, the caption over the grids, and the message when
// the text was refused. The box and the grids never disagree.
TEST_F(MainFormYearsTest, TypedYearsAreShownOrRefusedAndTheBoxFollowsTheGrids)
{
    TMainForm &form = Open(QDate(2007, 3, 14)); // six grids, February to July
    // One window goes through the rows in order, and the refused ones rely on what came before:
    // they expect -32768 because the last accepted row left it there. Moving or adding a row can
    // change what the following ones should show.
    const struct {
        const char *typed;
        int month; // chosen before typing
        const char *box;
        const char *caption;
        bool refused;
    } cases[] = {
        {"2026", 2, "2026", " 2026 ", false},
        {"-44", 2, "-44", " −44 ", false},
        {"-1", 2, "-1", " −1 ", false},
        {"1", 0, "1", " −1–1 ", false},
        {"-1", 11, "-1", " −1–1 ", false},
        {"32767", 11, "32767", " 32767 ", false},
        {"32767", 0, "32767", " 32766–32767 ", false},
        {"-32768", 0, "-32768", " −32768 ", false},
        {"-32768", 11, "-32768", " −32768–−32767 ", false},
        {"0", 11, "-32768", " −32768–−32767 ", true},
        {"32768", 11, "-32768", " −32768–−32767 ", true},
        {"99999", 11, "-32768", " −32768–−32767 ", true},
        {"-32769", 11, "-32768", " −32768–−32767 ", true},
        {"", 11, "-32768", " −32768–−32767 ", true},
        {"-", 11, "-32768", " −32768–−32767 ", true},
        {"-0", 11, "-32768", " −32768–−32767 ", true},
        {"007", 4, "7", " 7 ", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in month " + std::to_string(c.month));
        // The month decides which years the grids reach. For -1 in December the grids run from
        // November of -1 into the year 1, giving the caption −1–1; in March the same year gives −1
        // alone.
        ChooseMonth(c.month);
        const QString said = TypeYearAnswered(QString::fromLatin1(c.typed));
        EXPECT_EQ(said, c.refused ? YearRangeMessage() : QString());
        EXPECT_EQ(form.edYear->text(), QString::fromLatin1(c.box));
        EXPECT_EQ(form.gbGroupYear->title(), QString::fromUtf8(c.caption));
        // QByteArray makes this a comparison of contents, not of pointers. The result of saving
        // the picture is ignored, so it has no effect on whether the test passes.
        if (QByteArray(c.typed) == "32767" && c.month == 11)
            form.grab().save(QStringLiteral("/tmp/shots/december_32767.png"));
        // The box names the chosen grid's year, as the user reads it.
        EXPECT_EQ(EnteredYear(Grid(1, 0)->GridYear), form.edYear->text().toInt());
        // Every grid of a year in the range shows its days; the others none.
        for (int r = 0; r < 2; ++r) {
            for (int col = 0; col < 3; ++col) {
                TMonthObj *grid = Grid(col, r);
                // With 32767 in December only November and December are enabled, and the four
                // grids from January on are not. With -32768 in January only the first grid is
                // dimmed.
                EXPECT_EQ(grid->isEnabled(), StoredYearInRange(grid->GridYear));
                // Each real month has a day 1, so finding no place for it shows that the grid is
                // empty.
                EXPECT_EQ(PlaceOfDay(grid, 1).has_value(), grid->isEnabled());
            }
        }
    }
}

TEST_F(MainFormYearsTest, AMinusIsTakenOnlyInFront)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    QLineEdit *box = form.edYear;
    box->setFocus();
    box->setText(QStringLiteral("44"));
    box->end(false);
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(box->text(), QStringLiteral("44"));
    QTest::keyClick(box, Qt::Key_Home);
    // The cursor is now before the first digit, so the minus is accepted. It leaves the cursor
    // behind the sign, which is why the second minus is refused.
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(box->text(), QStringLiteral("-44"));
    QTest::keyClick(box, Qt::Key_Minus);
    EXPECT_EQ(box->text(), QStringLiteral("-44"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(form.udYear->Position(), -44);
    EXPECT_EQ(form.FYear.Year, -43);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" −44 "));
}

TEST_F(MainFormYearsTest, TodayGoesBackToTodaysMonthAndDay)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    // Moves both the year and the month away from today, so the command has to restore each of
    // them.
    TypeYear(QStringLiteral("1812"));
    ChooseMonth(8);
    // Pressed where the focus usually is: on a day of the grids.
    Grid(1, 0)->DaySetFocus(2, 2);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(form.edYear->text(), QStringLiteral("2007"));
    EXPECT_EQ(form.ComboMonth->currentIndex(), 2);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 2007 "));
    ASSERT_NE(form.FCurMonth, nullptr);
    EXPECT_EQ(form.FCurMonth->MonthName, QStringLiteral("Март"));
    EXPECT_EQ(form.FCurMonth->Day, 14);
}

TEST_F(MainFormYearsTest, YearBoxLetsThroughOnlyKeysThatEditANumber)
{
    TMainForm &form = Open();
    QLineEdit *box = form.edYear;
    box->setFocus();
    box->setText(QStringLiteral("2007"));
    // The cursor at the end makes the minus a refused key here; at the front it would be accepted.
    box->end(false);
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Minus, Qt::Key_Space, Qt::Key_Period}) {
        QTest::keyClick(box, key);
        EXPECT_EQ(box->text(), QStringLiteral("2007")) << key;
        EXPECT_FALSE(box->isReadOnly()) << key;
    }
    // Keypad keys carry a modifier of their own, and the filter has to treat them like the main
    // ones: the minus refused, the digit 6 below accepted.
    QTest::keyClick(box, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(box->text(), QStringLiteral("2007"));
    QTest::keyClick(box, Qt::Key_5);
    QTest::keyClick(box, Qt::Key_6, Qt::KeypadModifier);
    EXPECT_EQ(box->text(), QStringLiteral("200756"));
    // Backspace leaves 20075, and Delete at the front leaves 0075. Then 1 goes in after the first
    // 0 and 9 before the final 5, giving 010795. The range is not checked until the text is
    // confirmed.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("0075"));
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_1);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_9);
    EXPECT_EQ(box->text(), QStringLiteral("010795"));

    // Pressed here and released elsewhere: the box is not left locked.
    QTest::keyPress(box, Qt::Key_B);
    EXPECT_TRUE(box->isReadOnly());
    form.ComboMonth->setFocus();
    QTest::keyRelease(form.ComboMonth, Qt::Key_B);
    box->setFocus();
    EXPECT_FALSE(box->isReadOnly());
    // The focus moving on took back what was typed and not confirmed.
    QTest::keyClick(box, Qt::Key_3);
    // Getting 20073 needs the confirmed 2007 back in the box with the cursor at its end and
    // nothing selected; a selection would be replaced by the 3.
    EXPECT_EQ(box->text(), QStringLiteral("20073"));
}

TEST_F(MainFormYearsTest, StyleSwitchRebuildsTheSameYear)
{
    TMainForm &form = Open();
    QTest::mouseClick(form.rgStyle->Button(1), Qt::LeftButton);
    ASSERT_EQ(form.rgStyle->ItemIndex(), 1);
    TypeYear(QStringLiteral("1900"));
    // 1900 tells the styles apart: each year divisible by 4 is a leap year in the old style, but
    // in the new one a century year must be divisible by 400.
    EXPECT_EQ(form.lYearDaysCnt->text(), QStringLiteral("366"));
    TMonthObj *february = nullptr;
    ChooseMonth(1);
    february = Grid(1, 0);
    // CellOfDay counts days from 0, so 28 means the 29th. The cell comes from the weekday on which
    // the month starts in the year table just built.
    const DayCell last = CellOfDay(28, form.FYear.Months[1].FirstDay);
    EXPECT_EQ(february->GetDate(last.weekday, last.week), QStringLiteral("29")); // old style
    QTest::mouseClick(form.rgStyle->Button(0), Qt::LeftButton);
    EXPECT_EQ(form.lYearDaysCnt->text(), QStringLiteral("365"));
    EXPECT_EQ(form.udYear->Position(), 1900);
    EXPECT_EQ(form.FYear.Year, 1900);
    EXPECT_EQ(form.FUpDownButton, 0);
}

} // namespace
