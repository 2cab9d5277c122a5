// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainLayout.h"

#include "calendar/WeekStrip.h"

#include <algorithm>

namespace {

// The space from the group box's top edge to the first row of grids, and
// from the last row to its bottom edge.
constexpr int kGroupTop = 16;
constexpr int kGroupBottom = 4;
// Between neighbouring grids.
constexpr int kGridGap = 2;
// The group box's height and the window's: the panel's controls above it.
constexpr int kAboveGroup = 95;

LayoutShape Rows(std::uint8_t highestRow, std::uint8_t highestColumn)
{
    LayoutShape layout{highestRow, highestColumn, 0, 0};
    const FormGeometry geometry = GeometryOf(layout, kGridSize);
    layout.windowHeight = geometry.windowHeight;
    layout.groupHeight = geometry.groupHeight;
    return layout;
}

} // namespace

LayoutShape LayoutOf(int layoutItem)
{
    switch (layoutItem) {
    case kLayoutOneMonth:
        return Rows(0, 0); // 285, 190
    case kLayoutThreeMonths:
        return Rows(0, 2); // 285, 190
    case kLayoutYear:
        return Rows(2, 3); // 629, 534
    default:
        return Rows(1, 2); // 457, 362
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

QSize GridSizeOf(std::uint8_t daysMode, bool weekNumbers)
{
    if (!weekNumbers)
        return kGridSize;
    return daysMode == 1 ? kGridSize + QSize(kWeekStripWidth, 0)
                         : kGridSize + QSize(0, kWeekStripHeight);
}

QRect GridRect(int column, int row, const QSize &grid)
{
    return {4 + (grid.width() + kGridGap) * column, kGroupTop + (grid.height() + kGridGap) * row,
            grid.width(), grid.height()};
}

FormGeometry GeometryOf(const LayoutShape &layout, const QSize &grid)
{
    const QRect last = GridRect(layout.highestColumn, layout.highestRow, grid);
    FormGeometry geometry;
    // The grids' right margin is the left one (4) less the frame's.
    geometry.mainPanelWidth = std::max(kMainPanelWidth, last.right() + 1 + kGridGap + 2);
    geometry.groupHeight = last.bottom() + 1 + kGroupBottom;
    geometry.windowHeight = geometry.groupHeight + kAboveGroup;
    return geometry;
}

QSize ClientSizeOf(const QSize &outer)
{
    // The classic frame (3 on each side), caption bar and menu bar.
    return outer - QSize(6, 46);
}
