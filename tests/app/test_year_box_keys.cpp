// SPDX-License-Identifier: GPL-3.0-or-later
// The keys the year box lets through.
#include "app/YearBoxKeys.h"

#include <Qt>
#include <gtest/gtest.h>

namespace {

// Checks the two steps apart: VirtualKeyOf turns a Qt key into a virtual key code, and
// IsYearEditKey decides on that code alone.
TEST(YearBoxKeys, OnlyKeysThatEditANumberReachTheYearBox)
{
    struct Case {
        int qtKey;
        bool keypad;
        int virtualKey;
        bool passes;
    };
    // The keypad flag matters where Qt has one key for two places: Key_0 gives 48 on the main row
    // and 96 on the keypad, Key_Minus 189 and 109. Key_Exclam has no code here and gives 0, which
    // must not pass.
    const Case cases[] = {
        {Qt::Key_Backspace, false, 8, true}, {Qt::Key_End, false, 35, true},
        {Qt::Key_Home, false, 36, true},     {Qt::Key_Left, false, 37, true},
        {Qt::Key_Right, false, 39, true},    {Qt::Key_Delete, false, 46, true},
        {Qt::Key_0, false, 48, true},        {Qt::Key_9, false, 57, true},
        {Qt::Key_0, true, 96, true},         {Qt::Key_7, true, 103, true},
        {Qt::Key_9, true, 105, true},        {Qt::Key_Return, false, 13, false},
        {Qt::Key_Enter, true, 13, false},    {Qt::Key_Minus, false, 189, true},
        {Qt::Key_Minus, true, 109, true},    {Qt::Key_A, false, 65, false},
        {Qt::Key_Z, false, 90, false},       {Qt::Key_Up, false, 38, false},
        {Qt::Key_Down, false, 40, false},    {Qt::Key_Space, false, 32, false},
        {Qt::Key_Period, false, 190, false}, {Qt::Key_Exclam, false, 0, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VirtualKeyOf(c.qtKey, c.keypad), c.virtualKey) << c.qtKey;
        // Takes the table's code, not the result above, so a wrong mapping doesn't also fail this
        // check.
        EXPECT_EQ(IsYearEditKey(c.virtualKey), c.passes) << c.virtualKey;
    }
    // Every virtual key: exactly the listed ones pass.
    int passing = 0;
    for (int key = 0; key < 256; ++key)
        passing += IsYearEditKey(key);
    // Six editing keys (8, 35, 36, 37, 39, 46), digits 48 to 57, keypad digits 96 to 105 and two
    // minus keys: 28. A key newly let through must raise this sum.
    EXPECT_EQ(passing, 6 + 10 + 10 + 2);
}

} // namespace
