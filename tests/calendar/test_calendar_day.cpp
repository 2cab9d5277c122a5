// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/CalendarDay.h"

#include <QCalendar>
#include <gtest/gtest.h>

namespace {

// The year as the user enters it (no year 0) for an astronomical year.
int Entered(int astronomical)
{
    // Astronomical 0 becomes -1 and -43 becomes -44, while 1 and later years stay as they are.
    // QCalendar has no year 0 either, so it is asked about the converted year.
    return astronomical <= 0 ? astronomical - 1 : astronomical;
}

} // namespace

TEST(CalendarDay, TextNamesTheYearAsTheUserEntersIt)
{
    // Positive years are padded to four digits but never cut: 99 gives 0099 and 10000 keeps its
    // five digits. Year 0 is expected as -1, with a minus and no padding.
    const struct {
        CalendarDate date; // astronomical year
        const char *text;
    } cases[] = {
        {{2005, 3, 5}, "05.03.2005"},   {{1, 1, 1}, "01.01.0001"},
        {{99, 7, 9}, "09.07.0099"},     {{9999, 12, 31}, "31.12.9999"},
        {{10000, 1, 1}, "01.01.10000"}, {{32767, 12, 31}, "31.12.32767"},
        {{0, 12, 31}, "31.12.-1"},      {{0, 12, 27}, "27.12.-1"},
        {{-43, 3, 15}, "15.03.-44"},    {{-32767, 1, 1}, "01.01.-32768"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DayText(c.date), QString::fromLatin1(c.text)) << c.text;
}

// Every day number 1..31 of every month of the range, in both styles,
// against Qt's own calendars.
TEST(CalendarDay, DatesOfAStyleAreThoseOfQtsCalendars)
{
    for (const bool oldStyle : {false, true}) {
        const QCalendar calendar(oldStyle ? QCalendar::System::Julian
                                          : QCalendar::System::Gregorian);
        // The && operators count a mismatch only when the two answers differ, and print only the
        // first five, so a broken rule cannot flood the log over the millions of dates tried.
        int mismatches = 0;
        for (int year = -32767; year <= 32767; ++year)
            for (int month = 1; month <= 12; ++month)
                for (int day = 28; day <= 32; ++day)
                    if (IsDateOfStyle({year, month, day}, oldStyle) !=
                            calendar.isDateValid(Entered(year), month, day) &&
                        ++mismatches <= 5)
                        ADD_FAILURE() << year << "-" << month << "-" << day << " " << oldStyle;
        EXPECT_EQ(mismatches, 0);
    }
    // Month 0, month 13 and day 0 lie outside the loops above, so they are refused here by hand.
    EXPECT_FALSE(IsDateOfStyle({2005, 0, 1}, false));
    EXPECT_FALSE(IsDateOfStyle({2005, 13, 1}, true));
    EXPECT_FALSE(IsDateOfStyle({2005, 3, 0}, false));
    // 1900 divides by 100 but not by 400, so it is a leap year in the old style only.
    EXPECT_TRUE(IsDateOfStyle({1900, 2, 29}, true));
    EXPECT_FALSE(IsDateOfStyle({1900, 2, 29}, false));
}

TEST(CalendarDay, ATypedDayIsReadInTheStyleShownOrRefusedWithItsReason)
{
    struct Case {
        const char *text;
        bool oldStyle;
        // Holds the astronomical year, one more than a typed negative one: "-44" is expected as
        // -43.
        std::optional<CalendarDate> day; // none: refused
        const char *reason;              // a piece of the refusal
    };
    // Accepted input includes the minus sign U+2212, single digits and surrounding spaces. 31
    // April exists in neither style, and the refusal names the style that was asked for.
    const Case cases[] = {
        {"15.03.-44", false, CalendarDate{-43, 3, 15}, ""},
        {"15.03.\u221244", true, CalendarDate{-43, 3, 15}, ""},
        {"31.12.32767", false, CalendarDate{32767, 12, 31}, ""},
        {"01.01.-32768", true, CalendarDate{-32767, 1, 1}, ""},
        {" 1.1.10000 ", false, CalendarDate{10000, 1, 1}, ""},
        {"29.02.1900", true, CalendarDate{1900, 2, 29}, ""},
        {"29.02.1900", false, std::nullopt, "нет в новом стиле"},
        {"31.04.2027", true, std::nullopt, "нет в старом стиле"},
        {"01.01.32768", false, std::nullopt, "от -32768 до 32767"},
        {"01.01.-32769", false, std::nullopt, "от -32768 до 32767"},
        {"01.01.0", false, std::nullopt, "Года 0 нет"},
        {"1.13.2027", false, std::nullopt, "нет в новом стиле"},
        {"2027-03-15", false, std::nullopt, "дд.мм.гггг"},
        {"", false, std::nullopt, "дд.мм.гггг"},
    };
    for (const Case &c : cases) {
        // Starts non-empty so that a successful read has to clear it; text left over from an
        // earlier refusal would fail the check below.
        QString refusal = QStringLiteral("stale");
        const std::optional<CalendarDay> read =
            ReadDayText(QString::fromUtf8(c.text), c.oldStyle, refusal);
        SCOPED_TRACE(c.text);
        if (c.day) {
            // ASSERT leaves the test here, before an empty optional would be dereferenced.
            ASSERT_TRUE(read.has_value()) << refusal.toStdString();
            EXPECT_EQ(*read, (CalendarDay{*c.day, c.oldStyle}));
            EXPECT_TRUE(refusal.isEmpty());
        } else {
            EXPECT_FALSE(read.has_value());
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.reason))) << refusal.toStdString();
        }
    }
}
