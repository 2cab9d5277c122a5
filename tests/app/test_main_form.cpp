// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the real widgets: start-up, settings, layouts, days
// direction, activation and exit.
#include "MainFormFixture.h"

#include "app/MainLayout.h"
#include "app/MonthPlacement.h"
#include "app/monthnotes/MonthNotesList.h"
#include "platform/DatePicker.h"
#include "platform/IniFile.h"
#include "platform/RadioGroup.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives the main window through its real widgets and compares what it shows with what it leaves
// in calendar.ini. Most tests write an ini file or none, open the window on a given date, click,
// and close it, since the settings are written at exit. The helpers up to the first test read the
// grids' positions and sizes, so a layout is judged by where the cells are. Choosing another
// layout makes new grids, so a grid has to be fetched again afterwards. The last tests are about
// error boxes, which take the activation from the window and could be raised again when it
// returns.
int GridCount(TMainForm &form)
{
    int count = 0;
    for (const auto &column : form.FMonths)
        for (TMonthObj *grid : column)
            count += grid != nullptr;
    return count;
}

// The cell of the given day (1-based) of the month a grid shows.
DayRef CellOf(TMonthObj *grid, const TYear &table, int month, int day)
{
    // Days are counted from 1 by the caller and from 0 by CellOfDay; months count from 0. March 14
    // is therefore asked for as month 2, day 14, and looked up as day 13 of Months[2].
    const DayCell cell = CellOfDay(day - 1, table.Months[month].FirstDay);
    return DayRef{grid, GridCell{cell.weekday, cell.week}};
}

// Whether the grid puts the weekdays down (the Tuesday under the Monday).
bool WeekdaysDown(TMonthObj *grid)
{
    // An equal x with a greater y means the second weekday lies straight below the first.
    // WeekdaysAcross swaps the axes, so both can never hold for one grid.
    return grid->CellRect(1, 0).x() == grid->CellRect(0, 0).x() &&
           grid->CellRect(1, 0).y() > grid->CellRect(0, 0).y();
}

bool WeekdaysAcross(TMonthObj *grid)
{
    return grid->CellRect(1, 0).y() == grid->CellRect(0, 0).y() &&
           grid->CellRect(1, 0).x() > grid->CellRect(0, 0).x();
}

QSize ClientOf(TMainForm &form)
{
    // Measures the central widget, so the menu bar, whose height depends on the style and font,
    // stays out of the comparison.
    return form.centralWidget()->size();
}

TEST_F(MainFormTest, FirstStartInAnEmptyDirectory)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    ASSERT_TRUE(QFile::exists(FilePath(QStringLiteral("calendar.ini"))));
    // The file is made at start but stays empty; its keys come only at exit.
    EXPECT_EQ(QFileInfo(FilePath(QStringLiteral("calendar.ini"))).size(), 0);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Orvalen"));
    EXPECT_EQ(ClientOf(form), ClientSizeOf({510, 457}));
    // 411 is 457 less 46, the same difference as between the 285 and the panels' 239 in the
    // three-month test. The menu bar comes on top of it.
    EXPECT_EQ(form.height(), 411 + form.menuBar()->height());
    EXPECT_EQ(form.minimumSize(), form.maximumSize()); // fixed size
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.bbtnEvent->text(), QStringLiteral(">>"));
    EXPECT_EQ(form.rgModeDays->ItemIndex(), 0);
    // Item 2 is the layout of six grids, the default; items 0 and 1 show one and three.
    EXPECT_EQ(form.cboxCalendarStyle->currentIndex(), 2);

    // An ASSERT, because the loops below use each of the six grids without a null check.
    ASSERT_EQ(GridCount(form), 6);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(Grid(c, r)->geometry(), GridRect(c, r));
            EXPECT_TRUE(WeekdaysDown(Grid(c, r)));
        }
    // The current month stands in the middle column of the upper row, with a month to its left.
    EXPECT_EQ(Grid(1, 0)->MonthName, QStringLiteral("Март"));
    EXPECT_EQ(Grid(1, 0)->GridYear, 2007);
    EXPECT_EQ(form.FCurMonth, Grid(1, 0));
    EXPECT_EQ(form.edYear->text(), QStringLiteral("2007")); // a year, no digit grouping
    EXPECT_EQ(form.lYearDaysCnt->text(), QStringLiteral("365"));
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 2007 "));

    // Today's cell has the focus; the activation filed its date.
    const DayRef today = CellOf(Grid(1, 0), form.FYear, 2, 14);
    EXPECT_TRUE(today.HasFocus());
    EXPECT_EQ(today.Text(), QStringLiteral("14"));
    EXPECT_EQ(form.ldate1->text(), QStringLiteral("14.03.2007"));

    Close();
    // The file was empty, so the whole of it can be compared: section, order of the keys and CR LF
    // line ends.
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini"))),
              QByteArray("[Settings]\r\nCalendarStyle=2\r\nmodeDays=0\r\nShowEventPanel=0\r\n"));
}

// One settings file with what the window must show for it and what it must leave behind. The rows
// are filled by position, so the order of the fields matters.
struct SettingsCase {
    const char *name;
    // May leave keys out, which tests the default of each missing one.
    QStringList lines; // the Settings section's keys
    int layoutItem;
    int modeItem;
    bool panelShown;
    int grids;
    // True for weekdays from left to right, false for weekdays downwards.
    bool across;     // how the grids are laid out
    // Lists all three keys in a fixed order, whatever order the file had them in.
    QString written; // the keys as written back at exit
};

// A missing, unreadable or out-of-range value falls back to its default: layout 2, direction 0,
// panel hidden. Each value is judged alone, so "modeDays=7" with "ShowEventPanel=1" loses the
// direction but keeps the panel. "0x0" counts as a number: it gives layout 0 and not the default
// 2.
TEST_F(MainFormTest, SettingsAreReadWithDefaultsAndWrittenBack)
{
    const SettingsCase cases[] = {
        {"three across, panel",
         {"CalendarStyle=1", "modeDays=1", "ShowEventPanel=1"},
         1,
         1,
         true,
         3,
         true,
         "CalendarStyle=1\r\nmodeDays=1\r\nShowEventPanel=1"},
        {"hexadecimal zero",
         {"CalendarStyle=0x0"},
         0,
         0,
         false,
         1,
         false,
         "CalendarStyle=0\r\nmodeDays=0\r\nShowEventPanel=0"},
        {"no number",
         {"CalendarStyle=abc", "ShowEventPanel=abc"},
         2,
         0,
         false,
         6,
         false,
         "CalendarStyle=2\r\nmodeDays=0\r\nShowEventPanel=0"},
        {"no such layout",
         {"CalendarStyle=5"},
         2,
         0,
         false,
         6,
         false,
         "CalendarStyle=2\r\nmodeDays=0\r\nShowEventPanel=0"},
        // A value out of range shows the default and is written back as it.
        {"days above the items",
         {"modeDays=7", "ShowEventPanel=1"},
         2,
         0,
         true,
         6,
         false,
         "CalendarStyle=2\r\nmodeDays=0\r\nShowEventPanel=1"},
        {"days below the items",
         {"modeDays=-5", "CalendarStyle=1"},
         1,
         0,
         false,
         3,
         false,
         "CalendarStyle=1\r\nmodeDays=0\r\nShowEventPanel=0"},
        {"days as -1",
         {"modeDays=-1"},
         2,
         0,
         false,
         6,
         false,
         "CalendarStyle=2\r\nmodeDays=0\r\nShowEventPanel=0"},
        {"panel switch out of range",
         {"modeDays=1", "ShowEventPanel=2"},
         2,
         1,
         false,
         6,
         true,
         "CalendarStyle=2\r\nmodeDays=1\r\nShowEventPanel=0"},
    };
    for (const SettingsCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the file the row before has left, so no row sees another's settings.
        WriteIni(QStringLiteral("calendar.ini"),
                 QStringList{QStringLiteral("[Settings]")} + c.lines);
        TMainForm &form = Open();
        EXPECT_EQ(form.cboxCalendarStyle->currentIndex(), c.layoutItem);
        EXPECT_EQ(form.rgModeDays->ItemIndex(), c.modeItem);
        EXPECT_EQ(form.FShowEventPanel, c.panelShown);
        EXPECT_EQ(GridCount(form), c.grids);
        EXPECT_EQ(WeekdaysAcross(Grid(0, 0)), c.across);
        // Checked besides the line above because a grid laid out in neither way would pass the
        // first check whenever across is false.
        EXPECT_EQ(WeekdaysDown(Grid(0, 0)), !c.across);
        Close();
        // Keys already in the file keep their lines; compare the values.
        const TIniFile ini(FilePath(QStringLiteral("calendar.ini")));
        QStringList written;
        // Reads the keys in the order of the table's text. A key missing from the file would give
        // an empty value here and fail the comparison.
        for (const char *key : {"CalendarStyle", "modeDays", "ShowEventPanel"})
            written << QLatin1String(key) + QLatin1Char('=') +
                           ini.ReadString(QStringLiteral("Settings"), QLatin1String(key), {});
        EXPECT_EQ(written.join(QStringLiteral("\r\n")), c.written);
    }
}

TEST_F(MainFormTest, ThreeMonthsWithTheEventPanelShown)
{
    WriteIni(QStringLiteral("calendar.ini"),
             {"[Settings]", "CalendarStyle=1", "modeDays=1", "ShowEventPanel=1"});
    TMainForm &form = Open();
    EXPECT_EQ(ClientOf(form), ClientSizeOf({640, 285}));
    EXPECT_EQ(form.bbtnEvent->text(), QStringLiteral("<<"));
    EXPECT_EQ(form.MainPanel->geometry(), QRect(0, 0, 504, 239));
    EXPECT_EQ(form.EventPanel->geometry(), QRect(634 - 128, 0, 128, 239));
    EXPECT_EQ(form.gbGroupYear->geometry(), QRect(0, 239 - 190, 504, 190));
    // The place the memo alone would take (186 high, to the bottom) holds the
    // memo and, under it, the month's notes with their caption.
    EXPECT_EQ(form.NoteBox()->y(), 239 - 186);
    EXPECT_EQ(form.MonthNotes()->geometry().bottom(), 238);
    const auto *caption = form.findChild<QLabel *>(QStringLiteral("lMonthNotes"));
    EXPECT_EQ(form.MonthNotes()->y(), caption->geometry().bottom() + 1);
    EXPECT_EQ(caption->y(), form.NoteBox()->geometry().bottom() + 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(Grid(c, 0)->x(), 4 + 166 * c);
    EXPECT_EQ(form.FCurMonth, Grid(1, 0));
    // The panel is out of view when bbtnEvent narrows the window.
    QTest::mouseClick(form.bbtnEvent, Qt::LeftButton);
    EXPECT_EQ(ClientOf(form), ClientSizeOf({510, 285}));
    EXPECT_EQ(form.bbtnEvent->text(), QStringLiteral(">>"));
    EXPECT_EQ(form.EventPanel->geometry(), QRect(504 - 128, 0, 128, 239));
    QTest::mouseClick(form.bbtnEvent, Qt::LeftButton);
    EXPECT_EQ(ClientOf(form), ClientSizeOf({640, 285}));
}

TEST_F(MainFormTest, LayoutChangeRebuildsTheGridsAndKeepsTheChosenMonth)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    ChooseLayout(0);
    ASSERT_EQ(GridCount(form), 1);
    EXPECT_EQ(Grid(0, 0)->geometry(), GridRect(0, 0));
    EXPECT_EQ(ClientOf(form), ClientSizeOf({510, 285}));
    EXPECT_EQ(form.gbGroupYear->height(), 190);
    // The choice follows the month and not the position: March was in the middle column before and
    // is now the only grid.
    EXPECT_EQ(form.FCurMonth, Grid(0, 0));
    EXPECT_EQ(Grid(0, 0)->MonthName, QStringLiteral("Март"));
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 2007 "));

    ChooseLayout(1);
    ASSERT_EQ(GridCount(form), 3);
    // With three grids the chosen month is back in the middle column.
    EXPECT_EQ(form.FCurMonth, Grid(1, 0));
    EXPECT_EQ(Grid(1, 0)->MonthName, QStringLiteral("Март"));
    EXPECT_EQ(ClientOf(form), ClientSizeOf({510, 285}));

    // The next activation focuses the remembered day of the chosen month.
    form.FCurMonth->Day = 31;
    ChooseMonth(1); // February 2007: the 31st goes to the 28th
    form.FCurMonth = Grid(1, 0);
    // A second window takes the activation away, so that the main window gets a real activation
    // event when it comes back.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Month 1 is February, which has 28 days in 2007, so the remembered 31 has to be lowered to 28
    // to find a cell.
    EXPECT_TRUE(CellOf(Grid(1, 0), form.FYear, 1, 28).HasFocus());

    Close();
    TIniFile ini(FilePath(QStringLiteral("calendar.ini")));
    // The default -9 is no layout, so a missing key cannot pass for the right answer.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("CalendarStyle"), -9), 1);
}

TEST_F(MainFormTest, DaysDirectionMovesCellsAndKeepsTextsAndColours)
{
    // Two different colours on known days, so a repaint that lost or mixed them would show up.
    WriteIni(QStringLiteral("reddates.ini"), {"[Март]", "RedDates=8", "AquaDates=1,2"});
    TMainForm &form = Open(QDate(2007, 3, 14));
    struct Shown {
        QString text;
        std::uint32_t colour;
    };
    // Goes by weekday and week and not by position on screen, 6 grids of 42 cells or 252 entries.
    // Since these indexes do not turn with the direction, the two lists must be equal entry by
    // entry.
    auto snapshot = [&] {
        std::vector<Shown> all;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                for (int d = 0; d < 7; ++d)
                    for (int w = 0; w < 6; ++w)
                        all.push_back({Grid(c, r)->GetDate(d, w), Grid(c, r)->DateColor(d, w)});
        return all;
    };
    const auto before = snapshot();
    QTest::mouseClick(form.rgModeDays->Button(1), Qt::LeftButton);
    ASSERT_EQ(form.rgModeDays->ItemIndex(), 1);
    const auto after = snapshot();
    // The loop below uses one index for both lists, so unequal lengths must stop the test first.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].text, after[i].text) << i;
        EXPECT_EQ(before[i].colour, after[i].colour) << i;
    }
    // Equal lists alone would also fit a click that did nothing; this shows that the cells really
    // moved.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(WeekdaysAcross(Grid(c, r)));
    EXPECT_EQ(CellOf(Grid(1, 0), form.FYear, 2, 1).Text(), QStringLiteral("1"));
}

TEST_F(MainFormTest, FindMonthTakesTheFirstSelectedGridInRowOrder)
{
    TMainForm &form = Open();
    // Opening the window may have left a grid selected, so all the marks are cleared first.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            Grid(c, r)->Selected = false;
    EXPECT_EQ(form.FindMonth(), nullptr);
    // The two marks tell the orders apart: by rows the grid at column 2, row 0 comes first, by
    // columns the one at column 0, row 1 would.
    Grid(2, 0)->Selected = true;
    Grid(0, 1)->Selected = true;
    EXPECT_EQ(form.FindMonth(), Grid(2, 0));
    // Finding a grid takes its mark away, but leaves the others. Each further call therefore gives
    // the next marked grid, until none is left and the result is null.
    EXPECT_FALSE(Grid(2, 0)->Selected);
    EXPECT_TRUE(Grid(0, 1)->Selected);
    EXPECT_EQ(form.FindMonth(), Grid(0, 1));
    EXPECT_EQ(form.FindMonth(), nullptr);
}

TEST_F(MainFormTest, ExitCommandWritesTheSettingsAsTheyStand)
{
    TMainForm &form = Open();
    ChooseLayout(0);
    QTest::mouseClick(form.rgModeDays->Button(1), Qt::LeftButton);
    // The command closes the window, but its object lives on until Close below, so it can still be
    // asked whether it is visible.
    form.mnExit->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini"))),
              QByteArray("[Settings]\r\nCalendarStyle=0\r\nmodeDays=1\r\nShowEventPanel=0\r\n"));
    // Destroying the closed window writes nothing more.
    QFile::remove(FilePath(QStringLiteral("calendar.ini")));
    Close();
    EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("calendar.ini"))));

    // The next start opens as it was left.
    WriteIni(QStringLiteral("calendar.ini"), {"[Settings]", "CalendarStyle=0", "modeDays=1"});
    TMainForm &again = Open();
    EXPECT_EQ(GridCount(again), 1);
    EXPECT_TRUE(WeekdaysAcross(Grid(0, 0)));
}

TEST_F(MainFormTest, SettingsFileGoneAtExitIsNotCreated)
{
    Open();
    // The start has made the file, so it has to be removed while the window is open. The exit
    // writes into an existing file but makes no new one.
    QFile::remove(FilePath(QStringLiteral("calendar.ini")));
    Close();
    EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("calendar.ini"))));
}

// A home that takes no settings file shows what a first start shows.
TEST_F(MainFormTest, SettingsFileThatCannotBeHadGivesTheFirstStartDefaults)
{
    // A directory in the settings file's place: it can be neither created nor read.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("calendar.ini")));
    TMainForm &form = Open();
    EXPECT_EQ(form.cboxCalendarStyle->currentIndex(), 2);
    EXPECT_EQ(form.rgModeDays->ItemIndex(), 0);
    EXPECT_FALSE(form.FShowEventPanel);
    EXPECT_TRUE(WeekdaysDown(Grid(0, 0)));
}

// A settings file the program may not write is said in a box at exit, with
// the file's name; the file stays as it was.
TEST_F(MainFormTest, SettingsThatCannotBeWrittenAreSaidAtExit)
{
    SKIP_WITHOUT_POSIX();
    WriteIni(QStringLiteral("calendar.ini"), {"[Settings]", "CalendarStyle=2"});
    const QString file = FilePath(QStringLiteral("calendar.ini"));
    const QByteArray before = testsupport::ReadBytes(file);
    TMainForm &form = Open();
    QString said;
    {
        // The block ends the write protection before the later lines run, so the temporary folder
        // can be cleaned up again.
        const testsupport::ScopedReadOnlyFolder readOnly(m_dir.path());
        // Closing the window waits in the box's own loop, so the answer has to be set up before
        // the close. The Return key dismisses the box, and its text comes back for the check.
        said = testsupport::AnswerNextModal(
            [&] { form.close(); }, [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    }
    EXPECT_EQ(said, QStringLiteral("Не удаётся записать в ") + QDir::toNativeSeparators(file));
    EXPECT_EQ(testsupport::ReadBytes(file), before);
    // The window was closed in the block above, so only its object is left to destroy.
    m_form.reset();
}

TEST_F(MainFormTest, ControlsCarryTheirNamesAndTexts)
{
    TMainForm &form = Open();
    form.bbtnEvent->click(); // the memo is made when the panel first shows
    const char *names[] = {"MainPanel",     "EventPanel",      "rgModeDays", "rgStyle",
                           "ComboMonth",    "edYear",          "udYear",     "cboxCalendarStyle",
                           "lYearLeap",     "lYearDaysCnt",    "lDaysLeap",  "lCountDays",
                           "btnDateNumber", "btnDates",        "btnPeriod",  "bbtnOpen",
                           "bbtnEvent",     "gbGroupYear",     "DatesPanel", "ldate1",
                           "ldate2",        "bbtnEventRecord", "dtpEvent",   "meEvent"};
    for (const char *name : names)
        EXPECT_NE(form.findChild<QWidget *>(QLatin1String(name)), nullptr) << name;
    const char *actions[] = {"mnOpen",       "mnSave",  "mnLine00", "mnExit",
                             "mnDateNumber", "mnDates", "mnPeriod", "mnAbout"};
    for (const char *name : actions)
        EXPECT_NE(form.findChild<QAction *>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(form.mnFile->title(), QStringLiteral("&Файл"));
    EXPECT_EQ(form.mnService->title(), QStringLiteral("&Сервис"));
    EXPECT_EQ(form.mnQuestion->title(), QStringLiteral("&?"));
    EXPECT_TRUE(form.mnLine00->isSeparator());
    EXPECT_EQ(form.ComboMonth->count(), 12);
    EXPECT_EQ(form.ComboMonth->maxVisibleItems(), 12);
    EXPECT_EQ(form.ComboMonth->geometry().topLeft(), QPoint(172, 5));
    EXPECT_EQ(form.bbtnOpen->toolTip(),
              QStringLiteral("Открыть указанный файл раскраски дат (синим цветом)"));
    EXPECT_EQ(form.rgStyle->ItemIndex(), 0);
    EXPECT_TRUE(form.gbGroupYear->font().bold());
    EXPECT_FALSE(form.ComboMonth->font().bold());
    EXPECT_EQ(form.ComboMonth->font().pointSize(), 8);
    EXPECT_EQ(form.ldate1->cursor().shape(), Qt::PointingHandCursor);
}

// Gives the main window back the activation, as the window manager does
// when a box closes (the offscreen platform does not), closes every modal
// box that shows up within `ms`, and returns how many did. A timer does the
// closing, so that it also runs inside a box's own loop; after three boxes it
// stops giving the activation back, which ends a loop of boxes.
int ReactivateAndCountBoxes(TMainForm &form, int ms)
{
    int boxes = 0;
    QTimer closer;
    closer.setInterval(20);
    // The lambda holds references to locals. The timer that runs it is a local too, so it cannot
    // fire after they are gone.
    QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Counted once for each box the timer meets: it closes the box in the same tick, so a
        // second count needs a new box.
        ++boxes;
        modal->close();
        if (boxes < 3)
            form.activateWindow();
    });
    // Started before the activation, because that may open a box whose loop would hold this
    // function up with nothing to close it.
    closer.start();
    form.activateWindow();
    QTest::qWait(ms);
    return boxes;
}

// A day of a year the notes do not hold is framed like any other, with no
// box on the click nor on the activations after it; a grid day that is no
// date (a February that remembers the 31st) shows its error box once, with
// the year as the user writes it, and the activation does not bring it back.
TEST_F(MainFormTest, ErrorBoxOfADayClickDoesNotComeBackWithTheActivation)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    form.udYear->SetPosition(-4);
    QTest::keyClick(form.edYear, Qt::Key_Down); // the year -5
    ASSERT_EQ(Grid(1, 0)->GridYear, -4);
    const DayRef cell = CellOf(Grid(1, 0), form.FYear, 2, 10);
    const QString message =
        testsupport::AnswerNextModal([&] { cell.Click(); }, [](QWidget *box) { box->close(); });
    EXPECT_EQ(message, QString());
    EXPECT_EQ(ReactivateAndCountBoxes(form, 300), 0);
    EXPECT_EQ(form.FCurMonth, Grid(1, 0));
    EXPECT_EQ(form.FramedDay(), (CalendarDay{{-4, 3, 10}, false}));
    EXPECT_TRUE(cell.HasFocus());

    Grid(0, 0)->Day = 31; // February -5
    Grid(0, 0)->Selected = true;
    const QString error = testsupport::AnswerNextModal(
        [&] { QTest::mouseClick(form.gbGroupYear, Qt::LeftButton, {}, QPoint(2, 2)); },
        [](QWidget *box) { box->close(); });
    EXPECT_EQ(error, QStringLiteral("«31.2.-5» — неверная дата"));
    EXPECT_EQ(ReactivateAndCountBoxes(form, 500), 0);
    EXPECT_TRUE(form.isActiveWindow());

    // Another day of a sound year works again at once.
    form.udYear->SetPosition(2006);
    QTest::keyClick(form.edYear, Qt::Key_Up);
    CellOf(Grid(1, 0), form.FYear, 2, 12).Click();
    EXPECT_EQ(ReactivateAndCountBoxes(form, 200), 0);
    EXPECT_EQ(form.FCurMonth, Grid(1, 0));
    EXPECT_EQ(form.dtpEvent->Date(), QDate(2007, 3, 12));
}

// The activation focuses the framed day of any year without a box.
TEST_F(MainFormTest, ActivationOnADayOfAFarYearShowsNoBox)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    form.udYear->SetPosition(-4);
    QTest::keyClick(form.edYear, Qt::Key_Down);
    form.FCurMonth = Grid(1, 0);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const QString message = testsupport::AnswerNextModal(
        [&] {
            form.activateWindow();
            QTest::qWait(200);
        },
        [](QWidget *box) { box->close(); });
    EXPECT_EQ(message, QString());
    EXPECT_EQ(ReactivateAndCountBoxes(form, 300), 0);
    EXPECT_EQ(form.FramedDay(), (CalendarDay{{-4, 3, 14}, false}));
    EXPECT_EQ(form.ldate1->text(), QStringLiteral("14.03.-5"));
}

} // namespace

// The window's buttons and boxes that show a picture or an arrow have names a
// screen reader reads.
TEST_F(MainFormTest, PictureButtonsArrowsAndTheYearBoxHaveNames)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    const struct {
        QWidget *widget;
        const char *name;
    } cases[] = {
        {form.btnDateNumber, "Число дня"},
        {form.btnDates, "Даты"},
        {form.btnPeriod, "Период"},
        {form.bbtnOpen, "Открыть файл раскраски дат"},
        {form.edYear, "Год"},
        {form.udYear, "Год назад или вперёд"},
        {form.udYear->findChild<QToolButton *>(QStringLiteral("udYear_up")), "Год вперёд"},
        {form.udYear->findChild<QToolButton *>(QStringLiteral("udYear_down")), "Год назад"},
        {form.bbtnEventRecord, "Запомнить заметку"},
        {form.dtpEvent->findChild<QToolButton *>(), "Открыть календарь"},
        {form.dtpEvent->FocusBox(), "Дата заметки"},
        {form.bbtnEvent, "Показать или скрыть заметки"},
        {form.NoteBox(), "Заметка"},
        {form.MonthNotes(), "Заметки месяца"}};
    for (const auto &c : cases) {
        ASSERT_NE(c.widget, nullptr) << c.name;
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(read, nullptr) << c.name;
        EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
}
