// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DayCellCache.h"

#include "platform/KeptPictures.h"

#include <QCache>
#include <QHashFunctions>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

namespace {

// Everything the bottom layers of a cell depend on.
struct CellBaseKey {
    QSize size;
    int pixelRatio = 1;
    QString text;
    std::uint32_t colour = 0;
    std::uint32_t tint = 0;
    bool today = false;
    bool numberElsewhere = false;
    ShiftMark shift;
    QFont font;
    qint64 palette = 0; // QPalette::cacheKey: the same key, the same colours
    const QStyle *style = nullptr;
    QString styleName; // another style may come to live at a freed one's address
    bool enabled = false;
    bool active = false;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    friend bool operator==(const CellBaseKey &, const CellBaseKey &) = default;
};

size_t qHash(const CellBaseKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.pixelRatio, key.text,
                      key.colour, key.tint, key.today, key.shift.tint, key.shift.name,
                      key.shift.overridden, key.palette, key.style);
}

// Up to about a thousand cells at a ratio of 1, a quarter of that at 2: a
// year's months in every look a crew's shifts give them.
constexpr qsizetype kCacheBytes = 2 * 1024 * 1024;

QCache<CellBaseKey, QPixmap> &Cache()
{
    return platform::KeptPictures<CellBaseKey>(kCacheBytes, ClearDayCellCache);
}

// The layers on a transparent pixmap: the panel's smoothed corners keep
// their coverage as alpha, and copying them over whatever lies under the
// cell (the group box's own shade in some styles) blends them as drawing
// them there would.
QPixmap DrawBase(const CellLook &look, const DaySurface &surface, int pixelRatio)
{
    return platform::DrawnPicture(look.rect.size() * pixelRatio, pixelRatio,
                                  [&](QPaintDevice &picture) {
                                      QPainter painter(&picture);
                                      CellLook atOrigin = look;
                                      atOrigin.rect.moveTopLeft(QPoint(0, 0));
                                      for (std::size_t k = 0; k < kCachedDayLayers; ++k)
                                          kDayLayers[k](painter, atOrigin, surface);
                                  });
}

} // namespace

bool PaintCachedDayBase(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    const QWidget *widget = surface.widget;
    if (!widget || look.rect.isEmpty() || !platform::CopiesExactly(painter))
        return false;
    const QStyle *style = widget->style();
    const CellBaseKey key{look.rect.size(), int(platform::TargetPixelRatio(painter)), look.text,
                          look.colour, look.tint, look.today, look.numberElsewhere,
                          // What is drawn, not which of the schedule's kinds it is.
                          ShiftMark{look.shift.tint, look.shift.name, look.shift.overridden},
                          surface.font, surface.palette.cacheKey(), style, style->name(),
                          widget->isEnabled(), widget->isActiveWindow(), widget->layoutDirection()};
    QCache<CellBaseKey, QPixmap> &cache = Cache();
    if (const QPixmap *kept = cache.object(key)) {
        painter.drawPixmap(look.rect.topLeft(), *kept);
        return true;
    }
    const QPixmap drawn = DrawBase(look, surface, key.pixelRatio);
    painter.drawPixmap(look.rect.topLeft(), drawn);
    const qsizetype bytes = qsizetype(drawn.width()) * drawn.height() * drawn.depth() / 8;
    cache.insert(key, new QPixmap(drawn), bytes);
    return true;
}

void ClearDayCellCache()
{
    Cache().clear();
}
