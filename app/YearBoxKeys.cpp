// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/YearBoxKeys.h"

#include <Qt>

int VirtualKeyOf(int qtKey, bool keypad)
{
    // Qt gives a digit the same key code on both keyboards, so only `keypad` tells them apart:
    // Key_7 becomes 55 in the main block and 103 on the keypad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? 96 : 48) + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    // F1 to F24 run on without a gap as 112 to 135, so F5 is 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, though it is the same physical key.
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    // Qt's Return is the main key and Enter the keypad's; both give kVirtualKeyEnter.
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Asterisk:
        // Without `keypad` the asterisk has no code here, unlike the signs below, which have one
        // for each keyboard.
        return keypad ? 106 : 0;
    case Qt::Key_Plus:
        return keypad ? 107 : 187;
    case Qt::Key_Minus:
        return keypad ? 109 : 189;
    case Qt::Key_Period:
        return keypad ? 110 : 190;
    case Qt::Key_Slash:
        return keypad ? 111 : 191;
    case Qt::Key_Comma:
        return 188;
    default:
        // IsYearEditKey answers false for 0, so a key not listed here counts as no edit key.
        return 0;
    }
}

bool IsYearEditKey(int virtualKey)
{
    switch (virtualKey) {
    case 8:   // Backspace
    case 35:  // End
    case 36:  // Home
    case 37:  // Left
    case 39:  // Right
    case 46:  // Delete
    case 109: // keypad minus
    case 189: // minus
        return true;
    default:
        // Both digit ranges that VirtualKeyOf produces; Tab (9), Enter (13), Up (38) and Down (40)
        // also end here and give false.
        return (virtualKey >= 48 && virtualKey <= 57) || (virtualKey >= 96 && virtualKey <= 105);
    }
}
