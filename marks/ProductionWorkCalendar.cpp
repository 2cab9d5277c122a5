// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ProductionWorkCalendar.h"

#include "marks/ProductionCalendar.h"

WorkCalendar ProductionWorkCalendar(std::shared_ptr<const ProductionCalendar> calendar)
{
    return [calendar = std::move(calendar)](std::int32_t jdn) {
        const QDate date = QDate::fromJulianDay(jdn);
        const ProductionDay day = calendar->Day(date);
        // In hundredths of an hour: 40 * 100 / 5 = 800, a fifth of the week, and the shortened
        // day's 100 less gives 700.
        constexpr Centihours kFullDay = 40 * 100 / 5;
        switch (day.kind) {
        case WorkDayKind::Working:
        case WorkDayKind::WorkingWeekend:
            return WorkDay{DayStatus::Working, kFullDay};
        case WorkDayKind::Shortened:
            return WorkDay{DayStatus::Working, kFullDay - 100};
        case WorkDayKind::Weekend:
            return WorkDay{DayStatus::DayOff, 0};
        case WorkDayKind::DayOff:
            break;
        }
        // Only days off get here. A rest day moved onto a date is reported as a decree day off
        // even if IsPublicHoliday holds for that date, so the move is tested first.
        const bool holiday = !day.movedFrom.isValid() && IsPublicHoliday(date);
        return WorkDay{holiday ? DayStatus::Holiday : DayStatus::DecreeDayOff, 0};
    };
}
