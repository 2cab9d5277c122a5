// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layouts of the main window and the settings that choose them. Sizes are
// given as the window's outer size (frame, caption and menu included); the
// client area is the outer size less the classic frame, caption and menu.
// Pure logic.
#include "marks/LayoutItems.h"

#include <QRect>
#include <QSize>
#include <cstdint>

inline constexpr int kFormWidthPanelHidden = 510;
inline constexpr int kFormWidthPanelShown = 640;
inline constexpr int kMainPanelWidth = 504;
inline constexpr int kEventPanelWidth = 128;

// The items of the style switch rgStyle.
inline constexpr int kStyleNew = 0; // "Новый": the Gregorian leap rule
inline constexpr int kStyleOld = 1; // "Старый": the Julian leap rule

// The most grid slots a layout uses: the year's three rows of four.
inline constexpr int kMaxGridColumns = 4;
inline constexpr int kMaxGridRows = 3;

// A month grid's standard size, without week numbers.
inline constexpr QSize kGridSize{164, 170};

struct LayoutShape {
    std::uint8_t highestRow = 0;
    std::uint8_t highestColumn = 0;
    int windowHeight = 0; // outer
    int groupHeight = 0;  // gbGroupYear: the window height less 95
};

// The layout of item 0, 1, 2 or 3 (the year); any other item gets the
// six-month layout. Its heights are those of grids of kGridSize.
LayoutShape LayoutOf(int layoutItem);

// The layout item a saved "CalendarStyle" selects: 0, 1 or 2 as they are,
// anything else the six-month layout (which is then written back).
int LayoutItemFromSetting(int value);

// The days mode given to the grids: 1 (weekdays across) for item 1, else 0
// (weekdays down), so that a grid is never left unplaced with no item chosen.
std::uint8_t DaysModeOf(int modeDaysItem);

// The size of a month grid: kGridSize, and with the week numbers shown the
// room of their strip (TMonthObj) beside the weeks, which run across the grid
// when the weekdays run down (days mode 0) and down it otherwise.
QSize GridSizeOf(std::uint8_t daysMode, bool weekNumbers);

// Place of the grid of column c, row r inside gbGroupYear, for grids of
// `grid`'s size: two pixels between neighbours.
QRect GridRect(int column, int row, const QSize &grid = kGridSize);

// What a layout of grids of a given size takes: the main panel's width (the
// standard 504, or more for wider rows), the height of gbGroupYear and the
// window's outer height (the group box's plus 95).
struct FormGeometry {
    int mainPanelWidth = kMainPanelWidth;
    int groupHeight = 0;
    int windowHeight = 0;
    friend bool operator==(const FormGeometry &, const FormGeometry &) = default;
};
FormGeometry GeometryOf(const LayoutShape &layout, const QSize &grid);

// The client area under the menu for an outer window size.
QSize ClientSizeOf(const QSize &outer);
