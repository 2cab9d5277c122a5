// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DateTools.h"

#include "marks/StringR.h"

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

QString DateNumberMessage(const QString &dateText)
{
    // The line break is LF then CR, in that order.
    return QStringLiteral("Дата: ") + dateText + QStringLiteral("\n\r") +
           QStringLiteral("Число дня: ") + DateNumber(dateText);
}

QString DaysBetweenMessage(qint64 days)
{
    return QStringLiteral("Дней: ") + QString::number(days);
}
