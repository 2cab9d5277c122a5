// SPDX-License-Identifier: GPL-3.0-or-later
// The keys on a grid's focused day, against a small fake of the window:
// Enter opens the note; a move frames the day it leads to, in the grid that
// shows it, or first asks the window to choose the month that shows it; a
// move past the calendar's range, or a key that moves nothing, asks nothing.
#include "app/daykeys/DayKeys.h"

#include "FakeCalendarWindow.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class DayKeysTest : public ::testing::Test {
protected:
    DayKeysTest() : m_window(QStringLiteral("/nowhere/")), m_keys(m_window, nullptr)
    {
        m_window.layout = kLayoutOneMonth;
        m_window.year = FakeCalendarWindow::Table(2007, false, 0); // 1 January 2007: Monday
        m_window.month = 2;
        m_march.GridYear = 2007;
        m_march.Day = 14;
        m_window.shown = {{&m_march, &m_window.year, 2}};
    }

    FakeCalendarWindow m_window;
    DayKeys m_keys;
    QWidget m_parent;
    TMonthObj m_march{0, 0, 160, 120, 0, QStringLiteral(" Март "), &m_parent};
    TMonthObj m_april{0, 0, 160, 120, 0, QStringLiteral(" Апрель "), &m_parent};
};

TEST_F(DayKeysTest, EnterOpensTheNoteAndOtherKeysPassBy)
{
    EXPECT_TRUE(m_keys.DayKey(&m_march, Qt::Key_Return, {}));
    EXPECT_TRUE(m_keys.DayKey(&m_march, Qt::Key_Enter, {}));
    EXPECT_EQ(m_window.notesOpened, 2);

    EXPECT_FALSE(m_keys.DayKey(&m_march, Qt::Key_A, {}));
    // A grid that shows no month of the tables moves nothing.
    EXPECT_FALSE(m_keys.DayKey(&m_april, Qt::Key_End, {}));
    EXPECT_TRUE(m_window.framedDays.empty());
    EXPECT_TRUE(m_window.chosenMonths.empty());
}

TEST_F(DayKeysTest, AMoveInsideTheMonthsShownFramesTheDay)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        CalendarDate framed;
    } cases[] = {
        {Qt::Key_End, {}, {2007, 3, 31}},
        {Qt::Key_Home, {}, {2007, 3, 1}},
        {Qt::Key_Down, {}, {2007, 3, 15}}, // the weekdays run down the grid
        {Qt::Key_Right, {}, {2007, 3, 21}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        m_window.framedDays.clear();
        EXPECT_TRUE(m_keys.DayKey(&m_march, c.key, c.modifiers));
        EXPECT_EQ(m_window.framedDays, (std::vector<CalendarDay>{{c.framed, false}}));
    }
    EXPECT_TRUE(m_window.chosenMonths.empty());
}

TEST_F(DayKeysTest, AMoveOutOfTheMonthsShownChoosesTheMonthFirst)
{
    TYear april = m_window.year;
    m_window.onChooseMonth = [&](std::int32_t, int) {
        m_window.shown = {{&m_april, &april, 3}};
        return true;
    };
    m_april.GridYear = 2007;
    EXPECT_TRUE(m_keys.DayKey(&m_march, Qt::Key_PageDown, {}));
    EXPECT_EQ(m_window.chosenMonths, (std::vector<std::pair<std::int32_t, int>>{{2007, 4}}));
    EXPECT_EQ(m_window.framedDays, (std::vector<CalendarDay>{{{2007, 4, 14}, false}}));
}

TEST_F(DayKeysTest, TheUserStayingOrTheRangesEndKeepsTheDay)
{
    // "Отмена" to the memo's question: the months stay, no day is framed.
    m_window.onChooseMonth = [](std::int32_t, int) { return false; };
    EXPECT_TRUE(m_keys.DayKey(&m_march, Qt::Key_PageUp, {}));
    EXPECT_EQ(m_window.chosenMonths, (std::vector<std::pair<std::int32_t, int>>{{2007, 2}}));
    EXPECT_TRUE(m_window.framedDays.empty());

    // A year past the calendar's last is asked for nothing.
    m_window.chosenMonths.clear();
    m_march.GridYear = 32767;
    EXPECT_TRUE(m_keys.DayKey(&m_march, Qt::Key_PageDown, Qt::ControlModifier));
    EXPECT_TRUE(m_window.chosenMonths.empty());
    EXPECT_TRUE(m_window.framedDays.empty());
}

} // namespace
