// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A group box painted as QGroupBox paints itself, its frame copied from a
// picture kept for each look instead of drawn anew: Fusion draws the frame by
// stretching a bordered picture on a pool of threads, which cost a refill of
// the month grids more than their 252 day cells.
class QGroupBox;
class QStylePainter;
class QStyleOptionGroupBox;

namespace platform {

// What QGroupBox::paintEvent paints: `option` as the box's initStyleOption
// gives it, `painter` a QStylePainter open on `box`, as QGroupBox paints with
// (it scales pictures smoothly, which a plain QPainter does not).
void PaintGroupBox(const QGroupBox &box, const QStyleOptionGroupBox &option,
                   QStylePainter &painter);

// Frees the kept frames (done before the application ends).
void ClearGroupBoxFrames();

} // namespace platform
