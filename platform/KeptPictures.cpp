// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeptPictures.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace platform {
namespace {

// Tells when a picture drawn ahead can be copied through a painter pixel for pixel, and draws such
// pictures at a given ratio.
bool IsWhole(qreal value)
{
    return value == std::round(value);
}

} // namespace

qreal TargetPixelRatio(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    // The engine's device comes first because a redirected painter's device() still names the
    // widget.
    const QPaintDevice *target =
        engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return target->devicePixelRatio();
}

bool CopiesExactly(const QPainter &painter)
{
    const QTransform &transform = painter.transform();
    return transform.type() <= QTransform::TxTranslate && IsWhole(transform.dx()) &&
           IsWhole(transform.dy()) && IsWhole(TargetPixelRatio(painter));
}

QPixmap DrawnPicture(const QSize &pixels, qreal ratio,
                     const std::function<void(QPaintDevice &)> &draw)
{
    QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before draw(), so that a painter on the image works in logical units: 200 pixels at
    // ratio 2 are 100 wide.
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    draw(drawn);
    // A copy has the pixels and the ratio but not the engine.
    return QPixmap::fromImage(drawn.copy());
}

} // namespace platform
