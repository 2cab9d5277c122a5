// SPDX-License-Identifier: GPL-3.0-or-later
// On the real window: the focused day cell stands out, the chosen day keeps
// its frame while the user works elsewhere, today is bold wherever it is
// shown in either style, and every mark colour is readable on its cell.
#include "MainFormFixture.h"

#include "app/today/TodayFeature.h"
#include "marks/RedDatesUnit.h"
#include "platform/DatePicker.h"
#include "platform/RadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include <vector>

namespace {

// A marked cell: its grid's name and its text.
using MarkedCell = std::pair<QString, QString>;
using MarkedCells = std::vector<MarkedCell>;

class DayMarksTest : public MainFormTest {
protected:
    // Every cell of every grid that carries the mark.
    MarkedCells Marked(bool (TMonthObj::*mark)(std::uint8_t, std::uint8_t) const)
    {
        MarkedCells cells;
        for (int r = 0; r <= Form().FRows; ++r)
            for (int c = 0; c <= Form().FCols; ++c)
                for (std::uint8_t w = 0; w < 6; ++w)
                    for (std::uint8_t d = 0; d < 7; ++d)
                        if ((Grid(c, r)->*mark)(d, w))
                            cells.emplace_back(Grid(c, r)->objectName(), Grid(c, r)->GetDate(d, w));
        return cells;
    }
    MarkedCells Chosen() { return Marked(&TMonthObj::IsChosen); }
    MarkedCells Today() { return Marked(&TMonthObj::IsToday); }

    void ClickDay(TMonthObj *grid, int day) { DayOf(grid, day).Click(); }

    // The one cell that carries today's mark.
    std::optional<DayRef> TodayCell()
    {
        std::vector<DayRef> found;
        for (int r = 0; r <= Form().FRows; ++r)
            for (int c = 0; c <= Form().FCols; ++c)
                for (std::uint8_t w = 0; w < 6; ++w)
                    for (std::uint8_t d = 0; d < 7; ++d)
                        if (Grid(c, r)->IsToday(d, w))
                            found.push_back(DayRef{Grid(c, r), GridCell{d, w}});
        if (found.size() != 1)
            return std::nullopt;
        return found.front();
    }
};

const QString kGridOfChosenMonth = QStringLiteral("Month_1_0");

TEST_F(DayMarksTest, StartUpFocusesTodaysCellWithItsNumberSelectedFramedAndBold)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    const DayRef today = DayOf(Grid(1, 0), 14);
    EXPECT_TRUE(today.HasFocus());
    EXPECT_EQ(today.SelectedText(), QStringLiteral("14"));
    EXPECT_EQ(Chosen(), (MarkedCells{{kGridOfChosenMonth, QStringLiteral("14")}}));
    EXPECT_EQ(Today(), (MarkedCells{{kGridOfChosenMonth, QStringLiteral("14")}}));
    EXPECT_TRUE(today.Bold());
    EXPECT_TRUE(today.grid->DayBox()->font().bold());
    EXPECT_EQ(form.FCurMonth, Grid(1, 0));
}

// After a click on a day and then into the note box, the note box has the
// focus, no cell shows a selection, and the clicked day alone keeps the frame.
TEST_F(DayMarksTest, ClickedDayKeepsItsFrameWhileTheNoteBoxHasTheFocus)
{
    TMainForm &form = OpenWith({QStringLiteral("ShowEventPanel=1")}, QDate(2007, 3, 14));
    TMonthObj *april = Grid(2, 0);
    ClickDay(april, 20);
    const DayRef clicked = DayOf(april, 20);
    EXPECT_TRUE(clicked.CaretShown());
    EXPECT_FALSE(clicked.HasSelectedText());
    EXPECT_EQ(Chosen(), (MarkedCells{{QStringLiteral("Month_2_0"), QStringLiteral("20")}}));

    QTest::mouseClick(form.NoteBox()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(form.NoteBox()->hasFocus());
    EXPECT_FALSE(clicked.CaretShown());
    EXPECT_FALSE(clicked.HasSelectedText());
    EXPECT_EQ(Chosen(), (MarkedCells{{QStringLiteral("Month_2_0"), QStringLiteral("20")}}));
    EXPECT_EQ(form.dtpEvent->Date(), QDate(2007, 4, 20));

    // The frame is on screen: the cell's edge is in the selection colour.
    const QImage picture = clicked.Picture();
    const QColor frame = april->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(picture.pixelColor(0, picture.height() / 2), frame);
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 1), frame);
    const QImage other = DayOf(april, 21).Picture();
    EXPECT_NE(other.pixelColor(0, other.height() / 2), frame);

    // Today stays bold while another day is chosen.
    EXPECT_EQ(Today(), (MarkedCells{{kGridOfChosenMonth, QStringLiteral("14")}}));
}

// The frame follows the day of the current grid: Tab to the next day, a
// month of another length, a new layout, the other direction of the days.
TEST_F(DayMarksTest, FrameFollowsTheDayOfTheCurrentGrid)
{
    TMainForm &form = Open(QDate(2007, 1, 31));
    ClickDay(Grid(1, 0), 30);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(DayOf(Grid(1, 0), 31).HasFocus());
    EXPECT_EQ(Chosen(), (MarkedCells{{kGridOfChosenMonth, QStringLiteral("31")}}));

    ChooseMonth(1); // February 2007: the activation would focus the 28th
    EXPECT_EQ(Chosen(), (MarkedCells{{kGridOfChosenMonth, QStringLiteral("28")}}));

    ChooseLayout(0); // one grid: the current grid is the new one, same day
    EXPECT_EQ(Chosen(), (MarkedCells{{QStringLiteral("Month_0_0"), QStringLiteral("28")}}));

    QTest::mouseClick(form.rgModeDays->Button(1), Qt::LeftButton);
    EXPECT_EQ(Chosen(), (MarkedCells{{QStringLiteral("Month_0_0"), QStringLiteral("28")}}));
}

// A window left open over midnight: today's mark goes to the new day, in the
// style shown, and the program's clock is due again at the next midnight.
TEST_F(DayMarksTest, TodaysMarkMovesToTheNewDayAfterMidnight)
{
    TMainForm &form = Open(QDate(2007, 3, 31));
    ASSERT_EQ(Today(), (MarkedCells{{kGridOfChosenMonth, QStringLiteral("31")}}));
    form.Feature<TodayFeature>()->TodayChanged(QDate(2007, 4, 1));
    EXPECT_EQ(Today(), (MarkedCells{{QStringLiteral("Month_2_0"), QStringLiteral("1")}}));
    QTest::mouseClick(form.rgStyle->Button(1), Qt::LeftButton); // 19 March, old style
    EXPECT_EQ(Today(), (MarkedCells{{kGridOfChosenMonth, QStringLiteral("19")}}));
    // The chosen day stays what the user chose.
    EXPECT_EQ(Chosen(), (MarkedCells{{kGridOfChosenMonth, QStringLiteral("31")}}));

    const auto *clock = form.findChild<QTimer *>(QStringLiteral("MidnightTimer"));
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isActive());
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 toMidnight = now.msecsTo(QDateTime(now.date().addDays(1), QTime(0, 0)));
    EXPECT_GT(clock->remainingTime(), toMidnight - 5000);
    // The timer counts on the monotonic clock, the test on the wall clock:
    // the two may round a millisecond or so apart.
    EXPECT_LE(clock->remainingTime(), toMidnight + 1000 + 50);
}

struct TodayCase {
    const char *name;
    QDate today;
    bool oldStyle;
    const char *grid; // the grid that shows today in that style
    const char *text; // today's number there
};

// Today is bold in the grid of its month in the style shown, in the cell of
// its own weekday, and nowhere when no grid shows its month.
TEST_F(DayMarksTest, TodayIsBoldWhereverAGridShowsItInEitherStyle)
{
    const TodayCase cases[] = {
        {"March, new style", {2007, 3, 14}, false, "Month_1_0", "14"},
        {"March, old style: 1 March", {2007, 3, 14}, true, "Month_1_0", "1"},
        {"January, new style", {2007, 1, 5}, false, "Month_1_0", "5"},
        {"January, old style: 23 December of the year before",
         {2007, 1, 5},
         true,
         "Month_0_0",
         "23"},
        {"May, old style: still April", {2007, 5, 10}, true, "Month_0_0", "27"},
    };
    for (const TodayCase &c : cases) {
        SCOPED_TRACE(c.name);
        TMainForm &form = Open(c.today);
        if (c.oldStyle)
            QTest::mouseClick(form.rgStyle->Button(1), Qt::LeftButton);
        EXPECT_EQ(Today(), (MarkedCells{{QLatin1String(c.grid), QLatin1String(c.text)}}));
        const std::optional<DayRef> cell = TodayCell();
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->cell.weekday, c.today.dayOfWeek() - 1);

        ChooseMonth((c.today.month() + 5) % 12); // half a year away: not shown
        EXPECT_EQ(Today(), MarkedCells{});
        ChooseMonth(c.today.month() - 1);
        EXPECT_EQ(Today(), (MarkedCells{{QLatin1String(c.grid), QLatin1String(c.text)}}));
        TypeYear(QString::number(c.today.year() + 1));
        EXPECT_EQ(Today(), MarkedCells{});
        Close();
    }
}

// While a dialog is open the frame shows the day it acts on; when it closes
// that day's cell has the focus again, its number selected.
TEST_F(DayMarksTest, DialogActsOnTheFramedDay)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    TMonthObj *april = Grid(2, 0);
    april->Selected = true; // entered by the keyboard: the dialog takes this grid
    april->Day = 5;
    MarkedCells during;
    testsupport::AnswerDialog<TRedDatesForm>([&] { form.mnDates->trigger(); },
                                             [&](TRedDatesForm *dialog) {
                                                 during = Chosen();
                                                 dialog->reject();
                                             });
    EXPECT_EQ(during, (MarkedCells{{QStringLiteral("Month_2_0"), QStringLiteral("5")}}));

    form.activateWindow(); // the desktop does this when the dialog closes
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const DayRef fifth = DayOf(april, 5);
    EXPECT_TRUE(fifth.HasFocus());
    EXPECT_EQ(fifth.SelectedText(), QStringLiteral("5"));
    EXPECT_EQ(Chosen(), (MarkedCells{{QStringLiteral("Month_2_0"), QStringLiteral("5")}}));
}

// Lime and aqua marks from reddates.ini are painted readable on the cell;
// the program keeps their values.
TEST_F(DayMarksTest, LimeAndAquaMarksAreReadableOnTheirCells)
{
    WriteIni(QStringLiteral("reddates.ini"),
             {QStringLiteral("[Март]"), QStringLiteral("LimeDates=3"),
              QStringLiteral("AquaDates=4"), QStringLiteral("FuchsiaDates=5")});
    Open(QDate(2007, 3, 14));
    TMonthObj *march = Grid(1, 0);
    struct Case {
        int day;
        std::uint32_t kept;
    };
    for (const Case c : {Case{3, clLime}, Case{4, clAqua}, Case{5, clFuchsia}}) {
        SCOPED_TRACE(c.day);
        const DayRef cell = DayOf(march, c.day);
        const std::uint8_t d = cell.cell.weekday;
        const std::uint8_t w = cell.cell.week;
        EXPECT_EQ(march->DateColor(d, w), c.kept);
        const double contrast =
            testsupport::ContrastRatio(march->NumberColour(d, w), march->BackgroundColour(d, w));
        EXPECT_GE(contrast, 3.0);
    }
}

// A framed day keeps its own colours while its number is selected: the
// number in its colour (a Sunday red, a lime date lime) over a light
// selection, not the system's white on blue; Ctrl+C still copies it.
TEST_F(DayMarksTest, AFramedDayKeepsItsColoursUnderTheSelection)
{
    WriteIni(QStringLiteral("reddates.ini"),
             {QStringLiteral("[Март]"), QStringLiteral("LimeDates=8")});
    TMainForm &form = Open(QDate(2007, 3, 14));
    TMonthObj *march = Grid(1, 0);
    const QColor systemHighlight = form.palette().color(QPalette::Active, QPalette::Highlight);
    for (const int day : {11, 8}) { // a Sunday; a lime date
        SCOPED_TRACE(day);
        const DayRef framed = DayOf(march, day);
        march->DaySetFocus(framed.cell.weekday, framed.cell.week); // focus from code
        ASSERT_TRUE(framed.HasFocus());
        EXPECT_EQ(framed.SelectedText(), QString::number(day));
        const QColor number = march->NumberColour(framed.cell.weekday, framed.cell.week);
        const QImage picture = march->DayBox()->grab().toImage();
        picture.scaled(picture.size() * 8)
            .save( // the cell enlarged, to look at
                QDir::temp().filePath(QStringLiteral("orvalen_framed_day_%1.png").arg(day)));
        // Inside the frame: the number's own colour (blended at its edges)
        // and no pixel of the system's solid selection.
        const auto near = [](QRgb a, const QColor &b) {
            return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) +
                       std::abs(qBlue(a) - b.blue()) <
                   90;
        };
        int numberPixels = 0;
        int highlightPixels = 0;
        const QRect inside = march->DayBox()->rect().adjusted(3, 3, -3, -3);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                numberPixels += near(pixel, number);
                highlightPixels += near(pixel, systemHighlight);
            }
        EXPECT_GT(numberPixels, 5) << "the number in its colour " << number.name().toStdString();
        EXPECT_EQ(highlightPixels, 0) << "no solid system selection";
        QApplication::clipboard()->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QString::number(day));
    }
    form.grab().save(QDir::temp().filePath(QStringLiteral("orvalen_framed_holiday.png")));
}

} // namespace
