// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DateText.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace platform;

// The year is padded with zeros and never shortened or moved to another century: year 5 becomes
// 0005 and year 99 becomes 0099.
TEST(DateToText, WritesTwoDigitDayAndMonthAndAFourDigitYear)
{
    const struct {
        QDate date;
        const char *text;
    } cases[] = {
        {QDate(2005, 3, 5), "05.03.2005"},   {QDate(5, 3, 2), "02.03.0005"},
        {QDate(1, 1, 1), "01.01.0001"},      {QDate(99, 12, 31), "31.12.0099"},
        {QDate(9999, 12, 31), "31.12.9999"}, {QDate(2007, 11, 30), "30.11.2007"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateToText(c.date), QString::fromLatin1(c.text)) << c.text;
}

// Day and month may have one or two digits and the year one to four. No century is added, so
// "31.12.99" is a day in year 99, and texts written by DateToText read back unchanged.
TEST(TextToDate, ReadsDayMonthYear)
{
    const struct {
        const char *text;
        QDate date;
    } cases[] = {
        {"5.3.2005", QDate(2005, 3, 5)},
        {"05.03.2005", QDate(2005, 3, 5)},
        {"1.1.1", QDate(1, 1, 1)}, // a short year is that very year
        {"31.12.99", QDate(99, 12, 31)},
        {"1.1.0099", QDate(99, 1, 1)},
        {"31.12.9999", QDate(9999, 12, 31)},
        {"29.2.2000", QDate(2000, 2, 29)}, // Gregorian leap century
        {"29.2.4", QDate(4, 2, 29)},       // proleptic leap year
        {"31.1.2007", QDate(2007, 1, 31)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextToDate(QString::fromLatin1(c.text)), c.date) << c.text;
}

TEST(TextToDate, RaisesNotAValidDateWithTheText)
{
    // The texts fail for different reasons: days the month does not have, years outside 1 to 9999,
    // a year of five digits even with a leading zero, signs, missing or extra parts, spaces, other
    // separators, letters, and a number too large for an int.
    const char *const cases[] = {
        "",
        "0.3.2005",
        "31.2.2005",
        "29.2.1900",
        "29.2.2007",
        "31.4.2005",
        "1.0.2005",
        "1.13.2005",
        "1.1.0",
        "1.1.10000",
        "1.1.02005",
        "1.1.-1",
        "1.1.+5",
        "-5.3.2005",
        "5.3",
        "5.3.",
        ".3.2005",
        "5..2005",
        "5.3.2005.",
        "5.3.2005.1",
        " 5.3.2005",
        "5.3.2005 ",
        "5. 3.2005",
        "5/3/2005",
        "5,3,2005",
        "a.3.2005",
        "5.3.2oo5",
        "5.3.2005x",
        "99999999999.1.2005",
    };
    for (const char *text : cases) {
        const QString input = QString::fromLatin1(text);
        try {
            const QDate date = TextToDate(input);
            // Reached only when no exception came. It records the failure and lets the loop go on,
            // so one run reports every text wrongly accepted.
            ADD_FAILURE() << "'" << text << "' gave " << date.toString().toStdString();
        } catch (const DateConvertError &error) {
            // The message quotes the input exactly as given, spaces included.
            EXPECT_EQ(error.Message(), QStringLiteral("«%1» — неверная дата").arg(input));
        }
    }
}

TEST(TextToDate, RejectsDigitsOtherThanAscii)
{
    // Arabic-Indic digits are digits to Unicode but not to the date format.
    const QString text = QStringLiteral("\u0665.3.2005");
    // Read as a digit, the first character would be 5 and the text a valid 5 March 2005.
    EXPECT_THROW(TextToDate(text), DateConvertError);
}

// Every day of the first and the last 400 years: each holds a whole cycle of
// the Gregorian leap rule, and the ends of the range.
TEST(DateText, EveryDayOfAWholeLeapCycleAtBothEndsRoundTrips)
{
    for (const QDate first : {QDate(1, 1, 1), QDate(9600, 1, 1)}) {
        // The spans are years 1 to 400 and 9600 to 9999. For the second, addYears passes through 1
        // January 10000, which QDate can hold, and stepping back a day gives 31 December 9999.
        const QDate last = first.addYears(400).addDays(-1);
        for (QDate date = first; date <= last; date = date.addDays(1))
            ASSERT_EQ(TextToDate(DateToText(date)), date) << DateToText(date).toStdString();
    }
}
