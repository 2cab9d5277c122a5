// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeptPictures.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>

namespace platform {
namespace {

bool IsWhole(qreal value)
{
    return value == std::round(value);
}

} // namespace

qreal TargetPixelRatio(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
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

} // namespace platform
