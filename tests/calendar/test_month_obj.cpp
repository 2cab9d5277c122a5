// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/MonthObj.h"

#include "calendar/Contrast.h"
#include "calendar/MonthCell.h"
#include "calendar/Paschalia.h"
#include "calendar/ShiftPattern.h"

#include "TestSupport.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <cstdio>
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
    return grid.NumberColour(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(w));
}

QPoint CentreOf(const TMonthObj &grid, int d, int w)
{
    return grid.CellRect(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(w)).center();
}

// Gathers what the widgets it watches repaint.
struct PaintWatch : QObject {
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QRegion region = static_cast<QPaintEvent *>(event)->region();
            auto *widget = static_cast<QWidget *>(watched);
            painted += widget->parentWidget() && widget->objectName() == QLatin1String("DayBox")
                           ? region.translated(widget->pos())
                           : region;
        }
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
                    // Red reads 4.0:1 on white: a darker red of its hue.
                    const QColor red = CellColour(*grid, d, w);
                    EXPECT_EQ(red.hsvHue(), 0);
                    EXPECT_EQ(red.green(), 0);
                    EXPECT_GE(ContrastRatio(red, grid->BackgroundColour(d, w)), kTextContrast);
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
                EXPECT_EQ(grid->CellRect(p.weekday, p.week), QRect(p.topLeft, QSize(21, 21)))
                    << "mode " << mode << " cell " << p.weekday << "," << p.week;
                // A point of the cell is that cell.
                EXPECT_EQ(grid->CellAt(CentreOf(*grid, p.weekday, p.week)),
                          (GridCell{std::uint8_t(p.weekday), std::uint8_t(p.week)}));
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
                seen.insert({grid->CellRect(d, w).x(), grid->CellRect(d, w).y()});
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
            for (int w = 0; w < kWeeks; ++w)
                EXPECT_TRUE(grid->GetDate(d, w).isEmpty());
        }
        // The grid draws its cells: its one edit box is the focused day's,
        // read-only, and the mouse pointer is the ordinary arrow everywhere.
        const QList<QLineEdit *> boxes = grid->findChildren<QLineEdit *>();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.front(), grid->DayBox());
        EXPECT_TRUE(grid->DayBox()->isReadOnly());
        EXPECT_EQ(grid->DayBox()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(grid->cursor().shape(), Qt::ArrowCursor);
        ExpectDefaultColours();
    }
}

// The weekday labels take the size that fits their text, as adjustSize
// gives it, in whichever style they are made (their sizes are kept from one
// grid to the next).
TEST_F(MonthObjTest, WeekdayLabelsFitTheirTextsInEveryStyle)
{
    const QString shown = QApplication::style()->name();
    for (const char *style : {"Windows", "Fusion", "Windows"}) {
        QApplication::setStyle(QString::fromLatin1(style));
        MakeGrid(0);
        for (int d = 0; d < kWeekdays; ++d) {
            QLabel fitted(grid->DayLabel(d)->text());
            fitted.setFont(grid->DayLabel(d)->font());
            fitted.adjustSize();
            EXPECT_EQ(grid->DayLabel(d)->size(), fitted.size()) << style << " " << d;
        }
    }
    QApplication::setStyle(shown);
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
// painted in a darker shade of their hue, and a colour that would not read
// as text on its cell (the kept value stays).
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
        // Drawn in its own hue, as it is when it reads as text on the cell,
        // else just far enough darker.
        const QColor drawn = CellColour(*grid, 2, 3);
        const QColor background = grid->BackgroundColour(2, 3);
        EXPECT_EQ(drawn, ReadableOn(c.expected, background, kTextContrast)) << std::hex << c.colour;
        EXPECT_EQ(drawn.hsvHue(), c.expected.hsvHue()) << std::hex << c.colour;
        EXPECT_EQ(drawn == c.expected, ContrastRatio(c.expected, background) >= kTextContrast);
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

    ShowActive();
    PaintWatch watch;
    grid->installEventFilter(&watch);
    grid->DayBox()->installEventFilter(&watch);
    QCoreApplication::processEvents();
    watch.painted = QRegion();
    watch.paints = 0;
    grid->ShowContent(march);
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.paints, 0);

    // One day unmarked, one cell emptied: those two cells only.
    GridContent changed = march;
    changed.colours[0][1] = clWindowText;
    changed.days[3][4] = 0;
    grid->ShowContent(changed);
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.painted, QRegion(grid->CellRect(0, 1)) + QRegion(grid->CellRect(3, 4)));
    EXPECT_TRUE(grid->GetDate(3, 4).isEmpty());
    EXPECT_EQ(CellColour(*grid, 0, 1), WindowTextColour());
    grid->removeEventFilter(&watch);
    grid->DayBox()->removeEventFilter(&watch);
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

    // Hovering a cell shows its tooltip; an empty cell shows none.
    ShowActive();
    EXPECT_EQ(testsupport::ToolTipAt(grid, CentreOf(*grid, 2, 2)), QStringLiteral("день 16"));
    EXPECT_EQ(testsupport::ToolTipAt(grid, CentreOf(*grid, 0, 0)), QString());
    // Also over the focused day, where the edit box lies.
    grid->DaySetFocus(3, 4);
    EXPECT_EQ(testsupport::ToolTipAt(grid, CentreOf(*grid, 3, 4)), QStringLiteral("день 31"));
    QToolTip::hideText();
}

TEST_F(MonthObjTest, ModeSwitchMovesCellsButKeepsTextsAndColours)
{
    MakeGrid(0);
    Fill(1, 31);
    grid->SetDateColor(2, 2, clAqua);
    grid->SetDateColor(6, 3, clBlue);

    grid->DaySetFocus(6, 5);
    grid->SetDaysPosition(1);
    EXPECT_EQ(grid->CellRect(6, 5), QRect(134, 140, 21, 21));
    EXPECT_EQ(grid->DayBox()->geometry(), QRect(134, 140, 21, 21)); // the box goes along
    EXPECT_EQ(grid->DayLabel(6)->pos(), QPoint(138, 20));
    grid->SetDaysPosition(7); // unknown mode: nothing moves
    EXPECT_EQ(grid->CellRect(6, 5), QRect(134, 140, 21, 21));
    EXPECT_EQ(grid->DayLabel(6)->pos(), QPoint(138, 20));
    grid->SetDaysPosition(0);
    EXPECT_EQ(grid->CellRect(6, 5), QRect(135, 141, 21, 21));
    EXPECT_EQ(grid->DayBox()->geometry(), QRect(135, 141, 21, 21));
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
    EXPECT_TRUE(grid->HasFocusAt(0, 0));
    EXPECT_TRUE(grid->Selected);
    EXPECT_EQ(grid->Day, 5);

    grid->Selected = false;
    grid->DaySetFocus(4, 2);
    EXPECT_TRUE(grid->HasFocusAt(4, 2));
    EXPECT_FALSE(grid->HasFocusAt(0, 0));
    EXPECT_TRUE(grid->Selected);
    EXPECT_EQ(grid->Day, 17);

    // Tab moves to the next weekday of the same week.
    grid->SetDate(5, 2, 17); // "18"
    grid->Selected = false;
    QTest::keyClick(grid->DayBox(), Qt::Key_Tab);
    EXPECT_TRUE(grid->HasFocusAt(5, 2));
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
    testsupport::ClickAt(grid, CentreOf(*grid, 2, 1));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].selected);
    EXPECT_EQ(calls[0].day, 10);

    // The same cell again: only the handler.
    grid->Selected = false;
    testsupport::ClickAt(grid, CentreOf(*grid, 2, 1));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[1].selected);
    EXPECT_FALSE(grid->Selected);

    // A cell that got the focus from DaySetFocus: a click is only the handler.
    grid->DaySetFocus(3, 3);
    EXPECT_EQ(grid->Day, 25);
    grid->Selected = false;
    grid->Day = 1;
    testsupport::ClickAt(grid, CentreOf(*grid, 3, 3));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[2].selected);
    EXPECT_EQ(calls[2].day, 1);

    // The press alone enters the cell; the handler waits for the release.
    testsupport::PressAt(grid, CentreOf(*grid, 2, 1));
    EXPECT_TRUE(grid->Selected);
    EXPECT_EQ(calls.size(), 3u);
    testsupport::ReleaseAt(grid, CentreOf(*grid, 2, 1));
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
    EXPECT_TRUE(grid->HasFocusAt(1, 1));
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
    testsupport::ClickAt(grid, CentreOf(*grid, 3, 3));
    EXPECT_EQ(grid, nullptr);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(MonthObjTest, FreeMonthObjDeletesAndEmptiesTheReference)
{
    MakeGrid(0);
    QPointer<TMonthCell> cell = grid->DayBox();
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

    TMonthCell *box = grid->DayBox();
    grid->DaySetFocus(4, 2);
    ASSERT_TRUE(grid->HasFocusAt(4, 2));
    EXPECT_EQ(box->selectedText(), QStringLiteral("17"));
    EXPECT_FALSE(box->CaretShown());

    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_TRUE(grid->HasFocusAt(5, 2));
    EXPECT_EQ(box->selectedText(), QStringLiteral("18"));

    testsupport::ClickAt(grid, CentreOf(*grid, 2, 1));
    ASSERT_TRUE(grid->HasFocusAt(2, 1));
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_TRUE(box->CaretShown());

    // DaySetFocus on the cell that holds the focus selects its number too,
    // and Ctrl+C copies it.
    grid->DaySetFocus(2, 1);
    EXPECT_EQ(box->selectedText(), QStringLiteral("10"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("10"));

    // The selection hides when the focus leaves the grid.
    auto *other = new QLineEdit(window.get());
    other->show();
    other->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(other->hasFocus());
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_FALSE(box->CaretShown());
}

TEST_F(MonthObjTest, DaySetFocusInAHiddenWindowSelectsTheNumberForWhenItShows)
{
    MakeGrid(1);
    grid->SetDate(3, 1, 10); // "11"
    grid->DaySetFocus(3, 1);
    ShowActive();
    EXPECT_TRUE(grid->HasFocusAt(3, 1));
    EXPECT_EQ(grid->DayBox()->selectedText(), QStringLiteral("11"));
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

    testsupport::ClickAt(grid, CentreOf(*grid, 1, 1));
    testsupport::ClickAt(grid, CentreOf(*grid, 1, 1));
    grid->DaySetFocus(2, 3);
    grid->DaySetFocus(2, 3);
    QTest::keyClick(grid->DayBox(), Qt::Key_Tab);
    const std::vector<std::pair<char, int>> expected = {{'e', 8},  {'c', 8},  {'c', 8},
                                                        {'e', 20}, {'e', 20}, {'e', 20}};
    EXPECT_EQ(seen, expected);
}

TEST_F(MonthObjTest, ChosenDayAndTodayMarkOneCellEachAndOutliveRefillAndModeSwitch)
{
    MakeGrid(0);
    Fill(3, 30);
    const auto marked = [this](bool (TMonthObj::*mark)(std::uint8_t, std::uint8_t) const) {
        std::vector<std::pair<int, int>> cells;
        for (std::uint8_t w = 0; w < kWeeks; ++w)
            for (std::uint8_t d = 0; d < kWeekdays; ++d)
                if ((grid->*mark)(d, w))
                    cells.emplace_back(d, w);
        return cells;
    };
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(marked(&TMonthObj::IsChosen), Cells{});
    EXPECT_EQ(marked(&TMonthObj::IsToday), Cells{});

    grid->MarkChosenDay(3, 2);
    grid->MarkToday(5, 1);
    grid->MarkChosenDay(4, 4); // the frame moves: one chosen day per grid
    EXPECT_EQ(marked(&TMonthObj::IsChosen), (Cells{{4, 4}}));
    EXPECT_EQ(marked(&TMonthObj::IsToday), (Cells{{5, 1}}));
    EXPECT_TRUE(grid->LookOf(5, 1).today);
    EXPECT_FALSE(grid->LookOf(4, 4).today);
    // The edit box over today's number is bold too, in the grid's size.
    grid->DaySetFocus(5, 1);
    EXPECT_TRUE(grid->DayBox()->font().bold());
    EXPECT_EQ(grid->DayBox()->font().pointSize(), grid->font().pointSize());
    grid->DaySetFocus(4, 4);
    EXPECT_FALSE(grid->DayBox()->font().bold());

    grid->ClearMonth(true);
    grid->SetDaysPosition(1);
    EXPECT_EQ(marked(&TMonthObj::IsChosen), (Cells{{4, 4}}));
    EXPECT_EQ(marked(&TMonthObj::IsToday), (Cells{{5, 1}}));

    grid->UnmarkChosenDay();
    grid->UnmarkToday();
    EXPECT_EQ(marked(&TMonthObj::IsChosen), Cells{});
    EXPECT_EQ(marked(&TMonthObj::IsToday), Cells{});
    EXPECT_FALSE(grid->LookOf(5, 1).today);
}

// The frame is painted round the cell's edge in the selection colour, leaves
// the number alone and stands out from the cell's background.
TEST_F(MonthObjTest, ChosenDayFrameIsPaintedRoundTheCell)
{
    MakeGrid(0);
    ShowActive();
    grid->SetDate(2, 2, 13); // "14"
    const QRect cell = grid->CellRect(2, 2);
    const QImage plain = grid->grab(cell).toImage();
    grid->MarkChosenDay(2, 2);
    const QImage framed = grid->grab(cell).toImage();

    const QColor frame = grid->palette().color(QPalette::Active, QPalette::Highlight);
    const int edge = kChosenFrameWidth;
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
    EXPECT_GE(testsupport::ContrastRatio(frame, grid->BackgroundColour(2, 2)), 3.0);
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
        const QColor painted = grid->NumberColour(3, 3);
        const QColor kept(int(colour & 0xFF), int((colour >> 8) & 0xFF), int(colour >> 16));
        EXPECT_GE(testsupport::ContrastRatio(painted, grid->BackgroundColour(3, 3)), 4.5);
        EXPECT_EQ(painted.hsvHue(), kept.hsvHue());
    }
    // The light shades themselves would fall short: white cells show that.
    EXPECT_LT(testsupport::ContrastRatio(QColor(0, 255, 0), Qt::white), 1.4);
    EXPECT_LT(testsupport::ContrastRatio(QColor(0, 255, 255), Qt::white), 1.3);
    EXPECT_EQ(grid->BackgroundColour(3, 3), QColor(Qt::white));
}

// Each layer shows in its place: the tint fills the cell's background round
// the number, the feast's and the note's marks sit in their corners, and a
// red number on a work day shows both its red and the tint.
TEST_F(MonthObjTest, EveryLayerShowsInItsCell)
{
    MakeGrid(1);
    ShowActive();
    GridContent content = EmptyGridContent();
    for (int n = 0; n < 30; ++n)
        content.days[(n + 2) % 7][(n + 2) / 7] = static_cast<std::uint8_t>(n + 1);
    const GridCell holiday{3, 1}; // the 9th: red, and a work day
    const GridCell feast{4, 1};   // the 10th
    const GridCell noted{5, 1};   // the 11th
    const GridCell plain{1, 2};   // the 13th
    content.colours[holiday.weekday][holiday.week] = clRed;
    content.tints[holiday.weekday][holiday.week] = clLime;
    content.feasts[feast.weekday][feast.week] = clFuchsia;
    content.notes[noted.weekday][noted.week] = true;
    grid->ShowContent(content);
    grid->DaySetFocus(0, 0); // the edit box away from the cells looked at
    const QImage picture = grid->grab().toImage();
    const auto pixel = [&](QPoint at) { return picture.pixelColor(at); };
    const auto count = [&](const QRect &area, const QColor &colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += pixel({x, y}) == colour;
        return n;
    };
    // Pixels of a glyph drawn in `colour` on `background`: smoothed edges
    // lie between the two, nearer the glyph's colour at its core.
    const auto glyphPixels = [&](const QRect &area, const QColor &colour,
                                 const QColor &background) {
        const auto distance = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue());
        };
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += distance(pixel({x, y}), colour) < distance(pixel({x, y}), background) / 2;
        return n;
    };

    const QRect holidayRect = grid->CellRect(holiday.weekday, holiday.week);
    const QColor tinted = grid->BackgroundColour(holiday.weekday, holiday.week);
    EXPECT_NE(tinted, grid->BackgroundColour(plain.weekday, plain.week));
    EXPECT_EQ(pixel(holidayRect.topLeft() + QPoint(4, 4)), tinted);
    EXPECT_GT(glyphPixels(holidayRect.adjusted(3, 3, -3, -3),
                          grid->NumberColour(holiday.weekday, holiday.week), tinted),
              5);
    EXPECT_EQ(grid->DateColor(holiday.weekday, holiday.week), clRed);

    const QRect feastMark = FeastMarkRect(grid->CellRect(feast.weekday, feast.week));
    const QColor feastColour = MarkColour(clFuchsia, grid->palette(), Qt::white);
    EXPECT_EQ(pixel(feastMark.bottomLeft() + QPoint(1, -1)), feastColour);
    EXPECT_EQ(count(NoteMarkRect(grid->CellRect(feast.weekday, feast.week)), feastColour), 0);

    const QRect noteMark = NoteMarkRect(grid->CellRect(noted.weekday, noted.week));
    const QColor noteColour = NoteMarkColour(grid->palette(), Qt::white);
    EXPECT_EQ(pixel(noteMark.topRight() + QPoint(-1, 1)), noteColour);

    // An unmarked cell has none of it: no tint, no mark in its corners.
    const QRect plainRect = grid->CellRect(plain.weekday, plain.week);
    EXPECT_EQ(pixel(plainRect.topLeft() + QPoint(4, 4)), QColor(Qt::white));
    EXPECT_EQ(count(FeastMarkRect(plainRect), feastColour), 0);
    EXPECT_EQ(count(NoteMarkRect(plainRect), noteColour), 0);

    // The edit box over a marked day shows the same marks and background.
    grid->DaySetFocus(noted.weekday, noted.week);
    grid->DaySetFocus(holiday.weekday, holiday.week);
    QTest::keyClick(grid->DayBox(), Qt::Key_Tab); // onto the feast, nothing selected there
    grid->DayBox()->deselect();
    const QImage boxed = grid->grab().toImage();
    EXPECT_EQ(boxed.pixelColor(feastMark.bottomLeft() + QPoint(1, -1)), feastColour);
}

// The church year's marks over every other layer: a red holiday on a fast
// memorial day in a shift shows its red number, the shift's colour, the
// fast's band and the memorial's bar, each mark at least 3:1 against the
// cell it is painted on, in a light and a dark palette and on every tint.
TEST_F(MonthObjTest, FastAndMemorialMarksShowOverARedHolidayInAShift)
{
    const std::uint32_t shifts[] = {kNoMark, 0x0080FFFFu, 0x00FFC080u, 0x00404080u, clLime};
    for (const QPalette &palette : {QPalette(Qt::white), testsupport::DarkPalette()}) {
        for (const std::uint32_t shiftTint : shifts) {
            SCOPED_TRACE(testing::Message() << std::hex << shiftTint);
            MakeGrid(1);
            grid->setPalette(palette);
            ShowActive();
            GridContent content = EmptyGridContent();
            for (int n = 0; n < 30; ++n)
                content.days[(n + 2) % 7][(n + 2) / 7] = static_cast<std::uint8_t>(n + 1);
            const GridCell day{3, 1};
            content.colours[day.weekday][day.week] = clRed;
            content.shifts[day.weekday][day.week] = {shiftTint, QStringLiteral("Д"), false, 0};
            content.marks[day.weekday][day.week][DayMark::Fast] = clFastMark;
            content.marks[day.weekday][day.week][DayMark::Memorial] = clMemorialMark;
            grid->ShowContent(content);
            grid->DaySetFocus(0, 0);
            const QImage picture = grid->grab().toImage();
            const QRect cell = grid->CellRect(day.weekday, day.week);
            const QColor background = grid->BackgroundColour(day.weekday, day.week);
            if (shiftTint != kNoMark) {
                EXPECT_EQ(background, ColourOf(shiftTint, palette));
                EXPECT_EQ(picture.pixelColor(cell.topLeft() + QPoint(5, 9)), background);
            }
            const QColor fast = MarkColour(clFastMark, palette, background);
            const QColor memorial = MarkColour(clMemorialMark, palette, background);
            EXPECT_GE(testsupport::ContrastRatio(fast, background), 3.0);
            EXPECT_GE(testsupport::ContrastRatio(memorial, background), 3.0);
            const QRect band = FastBandRect(cell);
            EXPECT_EQ(picture.pixelColor(band.center()), fast);
            EXPECT_EQ(picture.pixelColor(MemorialMarkRect(cell).center()), memorial);
            // The red number is still there, in its own shade: pixels of
            // its glyphs lie nearer the red than the background.
            const QColor red = grid->NumberColour(day.weekday, day.week);
            const auto distance = [](const QColor &a, const QColor &b) {
                return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                       std::abs(a.blue() - b.blue());
            };
            int redPixels = 0;
            for (int y = cell.top() + 4; y < cell.bottom() - 3; ++y)
                for (int x = cell.left() + 5; x < cell.right() - 3; ++x)
                    redPixels += distance(picture.pixelColor(x, y), red) <
                                 distance(picture.pixelColor(x, y), background) / 2;
            EXPECT_GT(redPixels, 3);
            // The marks keep off the number: the band and the bar lie
            // inside the chosen day's frame, at the edges.
            EXPECT_LE(band.right(), cell.left() + 3);
            EXPECT_LE(MemorialMarkRect(cell).bottom(), cell.top() + 3);
            if (palette.color(QPalette::Base) == QColor(Qt::white) && shiftTint == 0x0080FFFFu)
                picture.save(QStringLiteral("/tmp/orvalen_fast_in_shift.png"));
        }
    }
}

// A drawn day and the edit box laid over it look the same, pixel for
// pixel, in every style: moving the focus makes nothing jump.
TEST_F(MonthObjTest, EditBoxLooksAsTheDrawnCellUnderIt)
{
    for (const char *styleName : {"Fusion", "Windows"}) {
        SCOPED_TRACE(styleName);
        std::unique_ptr<QStyle> style(QStyleFactory::create(QLatin1String(styleName)));
        ASSERT_NE(style, nullptr);
        MakeGrid(0);
        grid->setStyle(style.get());
        grid->DayBox()->setStyle(style.get());
        GridContent content = EmptyGridContent();
        content.days[2][2] = 28;
        content.days[3][2] = 7;
        content.colours[2][2] = clBlue;
        content.tints[3][2] = clAqua;
        content.notes[3][2] = true;
        grid->ShowContent(content);
        grid->MarkToday(2, 2);
        for (const GridCell cell : {GridCell{2, 2}, GridCell{3, 2}}) {
            const QRect rect = grid->CellRect(cell.weekday, cell.week);
            grid->DaySetFocus(6, 5);
            const QImage drawn = grid->grab(rect).toImage();
            grid->DaySetFocus(cell.weekday, cell.week);
            grid->DayBox()->deselect();
            grid->DayBox()->clearFocus();
            const QImage boxed = grid->grab(rect).toImage();
            EXPECT_TRUE(drawn == boxed) << int(cell.weekday);
        }
        grid->setStyle(nullptr);
        grid->DayBox()->setStyle(nullptr);
        window.reset();
    }
}

// Keys that move between days go to the owner first; what it leaves alone
// the edit box handles as ever.
TEST_F(MonthObjTest, DayKeysAreOfferedToTheOwner)
{
    MakeGrid(1);
    ShowActive();
    grid->SetDate(2, 2, 15); // "16"
    grid->DaySetFocus(2, 2);
    std::vector<std::pair<int, bool>> offered; // key, with Ctrl
    grid->SetDaysOnKey([&](int key, Qt::KeyboardModifiers modifiers) {
        offered.emplace_back(key, modifiers.testFlag(Qt::ControlModifier));
        return key != Qt::Key_End;
    });
    for (const int key :
         {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_Return})
        QTest::keyClick(grid->DayBox(), Qt::Key(key));
    QTest::keyClick(grid->DayBox(), Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(grid->DayBox(), Qt::Key_A); // no day key: not offered
    QTest::keyClick(grid->DayBox(), Qt::Key_End);
    const std::vector<std::pair<int, bool>> expected = {
        {Qt::Key_Left, false},    {Qt::Key_Right, false}, {Qt::Key_Up, false},
        {Qt::Key_Down, false},    {Qt::Key_Home, false},  {Qt::Key_Return, false},
        {Qt::Key_PageDown, true}, {Qt::Key_End, false}};
    EXPECT_EQ(offered, expected);
    // End was left to the edit box: its caret went to the end of the number.
    EXPECT_FALSE(grid->DayBox()->hasSelectedText());
    EXPECT_EQ(grid->DayBox()->cursorPosition(), 2);
}

// A screen reader sees a table of the 42 cells, in the rows and columns the
// grid shows, each cell named by the owner and telling its focus.
TEST_F(MonthObjTest, CellsAreOfferedAsAnAccessibleTable)
{
    for (std::uint8_t mode : {std::uint8_t(0), std::uint8_t(1)}) {
        SCOPED_TRACE(int(mode));
        MakeGrid(mode);
        ShowActive();
        grid->SetDate(3, 2, 16); // "17"
        grid->SetDayNames([](std::uint8_t day) { return QStringLiteral("день %1").arg(day); });
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->role(), QAccessible::Table);
        EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Март"));
        QAccessibleTableInterface *cells = table->tableInterface();
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(cells->rowCount(), mode == 0 ? 7 : 6);
        EXPECT_EQ(cells->columnCount(), mode == 0 ? 6 : 7);
        EXPECT_EQ(table->childCount(), 42);
        const int row = mode == 0 ? 3 : 2;
        const int column = mode == 0 ? 2 : 3;
        QAccessibleInterface *cell = cells->cellAt(row, column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("день 17"));
        EXPECT_EQ(cell->parent(), table);
        QAccessibleTableCellInterface *place = cell->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), row);
        EXPECT_EQ(place->columnIndex(), column);
        EXPECT_EQ(cell->rect().center(), grid->mapToGlobal(CentreOf(*grid, 3, 2)));
        EXPECT_EQ(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        EXPECT_TRUE(cells->cellAt(0, 0)->text(QAccessible::Name).isEmpty());
        EXPECT_FALSE(cell->state().focused);
        grid->DaySetFocus(3, 2);
        EXPECT_TRUE(cell->state().focused);
        grid->MarkChosenDay(3, 2);
        EXPECT_TRUE(cell->state().selected);
        EXPECT_EQ(cells->selectedCellCount(), 1);
    }
}

// A refill changes a grid's content and its names several times over: while
// the box's name is held it is made once, at the last release, and is the
// name of the box's day as it is then; unheld, every change names it at once.
TEST_F(MonthObjTest, AHeldDayBoxNameIsMadeOnceAtTheLastRelease)
{
    MakeGrid(0);
    grid->SetDate(3, 2, 16); // "17"
    grid->DaySetFocus(3, 2);
    int made = 0;
    const auto names = [&made](const char *prefix) {
        return [&made, prefix = QString::fromUtf8(prefix)](std::uint8_t day) {
            ++made;
            return prefix + QString::number(day);
        };
    };
    grid->SetDayNames(names("день "));
    ASSERT_EQ(made, 1);
    {
        const DayBoxNameHold outer(grid);
        {
            const DayBoxNameHold inner(grid);
            grid->SetDate(3, 2, 19); // "20"
            grid->SetDayNames(names("число "));
            grid->SetDate(3, 2, 20); // "21"
        }
        EXPECT_EQ(made, 1) << "held while a hold lives";
        EXPECT_EQ(grid->DayBox()->accessibleName(), QStringLiteral("день 17"));
    }
    EXPECT_EQ(made, 2);
    EXPECT_EQ(grid->DayBox()->accessibleName(), QStringLiteral("число 21"));
    {
        const DayBoxNameHold unchanged(grid);
    }
    EXPECT_EQ(made, 2) << "nothing changed, nothing named";
    grid->SetDate(3, 2, 21);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(grid->DayBox()->accessibleName(), QStringLiteral("число 22"));

    // A grid taken down while held is not named afterwards.
    const DayBoxNameHold held(grid);
    grid->SetDate(3, 2, 22);
    window.reset();
    grid = nullptr;
}

// In a dark palette every number, the window-text colour and every mark
// colour keep at least 3:1 against the cell, plain or tinted.
TEST_F(MonthObjTest, EveryColourReadsOnTheCellInADarkPalette)
{
    const QPalette dark = testsupport::DarkPalette();
    const std::uint32_t marks[] = {clWindowText, clRed,    clBlue,    clLime,      clAqua,
                                   clFuchsia,    clMaroon, 0x008CFFu, 0x00336699u, 0x00400000u};
    const std::uint32_t tints[] = {kNoMark, clLime, clAqua, clBlue, clMaroon, clFuchsia};
    for (const QPalette &palette : {dark, QPalette(Qt::white)}) {
        MakeGrid(0);
        grid->setPalette(palette);
        grid->SetDate(3, 3, 20);
        for (std::uint32_t tint : tints) {
            for (std::uint32_t mark : marks) {
                SCOPED_TRACE(testing::Message() << std::hex << mark << " on " << tint);
                GridContent content = grid->Content();
                content.colours[3][3] = mark;
                content.tints[3][3] = tint;
                grid->ShowContent(content);
                const QColor background = grid->BackgroundColour(3, 3);
                EXPECT_GE(testsupport::ContrastRatio(grid->NumberColour(3, 3), background), 4.5);
                EXPECT_GE(testsupport::ContrastRatio(MarkColour(mark, grid->palette(), background),
                                                     background),
                          3.0);
                EXPECT_GE(testsupport::ContrastRatio(NoteMarkColour(grid->palette(), background),
                                                     background),
                          3.0);
                // The edit box over the cell shows the same background.
                grid->DaySetFocus(3, 3);
                EXPECT_EQ(grid->DayBox()->palette().color(QPalette::Base), background);
            }
        }
    }
}

// Over every colour the layers use, in the light palette and a dark one, on
// every background a cell can have (the base, a work day's tint, each shift
// kind's colour): a number and a shift's name read at least 4.5:1, a mark
// at least 3:1, each in the hue of the colour the program keeps.
TEST_F(MonthObjTest, EveryNumberAndMarkReadsOnEveryBackgroundInBothPalettes)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    const std::uint32_t numbers[] = {clWindowText, clRed,     clBlue,  clLime,
                                     clAqua,       clFuchsia, clMaroon};
    const std::uint32_t marks[] = {clRed,          clBlue,     clLime,        clAqua,
                                   clFuchsia,      clMaroon,   clPaschalia,   clShortenedMark,
                                   clReminderMark, clFastMark, clMemorialMark};
    std::vector<std::uint32_t> shiftColours;
    for (const ShiftKind &kind : DefaultShiftKinds())
        shiftColours.push_back(kind.Colour);
    for (const ShiftPreset &preset : ShiftPresets())
        for (const ShiftKind &kind : preset.Kinds)
            shiftColours.push_back(kind.Colour);
    const auto sameHue = [](const QColor &drawn, const QColor &kept) {
        return kept.hsvHue() < 0 || drawn.hsvHue() == kept.hsvHue() ||
               std::abs(drawn.hsvHue() - kept.hsvHue()) <= 2; // whole channel values
    };
    for (const QPalette &palette : {fusion->standardPalette(), testsupport::DarkPalette()}) {
        std::vector<CellLook> looks(1);
        for (std::uint32_t tint : {clLime, clAqua, clBlue, clMaroon, clFuchsia}) {
            looks.emplace_back();
            looks.back().tint = tint;
        }
        for (std::uint32_t colour : shiftColours) {
            looks.emplace_back();
            looks.back().shift.tint = colour;
        }
        for (const CellLook &look : looks) {
            const QColor background = LookBackground(palette, look);
            SCOPED_TRACE(testing::Message() << "on " << background.name().toStdString());
            for (std::uint32_t number : numbers) {
                SCOPED_TRACE(testing::Message() << "number " << std::hex << number);
                const QColor drawn = NumberColour(number, palette, background);
                EXPECT_GE(ContrastRatio(drawn, background), kTextContrast);
                EXPECT_TRUE(sameHue(drawn, ColourOf(PaintedShade(number), palette)));
            }
            for (std::uint32_t mark : marks) {
                SCOPED_TRACE(testing::Message() << "mark " << std::hex << mark);
                const QColor drawn = MarkColour(mark, palette, background);
                EXPECT_GE(ContrastRatio(drawn, background), kLeastContrast);
                EXPECT_TRUE(sameHue(drawn, ColourOf(PaintedShade(mark), palette)));
            }
            EXPECT_GE(ContrastRatio(NoteMarkColour(palette, background), background),
                      kLeastContrast);
            if (look.tint != kNoMark)
                EXPECT_GE(ContrastRatio(MarkColour(look.tint, palette, background), background),
                          kLeastContrast);
            if (look.shift.tint != kNoMark) {
                const QColor name = ShiftNameColour(look.shift.tint, palette, background);
                EXPECT_GE(ContrastRatio(name, background), kTextContrast);
                EXPECT_TRUE(sameHue(name, ColourOf(look.shift.tint, palette)));
            }
        }
    }
    // Red as kept reads 4.0:1 on white: a number in red is drawn a darker red.
    EXPECT_LT(ContrastRatio(Qt::red, Qt::white), kTextContrast);
    const QColor red = NumberColour(clRed, QPalette(Qt::white), Qt::white);
    EXPECT_LT(RelativeLuminance(red), RelativeLuminance(Qt::red));
    EXPECT_EQ(red.hsvHue(), 0);
}

// Week numbers sit where an eighth weekday would, after Sunday: under the
// Sunday row when the weekdays run down, right of the Sunday column when
// across. They are drawn only once asked for, only for the weeks that have
// one, in grey that reads on the grid, and kept through a change of mode.
TEST_F(MonthObjTest, WeekNumbersSitAfterSundayAndShowOnlyWhenAsked)
{
    window = std::make_unique<QWidget>();
    window->resize(240, 240);
    grid = new TMonthObj(5, 6, 164 + kWeekStripWidth, 170 + kWeekStripHeight, 0,
                         QStringLiteral("Декабрь"), window.get());
    ShowActive();
    Fill(1, 31);
    const std::array<std::uint8_t, 6> numbers = {49, 50, 51, 52, 53, 0};
    grid->SetWeekNumbers(numbers);
    const QColor background = grid->palette().color(grid->backgroundRole());
    const QColor grey = grid->WeekNumberColour();
    EXPECT_GE(ContrastRatio(grey, background), kLeastContrast);
    EXPECT_LT(std::abs(grey.red() - grey.blue()), 8);
    // Lighter than the days' numbers: no one takes a week for a day.
    EXPECT_LT(ContrastRatio(grey, background), ContrastRatio(WindowTextColour(), background));
    for (std::uint8_t mode : {0, 1}) {
        grid->SetDaysPosition(mode);
        grid->ShowWeekNumbers(false);
        const QImage hidden = grid->grab().toImage();
        for (std::uint8_t w = 0; w < kWeeks; ++w)
            EXPECT_EQ(grid->WeekNumber(w), 0) << "hidden";
        grid->ShowWeekNumbers(true);
        const QImage shown = grid->grab().toImage();
        QRegion strip;
        for (std::uint8_t w = 0; w < kWeeks; ++w)
            strip += grid->WeekNumberRect(w);
        int outside = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                outside += shown.pixel(x, y) != hidden.pixel(x, y) && !strip.contains(QPoint(x, y));
        EXPECT_EQ(outside, 0) << "mode " << int(mode);
        for (std::uint8_t w = 0; w < kWeeks; ++w) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " week " << int(w));
            EXPECT_EQ(grid->WeekNumber(w), numbers[w]);
            const QRect place = grid->WeekNumberRect(w);
            const QRect sunday = grid->CellRect(6, w);
            if (mode == 0) {
                EXPECT_EQ(place.left(), sunday.left());
                EXPECT_GT(place.top(), sunday.bottom());
            } else {
                EXPECT_EQ(place.top(), sunday.top());
                EXPECT_GT(place.left(), sunday.right());
            }
            EXPECT_TRUE(grid->rect().contains(place));
            // Ink where a week has a number, none where it has not.
            int ink = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    ink += shown.pixel(x, y) != hidden.pixel(x, y);
            if (numbers[w] == 0)
                EXPECT_EQ(ink, 0);
            else
                EXPECT_GT(ink, 10);
        }
    }
}

} // namespace
