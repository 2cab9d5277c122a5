// SPDX-License-Identifier: GPL-3.0-or-later
// Month placement and the painting of the mark files on the real window.
#include "MainFormFixture.h"

#include "TestSupport.h"
#include "app/MonthPlacement.h"
#include "platform/AnsiText.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QToolButton>

namespace {

class MainFormMonthsTest : public MainFormTest {
protected:
    // Picks the layout through the settings: 0 shows one grid, 1 a row of three, 2 two rows of
    // three. It has to come before Open, since the window takes the layout when it starts.
    void UseLayout(int item)
    {
        WriteIni(QStringLiteral("calendar.ini"),
                 {QStringLiteral("[Settings]"), QStringLiteral("CalendarStyle=%1").arg(item)});
    }
    void CopyFixture(const QString &fixture, const QString &name)
    {
        // QFile::copy does not overwrite: a second copy to the same name in one test returns false
        // and fails here.
        ASSERT_TRUE(QFile::copy(testsupport::DataPath(fixture), FilePath(name)));
    }

    // The grid in walk position k.
    TMonthObj *At(int k)
    {
        // FCols is the index of the last column, not their number. With three columns, position 4
        // becomes column 1 of row 1.
        const int columns = Form().FCols + 1;
        return Grid(k % columns, k / columns);
    }

    // Finds the day by the number printed in the cell, not by computing its place, so it works for
    // a grid of any month and year. The price is that a day the grid does not show is reported as
    // a failure, with 0 returned as a filler.
    std::uint32_t ColourOf(TMonthObj *grid, int day)
    {
        for (int w = 0; w < 6; ++w)
            for (int d = 0; d < 7; ++d)
                if (grid->GetDate(d, w) == QString::number(day))
                    return grid->DateColor(d, w);
        ADD_FAILURE() << "no day " << day << " in " << grid->MonthName.toStdString();
        return 0;
    }
    // The colour a day shows unmarked: Sundays are red.
    std::uint32_t Unmarked(TMonthObj *grid, int day)
    {
        // Columns run from Monday to Sunday, so column 6 is the red one. A day that is not found
        // gives 0 without a failure; ColourOf, called on the same day beside it, reports that.
        for (int w = 0; w < 6; ++w)
            for (int d = 0; d < 7; ++d)
                if (grid->GetDate(d, w) == QString::number(day))
                    return d == 6 ? clRed : clWindowText;
        return 0;
    }
};

// What one grid is expected to show. The month name is UTF-8 text and goes through fromUtf8 before
// it is compared.
struct Shown {
    const char *month;
    int gridYear;
};

// One chosen month and the outcome for one layout. The grids are listed in walk order, row by row
// as At counts them, and the length of the list sets how many are checked.
struct PlacementCase {
    int layout;
    QDate chosen;
    std::vector<Shown> grids;
    const char *caption;
};

TEST_F(MainFormMonthsTest, EachLayoutShowsTheMonthsAroundTheChosenOne)
{
    // Three grids put the chosen month in the middle, six put it second, one shows it alone.
    // January 2007 in three grids therefore starts with December 2006, and October 2007 in six
    // runs from September to February 2008. The caption gives two years when the grids span a turn
    // of the year, otherwise one.
    const PlacementCase cases[] = {
        {1, {2007, 1, 1}, {{"Декабрь", 2006}, {"Январь", 2007}, {"Февраль", 2007}}, " 2006–2007 "},
        {1, {2007, 12, 1}, {{"Ноябрь", 2007}, {"Декабрь", 2007}, {"Январь", 2008}}, " 2007–2008 "},
        {1, {2007, 6, 1}, {{"Май", 2007}, {"Июнь", 2007}, {"Июль", 2007}}, " 2007 "},
        {2,
         {2007, 10, 1},
         {{"Сентябрь", 2007},
          {"Октябрь", 2007},
          {"Ноябрь", 2007},
          {"Декабрь", 2007},
          {"Январь", 2008},
          {"Февраль", 2008}},
         " 2007–2008 "},
        {2,
         {2007, 8, 1},
         {{"Июль", 2007},
          {"Август", 2007},
          {"Сентябрь", 2007},
          {"Октябрь", 2007},
          {"Ноябрь", 2007},
          {"Декабрь", 2007}},
         " 2007 "},
        {2,
         {2007, 1, 1},
         {{"Декабрь", 2006},
          {"Январь", 2007},
          {"Февраль", 2007},
          {"Март", 2007},
          {"Апрель", 2007},
          {"Май", 2007}},
         " 2006–2007 "},
        {0, {2007, 12, 1}, {{"Декабрь", 2007}}, " 2007 "},
        {0, {2007, 1, 1}, {{"Январь", 2007}}, " 2007 "},
    };
    // Each layout gets one window, and its cases are walked by choosing months in it. All the
    // cases lie in 2007, the year the window is opened at, so choosing the month is enough.
    for (int layout : {0, 1, 2}) {
        UseLayout(layout);
        Open(QDate(2007, 5, 20));
        for (const PlacementCase &c : cases) {
            if (c.layout != layout)
                continue;
            SCOPED_TRACE(testing::Message()
                         << "layout " << layout << " month " << c.chosen.month());
            // The month list counts from 0, QDate from 1.
            ChooseMonth(c.chosen.month() - 1);
            for (std::size_t k = 0; k < c.grids.size(); ++k) {
                const QString name = QString::fromUtf8(c.grids[k].month);
                EXPECT_EQ(At(int(k))->MonthName, name) << k;
                EXPECT_EQ(At(int(k))->title(), QLatin1Char(' ') + name + QLatin1Char(' ')) << k;
                EXPECT_EQ(At(int(k))->GridYear, c.grids[k].gridYear) << k;
            }
            EXPECT_EQ(Form().gbGroupYear->title(), QString::fromUtf8(c.caption));
        }
        // The next layout is read by a new window, so this one has to go first.
        Close();
    }
    // One grid, December 2007: the 1st is a Saturday.
    UseLayout(0);
    Open(QDate(2007, 12, 5));
    EXPECT_EQ(Grid(0, 0)->GetDate(5, 0), QStringLiteral("1"));
    EXPECT_EQ(Grid(0, 0)->GetDate(4, 0), QString());
    // With the 1st in column 5 of week 0, the 31st is 30 cells further: 35 is week 5, column 0, so
    // the sixth row is needed.
    EXPECT_EQ(Grid(0, 0)->GetDate(0, 5), QStringLiteral("31"));
}

// The grids keep the stored year (one higher before 1); the caption shows the
// year as the user entered it.
TEST_F(MainFormMonthsTest, YearsBeforeOneKeepTheirStoredNumber)
{
    UseLayout(1);
    TMainForm &form = Open(QDate(2007, 6, 1));
    // Set one off the wanted year, so that the key press makes the last step and the window
    // follows as it does for a user.
    form.udYear->SetPosition(-4);
    QTest::keyClick(form.edYear, Qt::Key_Down);
    ASSERT_EQ(form.udYear->Position(), -5);
    // June is chosen, so all three grids lie within the one year: -5 as entered, -4 as stored.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(At(k)->GridYear, -4);
    // The caption uses the typographic minus sign, not the hyphen, so the two must not be swapped
    // in the expected text.
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" −5 "));
}

TEST_F(MainFormMonthsTest, RedDatesInFiveColoursTheLastKeyWinning)
{
    // No layout is written, so the window opens with its default of two rows of three, with
    // February first and March second.
    CopyFixture(QStringLiteral("reddates_layered.ini"), QStringLiteral("reddates.ini"));
    TMainForm &form = Open(QDate(2007, 3, 14));
    // Red dates belong to no year, so the same colours are expected in both years. The first pass
    // checks 2007 and ends by stepping to 2012 for the second.
    for (int year : {2007, 2012}) {
        SCOPED_TRACE(year);
        TMonthObj *march = Grid(1, 0);
        ASSERT_EQ(march->MonthName, QStringLiteral("Март"));
        EXPECT_EQ(ColourOf(march, 1), clRed);
        EXPECT_EQ(ColourOf(march, 2), clBlue);
        EXPECT_EQ(ColourOf(march, 3), clLime);
        EXPECT_EQ(ColourOf(march, 4), clAqua);
        EXPECT_EQ(ColourOf(march, 5), clFuchsia);
        EXPECT_EQ(ColourOf(march, 8), clRed);
        EXPECT_EQ(ColourOf(march, 6), Unmarked(march, 6));
        // '1, 2' marks the 1st only; '05' and '30' mark nothing in February.
        TMonthObj *february = Grid(0, 0);
        EXPECT_EQ(ColourOf(february, 1), clRed);
        EXPECT_EQ(ColourOf(february, 2), Unmarked(february, 2));
        EXPECT_EQ(ColourOf(february, 5), Unmarked(february, 5));
        // One below the second year; the key press then moves to 2012 and causes the refill. After
        // the last pass this just goes to 2012 again.
        form.udYear->SetPosition(static_cast<qint16>(2011));
        QTest::keyClick(form.edYear, Qt::Key_Up);
    }
    ChooseMonth(0); // January in the second grid
    EXPECT_EQ(ColourOf(Grid(1, 0), 1), clRed);
    EXPECT_EQ(ColourOf(Grid(1, 0), 7), clFuchsia);
}

TEST_F(MainFormMonthsTest, JobDatesArePaintedBlueAndCountedForTheChosenMonth)
{
    CopyFixture(QStringLiteral("reddates_layered.ini"), QStringLiteral("reddates.ini"));
    CopyFixture(QStringLiteral("jobdates_2005.ini"), QStringLiteral("jobdates.ini"));
    UseLayout(1);
    TMainForm &form = Open(QDate(2005, 3, 14));
    EXPECT_EQ(ColourOf(Grid(0, 0), 10), clBlue); // February from its own key
    EXPECT_EQ(ColourOf(Grid(1, 0), 3), clBlue);
    EXPECT_EQ(ColourOf(Grid(1, 0), 8), clBlue); // also a red date: the job date wins
    // A red date that is no job date keeps its own colour beside the blue ones.
    EXPECT_EQ(ColourOf(Grid(1, 0), 5), clFuchsia);
    EXPECT_EQ(ColourOf(Grid(2, 0), 1), clBlue); // '40,1': only the 1st exists
    // The count belongs to the chosen month, here the 3rd and the 8th of March, not to all three
    // grids.
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("2"));

    ChooseMonth(3); // April: '40,1' counts two items, paints one
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("2"));
    ChooseMonth(4); // May: no key, an empty list
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("0"));

    // The grid of January of the next year reads that year's section.
    ChooseMonth(11);
    // With December 2005 chosen, the third grid is January 2006; the year is checked first so that
    // the colour below is known to come from the other section.
    ASSERT_EQ(Grid(2, 0)->GridYear, 2006);
    EXPECT_EQ(ColourOf(Grid(2, 0), 2), clBlue);

    // Deleted while the program runs: no blue, and no day counted.
    ChooseMonth(2);
    // Brings the count back to 2 before the file is deleted, so that the 0 afterwards is due to
    // the deletion and not left over from May.
    ASSERT_EQ(form.lCountDays->text(), QStringLiteral("2"));
    ASSERT_TRUE(QFile::remove(FilePath(QStringLiteral("jobdates.ini"))));
    ChooseMonth(1);
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("0"));
    // February is now the chosen month and stands in the second grid. Its 10th was blue at the
    // start of the test.
    EXPECT_EQ(ColourOf(Grid(1, 0), 10), Unmarked(Grid(1, 0), 10));
}

TEST_F(MainFormMonthsTest, MissingMarkFilesStillGiveEveryDayItsNumber)
{
    TMainForm &form = Open(QDate(2008, 2, 10));
    const QString countBefore = form.lCountDays->text();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            TMonthObj *grid = Grid(c, r);
            const int month = form.ComboMonth->findText(grid->MonthName);
            // The window holds two year tables, the chosen year and the one after; the grid's own
            // year says which of them describes its month.
            const TYear &table = grid->GridYear == form.FYear.Year ? form.FYear : form.FYearNext;
            const TMonth &shown = table.Months[month];
            // Counts the filled cells among all 42. The total catches stray numbers outside the
            // month, which the day by day check below would not see.
            int numbered = 0;
            for (int w = 0; w < 6; ++w)
                for (int d = 0; d < 7; ++d)
                    numbered += !grid->GetDate(d, w).isEmpty();
            EXPECT_EQ(numbered, shown.Days) << grid->MonthName.toStdString();
            for (int day = 1; day <= shown.Days; ++day) {
                const DayCell cell = CellOfDay(day - 1, shown.FirstDay);
                EXPECT_EQ(grid->GetDate(cell.weekday, cell.week), QString::number(day));
                EXPECT_EQ(grid->DateColor(cell.weekday, cell.week), Unmarked(grid, day));
            }
        }
    EXPECT_EQ(Grid(1, 0)->MonthName, QStringLiteral("Февраль"));
    // 1 February 2008 is a Friday, column 4. The 29th is 28 cells on: 32 is week 4, column 4.
    EXPECT_EQ(Grid(1, 0)->GetDate(4, 4), QStringLiteral("29")); // 2008 is a leap year
    EXPECT_EQ(form.lCountDays->text(), countBefore);
}

TEST_F(MainFormMonthsTest, ScheduleFileReplacesTheJobDatesOnce)
{
    CopyFixture(QStringLiteral("jobdates_2005.ini"), QStringLiteral("jobdates.ini"));
    WriteIni(QStringLiteral("perioday.ini"), {"[2005]", "Март=1,2,9"});
    UseLayout(1);
    TMainForm &form = Open(QDate(2005, 3, 14));
    // A caption the window would not produce itself: if it is still there after the call, the
    // schedule fill did not touch it.
    form.gbGroupYear->setTitle(QStringLiteral(" kept "));
    // Fills from the given file in the given colour in place of jobdates.ini: the 3rd, a job date,
    // loses its blue, and the count follows the new list "1,2,9".
    form.MonthChangeSelect(2, QStringLiteral("perioday.ini"), clMaroon);
    EXPECT_EQ(ColourOf(Grid(1, 0), 9), clMaroon);
    EXPECT_EQ(ColourOf(Grid(1, 0), 3), Unmarked(Grid(1, 0), 3));
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("3"));
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" kept "));
    // An ordinary change of month goes back to jobdates.ini and writes the caption anew, so the
    // schedule lasts for one fill.
    form.ComboMonthChange();
    EXPECT_EQ(ColourOf(Grid(1, 0), 9), Unmarked(Grid(1, 0), 9));
    EXPECT_EQ(ColourOf(Grid(1, 0), 3), clBlue);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 2005 "));
}

// Runs the open command and answers its file dialog with `file` (empty:
// cancel).
void OpenMarks(TMainForm &form, const QString &file)
{
    // Set inside the handler and checked at the end, so that a click that brings up no file dialog
    // does not pass unnoticed.
    bool answered = false;
    testsupport::AnswerNextModal([&] { QTest::mouseClick(form.bbtnOpen, Qt::LeftButton); },
                                 [&](QWidget *modal) {
                                     auto *dialog = qobject_cast<QFileDialog *>(modal);
                                     ASSERT_NE(dialog, nullptr);
                                     answered = true;
                                     EXPECT_EQ(dialog->objectName(), QStringLiteral("OpenDialog"));
                                     // The dialog has to start in the program's own folder,
                                     // whatever was opened before.
                                     EXPECT_EQ(dialog->directory(), QDir(form.FAppDir));
                                     if (file.isEmpty()) {
                                         dialog->reject();
                                         return;
                                     }
                                     // Typed as a user would: selectFile() goes
                                     // through the file model, which fills in
                                     // the background.
                                     auto *name = dialog->findChild<QLineEdit *>(
                                         QStringLiteral("fileNameEdit"));
                                     ASSERT_NE(name, nullptr);
                                     name->setText(file);
                                     // Called through QDialog because accept() is protected in
                                     // QFileDialog; the virtual call still runs the file dialog's
                                     // own version.
                                     static_cast<QDialog *>(dialog)->accept();
                                 });
    EXPECT_TRUE(answered);
}

TEST_F(MainFormMonthsTest, OpenCommandPaintsTheChosenFileOverTheMonthsShown)
{
    CopyFixture(QStringLiteral("reddates_layered.ini"), QStringLiteral("reddates.ini"));
    CopyFixture(QStringLiteral("jobdates_2005.ini"), QStringLiteral("jobdates.ini"));
    UseLayout(1);
    TMainForm &form = Open(QDate(2005, 3, 14));
    TMonthObj *march = Grid(1, 0);

    // Puts the text and colour of all 126 cells, the caption and the day count into one string, so
    // a single comparison shows whether anything visible has changed.
    auto snapshot = [&] {
        QStringList all;
        for (int c = 0; c < 3; ++c)
            for (int d = 0; d < 7; ++d)
                for (int w = 0; w < 6; ++w)
                    all << Grid(c, 0)->GetDate(d, w) + QLatin1Char('/') +
                               QString::number(Grid(c, 0)->DateColor(d, w));
        return all.join(QLatin1Char(' ')) + form.gbGroupYear->title() + form.lCountDays->text();
    };
    const QString before = snapshot();
    // Cancelling the dialog must leave the window exactly as it was.
    OpenMarks(form, QString());
    EXPECT_EQ(snapshot(), before);

    // The chosen file takes the place of the job dates, not of the red dates: the 3rd and 8th of
    // March fall back to their red date colours, and the count is that of the chosen file.
    OpenMarks(form, testsupport::DataPath(QStringLiteral("open_marks.ini")));
    EXPECT_EQ(ColourOf(march, 20), clBlue);
    EXPECT_EQ(ColourOf(march, 3), clLime); // the job date is gone, the red dates are back
    EXPECT_EQ(ColourOf(march, 8), clRed);
    EXPECT_EQ(ColourOf(Grid(0, 0), 10), Unmarked(Grid(0, 0), 10));
    EXPECT_EQ(march->MonthName, QStringLiteral("Март"));
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("1"));
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 2005 "));

    // A change of month paints jobdates.ini again.
    ChooseMonth(3);
    // April and back to March: two real changes of month, the second of which fills the March grid
    // again.
    ChooseMonth(2);
    EXPECT_EQ(ColourOf(march, 3), clBlue);
    EXPECT_EQ(ColourOf(march, 20), Unmarked(march, 20));
}

// Every fill reads the mark file anew: a change made outside the program
// between two fills shows at the next one, be the file just written or left
// alone long enough for its parsed content to be kept between fills.
TEST_F(MainFormMonthsTest, AMarkFileChangedOutsideShowsAtTheNextFill)
{
    using testsupport::OutsideEdit;
    // The file is built as bytes in the ANSI encoding, since the month key is Cyrillic and the
    // bytes go to disk as they are.
    const auto marks = [](const char *days) {
        return platform::EncodeAnsi(QStringLiteral("[2005]\r\nМарт=%1\r\n").arg(days));
    };
    UseLayout(1);
    TMainForm &form = Open(QDate(2005, 3, 14));
    // March stands in the third grid while February is chosen and in the second once March is, so
    // it is looked up by name at each use. FCols is the last column index, hence the <=.
    const auto march = [&] {
        for (int c = 0; c <= form.FCols; ++c)
            if (Grid(c, 0)->MonthName == QStringLiteral("Март"))
                return Grid(c, 0);
        ADD_FAILURE() << "March is not shown";
        return Grid(0, 0);
    };
    const QString jobDates = FilePath(QStringLiteral("jobdates.ini"));
    // Each kind of outside change is tried on a file just written and on one left alone for a
    // while, as the content may be kept in the second case.
    for (const bool settled : {false, true}) {
        for (const OutsideEdit edit : testsupport::kOutsideEdits) {
            ASSERT_TRUE(testsupport::WriteBytes(jobDates, marks("10,11")));
            if (settled)
                QThread::msleep(3500); // older than any file system's clock step
            // Two fills, so that the second could already use kept content. It ends on February,
            // which makes the later choice of March a real change.
            ChooseMonth(2);
            ChooseMonth(1);
            ASSERT_EQ(ColourOf(march(), 10), clBlue);
            ASSERT_EQ(ColourOf(march(), 12), Unmarked(march(), 12));

            // The new list is as long as the old one, "12,13" for "10,11", so the size of the file
            // does not give the change away.
            ASSERT_TRUE(testsupport::EditOutside(edit, jobDates, marks("12,13")));
            ChooseMonth(2);
            // With the file deleted neither the old nor the new days may be blue; otherwise the
            // mark has to move from the 10th to the 12th.
            const bool gone = edit == OutsideEdit::Deleted;
            EXPECT_EQ(ColourOf(march(), 10), Unmarked(march(), 10)) << int(edit) << settled;
            EXPECT_EQ(ColourOf(march(), 12), gone ? Unmarked(march(), 12) : clBlue)
                << int(edit) << settled;
        }
    }
}

// Six grids and the box around them drawn again at a month step, key by
// key, as the window paints them: none of it is handed to Qt's pool of
// threads, whose waking cost a step more than its drawing.
TEST_F(MainFormMonthsTest, AMonthStepIsPaintedWithoutThePoolOfThreads)
{
    UseLayout(2);
    Open(QDate(2007, 3, 14));
    // The click puts the keyboard focus into the calendar, where the Page Down keys below are
    // sent.
    DayOf(GridOf(2007, 3), 14).Click();
    // The focus widget is asked for at every step, as the focus can move to another day or grid
    // with the month. Processing the events lets the painting happen inside the step and so inside
    // the measured stretch.
    const auto step = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCoreApplication::processEvents();
    };
    step(); // the frames are drawn and kept
    const QString before = Grid(0, 0)->MonthName;
    const std::optional<bool> worked = testsupport::ThreadPoolWorkedDuring([&] {
        for (int i = 0; i < 6; ++i) // past the last month shown
            step();
    });
    // Without this check, keys that did nothing would paint nothing, and the test would pass for
    // the wrong reason.
    ASSERT_NE(Grid(0, 0)->MonthName, before) << "the keys stepped no month";
    // An empty result means that the threads could not be observed, which is different from false,
    // so the test is skipped and not counted as passed.
    if (!worked)
        GTEST_SKIP() << "no /proc to see the threads in";
    EXPECT_FALSE(*worked);
}

} // namespace
