// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ReminderRules.h"

#include <gtest/gtest.h>

namespace {

WallMinute At(int year, int month, int day, int hour, int minute)
{
    return WallMinuteOf(QDate(year, month, day), hour * 60 + minute);
}

// The moment of setting goes into shownUpTo, so whatever fell due up to then counts as shown
// already. Without it, nothing has been shown yet.
Reminder Make(QDate date, int hour, int daysBefore, bool yearly,
              std::optional<WallMinute> setAt = std::nullopt)
{
    Reminder reminder;
    reminder.date = date;
    reminder.minuteOfDay = hour * 60;
    reminder.daysBefore = daysBefore;
    reminder.yearly = yearly;
    reminder.shownUpTo = setAt;
    return reminder;
}

TEST(ReminderRules, WallMinutesRoundTripOverTheYears)
{
    // Takes the first and last supported dates and a leap day, each with the first and last minute
    // of the day, where an error of one would spill into a neighbouring day.
    for (const QDate date :
         {QDate(1, 1, 1), QDate(2027, 1, 4), QDate(2028, 2, 29), QDate(9999, 12, 31)})
        for (const int minute : {0, 1, 9 * 60, kMinutesPerDay - 1}) {
            const WallMinute wall = WallMinuteOf(date, minute);
            EXPECT_EQ(DateOfWallMinute(wall), date);
            EXPECT_EQ(MinuteOfDay(wall), minute);
            EXPECT_EQ(WallMinuteOf(LocalDateTimeOf(wall)), wall);
        }
}

TEST(ReminderRules, WhenAReminderIsDue)
{
    const WallMinute setAt = At(2027, 1, 4, 10, 0);
    struct Case {
        const char *what;
        Reminder reminder;
        // The minute the reminder appears, while day is the date it is about; they differ when it
        // comes early.
        WallMinute due;
        QDate day;
    };
    // With setAt at 4 January 2027 10:00, 2 January has passed, so 2028 is next. For 3 January a
    // week early, 27 December 2026 has passed, which gives 27 December 2027 for the day in 2028.
    // 29 February becomes 28 February in 2027, and days before are counted from that moved date,
    // giving the 27th.
    const Case cases[] = {
        {"on the day",
         Make({2027, 1, 10}, 9, 0, false, setAt),
         At(2027, 1, 10, 9, 0),
         {2027, 1, 10}},
        {"a day early",
         Make({2027, 1, 10}, 9, 1, false, setAt),
         At(2027, 1, 9, 9, 0),
         {2027, 1, 10}},
        {"a week early, into the year before",
         Make({2027, 1, 3}, 18, 7, false),
         At(2026, 12, 27, 18, 0),
         {2027, 1, 3}},
        {"a birthday of 1980, set today",
         Make({1980, 3, 15}, 9, 0, true, setAt),
         At(2027, 3, 15, 9, 0),
         {2027, 3, 15}},
        {"this year's passed: next year's",
         Make({1990, 1, 2}, 9, 0, true, setAt),
         At(2028, 1, 2, 9, 0),
         {2028, 1, 2}},
        {"a week early, the year's gone by",
         Make({2000, 1, 3}, 9, 7, true, setAt),
         At(2027, 12, 27, 9, 0),
         {2028, 1, 3}},
        {"29 February in a common year",
         Make({2024, 2, 29}, 9, 0, true, setAt),
         At(2027, 2, 28, 9, 0),
         {2027, 2, 28}},
        {"29 February, a day early",
         Make({2024, 2, 29}, 9, 1, true, setAt),
         At(2027, 2, 27, 9, 0),
         {2027, 2, 28}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Pending> pending = PendingOf(c.reminder);
        ASSERT_TRUE(pending);
        EXPECT_EQ(pending->due, c.due);
        EXPECT_EQ(pending->day, c.day);
        // The limit is exact: nothing one minute before, due at the minute itself.
        EXPECT_FALSE(DueAt(c.reminder, c.due - 1));
        ASSERT_TRUE(DueAt(c.reminder, c.due));
        EXPECT_EQ(DueAt(c.reminder, c.due)->due, c.due);
    }
    // In a leap year 29 February is its own day again.
    Reminder leap = Make({2024, 2, 29}, 9, 0, true, At(2027, 3, 1, 0, 0));
    EXPECT_EQ(PendingOf(leap)->day, QDate(2028, 2, 29));
}

TEST(ReminderRules, NothingIsShownTwiceWhicheverWayTheClockGoes)
{
    const Reminder once = Make({2027, 1, 10}, 9, 0, false, At(2027, 1, 4, 10, 0));
    const std::optional<Pending> due = DueAt(once, At(2027, 1, 10, 9, 0));
    ASSERT_TRUE(due);
    // AfterShown returns a changed copy, and the original stays as it was.
    const Reminder shown = AfterShown(once, *due);
    // The clock set back an hour, then on past the time again.
    EXPECT_FALSE(DueAt(shown, At(2027, 1, 10, 8, 0)));
    EXPECT_FALSE(DueAt(shown, At(2027, 1, 10, 9, 0)));
    // A reminder that does not repeat has nothing left once shown.
    EXPECT_FALSE(PendingOf(shown));

    const Reminder birthday = Make({1980, 3, 15}, 9, 0, true, At(2027, 1, 4, 10, 0));
    const Reminder shown2027 = AfterShown(birthday, *DueAt(birthday, At(2027, 3, 15, 9, 0)));
    EXPECT_FALSE(DueAt(shown2027, At(2027, 3, 15, 9, 30)));
    // A yearly one moves on to the next year instead.
    EXPECT_EQ(PendingOf(shown2027)->due, At(2028, 3, 15, 9, 0));

    // A clock set forward over three birthdays shows the latest one, once.
    const std::optional<Pending> skipped = DueAt(shown2027, At(2031, 1, 1, 12, 0));
    ASSERT_TRUE(skipped);
    // By 1 January 2031 the birthdays of 2028, 2029 and 2030 have passed, and just the last is
    // offered.
    EXPECT_EQ(skipped->day, QDate(2030, 3, 15));
    // Marking the 2030 one as shown also settles the two before it, so they do not turn up
    // afterwards.
    const Reminder after = AfterShown(shown2027, *skipped);
    EXPECT_FALSE(DueAt(after, At(2031, 1, 1, 12, 0)));
    EXPECT_EQ(PendingOf(after)->day, QDate(2031, 3, 15));

    // Set after its time: nothing to show until the next year's.
    const Reminder late = Make({2027, 1, 4}, 9, 0, false, At(2027, 1, 4, 10, 0));
    // It was due at 9:00 but set at 10:00, so it already counts as shown.
    EXPECT_FALSE(PendingOf(late));
    EXPECT_FALSE(DueAt(late, At(2027, 1, 4, 11, 0)));
}

TEST(ReminderRules, APutOffReminderComesBackOnceAtItsNewTime)
{
    // One day early puts the first showing on 9 January at 9:00, for the day 10 January.
    const Reminder once = Make({2027, 1, 10}, 9, 1, true, At(2027, 1, 4, 10, 0));
    const Pending due = *DueAt(once, At(2027, 1, 9, 9, 0));
    const Reminder snoozed = Snoozed(once, due, At(2027, 1, 9, 9, 10));
    const std::optional<Pending> pending = PendingOf(snoozed);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->due, At(2027, 1, 9, 9, 10));
    // Putting it off moves the due minute to 9:10 but keeps the day it is about.
    EXPECT_EQ(pending->day, QDate(2027, 1, 10));
    EXPECT_FALSE(DueAt(snoozed, At(2027, 1, 9, 9, 9)));
    const std::optional<Pending> again = DueAt(snoozed, At(2027, 1, 9, 9, 10));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->day, QDate(2027, 1, 10));
    const Reminder done = AfterShown(snoozed, *again);
    // Showing it clears the put-off time; if that stayed, the reminder would come due again a
    // minute later.
    EXPECT_FALSE(done.snoozedUntil);
    EXPECT_FALSE(DueAt(done, At(2027, 1, 9, 9, 11)));
    EXPECT_EQ(PendingOf(done)->day, QDate(2028, 1, 10));
}

TEST(ReminderRules, WordsAndRefusals)
{
    // The Russian noun follows the number: 1 and 21 take one form, 2 and 22 another, 5 and 11 a
    // third. 0 and 7 have wordings of their own.
    const std::pair<int, const char *> texts[] = {
        {0, "в тот же день"}, {1, "за 1 день"},   {2, "за 2 дня"},    {5, "за 5 дней"},
        {7, "за неделю"},     {11, "за 11 дней"}, {21, "за 21 день"}, {22, "за 22 дня"},
    };
    for (const auto &[days, text] : texts)
        EXPECT_EQ(DaysBeforeText(days), QString::fromUtf8(text)) << days;
    // An empty text means the date is accepted; otherwise the text is the refusal. Years past
    // 9999, years before our era and an invalid date are refused.
    EXPECT_TRUE(ReminderRefusal(QDate(2027, 1, 4)).isEmpty());
    EXPECT_FALSE(ReminderRefusal(QDate(10000, 1, 1)).isEmpty());
    EXPECT_FALSE(ReminderRefusal(QDate(-44, 3, 15)).isEmpty());
    EXPECT_FALSE(ReminderRefusal(QDate()).isEmpty());
}

} // namespace
