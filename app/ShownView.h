// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user sees of the main window, to come back to when they choose
// to stay where they were (the memo's question answered "Отмена").
#include "app/MainLayout.h"
#include "marks/LayoutItems.h"

#include <cstdint>

struct ShownView {
    int layout = kLayoutSixMonths; // item of cboxCalendarStyle
    int style = kStyleNew;         // item of rgStyle
    int month = 0;                 // item of ComboMonth
    int year = 0;                  // position of udYear
    int column = 0;                // slot of FCurMonth
    int row = 0;
    std::uint8_t day = 0; // FCurMonth's Day
};
