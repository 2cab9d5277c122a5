// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DayToolTip.h"

#include <gtest/gtest.h>

namespace {

TEST(DayToolTip, EnteredYearSkipsTheYearZero)
{
    EXPECT_EQ(EnteredYear(2026), 2026);
    EXPECT_EQ(EnteredYear(1), 1);
    EXPECT_EQ(EnteredYear(0), -1);
    EXPECT_EQ(EnteredYear(-43), -44);
    EXPECT_EQ(EnteredYear(-32767), -32768);
    EXPECT_EQ(EnteredYear(-32768), -32769);
}

TEST(DayToolTip, TextsOfChosenDays)
{
    struct Case {
        CalendarDate date;
        bool oldStyle;
        const char *feast;
        const char *text;
    };
    const Case cases[] = {
        {{2026, 12, 15},
         false,
         "",
         "15 декабря 2026 г. (новый стиль)\n2 декабря 2026 г. (старый стиль)\n"
         "вторник, 349-й день года\nЮлианский день 2461390"},
        {{2026, 3, 30},
         true,
         "Пасха",
         "30 марта 2026 г. (старый стиль)\n12 апреля 2026 г. (новый стиль)\n"
         "воскресенье, 89-й день года\nЮлианский день 2461143\nПасха"},
        // Across the year 0: 1 January of year 1 (new style) is 3 January of
        // year 1 in the old; 1 January of 1 (old) is 30 December of -1 (new).
        {{1, 1, 1},
         false,
         "",
         "1 января 1 г. (новый стиль)\n3 января 1 г. (старый стиль)\n"
         "понедельник, 1-й день года\nЮлианский день 1721426"},
        {{1, 1, 1},
         true,
         "",
         "1 января 1 г. (старый стиль)\n30 декабря -1 г. (новый стиль)\n"
         "суббота, 1-й день года\nЮлианский день 1721424"},
        // The Ides of March of 44 BC (astronomical -43, a common year).
        {{-43, 3, 15},
         true,
         "",
         "15 марта -44 г. (старый стиль)\n13 марта -44 г. (новый стиль)\n"
         "среда, 74-й день года\nЮлианский день 1705426"},
        // Both ends of the range: the other style's date lies outside it.
        {{-32767, 1, 1},
         true,
         "",
         "1 января -32768 г. (старый стиль)\n28 апреля -32769 г. (новый стиль)\n"
         "среда, 1-й день года\nЮлианский день -10247088"},
        {{32767, 12, 31},
         true,
         "",
         "31 декабря 32767 г. (старый стиль)\n31 августа 32768 г. (новый стиль)\n"
         "суббота, 365-й день года\nЮлианский день 13689569"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DayToolTip(c.date, c.oldStyle, QString::fromUtf8(c.feast)).toStdString(), c.text);
}

} // namespace
