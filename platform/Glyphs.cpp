// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Glyphs.h"

#include "platform/Fonts.h"
#include "platform/KeptPictures.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace platform {

namespace {

constexpr int kGlyphSize = 18; // the bitmap buttons' picture size

const QColor kGreen(0x1f, 0x9d, 0x3a);
const QColor kRed(0xd3, 0x2f, 0x2f);
const QColor kBlue(0x1e, 0x5a, 0xa8);
const QColor kPaper(0xfb, 0xfb, 0xf4);
const QColor kInk(0x44, 0x44, 0x44);

// A glyph painted when a button first shows it, at the size and pixel ratio
// it is shown at, and kept: a start paints only the pictures its screen
// shows, and a screen at 150 % gets a picture of its own instead of the 2x
// one scaled down. The other modes (disabled, selected) are made from the
// normal picture by the style, as for an icon of pixmaps.
class GlyphEngine final : public QIconEngine {
public:
    using Paint = void (*)(QPainter &);

    explicit GlyphEngine(Paint paint) : m_paint(paint) {}

    QIconEngine *clone() const override { return new GlyphEngine(*this); }

    // The glyph is drawn for 18 x 18 and never shown larger.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({size.width(), size.height(), kGlyphSize});
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(kGlyphSize, kGlyphSize)};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is in device pixels, as QIcon asks for it.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const int side = std::min({size.width(), size.height(), qRound(kGlyphSize * scale)});
        if (side <= 0)
            return QPixmap();
        const quint64 key = (quint64(mode) << 32) | quint64(side);
        if (const auto kept = m_pictures.constFind(key); kept != m_pictures.cend())
            return *kept;
        QPixmap picture =
            mode == QIcon::Normal ? Painted(side, scale) : Generated(mode, side, scale);
        m_pictures.insert(key, picture);
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = TargetPixelRatio(*painter);
        const QPixmap picture = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        const QSizeF shown = picture.deviceIndependentSize();
        const QPointF corner = QRectF(rect).center() - QPointF(shown.width(), shown.height()) / 2;
        painter->drawPixmap(QRectF(corner, shown), picture, QRectF(picture.rect()));
    }

private:
    QPixmap Painted(int side, qreal scale) const
    {
        return DrawnPicture(QSize(side, side), scale, [&](QPaintDevice &picture) {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            // Smaller than the glyph's own 18 x 18: the whole glyph, scaled down.
            const qreal shrink = side / (kGlyphSize * scale);
            if (shrink < 1.0)
                painter.scale(shrink, shrink);
            m_paint(painter);
        });
    }

    QPixmap Generated(QIcon::Mode mode, int side, qreal scale)
    {
        const QPixmap normal = scaledPixmap(QSize(side, side), QIcon::Normal, QIcon::Off, scale);
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, normal, &option);
    }

    Paint m_paint;
    QHash<quint64, QPixmap> m_pictures; // by mode and side in device pixels
};

QIcon MakeGlyph(GlyphEngine::Paint paint)
{
    return QIcon(new GlyphEngine(paint));
}

QPen RoundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void PaintCross(QPainter &p, const QColor &colour)
{
    p.setPen(RoundPen(colour, 3.2));
    p.drawLine(QPointF(4.5, 4.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(13.5, 4.5), QPointF(4.5, 13.5));
}

// A sheet of a wall calendar: a red binding strip on top of a paper page.
void PaintCalendarSheet(QPainter &p)
{
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(2.5, 3.5, 13, 12.5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRect(QRectF(3, 4, 12, 3));
    p.setPen(RoundPen(kInk, 1.4));
    p.drawLine(QPointF(6, 2), QPointF(6, 5));
    p.drawLine(QPointF(12, 2), QPointF(12, 5));
}

} // namespace

QIcon GlyphAdd()
{
    return MakeGlyph([](QPainter &p) {
        p.setPen(RoundPen(kGreen, 3.4));
        p.drawLine(QPointF(9, 3.5), QPointF(9, 14.5));
        p.drawLine(QPointF(3.5, 9), QPointF(14.5, 9));
    });
}

QIcon GlyphDelete()
{
    // The classic "No" sign: a red ring with a bar, distinct from Cancel's cross.
    return MakeGlyph([](QPainter &p) {
        p.setPen(RoundPen(kRed, 2.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(9, 9), 6.3, 6.3);
        p.drawLine(QPointF(4.7, 13.3), QPointF(13.3, 4.7));
    });
}

QIcon GlyphOk()
{
    return MakeGlyph([](QPainter &p) {
        p.setPen(RoundPen(kGreen, 3.2));
        QPainterPath tick;
        tick.moveTo(3.5, 9.5);
        tick.lineTo(7.5, 13.5);
        tick.lineTo(14.5, 4.5);
        p.drawPath(tick);
    });
}

QIcon GlyphCancel()
{
    return MakeGlyph([](QPainter &p) { PaintCross(p, kRed); });
}

QIcon GlyphDateNumber()
{
    // A calendar sheet with the digit 9, the day number being a digit sum.
    return MakeGlyph([](QPainter &p) {
        PaintCalendarSheet(p);
        // The program's own bold face, which the window has loaded already.
        QFont font = ProgramFont(true);
        font.setPixelSize(9);
        p.setFont(font);
        p.setPen(kBlue);
        p.drawText(QRectF(2.5, 7, 13, 9), Qt::AlignCenter, QStringLiteral("9"));
    });
}

QIcon GlyphDates()
{
    // A calendar sheet with a few marked days in red.
    return MakeGlyph([](QPainter &p) {
        PaintCalendarSheet(p);
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 3; ++col) {
                p.setBrush((row + col) % 2 == 0 ? kRed : kInk);
                p.drawRect(QRectF(4.5 + 3.4 * col, 8.8 + 3.3 * row, 2.2, 2.2));
            }
        }
    });
}

QIcon GlyphPeriod()
{
    // Alternating blocks of work (green) and rest (grey) days.
    return MakeGlyph([](QPainter &p) {
        PaintCalendarSheet(p);
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 4; ++col) {
                const bool work = (row * 4 + col) / 2 % 2 == 0;
                p.setBrush(work ? kGreen : QColor(0xb0, 0xb0, 0xb0));
                p.drawRect(QRectF(4 + 2.6 * col, 8.8 + 3.3 * row, 2.0, 2.2));
            }
        }
    });
}

QIcon GlyphOpen()
{
    // An opened yellow folder.
    return MakeGlyph([](QPainter &p) {
        p.setPen(QPen(QColor(0x9a, 0x74, 0x10), 1.0));
        p.setBrush(QColor(0xf2, 0xc9, 0x4c));
        QPainterPath back;
        back.moveTo(2.5, 14.5);
        back.lineTo(2.5, 4.5);
        back.lineTo(6.5, 4.5);
        back.lineTo(8, 6);
        back.lineTo(13.5, 6);
        back.lineTo(13.5, 8.5);
        p.drawPath(back);
        p.setBrush(QColor(0xf8, 0xdc, 0x7a));
        QPainterPath front;
        front.moveTo(2.5, 14.5);
        front.lineTo(5, 8.5);
        front.lineTo(16, 8.5);
        front.lineTo(13.5, 14.5);
        front.closeSubpath();
        p.drawPath(front);
    });
}

} // namespace platform
