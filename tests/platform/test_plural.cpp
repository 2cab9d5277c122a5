// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Plural.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using platform::CountOf;
using platform::kDayForms;
using platform::PluralWord;

// The Russian form follows the last digit, 1 for день and 2 to 4 for дня, unless the last two
// digits are 11 to 14, which take дней. So 21 and 1001 give день, while 111 and 1011 give дней.
// The sign plays no part: -21 reads like 21.
TEST(PluralWord, TheLastTwoDigitsChooseTheForm)
{
    const struct {
        // The smallest qint64 has no positive counterpart, so a form chosen by negating the count
        // first would overflow on that row.
        qint64 count;
        const char *days;
    } cases[] = {
        {0, "дней"},
        {1, "день"},
        {2, "дня"},
        {3, "дня"},
        {4, "дня"},
        {5, "дней"},
        {10, "дней"},
        {11, "дней"},
        {12, "дней"},
        {14, "дней"},
        {15, "дней"},
        {20, "дней"},
        {21, "день"},
        {22, "дня"},
        {24, "дня"},
        {25, "дней"},
        {100, "дней"},
        {101, "день"},
        {102, "дня"},
        {111, "дней"},
        {112, "дней"},
        {114, "дней"},
        {121, "день"},
        {1001, "день"},
        {1011, "дней"},
        {23936165, "дней"},
        {23936657, "дней"},
        {-1, "день"},
        {-2, "дня"},
        {-11, "дней"},
        {-21, "день"},
        {std::numeric_limits<qint64>::min(), "дней"}, // ...808
        {std::numeric_limits<qint64>::max(), "дней"}, // ...807
    };
    // The count is printed on failure, as the rows have no names of their own.
    for (const auto &c : cases)
        EXPECT_EQ(PluralWord(c.count, kDayForms), QString::fromUtf8(c.days)) << c.count;
}

// The number keeps its sign in front of the word: -5 gives "-5 дней".
TEST(CountOf, TheNumberThenItsWord)
{
    EXPECT_EQ(CountOf(1, platform::kNoteForms), QStringLiteral("1 заметка"));
    EXPECT_EQ(CountOf(3, platform::kNoteForms), QStringLiteral("3 заметки"));
    EXPECT_EQ(CountOf(11, platform::kNoteForms), QStringLiteral("11 заметок"));
    EXPECT_EQ(CountOf(21, platform::kHourForms), QStringLiteral("21 час"));
    EXPECT_EQ(CountOf(7, platform::kHourForms), QStringLiteral("7 часов"));
    EXPECT_EQ(CountOf(50, platform::kYearForms), QStringLiteral("50 лет"));
    EXPECT_EQ(CountOf(2, platform::kYearForms), QStringLiteral("2 года"));
    EXPECT_EQ(CountOf(-5, kDayForms), QStringLiteral("-5 дней"));
}

} // namespace
