// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures drawn once and copied after that (day cells, group box frames):
// where a copy is exact, and the caches that keep them.
#include <QCache>
#include <QCoreApplication>
#include <QPixmap>
#include <functional>

class QPaintDevice;
class QPainter;

namespace platform {

// Whether a picture drawn ahead and copied through `painter` lands on exactly
// the device pixels that drawing it there would touch: only when the painter
// moves by whole pixels at a whole pixel ratio (not on paper, under a scale,
// or at a ratio of 1.5).
bool CopiesExactly(const QPainter &painter);

// The pixel ratio of what `painter` draws into: a widget's painter redirected
// into a picture (QWidget::render, grab) draws at the picture's ratio, not
// the widget's.
qreal TargetPixelRatio(const QPainter &painter);

// A new transparent picture of `pixels` device pixels at `ratio`, drawn by
// `draw`. It comes without the raster engine that drawing leaves on a picture
// for as long as the picture lives, a few kilobytes for every one kept.
QPixmap DrawnPicture(const QSize &pixels, qreal ratio,
                     const std::function<void(QPaintDevice &)> &draw);

// One cache of kept pictures per kind of key, of at most `bytes`; `clear`
// empties it and runs before the application ends, as pixmaps must not
// outlive it.
template <class Key> QCache<Key, QPixmap> &KeptPictures(qsizetype bytes, void (*clear)())
{
    static QCache<Key, QPixmap> cache = [&] {
        qAddPostRoutine(clear);
        return QCache<Key, QPixmap>(bytes);
    }();
    return cache;
}

} // namespace platform
