// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The room a month grid's week-number strip takes beside its cells: a column
// right of the Sunday column (weekdays across) or a row under the Sunday row
// (weekdays down). The grid draws the strip; its owner makes the room.
// Pure logic.

inline constexpr int kWeekStripWidth = 18;
inline constexpr int kWeekStripHeight = 14;
