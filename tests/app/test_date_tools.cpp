// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DateTools.h"

#include <gtest/gtest.h>

// Checks the date arithmetic and the messages made from it. DateNumber adds up the digits of a
// date text, again and again until one digit is left; a table covers chosen texts, the empty one
// included, and a sweep over two centuries compares it with a closed formula. DaysBetween must
// give the same count whichever date comes first.
TEST(DateNumber, RepeatedDigitSumOfTheDateText)
{
    const struct {
        const char *date;
        const char *number;
    } cases[] = {
        {"14.03.2005", "6"},                      // 15, then 6
        {"01.01.2000", "4"},                      // one pass
        {"29.09.1999", "3"},                      // 48, 12, 3
        {"31.12.9999", "7"},                      // 43, 7
        {"01.01.0001", "3"}, {"09.09.9999", "9"}, // 54, 9: a multiple of nine ends in 9, not 0
        {"7", "7"},          {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateNumber(QString::fromLatin1(c.date)), QString::fromLatin1(c.number)) << c.date;
}

// Runs from 1900 to the end of 2099; the end date itself is excluded.
TEST(DateNumber, IsTheDigitalRootForEveryDateOfTwoCenturies)
{
    for (QDate d(1900, 1, 1); d < QDate(2100, 1, 1); d = d.addDays(1)) {
        const QString text = d.toString(QStringLiteral("dd.MM.yyyy"));
        // The dots have a digitValue() of -1, which qMax turns into 0.
        int sum = 0;
        for (QChar c : text)
            sum += qMax(c.digitValue(), 0);
        // For 14.03.2005 the sum is 15, and 1 + 14 % 9 is 6. Shifting by one keeps multiples of
        // nine at 9: 54 gives 1 + 53 % 9 = 9.
        ASSERT_EQ(DateNumber(text).toInt(), 1 + (sum - 1) % 9) << text.toStdString();
    }
}

TEST(DaysBetween, WholeDaysInEitherOrder)
{
    const struct {
        QDate a, b;
        qint64 days;
    } cases[] = {
        {QDate(2005, 3, 14), QDate(2005, 3, 14), 0},    {QDate(2005, 3, 1), QDate(2005, 4, 1), 31},
        {QDate(2005, 1, 1), QDate(2006, 1, 1), 365},    {QDate(2004, 1, 1), QDate(2005, 1, 1), 366},
        {QDate(1, 1, 1), QDate(9999, 12, 31), 3652058},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DaysBetween(c.a, c.b), c.days);
        EXPECT_EQ(DaysBetween(c.b, c.a), c.days);
    }
}

TEST(DateToolMessages, Texts)
{
    // The line break is expected as LF then CR, in that order.
    EXPECT_EQ(DateNumberMessage(QStringLiteral("14.03.2005")),
              QStringLiteral("Дата: 14.03.2005\n\rЧисло дня: 6"));
    EXPECT_EQ(DaysBetweenMessage(31), QStringLiteral("Дней: 31"));
    EXPECT_EQ(DaysBetweenMessage(0), QStringLiteral("Дней: 0"));
}
