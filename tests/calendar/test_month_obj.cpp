// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/MonthObj.h"

#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kWeekdays = 7;
constexpr int kWeeks = 6;

QColor WindowTextColour()
{
    return QApplication::palette().color(QPalette::WindowText);
}

QColor CellColour(const TMonthObj &grid, int d, int w)
{
    return grid.Cell(d, w)->palette().color(QPalette::Text);
}

// Counts the palette changes of the widgets it watches.
struct PaletteChangeCounter : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            ++count;
        return false;
    }
};

// A parent window holding one grid, as the main window holds its grids.
class MonthObjTest : public ::testing::Test {
protected:
    TMonthObj *MakeGrid(std::uint8_t mode)
    {
        window = std::make_unique<QWidget>();
        window->resize(220, 220);
        grid = new TMonthObj(5, 6, 170, 180, mode, QStringLiteral("Март"), window.get());
        return grid;
    }

    // Focus follows clicks and keys only in the active window.
    void ShowActive()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Writes the day numbers of a month whose 1st falls on `firstDay`.
    void Fill(int firstDay, int days)
    {
        for (int n = 0; n < days; ++n)
            grid->SetDate(static_cast<std::uint8_t>((n + firstDay) % 7),
                          static_cast<std::uint8_t>((n + firstDay) / 7),
                          static_cast<std::uint8_t>(n));
    }

    void ExpectDefaultColours()
    {
        for (int d = 0; d < kWeekdays; ++d) {
            for (int w = 0; w < kWeeks; ++w) {
                SCOPED_TRACE(testing::Message() << "cell " << d << "," << w);
                if (d == 6) {
                    EXPECT_EQ(grid->DateColor(d, w), clRed);
                    EXPECT_EQ(CellColour(*grid, d, w), QColor(255, 0, 0));
                } else {
                    EXPECT_EQ(grid->DateColor(d, w), clWindowText);
                    EXPECT_EQ(CellColour(*grid, d, w), WindowTextColour());
                }
            }
        }
    }

    std::unique_ptr<QWidget> window;
    TMonthObj *grid = nullptr;
};

TEST_F(MonthObjTest, CellsAndLabelsSitAtTheirPlacesInBothModes)
{
    struct Place {
        int mode;
        int weekday;
        int week;
        QPoint topLeft;
    };
    const Place cells[] = {
        {0, 0, 0, {30, 15}}, {0, 6, 5, {135, 141}}, {0, 3, 2, {72, 78}}, {0, 6, 0, {30, 141}},
        {1, 0, 0, {8, 35}},  {1, 6, 5, {134, 140}}, {1, 3, 2, {71, 77}}, {1, 6, 0, {134, 35}},
    };
    const Place labels[] = {
        {0, 0, 0, {8, 18}},  {0, 1, 0, {8, 39}},  {0, 6, 0, {8, 144}},
        {1, 0, 0, {11, 20}}, {1, 1, 0, {34, 20}}, {1, 6, 0, {138, 20}},
    };
    for (int mode : {0, 1}) {
        MakeGrid(static_cast<std::uint8_t>(mode));
        for (const Place &p : cells) {
            if (p.mode == mode) {
                EXPECT_EQ(grid->Cell(p.weekday, p.week)->geometry(),
                          QRect(p.topLeft, QSize(21, 21)))
                    << "mode " << mode << " cell " << p.weekday << "," << p.week;
            }
        }
        for (const Place &p : labels) {
            if (p.mode == mode) {
                EXPECT_EQ(grid->DayLabel(p.weekday)->pos(), p.topLeft)
                    << "mode " << mode << " label " << p.weekday;
            }
        }
        // No two cells share a place.
        std::set<std::pair<int, int>> seen;
        for (int d = 0; d < kWeekdays; ++d)
            for (int w = 0; w < kWeeks; ++w)
                seen.insert({grid->Cell(d, w)->x(), grid->Cell(d, w)->y()});
        EXPECT_EQ(seen.size(), std::size_t{kWeekdays * kWeeks});
    }
}

TEST_F(MonthObjTest, NewGridIsEmptyWithRedSundaysInBothModes)
{
    const char *texts[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        MakeGrid(static_cast<std::uint8_t>(mode));
        EXPECT_EQ(grid->title(), QStringLiteral("Март"));
        EXPECT_EQ(grid->geometry(), QRect(5, 6, 170, 180));
        EXPECT_FALSE(grid->Selected);
        EXPECT_EQ(grid->Day, 0);
        EXPECT_EQ(grid->GridYear, 0);
        EXPECT_TRUE(grid->MonthName.isEmpty());
        for (int d = 0; d < kWeekdays; ++d) {
            QLabel *label = grid->findChild<QLabel *>(QStringLiteral("DayLabels_%1").arg(d));
            ASSERT_EQ(label, grid->DayLabel(d));
            EXPECT_EQ(label->text(), QString::fromUtf8(texts[d]));
            EXPECT_EQ(label->palette().color(QPalette::WindowText),
                      d == 6 ? QColor(255, 0, 0) : WindowTextColour());
            for (int w = 0; w < kWeeks; ++w) {
                QLineEdit *cell =
                    grid->findChild<QLineEdit *>(QStringLiteral("Cells_%1_%2").arg(d).arg(w));
                ASSERT_EQ(cell, grid->Cell(d, w));
                EXPECT_TRUE(cell->text().isEmpty());
                EXPECT_TRUE(cell->isReadOnly());
            }
        }
        ExpectDefaultColours();
    }
}

TEST_F(MonthObjTest, SetDateWritesTheDayNumber)
{
    MakeGrid(0);
    grid->SetDate(1, 0, 0);
    grid->SetDate(3, 4, 30);
    EXPECT_EQ(grid->GetDate(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid->GetDate(3, 4), QStringLiteral("31"));
    EXPECT_TRUE(grid->GetDate(2, 0).isEmpty());
}

// Every colour is painted as its RGB value, except lime and aqua, which are
// painted in a darker shade of their hue (the kept value stays).
TEST_F(MonthObjTest, ColorRefsBecomeTheirRgbColours)
{
    struct Case {
        std::uint32_t colour;
        QColor expected;
    };
    const Case cases[] = {
        {clRed, QColor(255, 0, 0)},
        {clBlue, QColor(0, 0, 255)},
        {clLime, QColor(0, 0xA0, 0)},
        {clAqua, QColor(0, 0x90, 0x90)},
        {clFuchsia, QColor(255, 0, 255)},
        {clMaroon, QColor(128, 0, 0)},
        {0x00336699u, QColor(0x99, 0x66, 0x33)},
        {clWindowText, WindowTextColour()},
    };
    MakeGrid(0);
    for (const Case &c : cases) {
        grid->SetDateColor(2, 3, c.colour);
        EXPECT_EQ(grid->DateColor(2, 3), c.colour);
        EXPECT_EQ(CellColour(*grid, 2, 3), c.expected) << std::hex << c.colour;
    }
}

TEST_F(MonthObjTest, ClearMonthResetsColoursAndOptionallyTexts)
{
    MakeGrid(1);
    Fill(1, 31);
    grid->SetDateColor(0, 1, clBlue);
    grid->SetDateColor(6, 1, clBlue);
    grid->SetDateColor(4, 3, clLime);

    grid->ClearMonth(true);
    EXPECT_EQ(grid->GetDate(0, 1), QStringLiteral("7"));
    EXPECT_EQ(grid->GetDate(6, 1), QStringLiteral("13"));
    ExpectDefaultColours();

    grid->SetDateColor(0, 1, clBlue);
    grid->ClearMonth(false);
    for (int d = 0; d < kWeekdays; ++d)
        for (int w = 0; w < kWeeks; ++w)
            EXPECT_TRUE(grid->GetDate(d, w).isEmpty()) << d << "," << w;
    ExpectDefaultColours();
}

// A fill shows its whole content at once and touches only the cells that
// change: the same content again sets no text and no palette.
TEST_F(MonthObjTest, ShowContentChangesOnlyWhatDiffers)
{
    MakeGrid(1);
    GridContent march = EmptyGridContent();
    for (int n = 0; n < 31; ++n)
        march.days[(n + 1) % 7][(n + 1) / 7] = static_cast<std::uint8_t>(n + 1);
    march.colours[0][1] = clBlue;   // the 7th
    march.colours[6][1] = clMaroon; // the 13th, a Sunday
    grid->ShowContent(march);
    EXPECT_EQ(grid->GetDate(1, 0), QStringLiteral("1"));
    EXPECT_EQ(grid->GetDate(3, 4), QStringLiteral("31"));
    EXPECT_TRUE(grid->GetDate(0, 0).isEmpty());
    EXPECT_TRUE(grid->GetDate(4, 4).isEmpty());
    EXPECT_EQ(grid->DateColor(0, 1), clBlue);
    EXPECT_EQ(CellColour(*grid, 0, 1), QColor(Qt::blue));
    EXPECT_EQ(grid->DateColor(6, 1), clMaroon);
    EXPECT_EQ(grid->DateColor(6, 2), clRed); // the other Sundays keep their red

    int textChanges = 0;
    PaletteChangeCounter paletteCounter;
    const int &paletteChanges = paletteCounter.count;
    for (int d = 0; d < kWeekdays; ++d)
        for (int w = 0; w < kWeeks; ++w) {
            QObject::connect(grid->Cell(d, w), &QLineEdit::textChanged, [&] { ++textChanges; });
            grid->Cell(d, w)->installEventFilter(&paletteCounter);
        }
    grid->ShowContent(march);
    EXPECT_EQ(textChanges, 0);
    EXPECT_EQ(paletteChanges, 0);

    // One day unmarked, one cell emptied: those two cells only.
    GridContent changed = march;
    changed.colours[0][1] = clWindowText;
    changed.days[3][4] = 0;
    grid->ShowContent(changed);
    EXPECT_EQ(textChanges, 1);
    EXPECT_EQ(paletteChanges, 1);
    EXPECT_TRUE(grid->GetDate(3, 4).isEmpty());
    EXPECT_EQ(CellColour(*grid, 0, 1), WindowTextColour());
}

// A cell's tooltip comes from the grid's source when asked for, by the
// number the cell shows; a cell without a number has none.
TEST_F(MonthObjTest, DayToolTipsAreAskedForByTheCellsNumber)
{
    MakeGrid(1);
    Fill(1, 31);
    EXPECT_TRUE(grid->DayToolTipText(1, 0).isEmpty()); // no source yet
    std::vector<int> asked;
    grid->SetDayToolTips([&](std::uint8_t day) {
        asked.push_back(day);
        return QStringLiteral("день %1").arg(day);
    });
    EXPECT_TRUE(asked.empty()); // nothing is written before it is needed
    EXPECT_EQ(grid->DayToolTipText(1, 0), QStringLiteral("день 1"));
    EXPECT_EQ(grid->DayToolTipText(3, 4), QStringLiteral("день 31"));
    EXPECT_TRUE(grid->DayToolTipText(0, 0).isEmpty());
    EXPECT_EQ(asked, (std::vector<int>{1, 31}));
}

TEST_F(MonthObjTest, ModeSwitchMovesCellsButKeepsTextsAndColours)
{
    MakeGrid(0);
    Fill(1, 31);
    grid->SetDateColor(2, 2, clAqua);
    grid->SetDateColor(6, 3, clBlue);

    grid->SetDaysPosition(1);
    EXPECT_EQ(grid->Cell(6, 5)->geometry(), QRect(134, 140, 21, 21));
    EXPECT_EQ(grid->DayLabel(6)->pos(), QPoint(138, 20));
    grid->SetDaysPosition(7); // unknown mode: nothing moves
    EXPECT_EQ(grid->Cell(6, 5)->geometry(), QRect(134, 140, 21, 21));
    EXPECT_EQ(grid->DayLabel(6)->pos(), QPoint(138, 20));
    grid->SetDaysPosition(0);
    EXPECT_EQ(grid->Cell(6, 5)->geometry(), QRect(135, 141, 21, 21));
    EXPECT_EQ(grid->DayLabel(6)->pos(), QPoint(8, 144));

    EXPECT_EQ(grid->GetDate(2, 2), QStringLiteral("16"));
    EXPECT_EQ(grid->GetDate(3, 4), QStringLiteral("31"));
    EXPECT_EQ(grid->DateColor(2, 2), clAqua);
    EXPECT_EQ(CellColour(*grid, 6, 3), QColor(0, 0, 255));
    EXPECT_EQ(grid->DateColor(5, 0), clWindowText);
}

TEST_F(MonthObjTest, EnteringACellSelectsTheGridAndTakesItsNumber)
{
    MakeGrid(0);
    ShowActive();
    grid->SetDate(4, 2, 16); // "17"
    grid->Day = 5;

    grid->DaySetFocus(0, 0); // empty cell
    EXPECT_TRUE(grid->Cell(0, 0)->hasFocus());
    EXPECT_TRUE(grid->Selected);
    EXPECT_EQ(grid->Day, 5);

    grid->Selected = false;
    grid->DaySetFocus(4, 2);
    EXPECT_TRUE(grid->Cell(4, 2)->hasFocus());
    EXPECT_TRUE(grid->Selected);
    EXPECT_EQ(grid->Day, 17);

    // Tab moves to the next weekday of the same week.
    grid->SetDate(5, 2, 17); // "18"
    grid->Selected = false;
    QTest::keyClick(grid->Cell(4, 2), Qt::Key_Tab);
    EXPECT_TRUE(grid->Cell(5, 2)->hasFocus());
    EXPECT_TRUE(grid->Selected);
    EXPECT_EQ(grid->Day, 18);
}

TEST_F(MonthObjTest, ClickRunsFocusEntryFirstAndHandlerAfter)
{
    MakeGrid(1);
    ShowActive();
    grid->SetDate(2, 1, 9);  // "10"
    grid->SetDate(3, 3, 24); // "25"
    struct Seen {
        bool selected;
        int day;
    };
    std::vector<Seen> calls;
    grid->SetDaysOnClick([&] { calls.push_back({grid->Selected, grid->Day}); });

    // A cell without the focus: focus entry runs before the handler.
    QTest::mouseClick(grid->Cell(2, 1), Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].selected);
    EXPECT_EQ(calls[0].day, 10);

    // The same cell again: only the handler.
    grid->Selected = false;
    QTest::mouseClick(grid->Cell(2, 1), Qt::LeftButton);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].selected);
    EXPECT_FALSE(grid->Selected);

    // A cell that got the focus from DaySetFocus: a click is only the handler.
    grid->DaySetFocus(3, 3);
    EXPECT_EQ(grid->Day, 25);
    grid->Selected = false;
    grid->Day = 1;
    QTest::mouseClick(grid->Cell(3, 3), Qt::LeftButton);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[2].selected);
    EXPECT_EQ(calls[2].day, 1);

    // The press alone enters the cell; the handler waits for the release.
    QTest::mousePress(grid->Cell(2, 1), Qt::LeftButton);
    EXPECT_TRUE(grid->Selected);
    EXPECT_EQ(calls.size(), 3u);
    QTest::mouseRelease(grid->Cell(2, 1), Qt::LeftButton);
    EXPECT_EQ(calls.size(), 4u);
}

// Focus that comes back with the window is no new entry: only the cell the
// main window then moves the focus to marks its grid.
TEST_F(MonthObjTest, WindowReactivationDoesNotEnterTheFocusedCell)
{
    MakeGrid(0);
    ShowActive();
    grid->SetDate(1, 1, 7);
    grid->DaySetFocus(1, 1);
    grid->Selected = false;

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(grid->Cell(1, 1)->hasFocus());
    EXPECT_FALSE(grid->Selected);

    // DaySetFocus on the cell that still holds the focus enters it all the same.
    grid->DaySetFocus(1, 1);
    EXPECT_TRUE(grid->Selected);
}

TEST_F(MonthObjTest, DaySetFocusInAHiddenWindowStillEntersTheCell)
{
    MakeGrid(0);
    grid->SetDate(2, 4, 30);
    grid->DaySetFocus(2, 4);
    EXPECT_TRUE(grid->Selected);
    EXPECT_EQ(grid->Day, 31);
}

// A click handler may free the grid it was called from (a layout change).
TEST_F(MonthObjTest, ClickHandlerMayFreeItsGrid)
{
    MakeGrid(0);
    ShowActive();
    QPointer<TMonthObj> alive = grid;
    grid->SetDaysOnClick([this] { FreeMonthObj(grid); });
    QTest::mouseClick(grid->Cell(3, 3), Qt::LeftButton);
    EXPECT_EQ(grid, nullptr);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(MonthObjTest, FreeMonthObjDeletesAndEmptiesTheReference)
{
    MakeGrid(0);
    QPointer<QLineEdit> cell = grid->Cell(6, 5);
    QPointer<TMonthObj> alive = grid;
    FreeMonthObj(grid);
    EXPECT_EQ(grid, nullptr);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(cell.isNull());
    FreeMonthObj(grid); // a null reference: nothing happens
    EXPECT_EQ(grid, nullptr);
}

// A cell shows where the focus is: entered from code or by Tab its number is
// selected, a click shows the caret instead, and leaving drops the selection.
TEST_F(MonthObjTest, EnteredCellShowsItsNumberSelectedAndAClickShowsTheCaret)
{
    MakeGrid(0);
    ShowActive();
    grid->SetDate(4, 2, 16); // "17"
    grid->SetDate(5, 2, 17); // "18"
    grid->SetDate(2, 1, 9);  // "10"

    grid->DaySetFocus(4, 2);
    EXPECT_EQ(grid->Cell(4, 2)->selectedText(), QStringLiteral("17"));
    EXPECT_FALSE(grid->Cell(4, 2)->CaretShown());

    QTest::keyClick(grid->Cell(4, 2), Qt::Key_Tab);
    ASSERT_TRUE(grid->Cell(5, 2)->hasFocus());
    EXPECT_EQ(grid->Cell(5, 2)->selectedText(), QStringLiteral("18"));
    EXPECT_FALSE(grid->Cell(4, 2)->hasSelectedText());

    QTest::mouseClick(grid->Cell(2, 1), Qt::LeftButton);
    ASSERT_TRUE(grid->Cell(2, 1)->hasFocus());
    EXPECT_FALSE(grid->Cell(2, 1)->hasSelectedText());
    EXPECT_TRUE(grid->Cell(2, 1)->CaretShown());
    EXPECT_FALSE(grid->Cell(5, 2)->hasSelectedText());

    // DaySetFocus on the cell that holds the focus selects its number too.
    grid->DaySetFocus(2, 1);
    EXPECT_EQ(grid->Cell(2, 1)->selectedText(), QStringLiteral("10"));
}

TEST_F(MonthObjTest, DaySetFocusInAHiddenWindowSelectsTheNumberForWhenItShows)
{
    MakeGrid(1);
    grid->SetDate(3, 1, 10); // "11"
    grid->DaySetFocus(3, 1);
    ShowActive();
    EXPECT_TRUE(grid->Cell(3, 1)->hasFocus());
    EXPECT_EQ(grid->Cell(3, 1)->selectedText(), QStringLiteral("11"));
}

// The owner hears of every entry right after DayClick, before the click
// handler of the same click; a click on the focused cell is no entry.
TEST_F(MonthObjTest, EnterHandlerRunsAfterFocusEntryAndBeforeTheClickHandler)
{
    MakeGrid(0);
    ShowActive();
    grid->SetDate(1, 1, 7);                 // "8"
    grid->SetDate(2, 3, 19);                // "20"
    std::vector<std::pair<char, int>> seen; // ('e'nter or 'c'lick, Day then)
    grid->SetDaysOnEnter([&] { seen.emplace_back('e', grid->Day); });
    grid->SetDaysOnClick([&] { seen.emplace_back('c', grid->Day); });

    QTest::mouseClick(grid->Cell(1, 1), Qt::LeftButton);
    QTest::mouseClick(grid->Cell(1, 1), Qt::LeftButton);
    grid->DaySetFocus(2, 3);
    grid->DaySetFocus(2, 3);
    QTest::keyClick(grid->Cell(2, 3), Qt::Key_Tab);
    const std::vector<std::pair<char, int>> expected = {{'e', 8},  {'c', 8},  {'c', 8},
                                                        {'e', 20}, {'e', 20}, {'e', 20}};
    EXPECT_EQ(seen, expected);
}

TEST_F(MonthObjTest, ChosenDayAndTodayMarkOneCellEachAndOutliveRefillAndModeSwitch)
{
    MakeGrid(0);
    Fill(3, 30);
    const auto marked = [this](bool (TMonthCell::*mark)() const) {
        std::vector<std::pair<int, int>> cells;
        for (int w = 0; w < kWeeks; ++w)
            for (int d = 0; d < kWeekdays; ++d)
                if ((grid->Cell(d, w)->*mark)())
                    cells.emplace_back(d, w);
        return cells;
    };
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(marked(&TMonthCell::IsChosen), Cells{});
    EXPECT_EQ(marked(&TMonthCell::IsToday), Cells{});

    grid->MarkChosenDay(3, 2);
    grid->MarkToday(5, 1);
    grid->MarkChosenDay(4, 4); // the frame moves: one chosen day per grid
    EXPECT_EQ(marked(&TMonthCell::IsChosen), (Cells{{4, 4}}));
    EXPECT_EQ(marked(&TMonthCell::IsToday), (Cells{{5, 1}}));
    EXPECT_TRUE(grid->Cell(5, 1)->font().bold());
    EXPECT_FALSE(grid->Cell(4, 4)->font().bold());
    EXPECT_EQ(grid->Cell(4, 4)->font().pointSize(), grid->Cell(5, 1)->font().pointSize());

    grid->ClearMonth(true);
    grid->SetDaysPosition(1);
    EXPECT_EQ(marked(&TMonthCell::IsChosen), (Cells{{4, 4}}));
    EXPECT_EQ(marked(&TMonthCell::IsToday), (Cells{{5, 1}}));

    grid->UnmarkChosenDay();
    grid->UnmarkToday();
    EXPECT_EQ(marked(&TMonthCell::IsChosen), Cells{});
    EXPECT_EQ(marked(&TMonthCell::IsToday), Cells{});
    EXPECT_FALSE(grid->Cell(5, 1)->font().bold());
}

// The frame is painted round the cell's edge in the selection colour, leaves
// the number alone and stands out from the cell's background.
TEST_F(MonthObjTest, ChosenDayFrameIsPaintedRoundTheCell)
{
    MakeGrid(0);
    ShowActive();
    grid->SetDate(2, 2, 13); // "14"
    TMonthCell *cell = grid->Cell(2, 2);
    const QImage plain = cell->grab().toImage();
    grid->MarkChosenDay(2, 2);
    const QImage framed = cell->grab().toImage();

    const QColor frame = cell->palette().color(QPalette::Active, QPalette::Highlight);
    const int edge = TMonthCell::kChosenFrameWidth;
    for (int y = 0; y < framed.height(); ++y) {
        for (int x = 0; x < framed.width(); ++x) {
            const bool onFrame =
                x < edge || y < edge || x >= framed.width() - edge || y >= framed.height() - edge;
            if (onFrame)
                ASSERT_EQ(framed.pixelColor(x, y), frame) << x << "," << y;
            else
                ASSERT_EQ(framed.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_GE(testsupport::ContrastRatio(frame, cell->palette().color(QPalette::Base)), 3.0);
}

// Every colour a mark can have is painted with at least 3:1 contrast on the
// cell; lime and aqua keep their hue, and the program keeps their values.
TEST_F(MonthObjTest, EveryMarkColourIsReadableOnTheCell)
{
    MakeGrid(0);
    grid->SetDate(3, 3, 20);
    for (std::uint32_t colour : {clRed, clBlue, clLime, clAqua, clFuchsia, clMaroon}) {
        SCOPED_TRACE(testing::Message() << std::hex << colour);
        grid->SetDateColor(3, 3, colour);
        EXPECT_EQ(grid->DateColor(3, 3), colour);
        const QPalette &palette = grid->Cell(3, 3)->palette();
        const QColor painted = palette.color(QPalette::Text);
        const QColor kept(int(colour & 0xFF), int((colour >> 8) & 0xFF), int(colour >> 16));
        EXPECT_GE(testsupport::ContrastRatio(painted, palette.color(QPalette::Base)), 3.0);
        EXPECT_EQ(painted.hsvHue(), kept.hsvHue());
    }
    // The light shades themselves would fall short: white cells show that.
    EXPECT_LT(testsupport::ContrastRatio(QColor(0, 255, 0), Qt::white), 1.4);
    EXPECT_LT(testsupport::ContrastRatio(QColor(0, 255, 255), Qt::white), 1.3);
    EXPECT_EQ(grid->Cell(3, 3)->palette().color(QPalette::Base), QColor(Qt::white));
}

} // namespace
