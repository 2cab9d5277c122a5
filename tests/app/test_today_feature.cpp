// SPDX-License-Identifier: GPL-3.0-or-later
// "Сегодня" against a small fake of the window: its item with Ctrl+Home in
// the place of the day commands, the window asked to go back to today, and
// today moved on when a new day comes, the clock counting from it.
#include "app/today/TodayFeature.h"

#include "FakeCalendarWindow.h"
#include "app/today/TodayClock.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

TEST(TodayFeature, GoesBackToTodayAndMovesTodayOnByItsClock)
{
    FakeCalendarWindow window(QStringLiteral("/nowhere/"));
    // An injected today three days behind the system date: the clock keeps
    // the days between.
    window.today = QDate::currentDate().addDays(-3);
    TodayFeature today(window, nullptr);

    ASSERT_EQ(window.items[MenuPlace::ServiceDays].size(), 1U);
    QAction *item = window.items[MenuPlace::ServiceDays].front();
    EXPECT_EQ(item, today.mnToday);
    EXPECT_EQ(item->objectName(), QStringLiteral("mnToday"));
    EXPECT_EQ(item->text(), QStringLiteral("Сегодня"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Home));
    item->trigger();
    item->trigger();
    EXPECT_EQ(window.wentToToday, 2);
    EXPECT_TRUE(window.todaysSet.empty());

    // The clock's own look finds nothing new; a day on, the window hears it,
    // and the clock counts from the new today.
    today.findChild<TodayClock *>()->Check();
    EXPECT_TRUE(window.todaysSet.empty());
    const QDate next = window.today.addDays(1);
    today.TodayChanged(next);
    EXPECT_EQ(window.todaysSet, std::vector<QDate>({next}));
    today.findChild<TodayClock *>()->Check();
    EXPECT_EQ(window.todaysSet, std::vector<QDate>({next}));
}

} // namespace
