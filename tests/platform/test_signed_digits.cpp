// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SignedDigits.h"

#include <gtest/gtest.h>

using namespace platform;

// Checks the digit rule twice, first through the plain function with explicit digit bounds, then
// through the validator, which must agree with it and also reports a cursor position. The bounds
// count digits only, so "-123456" fits a maximum of 6 although it has seven characters, and
// leading zeros count like other digits.
TEST(IsSignedDigits, TakesAnOptionalMinusAndAsciiDigitsWithinTheBounds)
{
    struct Case {
        const char *text;
        int minDigits;
        int maxDigits;
        bool taken;
    };
    const Case cases[] = {
        {"", 0, 6, true},          {"", 1, 6, false},        {"-", 0, 6, true},
        {"-", 1, 6, false},        {"7", 1, 6, true},        {"-44", 1, 6, true},
        {"123456", 1, 6, true},    {"1234567", 1, 6, false}, {"-123456", 1, 6, true},
        {"-1234567", 1, 6, false}, {"+5", 1, 6, false},      {"--5", 1, 6, false},
        {"5-", 1, 6, false},       {" 5", 1, 6, false},      {"5 ", 1, 6, false},
        {"1 000", 1, 9, false},    {"1,5", 1, 9, false},     {"a", 0, 6, false},
        {"123456789", 1, 9, true}, {"0000", 1, 9, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsSignedDigits(QString::fromUtf8(c.text), c.minDigits, c.maxDigits), c.taken)
            << '"' << c.text << "\" " << c.minDigits << ".." << c.maxDigits;
}

TEST(IsSignedDigits, RefusesDigitsOfOtherScripts)
{
    // Arabic-Indic and full-width digits are digits to QChar, not to the box.
    EXPECT_FALSE(IsSignedDigits(QString::fromUtf8("\u0663"), 1, 6));
    EXPECT_FALSE(IsSignedDigits(QString::fromUtf8("\uff15"), 1, 6));
    // The escape takes exactly four hex digits, so the 5 after it is an ordinary ASCII digit and
    // only the sign can cause the refusal.
    EXPECT_FALSE(IsSignedDigits(QString::fromUtf8("\u22125"), 1, 6)); // a minus sign, not '-'
}

TEST(SignedDigitsValidator, AcceptsWhatTheBoxTakesAndRefusesTheRestWithTheCursorAtTheEnd)
{
    // A lone "-" must pass, or a negative number could not be typed from its first key.
    const SignedDigitsValidator validator(6, nullptr);
    for (const char *text : {"", "-", "-4", "2026", "-32768", "999999"}) {
        QString input = QString::fromUtf8(text);
        int pos = 0;
        EXPECT_EQ(validator.validate(input, pos), QValidator::Acceptable) << text;
        EXPECT_EQ(pos, 0) << text;
    }
    // Starting from 0 makes the move to the end visible: "20 26" must leave the position at 5.
    for (const char *text : {"1234567", "20 26", "x", "-+1"}) {
        QString input = QString::fromUtf8(text);
        int pos = 0;
        EXPECT_EQ(validator.validate(input, pos), QValidator::Invalid) << text;
        EXPECT_EQ(pos, input.size()) << text;
    }
}
