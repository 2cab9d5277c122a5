// SPDX-License-Identifier: GPL-3.0-or-later
// A day's own menu against a small fake of the window: it offers the framed
// day's note (enabled only while the memo is on that day), the delete only
// when events.ini holds a note for it, the features' entries at their places
// and only for the days they accept, and each entry chosen acts on the day.
#include "app/daymenu/DayMenu.h"

#include "FakeCalendarWindow.h"
#include "TestSupport.h"
#include "app/EventNotes.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class DayMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString events = m_window.DataFile(QStringLiteral("events.ini"));
        ASSERT_TRUE(testsupport::WriteBytes(events, QByteArray()));
        ASSERT_TRUE(
            WriteNote(events, 2007, QStringLiteral("20.03.2007"), QStringLiteral("Встреча")));
    }

    // Shows the menu and answers it from a timer: the entry named `choice`
    // is chosen (none: the menu is closed). The names of its entries, "-"
    // after a disabled one's, "|" for a line.
    QStringList ShowChoosing(const QString &choice = {})
    {
        return testsupport::AnswerMenu([this] { m_menu.Show(QPoint(10, 10)); }, choice);
    }

    QTemporaryDir m_dir;
    FakeCalendarWindow m_window{m_dir.path()};
    DayMenu m_menu{m_window};
};

TEST_F(DayMenuTest, OffersWhatAppliesToTheFramedDay)
{
    std::vector<CalendarDay> acted;
    m_menu.Add(
        DayMenuPlace::Day, QStringLiteral("Напоминание"), "mnDayReminder",
        [&](const CalendarDay &day) { acted.push_back(day); },
        [](const CalendarDay &day) { return day.date.year >= 1; });
    m_menu.Add(
        DayMenuPlace::Note, QStringLiteral("Отменить"), "mnDayUndo", [](const CalendarDay &) {},
        [](const CalendarDay &) { return true; });

    // No day framed: no menu.
    EXPECT_TRUE(ShowChoosing().isEmpty());
    m_window.framed = QDate(2007, 3, 20);
    m_window.noteDate = QDate(2007, 3, 20);
    EXPECT_EQ(ShowChoosing(),
              QStringList({"mnDayNote", "mnDayDeleteNote", "mnDayUndo", "mnDayCopyDate", "|",
                           "mnDayDate1", "mnDayDate2", "|", "mnDayReminder"}));
    // No note stored: nothing to delete; the memo on another day: its note
    // is not this day's.
    m_window.framed = QDate(2007, 3, 21);
    EXPECT_EQ(ShowChoosing(), QStringList({"mnDayNote-", "mnDayUndo", "mnDayCopyDate", "|",
                                           "mnDayDate1", "mnDayDate2", "|", "mnDayReminder"}));

    ShowChoosing(QStringLiteral("mnDayReminder"));
    EXPECT_EQ(acted, (std::vector<CalendarDay>{{{2007, 3, 21}, false}}));
}

TEST_F(DayMenuTest, TheWindowsEntriesActOnTheDay)
{
    m_window.framed = QDate(2007, 3, 20);
    m_window.noteDate = QDate(2007, 3, 20);
    ShowChoosing(QStringLiteral("mnDayNote"));
    ShowChoosing(QStringLiteral("mnDayDeleteNote"));
    ShowChoosing(QStringLiteral("mnDayDate1"));
    ShowChoosing(QStringLiteral("mnDayDate2"));
    ShowChoosing(QStringLiteral("mnDayCopyDate"));
    EXPECT_EQ(m_window.notesOpened, 1);
    EXPECT_EQ(m_window.notesDeleted, 1);
    EXPECT_EQ(m_window.toolDates, (std::vector<int>{1, 2}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("20.03.2007"));
}

} // namespace
