// SPDX-License-Identifier: GPL-3.0-or-later
// The year layout ("Год": January to December in three rows of four) and the
// week numbers ("Номера недель") on the real window: what they show, the
// navigation in the year, their keys in calendar.ini and the room they take.
#include "MainFormFixture.h"

#include "TestSupport.h"
#include "app/EventNotes.h"
#include "app/today/TodayFeature.h"
#include "calendar/WeekStrip.h"
#include "marks/LayoutItems.h"
#include "platform/DatePicker.h"
#include "platform/RadioGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

namespace {

using WeekRows = std::array<std::uint8_t, 6>;

class YearLayoutTest : public MainFormTest {
protected:
    // The grid of month `month` (0 = January) in the year layout.
    TMonthObj *MonthGrid(int month) { return Grid(month % 4, month / 4); }

    int GridCount()
    {
        int count = 0;
        for (const auto &column : Form().FMonths)
            count += static_cast<int>(
                std::count_if(column.begin(), column.end(), [](TMonthObj *grid) { return grid; }));
        return count;
    }

    QByteArray Settings() const
    {
        return testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini")));
    }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    static WeekRows WeeksOf(const TMonthObj *grid)
    {
        WeekRows rows{};
        for (std::uint8_t w = 0; w < rows.size(); ++w)
            rows[w] = grid->WeekNumber(w);
        return rows;
    }

    // The focused day is `day` of month `month` (0..11) of the year shown
    // in the year layout, and the picker shows its date.
    void ExpectFocusOn(int year, int month, int day)
    {
        SCOPED_TRACE(testing::Message() << day << '.' << month + 1 << '.' << year);
        EXPECT_EQ(Form().FYear.Year, year);
        EXPECT_EQ(FocusedDay(), DayOf(MonthGrid(month), day));
        EXPECT_EQ(Form().FCurMonth, MonthGrid(month));
        EXPECT_EQ(Form().dtpEvent->Date(), QDate(year, month + 1, day));
    }

    // Every grid in row order shows its month of `year`.
    void ExpectYearShown(int year)
    {
        EXPECT_EQ(Form().gbGroupYear->title(), QStringLiteral(" %1 ").arg(year));
        for (int m = 0; m < 12; ++m) {
            ASSERT_NE(MonthGrid(m), nullptr) << m;
            EXPECT_EQ(MonthGrid(m)->MonthName, Form().ComboMonth->itemText(m));
            EXPECT_EQ(MonthGrid(m)->GridYear, year);
        }
    }
};

const QString kYearOn = QStringLiteral("YearLayout=1");

// Both directions of the days: twelve grids, January to December of the
// chosen year in three rows of four, each with its days on their weekdays,
// inside a window wide enough for them; today is focused in its month.
TEST_F(YearLayoutTest, YearShowsJanuaryToDecemberInBothDirections)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "modeDays " << mode);
        TMainForm &form =
            OpenWith({kYearOn, QStringLiteral("modeDays=%1").arg(mode)}, QDate(2007, 3, 14));
        EXPECT_EQ(form.cboxCalendarStyle->currentIndex(), kLayoutYear);
        EXPECT_EQ(form.cboxCalendarStyle->currentText(), QStringLiteral("Год"));
        ASSERT_EQ(GridCount(), 12);
        ExpectYearShown(2007);
        const QRect group = form.gbGroupYear->rect();
        for (int m = 0; m < 12; ++m) {
            TMonthObj *grid = MonthGrid(m);
            EXPECT_EQ(grid->geometry(), GridRect(m % 4, m / 4)) << m;
            EXPECT_TRUE(group.contains(grid->geometry())) << m;
            EXPECT_TRUE(grid->isVisible());
            EXPECT_EQ(grid->DaysMode(), mode);
            const DayRef first = DayOf(grid, 1);
            EXPECT_EQ(first.cell.weekday, QDate(2007, m + 1, 1).dayOfWeek() - 1) << m;
            EXPECT_EQ(first.cell.week, 0);
        }
        // The main panel holds the four columns; the window is as much wider.
        EXPECT_EQ(form.MainPanel->width(), 670);
        EXPECT_EQ(form.gbGroupYear->width(), 670);
        EXPECT_EQ(form.centralWidget()->size(), ClientSizeOf({676, 629}));
        EXPECT_EQ(form.bbtnEvent->geometry().right(), form.MainPanel->width() - 3);
        ExpectFocusOn(2007, 2, 14);
        Close();
    }
}

// The layout list's "Год" builds the twelve grids around the day chosen
// before; the old key keeps the months' layout, the new one says "year".
TEST_F(YearLayoutTest, SwitchingToTheYearKeepsTheDayAndTheOldKeysValue)
{
    TMainForm &form = OpenWith({QStringLiteral("CalendarStyle=1")}, QDate(2007, 3, 14));
    DayOf(Grid(1, 0), 20).Click();
    QTest::keyClick(form.cboxCalendarStyle, Qt::Key_End); // "Год" at once, not through "6 месяцев"
    ASSERT_EQ(form.cboxCalendarStyle->currentIndex(), kLayoutYear);
    ASSERT_EQ(GridCount(), 12);
    ExpectYearShown(2007);
    EXPECT_EQ(form.FCurMonth, MonthGrid(2));
    EXPECT_EQ(form.FCurMonth->Day, 20);
    EXPECT_TRUE(DayOf(MonthGrid(2), 20)
                    .grid->IsChosen(DayOf(MonthGrid(2), 20).cell.weekday,
                                    DayOf(MonthGrid(2), 20).cell.week));
    Close();
    EXPECT_EQ(Settings(), QByteArray("[Settings]\r\nCalendarStyle=1\r\nmodeDays=0\r\n"
                                     "ShowEventPanel=0\r\nYearLayout=1\r\n"));

    Open(QDate(2007, 3, 14));
    EXPECT_EQ(Form().cboxCalendarStyle->currentIndex(), kLayoutYear);
    ASSERT_EQ(GridCount(), 12);
    ChooseLayout(kLayoutOneMonth);
    EXPECT_EQ(GridCount(), 1);
    Close();
    // Once written, the new key follows the layout.
    EXPECT_EQ(Settings(), QByteArray("[Settings]\r\nCalendarStyle=0\r\nmodeDays=0\r\n"
                                     "ShowEventPanel=0\r\nYearLayout=0\r\n"));
}

struct SettingsCase {
    const char *name;
    QStringList lines;
    int layoutItem;
    const char *written; // the section as written back at exit
};

// Files with the year key, and files written without it (as a first start
// writes them): the old key never takes a fourth value, in either direction.
TEST_F(YearLayoutTest, FilesWithAndWithoutTheYearKey)
{
    const char *const head = "[Settings]\r\n";
    const SettingsCase cases[] = {
        {"the year over one month",
         {"CalendarStyle=0", "YearLayout=1"},
         kLayoutYear,
         "CalendarStyle=0\r\nYearLayout=1\r\nmodeDays=0\r\nShowEventPanel=0\r\n"},
        {"the year off",
         {"CalendarStyle=1", "YearLayout=0"},
         kLayoutThreeMonths,
         "CalendarStyle=1\r\nYearLayout=0\r\nmodeDays=0\r\nShowEventPanel=0\r\n"},
        {"hexadecimal",
         {"YearLayout=0x1"},
         kLayoutYear,
         "YearLayout=1\r\nCalendarStyle=2\r\n"
         "modeDays=0\r\nShowEventPanel=0\r\n"},
        {"a file without the year key",
         {"CalendarStyle=1"},
         kLayoutThreeMonths,
         "CalendarStyle=1\r\nmodeDays=0\r\nShowEventPanel=0\r\n"},
        {"a fourth value of the old key is no year",
         {"CalendarStyle=3"},
         kLayoutSixMonths,
         "CalendarStyle=2\r\nmodeDays=0\r\nShowEventPanel=0\r\n"},
    };
    for (const SettingsCase &c : cases) {
        SCOPED_TRACE(c.name);
        TMainForm &form = OpenWith(c.lines, QDate(2007, 3, 14));
        EXPECT_EQ(form.cboxCalendarStyle->currentIndex(), c.layoutItem);
        const LayoutShape layout = LayoutOf(c.layoutItem);
        EXPECT_EQ(GridCount(), (layout.highestColumn + 1) * (layout.highestRow + 1));
        Close();
        EXPECT_EQ(Settings(), QByteArray(head) + c.written);
    }
}

// A year step shows the next year's twelve months, the frame staying in its
// month; a month chosen in the list moves the frame to that month's grid,
// and the months stay.
TEST_F(YearLayoutTest, YearAndMonthStepsInTheYear)
{
    WriteIni(QStringLiteral("jobdates.ini"),
             {"[2008]", "Март=3,4", "Октябрь=1,2,3", "[2007]", "Март=5"});
    TMainForm &form = OpenWith({kYearOn, QStringLiteral("modeDays=1")}, QDate(2007, 3, 14));
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("1"));
    QTest::keyClick(form.edYear, Qt::Key_Up);
    ExpectYearShown(2008);
    EXPECT_EQ(form.FCurMonth, MonthGrid(2));
    EXPECT_EQ(form.FCurMonth->Day, 14);
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("2"));

    ChooseMonth(9);
    ExpectYearShown(2008);
    EXPECT_EQ(form.FCurMonth, MonthGrid(9));
    EXPECT_EQ(form.FCurMonth->Day, 14);
    EXPECT_EQ(form.dtpEvent->Date(), QDate(2008, 10, 14));
    const DayRef framed = DayOf(MonthGrid(9), 14);
    EXPECT_TRUE(framed.grid->IsChosen(framed.cell.weekday, framed.cell.week));
    EXPECT_FALSE(MonthGrid(2)->IsChosen(DayOf(MonthGrid(2), 14).cell.weekday,
                                        DayOf(MonthGrid(2), 14).cell.week));
    // The chosen month is the one counted.
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("3"));
}

// The keys move the day from grid to grid inside the year without a refill,
// and past its ends into the next or the previous year, whose month of the
// day becomes the chosen one.
TEST_F(YearLayoutTest, DayKeysCrossGridsAndYears)
{
    TMainForm &form = OpenWith({kYearOn, QStringLiteral("modeDays=1")}, QDate(2008, 3, 14));
    DayOf(MonthGrid(2), 31).Click();
    TMonthObj *january = MonthGrid(0);
    Press(Qt::Key_Right); // a day on, weekdays across
    ExpectFocusOn(2008, 3, 1);
    Press(Qt::Key_PageDown);
    ExpectFocusOn(2008, 4, 1);
    Press(Qt::Key_End);
    ExpectFocusOn(2008, 4, 31);
    EXPECT_EQ(MonthGrid(0), january);
    EXPECT_EQ(form.ComboMonth->currentIndex(), 2); // moving inside the year chooses nothing

    DayOf(MonthGrid(11), 29).Click();
    Press(Qt::Key_Down); // a week on: 5 January 2009
    ExpectYearShown(2009);
    ExpectFocusOn(2009, 0, 5);
    EXPECT_EQ(form.ComboMonth->currentIndex(), 0);

    DayOf(MonthGrid(6), 16).Click();
    Press(Qt::Key_PageUp, Qt::ControlModifier); // a year back
    ExpectYearShown(2008);
    ExpectFocusOn(2008, 6, 16);
    EXPECT_EQ(form.ComboMonth->currentIndex(), 6);

    DayOf(MonthGrid(0), 10).Click();
    Press(Qt::Key_PageUp); // a month back, into December of the year before
    ExpectYearShown(2007);
    ExpectFocusOn(2007, 11, 10);
    EXPECT_EQ(form.ComboMonth->currentIndex(), 11);
}

// "Сегодня" comes back to today's year, its month and its day; a click on a
// day of any month makes that grid the current one.
TEST_F(YearLayoutTest, TodayAndClicksInTheYear)
{
    TMainForm &form = OpenWith({kYearOn}, QDate(2007, 3, 14));
    TypeYear(QStringLiteral("2010"));
    ChooseMonth(7);
    DayOf(MonthGrid(10), 9).Click();
    ExpectFocusOn(2010, 10, 9);
    form.Feature<TodayFeature>()->mnToday->trigger();
    ExpectYearShown(2007);
    EXPECT_EQ(form.ComboMonth->currentIndex(), 2);
    ExpectFocusOn(2007, 2, 14);
    EXPECT_TRUE(DayOf(MonthGrid(2), 14).Bold());
}

// Every layer of the other layouts shows in the year: the red dates, the
// job dates, the schedule's work days and the notes' marks.
TEST_F(YearLayoutTest, EveryLayerShowsInTheYear)
{
    WriteIni(QStringLiteral("reddates.ini"), {"[Январь]", "RedDates=1,2", "[Май]", "BlueDates=9"});
    WriteIni(QStringLiteral("jobdates.ini"), {"[2007]", "Декабрь=31"});
    WriteIni(QStringLiteral("perioday.ini"), {"[2007]", "Ноябрь=6"});
    WriteIni(QStringLiteral("events.ini"), {"[2007]", "05.08.2007=Отпуск"});
    OpenWith({kYearOn, "ShowPeriod=1", "PeriodColor=65280"}, QDate(2007, 3, 14));
    EXPECT_EQ(DayOf(MonthGrid(0), 1).Colour(), clRed);
    EXPECT_EQ(DayOf(MonthGrid(0), 2).Colour(), clRed);
    EXPECT_EQ(DayOf(MonthGrid(0), 3).Colour(), clWindowText);
    EXPECT_EQ(DayOf(MonthGrid(4), 9).Colour(), clBlue);
    EXPECT_EQ(DayOf(MonthGrid(11), 31).Colour(), clBlue);
    EXPECT_EQ(DayOf(MonthGrid(11), 28).Colour(), clWindowText);
    const DayRef workDay = DayOf(MonthGrid(10), 6);
    EXPECT_NE(MonthGrid(10)->Content().tints[workDay.cell.weekday][workDay.cell.week], kNoMark);
    const DayRef noted = DayOf(MonthGrid(7), 5);
    EXPECT_TRUE(MonthGrid(7)->Content().notes[noted.cell.weekday][noted.cell.week]);
}

// "Номера недель" in "Сервис": ISO weeks beside every week row, right where
// weeks cross a year end (2026 has 53 weeks, and 1 January 2027 is still in
// week 53); the grids and the window make room for them, in both directions.
TEST_F(YearLayoutTest, WeekNumbersBesideEveryWeekAndRightAtTheYearEnd)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "modeDays " << mode);
        TMainForm &form =
            OpenWith({kYearOn, QStringLiteral("modeDays=%1").arg(mode)}, QDate(2026, 12, 16));
        ASSERT_TRUE(form.mnService->actions().contains(MenuItem(form, "mnWeekNumbers")));
        EXPECT_EQ(MenuItem(form, "mnWeekNumbers")->text(), QStringLiteral("Номера недель"));
        EXPECT_TRUE(MenuItem(form, "mnWeekNumbers")->isCheckable());
        EXPECT_EQ(WeeksOf(MonthGrid(11)), WeekRows{}); // hidden: no number
        EXPECT_EQ(MonthGrid(11)->size(), kGridSize);

        MenuItem(form, "mnWeekNumbers")->trigger();
        EXPECT_EQ(WeeksOf(MonthGrid(11)), (WeekRows{49, 50, 51, 52, 53, 0}));
        EXPECT_EQ(WeeksOf(MonthGrid(0)), (WeekRows{1, 2, 3, 4, 5, 0}));
        const QSize grid = mode == 0 ? kGridSize + QSize(0, kWeekStripHeight)
                                     : kGridSize + QSize(kWeekStripWidth, 0);
        EXPECT_EQ(MonthGrid(11)->size(), grid);
        EXPECT_EQ(MonthGrid(11)->geometry(), GridRect(3, 2, grid));
        EXPECT_EQ(form.MainPanel->width(), mode == 0 ? 670 : 670 + 4 * kWeekStripWidth);
        EXPECT_EQ(form.gbGroupYear->height(), mode == 0 ? 534 + 3 * kWeekStripHeight : 534);

        QTest::keyClick(form.edYear, Qt::Key_Up);
        EXPECT_EQ(WeeksOf(MonthGrid(0)), (WeekRows{53, 1, 2, 3, 4, 0}));
        MenuItem(form, "mnWeekNumbers")->trigger();
        EXPECT_EQ(WeeksOf(MonthGrid(0)), WeekRows{});
        EXPECT_EQ(MonthGrid(0)->size(), kGridSize);
        EXPECT_EQ(form.MainPanel->width(), 670);
        Close();
    }
}

// Whatever the layout, the direction of the days and the panel, the grids,
// their week numbers and the panels do not cover one another.
TEST_F(YearLayoutTest, GridsAndWeekNumbersFitTheWindowInEveryLayout)
{
    for (int layout : {kLayoutOneMonth, kLayoutThreeMonths, kLayoutSixMonths, kLayoutYear}) {
        for (int mode : {0, 1}) {
            for (int panel : {0, 1}) {
                SCOPED_TRACE(testing::Message()
                             << "layout " << layout << " mode " << mode << " panel " << panel);
                TMainForm &form =
                    OpenWith({QStringLiteral("CalendarStyle=%1").arg(std::min(layout, 2)),
                              QStringLiteral("YearLayout=%1").arg(layout == kLayoutYear),
                              QStringLiteral("modeDays=%1").arg(mode),
                              QStringLiteral("ShowEventPanel=%1").arg(panel),
                              QStringLiteral("ShowWeekNumbers=1")},
                             QDate(2007, 3, 14));
                EXPECT_TRUE(MenuItem(form, "mnWeekNumbers")->isChecked());
                const QRect main = form.MainPanel->geometry();
                EXPECT_TRUE(form.centralWidget()->rect().contains(main));
                if (panel == 1) {
                    EXPECT_TRUE(form.EventPanel->isVisible());
                    EXPECT_GE(form.EventPanel->x(), main.right() + 1);
                }
                EXPECT_TRUE(main.contains(form.gbGroupYear->geometry()));
                std::vector<QRect> places;
                for (const auto &column : form.FMonths) {
                    for (TMonthObj *grid : column) {
                        if (!grid)
                            continue;
                        places.push_back(grid->geometry());
                        EXPECT_TRUE(form.gbGroupYear->rect().contains(grid->geometry()));
                        for (std::uint8_t w = 0; w < 6; ++w) {
                            const QRect number = grid->WeekNumberRect(w);
                            EXPECT_TRUE(grid->rect().adjusted(2, 2, -2, -2).contains(number));
                            for (std::uint8_t d = 0; d < 7; ++d)
                                for (std::uint8_t v = 0; v < 6; ++v)
                                    EXPECT_FALSE(number.intersects(grid->CellRect(d, v)));
                        }
                    }
                }
                for (std::size_t a = 0; a < places.size(); ++a)
                    for (std::size_t b = a + 1; b < places.size(); ++b)
                        EXPECT_FALSE(places[a].intersects(places[b]));
                Close();
            }
        }
    }
}

// The ink of a picture's pixels that differ from its background.
struct Ink {
    QRect bounds;
    int darkest = 255;  // the lowest grey value
    int mostColour = 0; // the largest spread between a pixel's channels
};

Ink InkOf(const QImage &image, const QColor &background)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.lightness() - background.lightness()) < 40)
                continue;
            ink.bounds |= QRect(x, y, 1, 1);
            ink.darkest = std::min(ink.darkest, qGray(pixel.rgb()));
            ink.mostColour =
                std::max(ink.mostColour, std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                                             std::min({pixel.red(), pixel.green(), pixel.blue()}));
        }
    }
    return ink;
}

// A week number is smaller and lighter than a day's number, and grey: no
// one takes it for a day.
TEST_F(YearLayoutTest, AWeekNumberLooksLikeNoDay)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "modeDays " << mode);
        OpenWith(
            {kYearOn, QStringLiteral("modeDays=%1").arg(mode), QStringLiteral("ShowWeekNumbers=1")},
            QDate(2026, 12, 16));
        TMonthObj *december = MonthGrid(11);
        const QImage picture = december->grab().toImage();
        const QColor background = december->palette().color(december->backgroundRole());
        const Ink week = InkOf(picture.copy(december->WeekNumberRect(4)), background);
        // 23 December, a Wednesday: black on white as the other days.
        const DayRef day = DayOf(december, 23);
        const Ink number = InkOf(picture.copy(day.Rect().adjusted(3, 3, -3, -3)),
                                 december->BackgroundColour(day.cell.weekday, day.cell.week));
        ASSERT_FALSE(week.bounds.isEmpty()) << "no week number drawn";
        ASSERT_FALSE(number.bounds.isEmpty());
        EXPECT_LT(week.bounds.height(), number.bounds.height());
        EXPECT_GT(week.darkest, number.darkest + 40);
        EXPECT_LT(week.mostColour, 24);
        Close();
    }
}

// The old style shows the ISO weeks of the same seven days: 1 January 2007
// of the old style is 14 January of the new style, in week 2.
TEST_F(YearLayoutTest, OldStyleShowsTheWeeksOfTheSameDays)
{
    TMainForm &form =
        OpenWith({QStringLiteral("CalendarStyle=0"), QStringLiteral("ShowWeekNumbers=1")},
                 QDate(2007, 1, 10));
    EXPECT_EQ(WeeksOf(Grid(0, 0)), (WeekRows{1, 2, 3, 4, 5, 0}));
    QTest::mouseClick(form.rgStyle->Button(1), Qt::LeftButton);
    ASSERT_EQ(form.rgStyle->ItemIndex(), 1);
    EXPECT_EQ(Grid(0, 0)->MonthName, QStringLiteral("Январь"));
    EXPECT_EQ(WeeksOf(Grid(0, 0)), (WeekRows{2, 3, 4, 5, 6, 7}));
}

// The week numbers' key is written once they are shown, and read back.
TEST_F(YearLayoutTest, WeekNumbersKeyIsWrittenOnlyOnceShown)
{
    Open(QDate(2007, 3, 14));
    Close();
    EXPECT_FALSE(Settings().contains("ShowWeekNumbers"));
    TMainForm &form = Open(QDate(2007, 3, 14));
    MenuItem(form, "mnWeekNumbers")->trigger();
    Close();
    EXPECT_EQ(Settings(), QByteArray("[Settings]\r\nCalendarStyle=2\r\nmodeDays=0\r\n"
                                     "ShowEventPanel=0\r\nShowWeekNumbers=1\r\n"));
    TMainForm &again = Open(QDate(2007, 3, 14));
    EXPECT_TRUE(MenuItem(again, "mnWeekNumbers")->isChecked());
    EXPECT_EQ(WeeksOf(Grid(1, 0)), (WeekRows{9, 10, 11, 12, 13, 0}));
    MenuItem(again, "mnWeekNumbers")->trigger();
    Close();
    EXPECT_TRUE(Settings().endsWith("ShowWeekNumbers=0\r\n"));
}

// Choosing a month in the year moves the frame to another day: unrecorded
// text of the memo is asked about first; "Отмена" leaves everything as it
// was, "Да" records the text and the frame goes on.
TEST_F(YearLayoutTest, MonthChosenInTheYearAsksAboutTheMemoFirst)
{
    WriteIni(QStringLiteral("events.ini"), {"[2007]", "14.03.2007=stored"});
    TMainForm &form = OpenWith({kYearOn, QStringLiteral("ShowEventPanel=1")}, QDate(2007, 3, 14));
    ASSERT_EQ(form.NoteBox()->Note(), QStringLiteral("stored"));
    form.NoteBox()->setFocus();
    form.NoteBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(form.NoteBox(), QStringLiteral(" more"));
    const auto chooseApril = [&] { QTest::keyClick(form.ComboMonth, Qt::Key_Down); };
    const auto press = [](const char *name) {
        return [name](QWidget *box) {
            auto *button = box->findChild<QAbstractButton *>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            button->click();
        };
    };
    const auto reactivate = [&] { // as the desktop does when a box closes
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    };
    const QString question = QStringLiteral("Сохранить заметку на 14.03.2007?");

    EXPECT_EQ(testsupport::AnswerNextModal(chooseApril, press("NoteCancel")), question);
    reactivate();
    EXPECT_EQ(form.ComboMonth->currentIndex(), 2);
    EXPECT_EQ(form.FCurMonth, MonthGrid(2));
    EXPECT_EQ(form.FCurMonth->Day, 14);
    EXPECT_EQ(form.dtpEvent->Date(), QDate(2007, 3, 14));
    EXPECT_EQ(form.NoteBox()->Note(), QStringLiteral("stored more"));

    EXPECT_EQ(testsupport::AnswerNextModal(chooseApril, press("NoteYes")), question);
    reactivate();
    EXPECT_EQ(form.ComboMonth->currentIndex(), 3);
    EXPECT_EQ(form.FCurMonth, MonthGrid(3));
    EXPECT_EQ(form.dtpEvent->Date(), QDate(2007, 4, 14));
    EXPECT_EQ(ReadNote(FilePath(QStringLiteral("events.ini")), 2007, QStringLiteral("14.03.2007")),
              QStringLiteral("stored more"));
}

} // namespace
