// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/CalendarDay.h"

#include "calendar/DayToolTip.h"

#include "calendar/YearTable.h"

#include <QRegularExpression>
#include <cstdlib>

// Checks, prints, parses and subtracts calendar days, with the Julian Day Number as the measure
// common to both styles. Typed text is first matched for its form, then its year is checked and
// made astronomical, and only then does IsDateOfStyle test the date by a round trip through the
// day number. DayText goes the other way, from the astronomical year to the entered one.
bool IsDateOfStyle(const CalendarDate &date, bool oldStyle)
{
    // 29 February 1900 in the new style gets the day number of 1 March 1900, so the comparison
    // below fails.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return false;
    // A day past the month's end comes back as a day of the next month.
    return DateFromJdn(JdnFromDate(date, oldStyle), oldStyle) == date;
}

QString DayText(const CalendarDate &date)
{
    const std::int32_t year = EnteredYear(date.year);
    // Only positive years are padded: 5 gives 0005, while -44 stays -44.
    const QString yearText =
        year < 0 ? QString::number(year) : QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2.")
               .arg(date.day, 2, 10, QLatin1Char('0'))
               .arg(date.month, 2, 10, QLatin1Char('0')) +
           yearText;
}

std::int32_t DaysBetween(const CalendarDay &a, const CalendarDay &b)
{
    // JDNs of the calendar's years lie within -10,300,000 .. 13,700,000: no overflow.
    return std::abs(a.Jdn() - b.Jdn());
}

std::optional<CalendarDay> ReadDayText(const QString &text, bool oldStyle, QString &refusal)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.([-\\x{2212}]?)(\\d{1,6})\\s*$"));
    const QRegularExpressionMatch parts = form.match(text);
    if (!parts.hasMatch()) {
        refusal = QStringLiteral("Дата пишется как дд.мм.гггг, например 15.03.2027; "
                                 "год до нашей эры — с минусом: 15.03.-44.");
        return std::nullopt;
    }
    const int sign = parts.captured(3).isEmpty() ? 1 : -1;
    // At most six digits get here, so the number fits an int; 0, 000 and -0 all give the 0 refused
    // below.
    const std::int32_t entered = sign * parts.captured(4).toInt();
    if (entered == 0) {
        refusal = QStringLiteral("Года 0 нет: за 1 годом до нашей эры (-1) идёт 1 год.");
        return std::nullopt;
    }
    if (entered < kFirstYear || entered > kLastYear) {
        refusal = QStringLiteral("Год — от %1 до %2.").arg(kFirstYear).arg(kLastYear);
        return std::nullopt;
    }
    // Entered years have no 0, so those before 1 move up by one: -1 becomes 0, -44 becomes -43.
    const CalendarDay day{
        {entered < 0 ? entered + 1 : entered, parts.captured(2).toInt(), parts.captured(1).toInt()},
        oldStyle};
    if (!IsDateOfStyle(day.date, oldStyle)) {
        refusal =
            QStringLiteral("Такого дня нет в %1 стиле: %2.")
                .arg(oldStyle ? QStringLiteral("старом") : QStringLiteral("новом"), text.trimmed());
        return std::nullopt;
    }
    refusal.clear();
    return day;
}
