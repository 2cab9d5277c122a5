// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DateTools.h"

#include "marks/StringR.h"
#include "platform/Plural.h"

QString DateNumber(const QString &dateText)
{
    // Digit sums until one character is left; a character that is no digit
    // adds nothing. Fewer than two characters after the dots are removed are
    // returned as they stand.
    QString text = RemoveChar(dateText, QLatin1Char('.'));
    while (text.size() > 1) {
        int sum = 0; // at most 9 per character
        for (QChar c : text)
            sum += qMax(c.digitValue(), 0);
        text = QString::number(sum);
    }
    return text;
}

const QString kDateNumberExplained =
    QStringLiteral("(сумма цифр даты, сложенная снова, пока не останется одна цифра)");

QString DateNumberMessage(const QString &dateText)
{
    // The line break is LF then CR, in that order.
    // The last line says what the number is: the box is all a newcomer sees.
    return QStringLiteral("Дата: ") + dateText + QStringLiteral("\n\r") +
           QStringLiteral("Число дня: ") + DateNumber(dateText) + QStringLiteral("\n\r") +
           kDateNumberExplained;
}

QString DaysWord(qint64 days)
{
    return platform::PluralWord(days, platform::kDayForms);
}

QString DaysBetweenMessage(const CalendarDay &a, const CalendarDay &b)
{
    // The earlier day first; the count is the difference, the end day not
    // counted (a day to the next is 1 day).
    const CalendarDay &from = a.Jdn() <= b.Jdn() ? a : b;
    const CalendarDay &to = a.Jdn() <= b.Jdn() ? b : a;
    const std::int32_t days = DaysBetween(a, b);
    return QStringLiteral("С %1 по %2: %3")
        .arg(DayText(from.date), DayText(to.date), platform::CountOf(days, platform::kDayForms));
}
