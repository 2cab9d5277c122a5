// SPDX-License-Identifier: GPL-3.0-or-later
// The production calendar as the shift summary asks it: what each kind of
// day is and its norm, from decrees and from the Labour Code.
#include "marks/ProductionWorkCalendar.h"

#include "marks/ProductionCalendar.h"

#include <gtest/gtest.h>

namespace {

ProductionMark Mark(const QDate &date, ProductionMarkKind kind, const QDate &movedFrom = {})
{
    return {date, kind, movedFrom, {}};
}

TEST(ProductionWorkCalendar, DaysOfADecreeYearAndOfAYearByTheLaw)
{
    ProductionMarks decrees;
    decrees[2024] = {
        Mark({2024, 4, 27}, ProductionMarkKind::WorkingWeekend),
        Mark({2024, 4, 30}, ProductionMarkKind::Shortened),
        Mark({2024, 5, 9}, ProductionMarkKind::DayOff),
        Mark({2024, 5, 10}, ProductionMarkKind::DayOff, {2024, 1, 6}),
        // A day off the decree adds, on no holiday and moved from no day.
        Mark({2024, 5, 13}, ProductionMarkKind::DayOff),
    };
    const WorkCalendar calendar =
        ProductionWorkCalendar(std::make_shared<const ProductionCalendar>(decrees));
    const struct {
        QDate date;
        DayStatus status;
        Centihours norm;
    } cases[] = {
        {{2024, 4, 26}, DayStatus::Working, 800},    // an ordinary Friday
        {{2024, 4, 27}, DayStatus::Working, 800},    // a working Saturday
        {{2024, 4, 28}, DayStatus::DayOff, 0},       // an ordinary Sunday
        {{2024, 4, 30}, DayStatus::Working, 700},    // shortened
        {{2024, 5, 9}, DayStatus::Holiday, 0},       // Victory Day
        {{2024, 5, 10}, DayStatus::DecreeDayOff, 0}, // moved from 6 January
        {{2024, 5, 13}, DayStatus::DecreeDayOff, 0}, // added by the decree
        {{2031, 11, 4}, DayStatus::Holiday, 0},      // by the law, a Tuesday
        {{2031, 11, 3}, DayStatus::Working, 700},    // the working day before it
        {{2031, 2, 24}, DayStatus::DecreeDayOff, 0}, // 23 February 2031 is a Sunday
    };
    for (const auto &c : cases) {
        const WorkDay day = calendar(std::int32_t(c.date.toJulianDay()));
        EXPECT_EQ(day.Status, c.status) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(day.Norm, c.norm) << c.date.toString(Qt::ISODate).toStdString();
    }
}

} // namespace
