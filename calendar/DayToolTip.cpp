// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DayToolTip.h"

#include <QStringList>
#include <array>

namespace {

// Builds the Russian texts for dates as pure functions. Full dates are put together from
// DayMonthText() and EnteredYear(), while the other style, the weekday and the day of the year are
// derived through the Julian Day Number, which is the same for a day in both styles. The month
// names are in the genitive, as they follow a day number.
const std::array<const char *, 12> kMonthsOf = {"января",   "февраля", "марта",  "апреля",
                                                "мая",      "июня",    "июля",   "августа",
                                                "сентября", "октября", "ноября", "декабря"};

// Monday first, to match the 0..6 of WeekdayOfJdn().
const std::array<const char *, 7> kWeekdays = {"понедельник", "вторник", "среда",      "четверг",
                                               "пятница",     "суббота", "воскресенье"};

} // namespace

QString StyleName(bool oldStyle)
{
    return oldStyle ? QStringLiteral("(старый стиль)") : QStringLiteral("(новый стиль)");
}

std::int32_t EnteredYear(std::int32_t astronomicalYear)
{
    return astronomicalYear <= 0 ? astronomicalYear - 1 : astronomicalYear;
}

QString YearHeading(std::int32_t astronomicalYear)
{
    const std::int32_t year = EnteredYear(astronomicalYear);
    // Widened before the negation, because the lowest 32-bit value has no positive counterpart in
    // 32 bits.
    return year < 0 ? QChar(0x2212) + QString::number(-std::int64_t{year}) : QString::number(year);
}

QString DayMonthText(const CalendarDate &date)
{
    return QStringLiteral("%1 %2").arg(date.day).arg(
        QString::fromUtf8(kMonthsOf[static_cast<std::size_t>(date.month - 1)]));
}

QString FullDateText(const CalendarDate &date)
{
    return QStringLiteral("%1 %2 г.").arg(DayMonthText(date)).arg(EnteredYear(date.year));
}

QString DayToolTip(const CalendarDate &date, bool oldStyle, const QString &feast)
{
    const std::int32_t jdn = JdnFromDate(date, oldStyle);
    // Both numbers use the shown style, so its own leap years count: 1 March 1900 is day 60 in the
    // new style and day 61 in the old.
    const std::int32_t dayOfYear = jdn - JdnFromDate({date.year, 1, 1}, oldStyle) + 1;
    // The second line may fall in another year: 1 January 2026 (new style) is 19 December 2025
    // (old style).
    QStringList lines = {
        FullDateText(date) + QLatin1Char(' ') + StyleName(oldStyle),
        FullDateText(DateFromJdn(jdn, !oldStyle)) + QLatin1Char(' ') + StyleName(!oldStyle),
        QStringLiteral("%1, %2-й день года")
            .arg(QString::fromUtf8(kWeekdays[static_cast<std::size_t>(WeekdayOfJdn(jdn))]))
            .arg(dayOfYear),
        QStringLiteral("Юлианский день %1").arg(jdn)};
    if (!feast.isEmpty())
        lines.append(feast);
    return lines.join(QLatin1Char('\n'));
}

QString DateWithWeekday(const CalendarDate &date, bool oldStyle)
{
    const std::int32_t weekday = WeekdayOfJdn(JdnFromDate(date, oldStyle));
    return FullDateText(date) + QStringLiteral(", ") +
           QString::fromUtf8(kWeekdays[static_cast<std::size_t>(weekday)]);
}
