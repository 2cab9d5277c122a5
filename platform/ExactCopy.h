// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a picture drawn ahead and copied through `painter` lands on exactly
// the device pixels that drawing it there would touch: only when the painter
// moves by whole pixels at a whole pixel ratio (not on paper, under a scale,
// or at a ratio of 1.5).
#include <QtGlobal>

class QPainter;

namespace platform {

bool CopiesExactly(const QPainter &painter);

// The pixel ratio of what `painter` draws into: a widget's painter redirected
// into a picture (QWidget::render, grab) draws at the picture's ratio, not
// the widget's.
qreal TargetPixelRatio(const QPainter &painter);

} // namespace platform
