// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminders/ReminderTimer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks how long a reminder waits and when it is announced, with a clock the tests set by hand.
// WaitFor is tried alone on fixed times; the timer tests pass a lambda that reads a local `now`,
// so assigning `now` moves the timer's clock without telling it. It learns of the move through
// ClockChanged() or when its own wait ends.
QDateTime Local(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

TEST(ReminderTimer, TheWaitEndsAtTheDueMinuteOrJustAfterAChangeOfSummerTime)
{
    const QDateTime now = Local(2027, 1, 4, 8, 59, 30);
    struct Case {
        const char *what;
        WallMinute due;
        std::optional<QDateTime> transition;
        qint64 wait;
    };
    // With now at 08:59:30, 09:00 is 30 s off, so 30'000. A change at 09:00:30 comes before a
    // 10:00 due time, so the wait ends one second after it: 60 s + 1 s = 61'000.
    const Case cases[] = {
        {"half a minute", WallMinuteOf(QDate(2027, 1, 4), 9 * 60), std::nullopt, 30'000},
        {"passed", WallMinuteOf(QDate(2027, 1, 4), 8 * 60), std::nullopt, 0},
        {"a change first", WallMinuteOf(QDate(2027, 1, 4), 10 * 60), now.addSecs(60), 61'000},
        {"a change after", WallMinuteOf(QDate(2027, 1, 4), 9 * 60), now.addSecs(3600), 30'000},
        {"next month: a day at most", WallMinuteOf(QDate(2027, 2, 4), 9 * 60), std::nullopt,
         24LL * 3600 * 1000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WaitFor(now, c.due, c.transition), c.wait) << c.what;
}

TEST(ReminderTimer, TheClockSetOverTheDueTimeSaysDueAtOnceAndSetBackWaitsLonger)
{
    QDateTime now = Local(2027, 1, 4, 8, 55);
    ReminderTimer timer([&now] { return now; });
    QSignalSpy due(&timer, &ReminderTimer::Due);
    timer.Arm(WallMinuteOf(QDate(2027, 1, 4), 9 * 60));
    ASSERT_TRUE(timer.Waiting());
    // The tolerance is there because the timer counts real milliseconds while `now` stands still.
    EXPECT_NEAR(timer.RemainingMsecs(), 5 * 60 * 1000, 1000);

    now = Local(2027, 1, 4, 8, 0); // set back an hour
    timer.ClockChanged();
    EXPECT_EQ(due.count(), 0);
    EXPECT_NEAR(timer.RemainingMsecs(), 60 * 60 * 1000, 1000);

    now = Local(2027, 1, 4, 9, 30); // set on over it, or woken from sleep
    timer.ClockChanged();
    EXPECT_EQ(due.count(), 1);

    timer.Arm(std::nullopt);
    EXPECT_FALSE(timer.Waiting());
    timer.ClockChanged();
    EXPECT_EQ(due.count(), 1);
}

TEST(ReminderTimer, ATimerThatEndsBeforeTheWallClockIsThereWaitsAgain)
{
    // The clock says 08:59 when the wait ends (a change of summer time came
    // between): not due yet, so it waits on.
    QDateTime now = Local(2027, 1, 4, 8, 59, 59);
    ReminderTimer timer([&now] { return now; });
    QSignalSpy due(&timer, &ReminderTimer::Due);
    timer.Arm(WallMinuteOf(QDate(2027, 1, 4), 8 * 60 + 59));
    // wait() counts only signals that arrive while it runs, so Due must come from the event loop
    // and not from inside Arm().
    ASSERT_TRUE(due.wait(5000));
    EXPECT_EQ(due.count(), 1);

    now = Local(2027, 1, 4, 8, 59, 59).addMSecs(990);
    timer.Arm(WallMinuteOf(QDate(2027, 1, 4), 9 * 60));
    ASSERT_LE(timer.RemainingMsecs(), 10);
    // ClockChanged() is left out on purpose: the timer has to read the clock again when its wait
    // ends. From 07:59:59 to 09:00 is 3'601'000 ms, above the 3'540'000 asked for below.
    now = Local(2027, 1, 4, 7, 59, 59);
    // Its ten milliseconds end: armed again for the hour, silent.
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer.RemainingMsecs() > 59 * 60 * 1000; }, 5000));
    EXPECT_EQ(due.count(), 1);
}

#ifdef Q_OS_LINUX
TEST(ReminderTimer, LinuxTellsOfClockChanges)
{
    ClockWatcher watcher;
    EXPECT_TRUE(watcher.Watching());
}
#endif

} // namespace
