// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GroupBoxFrame.h"

#include "platform/KeptPictures.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QSet>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace platform {
namespace {

// Everything the frame of a group box depends on.
struct FrameKey {
    QSize size;
    QRect frame; // where the style puts it: it follows the title's face and the features
    int pixelRatio = 1;
    qint64 palette = 0; // QPalette::cacheKey: the same key, the same colours
    const QStyle *style = nullptr;
    QString styleName; // another style may come to live at a freed one's address
    int state = 0;
    int features = 0;
    int lineWidth = 0;
    int midLineWidth = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    friend bool operator==(const FrameKey &, const FrameKey &) = default;
};

size_t qHash(const FrameKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.frame.x(), key.frame.y(),
                      key.frame.width(), key.frame.height(), key.pixelRatio, key.palette, key.style,
                      key.state);
}

// Room for the frames of a window's boxes at a ratio of 2, a year's twelve
// grids among them (they share one size).
constexpr qsizetype kCacheBytes = 4 * 1024 * 1024;

QCache<FrameKey, QPixmap> &Cache()
{
    return KeptPictures<FrameKey>(kCacheBytes, ClearGroupBoxFrames);
}

// The frame alone on a transparent picture of the box's size: copied over
// the box's background it blends as drawing it there would.
QPixmap DrawnFrame(const QGroupBox &box, const QStyleOptionGroupBox &option, int ratio)
{
    return DrawnPicture(box.size() * ratio, ratio, [&](QPaintDevice &picture) {
        // The painter QGroupBox paints with (it draws pictures smoothly scaled).
        QStylePainter painter(&picture, const_cast<QGroupBox *>(&box));
        QStyleOptionGroupBox frameOnly = option;
        frameOnly.subControls = QStyle::SC_GroupBoxFrame;
        box.style()->drawComplexControl(QStyle::CC_GroupBox, &frameOnly, &painter, &box);
    });
}

// The strip above the box's contents, where every style puts the title
// (QGroupBox sets the contents below the title): the whole of where an old
// and a new title lie, the frame's break under them included, without
// measuring either.
QRect TitleStrip(const QGroupBox &box)
{
    return QRect(0, 0, box.width(), box.contentsRect().top());
}

// The looks painted once and not kept yet, a few at most.
constexpr qsizetype kPaintedOnceLooks = 32;

QSet<FrameKey> &PaintedOnce()
{
    static QSet<FrameKey> looks;
    return looks;
}

// The kept frame of this look, drawn first if need be; null when it would
// not fit the cache, or at the look's first paint.
QPixmap KeptFrame(const QGroupBox &box, const QStyleOptionGroupBox &option, int ratio)
{
    const QStyle *style = box.style();
    const FrameKey key{
        box.size(),
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &box),
        ratio,
        option.palette.cacheKey(),
        style,
        style->name(),
        int(option.state),
        int(option.features),
        option.lineWidth,
        option.midLineWidth,
        option.direction};
    QCache<FrameKey, QPixmap> &cache = Cache();
    if (const QPixmap *kept = cache.object(key))
        return *kept;
    const qsizetype bytes = qsizetype(box.width()) * box.height() * ratio * ratio * 4;
    if (bytes > cache.maxCost())
        return QPixmap();
    // A look is kept once it is painted a second time: a box painted once
    // (a window's first paint of the box around its grids, a dialog's) pays
    // no picture that only later paints use.
    QSet<FrameKey> &once = PaintedOnce();
    if (!once.contains(key)) {
        if (once.size() >= kPaintedOnceLooks)
            once.clear();
        once.insert(key);
        return QPixmap();
    }
    once.remove(key);
    const QPixmap picture = DrawnFrame(box, option, ratio);
    cache.insert(key, new QPixmap(picture), bytes);
    return picture;
}

} // namespace

void PaintGroupBox(const QGroupBox &box, const QStyleOptionGroupBox &option, QStylePainter &painter,
                   const QRegion &region)
{
    QStyleOptionGroupBox rest = option;
    // Styles draw for the box's own pixel ratio; a box drawn into a picture
    // of another ratio (QWidget::render) is drawn as it stands.
    const qreal ratio = TargetPixelRatio(painter);
    if ((option.subControls & QStyle::SC_GroupBoxFrame) && CopiesExactly(painter) &&
        ratio == box.devicePixelRatio()) {
        const QPixmap frame = KeptFrame(box, option, int(ratio));
        if (!frame.isNull()) {
            // A copy at whole pixels needs no smoothing, and with it on
            // Qt takes the slow way that it splits over the pool.
            const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            const int whole = int(ratio);
            for (const QRect &part : region &box.rect()) {
                painter.setClipRect(part);
                painter.drawPixmap(part.topLeft(), frame,
                                   QRect(part.topLeft() * whole, part.size() * whole));
            }
            painter.setClipping(false);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            rest.subControls &= ~QStyle::SC_GroupBoxFrame;
        }
    }
    // A box painted again under its contents only (a window's box under the
    // grids that changed) lays out no title: the region leaves out the strip
    // above the contents where the title and its check box lie, and knowing
    // that takes no measuring of the title.
    if (!region.intersects(TitleStrip(box)))
        rest.subControls &= ~(QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox);
    if (rest.subControls &
        (QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxCheckBox))
        box.style()->drawComplexControl(QStyle::CC_GroupBox, &rest, &painter, &box);
}

void KeptFrameGroupBox::paintEvent(QPaintEvent *event)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    PaintGroupBox(*this, option, painter, event->region());
}

void SetGroupBoxTitle(QGroupBox &box, const QString &title)
{
    if (title == box.title())
        return;
    if (!box.isVisible() || !box.updatesEnabled()) {
        box.setTitle(title);
        return;
    }
    const QMargins room = box.contentsMargins();
    // Its own update() of the whole box does nothing while updates are off;
    // setUpdatesEnabled would update the whole box on turning them on.
    box.setAttribute(Qt::WA_UpdatesDisabled, true);
    box.setTitle(title);
    box.setAttribute(Qt::WA_UpdatesDisabled, false);
    box.update(box.contentsMargins() == room ? TitleStrip(box) : box.rect());
}

void ClearGroupBoxFrames()
{
    Cache().clear();
    PaintedOnce().clear();
}

} // namespace platform
