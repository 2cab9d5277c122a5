// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DateText.h"

#include "platform/Errors.h"

#include <QStringList>
#include <optional>

namespace platform {

namespace {

// Value of a part made of 1 to 4 ASCII digits, or nothing. Four digits cover
// every year the program writes; a fifth digit (also a leading zero) fails, so
// no part can overflow.
std::optional<int> ReadDigits(const QString &part)
{
    if (part.isEmpty() || part.size() > 4)
        return std::nullopt;
    int value = 0;
    for (const QChar ch : part) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (ch.unicode() - u'0');
    }
    return value;
}

} // namespace

QString DateToText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    const int year = date.year();
    return QStringLiteral("%1.%2.%3%4")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(year < 0 ? QStringLiteral("-") : QString())
        .arg(qAbs(year), 4, 10, QLatin1Char('0'));
}

QDate TextToDate(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() == 3) {
        const auto day = ReadDigits(parts.at(0));
        const auto month = ReadDigits(parts.at(1));
        const auto year = ReadDigits(parts.at(2));
        // QDate is the proleptic Gregorian calendar and rejects a day the
        // month lacks, month 0 or 13 and day 0; year 0 is ruled out here.
        if (day && month && year && *year >= 1) {
            const QDate date(*year, *month, *day);
            if (date.isValid())
                return date;
        }
    }
    throw DateConvertError(text);
}

} // namespace platform
