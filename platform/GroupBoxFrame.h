// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A group box painted as QGroupBox paints itself, its frame copied from a
// picture kept for each look instead of drawn anew: Fusion draws the frame by
// stretching a bordered picture, which Qt splits over its pool of threads
// once it covers a hundred lines. Waking that pool cost a month step more
// than the step's own drawing.
#include <QGroupBox>

class QRegion;
class QStylePainter;
class QStyleOptionGroupBox;

namespace platform {

// What QGroupBox::paintEvent paints where `region` (the paint event's, in
// the box's own coordinates) asks for it: `option` as the box's
// initStyleOption gives it, `painter` a QStylePainter open on `box`, as
// QGroupBox paints with (it scales pictures smoothly, which a plain QPainter
// does not). The frame is copied one rectangle of the region at a time: a
// copy clipped to a rectangle is one plain blend, where one clipped to a
// region of several is split over the pool like a stretched picture.
void PaintGroupBox(const QGroupBox &box, const QStyleOptionGroupBox &option, QStylePainter &painter,
                   const QRegion &region);

// A QGroupBox that paints through PaintGroupBox: a box the main window
// paints again at every month step, as the grids in it change.
class KeptFrameGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// QGroupBox::setTitle, which repaints the whole box and every child in it,
// with only the strip of the title above the contents painted again: a
// grid's caption changes at every month step, its weekday labels do not.
// The whole box still when the title changes the room inside it.
void SetGroupBoxTitle(QGroupBox &box, const QString &title);

// Frees the kept frames (done before the application ends).
void ClearGroupBoxFrames();

} // namespace platform
