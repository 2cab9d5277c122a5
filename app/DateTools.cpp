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

QStringList RememberedDayForms(const CalendarDate &date)
{
    const QString whole = DayText(date);
    const QString bare = QStringLiteral("%1.%2.%3")
                             .arg(date.day)
                             .arg(date.month)
                             .arg(whole.section(QLatin1Char('.'), 2));
    return bare == whole ? QStringList{whole} : QStringList{whole, bare};
}

QString RememberedDayToolTip(int which, const QString &remembered)
{
    QString tip =
        which == 1
            ? QStringLiteral("Щелчок: дата 1 — дата, выбранная ниже")
            : QStringLiteral("Щелчок: дата 2 — дата, выбранная ниже, и число дней от даты 1");
    if (!remembered.isEmpty())
        tip = QStringLiteral("Дата %1: %2\n").arg(which).arg(remembered) + tip;
    return tip;
}

QString RememberedDayName(int which, const QString &remembered)
{
    const QString name = QStringLiteral("Запомнить дату %1").arg(which);
    return remembered.isEmpty() ? name : name + QStringLiteral(" (запомнена %1)").arg(remembered);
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
