// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bottom layers of a day cell on the screen, drawn once and copied after
// that. A refill draws 252 cells, and most of them are alike: the same
// number in the same colours on the same background, in every month shown
// and again after every change of month. The read-only edit box's panel
// (antialiased rounded corners) and the text layout cost far more than
// copying a small picture, so the panel, the number and the shift's short
// name of each look are kept as a pixmap and copied pixel for pixel as the
// painter would have drawn them.
#include "calendar/DayLayers.h"

#include <cstddef>

class QPainter;

// The layers the cached pixmap holds: panel, number, shift.
inline constexpr std::size_t kCachedDayLayers = 3;

// Copies the cached bottom layers of `look` onto the painter, drawing and
// keeping them first when this look is new. Returns false, having painted
// nothing, where a copy would not be exact: on paper (no widget), under a
// transformation other than a shift by whole pixels, or at a fractional
// device pixel ratio.
bool PaintCachedDayBase(QPainter &painter, const CellLook &look, const DaySurface &surface);

// Forgets every kept cell picture (for a test to compare with fresh ones).
void ClearDayCellCache();
