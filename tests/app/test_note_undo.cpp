// SPDX-License-Identifier: GPL-3.0-or-later
// "Отменить" against a small fake of the window: off until a note is
// recorded over another text; then it frames the date, writes back what the
// date held and is off again (one step), in "Файл" and in a day's menu. When
// the user stays on another day nothing is written.
#include "app/noteundo/NoteUndo.h"

#include "FakeCalendarWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(NoteUndo, TakesBackTheLastRecordOnceOnItsDay)
{
    FakeCalendarWindow window(QStringLiteral("/nowhere/"));
    NoteUndo undo(window, nullptr);
    EXPECT_EQ(window.ItemNames(MenuPlace::FileUndo), QStringList({"mnUndoNote"}));
    EXPECT_EQ(undo.mnUndoNote->shortcut(), QKeySequence(QKeySequence::Undo));
    const FakeCalendarWindow::DayItem *dayItem = window.DayItemNamed(QStringLiteral("mnDayUndo"));
    ASSERT_NE(dayItem, nullptr);
    EXPECT_EQ(dayItem->place, DayMenuPlace::Note);
    const CalendarDay anyDay{{2007, 3, 25}, false};
    EXPECT_FALSE(undo.mnUndoNote->isEnabled());
    EXPECT_FALSE(dayItem->applies(anyDay));
    undo.mnUndoNote->trigger();
    EXPECT_TRUE(window.framedDates.empty());

    undo.NoteRecorded(QDate(2007, 3, 20), QStringLiteral("Встреча"));
    undo.NoteRecorded(QDate(2007, 3, 21), QString()); // the last one counts
    EXPECT_TRUE(undo.mnUndoNote->isEnabled());
    EXPECT_TRUE(dayItem->applies(anyDay));
    dayItem->act(anyDay);
    EXPECT_EQ(window.framedDates, (std::vector<QDate>{QDate(2007, 3, 21)}));
    EXPECT_EQ(window.restoredNotes,
              (std::vector<std::pair<QDate, QString>>{{QDate(2007, 3, 21), QString()}}));
    EXPECT_FALSE(undo.mnUndoNote->isEnabled());
    undo.mnUndoNote->trigger();
    EXPECT_EQ(window.restoredNotes.size(), 1u);
}

TEST(NoteUndo, NothingIsWrittenWhileTheMemoStaysOnAnotherDate)
{
    // The memo's unrecorded text asked about, "Отмена": the memo's date stays.
    struct StayingWindow : FakeCalendarWindow {
        using FakeCalendarWindow::FakeCalendarWindow;
        bool FrameDate(const QDate &date) override
        {
            framedDates.push_back(date);
            return false;
        }
    } window(QStringLiteral("/nowhere/"));
    NoteUndo undo(window, nullptr);
    undo.NoteRecorded(QDate(2007, 3, 20), QStringLiteral("Встреча"));
    undo.mnUndoNote->trigger();
    EXPECT_EQ(window.framedDates.size(), 1u);
    EXPECT_TRUE(window.restoredNotes.empty());
    EXPECT_TRUE(undo.mnUndoNote->isEnabled()); // still there to take back
}

} // namespace
