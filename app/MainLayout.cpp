// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainLayout.h"

LayoutSpec LayoutOf(int layoutItem)
{
    switch (layoutItem) {
    case kLayoutOneMonth:
        return {0, 0, 285, 190};
    case kLayoutThreeMonths:
        return {0, 2, 285, 190};
    default:
        return {1, 2, 457, 362};
    }
}

int LayoutItemFromSetting(int value)
{
    if (value == kLayoutOneMonth || value == kLayoutThreeMonths)
        return value;
    return kLayoutSixMonths;
}

std::uint8_t DaysModeOf(int modeDaysItem)
{
    return modeDaysItem == 1 ? 1 : 0;
}

QRect GridRect(int column, int row)
{
    // Two pixels between neighbouring grids.
    return {4 + 166 * column, 16 + 172 * row, 164, 170};
}

QSize ClientSizeOf(const QSize &outer)
{
    // The classic frame (3 on each side), caption bar and menu bar.
    return outer - QSize(6, 46);
}
