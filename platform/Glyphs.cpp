// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Glyphs.h"

#include "platform/Fonts.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace platform {

namespace {

constexpr int kGlyphSize = 18; // the bitmap buttons' picture size

const QColor kGreen(0x1f, 0x9d, 0x3a);
const QColor kRed(0xd3, 0x2f, 0x2f);
const QColor kBlue(0x1e, 0x5a, 0xa8);
const QColor kPaper(0xfb, 0xfb, 0xf4);
const QColor kInk(0x44, 0x44, 0x44);

// Paints one glyph on a transparent 18 x 18 pixmap at 1x and 2x, so that it
// stays crisp on high-density screens; the disabled image is made by QIcon.
QIcon MakeGlyph(const std::function<void(QPainter &)> &paint)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(kGlyphSize * scale, kGlyphSize * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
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
