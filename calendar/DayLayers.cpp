// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DayLayers.h"

#include "calendar/Contrast.h"
#include "calendar/DayCellCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>
#include <map>

namespace {

// The share of the tint's colour in a work day's background: light enough
// for every number colour to stay readable on it.
constexpr double kTintShare = 0.25;

// The short name of a shift: a face of this many pixels, small enough that
// two letters keep to the cell's corner beside the number.
constexpr int kShiftNamePixels = 7;
// Height of the schedule's strip over a shift's colour.
constexpr int kScheduleStripHeight = 3;

// The short names laid out once for the face they are drawn in: a refill
// paints up to 186 of them, of a handful of kinds, and the text layout is
// most of what drawing text costs.
class ShiftNames {
public:
    const QStaticText &Text(const QString &name, const QFont &font)
    {
        if (font != m_font) {
            m_font = font;
            m_ascent = QFontMetricsF(font).ascent();
            m_texts.clear();
        }
        auto [entry, added] = m_texts.try_emplace(name);
        if (added) {
            entry->second.setTextFormat(Qt::PlainText);
            entry->second.setText(name);
            entry->second.prepare(QTransform(), font);
        }
        return entry->second;
    }
    qreal Ascent() const { return m_ascent; }

private:
    QFont m_font;
    qreal m_ascent = 0;
    std::map<QString, QStaticText> m_texts;
};

ShiftNames &CachedShiftNames()
{
    static ShiftNames names;
    return names;
}

QFont ShiftNameFont(const QFont &cellFont)
{
    QFont font = cellFont;
    font.setBold(false);
    font.setPixelSize(kShiftNamePixels);
    return font;
}

QColor Mixed(const QColor &base, const QColor &over, double share)
{
    const auto mix = [share](int a, int b) { return qRound(a + share * (b - a)); };
    return QColor(mix(base.red(), over.red()), mix(base.green(), over.green()),
                  mix(base.blue(), over.blue()));
}

QStyleOptionFrame PanelOption(const QRect &rect, const QWidget &widget)
{
    QStyleOptionFrame frame;
    frame.initFrom(&widget);
    frame.rect = rect;
    frame.lineWidth = widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &widget);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    frame.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    frame.features = QStyleOptionFrame::None;
    return frame;
}

QRect InsideFrame(const QRect &cell)
{
    return cell.adjusted(kChosenFrameWidth, kChosenFrameWidth, -kChosenFrameWidth,
                         -kChosenFrameWidth);
}

QColor Background(const CellLook &look, const DaySurface &surface)
{
    return surface.blackAndWhite ? surface.palette.color(QPalette::Base)
                                 : LookBackground(surface.palette, look);
}

// A mark's colour on the cell; in black and white the text colour.
QColor MarkOn(std::uint32_t colour, const CellLook &look, const DaySurface &surface)
{
    if (surface.blackAndWhite)
        return surface.palette.color(QPalette::WindowText);
    return MarkColour(colour, surface.palette, Background(look, surface));
}

// The number's colour on the cell, read as text; in black and white the
// text colour.
QColor NumberOn(const CellLook &look, const DaySurface &surface)
{
    if (surface.blackAndWhite)
        return surface.palette.color(QPalette::WindowText);
    return NumberColour(look.colour, surface.palette, Background(look, surface));
}

// A work day's tint in black and white: thin diagonal lines over the cell.
void PaintHatch(QPainter &painter, const QRect &cell, const QColor &colour)
{
    constexpr int kStep = 4;
    painter.save();
    painter.setClipRect(cell);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 0.6));
    for (int x = cell.left() - cell.height(); x <= cell.right() + 1; x += kStep)
        painter.drawLine(QPointF(x, cell.bottom() + 1), QPointF(x + cell.height(), cell.top()));
    painter.restore();
}

// The read-only edit box's panel, its base in the day's background; on paper
// the background inside a hairline edge.
void PaintPanel(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    if (!surface.widget) {
        painter.fillRect(look.rect, Background(look, surface));
        if (surface.blackAndWhite && look.tint != kNoMark)
            PaintHatch(painter, look.rect, surface.palette.color(QPalette::Mid));
        painter.save();
        painter.setPen(QPen(surface.palette.color(QPalette::Mid), 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(look.rect).adjusted(0.25, 0.25, 0.75, 0.75));
        painter.restore();
        return;
    }
    const QWidget &widget = *surface.widget;
    QStyleOptionFrame frame = PanelOption(look.rect, widget);
    frame.palette.setColor(QPalette::Base, LookBackground(surface.palette, look));
    widget.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, &widget);
}

// The number on paper: centred in the cell, in black and white with its
// colour's weight and underline.
void PaintNumberOnPaper(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    QFont font = surface.font;
    font.setBold(look.today || (surface.blackAndWhite && BoldInBlackAndWhite(look.colour)));
    painter.save();
    painter.setFont(font);
    painter.setPen(NumberOn(look, surface));
    // The paper's number is large: beside a shift's name it is centred in
    // the room left of the name, so that "11" and "Д" never meet.
    QRectF room = look.rect;
    if (look.shift.tint != kNoMark && !look.shift.name.isEmpty()) {
        const qreal nameWidth =
            CachedShiftNames().Text(look.shift.name, ShiftNameFont(surface.font)).size().width();
        room.setRight(ShiftNameRect(look.rect).right() + 1 - nameWidth - 1);
    }
    painter.drawText(room, Qt::AlignCenter, look.text);
    const Qt::PenStyle underline =
        surface.blackAndWhite ? UnderlineInBlackAndWhite(look.colour) : Qt::NoPen;
    if (underline != Qt::NoPen) {
        // Under the number alone, not through the shift's name.
        const QFontMetricsF metrics(font, painter.device());
        const QRectF text = metrics.boundingRect(room, Qt::AlignCenter, look.text);
        const double y = text.center().y() + metrics.ascent() / 2 + 1.5;
        QPen pen(surface.palette.color(QPalette::WindowText), 1.0, underline);
        painter.setPen(pen);
        painter.drawLine(QPointF(std::max<qreal>(text.left(), look.rect.left() + 2), y),
                         QPointF(std::min<qreal>(text.right(), room.right()), y));
    }
    painter.restore();
}

// The number where a read-only edit box of the cell's size, without text
// margins and centred, draws its text: the same pixels whether the grid
// draws the day or the edit box lies over it.
void PaintNumber(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    if (look.text.isEmpty() || look.numberElsewhere)
        return;
    if (!surface.widget) {
        PaintNumberOnPaper(painter, look, surface);
        return;
    }
    const QWidget &widget = *surface.widget;
    QFont font = surface.font;
    font.setBold(look.today);
    const QFontMetrics metrics(font);
    const QStyleOptionFrame frame = PanelOption(look.rect, widget);
    const QRect contents =
        widget.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &widget);
    constexpr int kHorizontalMargin = 2; // the edit box's own, inside its contents
    const int textHeight = std::max(metrics.boundingRect(look.text).height(), metrics.height());
    const int top = contents.y() + (contents.height() - textHeight + 1) / 2;
    const int lineLeft = contents.x() + kHorizontalMargin;
    const int lineWidth = contents.width() - 2 * kHorizontalMargin;
    const int textWidth = qRound(QFontMetricsF(font).horizontalAdvance(look.text));
    const int widthUsed = textWidth + 1;
    // A number that fits is centred; one that does not shows its end, where
    // the edit box keeps its cursor once the text is set.
    const int scroll =
        widthUsed <= lineWidth ? (widthUsed - lineWidth) / 2 : textWidth - lineWidth + 1;
    painter.save();
    painter.setClipRect(contents);
    painter.setFont(font);
    painter.setPen(NumberOn(look, surface));
    painter.drawText(QPoint(lineLeft - scroll, top + metrics.ascent()), look.text);
    painter.restore();
}

void PaintTriangle(QPainter &painter, const QPolygonF &corner, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(corner);
    painter.restore();
}

void PaintFeast(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    if (look.feast == kNoMark)
        return;
    const QRectF r = FeastMarkRect(look.rect);
    PaintTriangle(painter, QPolygonF({r.topLeft(), r.bottomLeft(), r.bottomRight()}),
                  MarkOn(look.feast, look, surface));
}

void PaintNote(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    if (!look.note)
        return;
    const QRectF r = NoteMarkRect(look.rect);
    PaintTriangle(painter, QPolygonF({r.topLeft(), r.topRight(), r.bottomRight()}),
                  NoteMarkColour(surface.palette, Background(look, surface)));
}

// A bar along the right edge, clear of two digits, the same shape on paper
// in black and white.
void PaintReminder(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    if (!look.reminder)
        return;
    painter.fillRect(ReminderMarkRect(look.rect), MarkOn(clReminderMark, look, surface));
}

// The shift's short name in the bottom right corner, its text in a deep
// shade of the kind's colour, underlined when set by hand; and the schedule's
// work day, whose tint the shift's colour took, as a strip along the top.
void PaintShift(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    if (look.shift.tint == kNoMark)
        return;
    // In black and white the panel's hatch shows the schedule's work day.
    const QColor background = Background(look, surface);
    if (look.tint != kNoMark && !surface.blackAndWhite)
        painter.fillRect(ScheduleStripRect(look.rect),
                         MarkColour(look.tint, surface.palette, background));
    if (look.shift.name.isEmpty())
        return;
    const QFont font = ShiftNameFont(surface.font);
    ShiftNames &names = CachedShiftNames();
    const QStaticText &text = names.Text(look.shift.name, font);
    const QRect box = ShiftNameRect(look.rect);
    const qreal width = text.size().width();
    // On the cell's last row inside the chosen day's frame; the underline
    // goes on the frame's row below it.
    const qreal baseline = box.bottom();
    const QPointF at(box.right() + 1 - width, baseline - names.Ascent());
    const QColor ink = surface.blackAndWhite
                           ? surface.palette.color(QPalette::WindowText)
                           : ShiftNameColour(look.shift.tint, surface.palette, background);
    painter.save();
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawStaticText(at, text);
    if (look.shift.overridden)
        painter.fillRect(QRectF(at.x(), baseline + 1, width, 1), ink);
    painter.restore();
}

void PaintShortened(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    if (!look.shortened)
        return;
    const QRectF r = ShortenedMarkRect(look.rect);
    PaintTriangle(painter, QPolygonF({r.topLeft(), r.topRight(), r.bottomLeft()}),
                  MarkOn(clShortenedMark, look, surface));
}

// A fast day: a band along the left edge, under the corner marks.
void PaintFast(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    const std::uint32_t colour = look.marks[DayMark::Fast];
    if (colour == kNoMark)
        return;
    painter.fillRect(FastBandRect(look.rect), MarkOn(colour, look, surface));
}

// A memorial day: a short bar at the top, framed by the corner marks.
void PaintMemorial(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    const std::uint32_t colour = look.marks[DayMark::Memorial];
    if (colour == kNoMark)
        return;
    painter.fillRect(MemorialMarkRect(look.rect), MarkOn(colour, look, surface));
}

void PaintChosen(QPainter &painter, const CellLook &look, const DaySurface &surface)
{
    if (!look.chosen)
        return;
    // The active colour also while a dialog is in front: the frame says
    // which day that dialog acts on.
    painter.save();
    painter.setClipRegion(QRegion(look.rect).subtracted(QRegion(InsideFrame(look.rect))));
    painter.fillRect(look.rect, surface.palette.color(QPalette::Active, QPalette::Highlight));
    painter.restore();
}

} // namespace

const std::array<DayLayer, 10> kDayLayers = {PaintPanel,    PaintNumber,    PaintShift, PaintFast,
                                             PaintMemorial, PaintShortened, PaintFeast, PaintNote,
                                             PaintReminder, PaintChosen};

DaySurface SurfaceOf(const QWidget &widget)
{
    return {widget.palette(), widget.font(), &widget, false};
}

void PaintDayCell(QPainter &painter, const CellLook &look, const DaySurface &surface,
                  std::size_t first)
{
    if (first == 0 && PaintCachedDayBase(painter, look, surface))
        first = kCachedDayLayers;
    for (std::size_t k = first; k < kDayLayers.size(); ++k)
        kDayLayers[k](painter, look, surface);
}

void PaintDayCell(QPainter &painter, const CellLook &look, const QWidget &widget, std::size_t first)
{
    PaintDayCell(painter, look, SurfaceOf(widget), first);
}

bool BoldInBlackAndWhite(std::uint32_t colour)
{
    return colour == clRed;
}

Qt::PenStyle UnderlineInBlackAndWhite(std::uint32_t colour)
{
    switch (colour) {
    case clWindowText:
    case clRed:
        return Qt::NoPen;
    case clBlue:
        return Qt::SolidLine;
    case clLime:
        return Qt::DashLine;
    case clAqua:
        return Qt::DotLine;
    case clFuchsia:
        return Qt::DashDotLine;
    default:
        return Qt::DashDotDotLine;
    }
}

std::uint32_t PaintedShade(std::uint32_t colour)
{
    switch (colour) {
    case clLime:
        return clLimePainted;
    case clAqua:
        return clAquaPainted;
    default:
        return colour;
    }
}

QColor ColourOf(std::uint32_t colour, const QPalette &palette)
{
    if (colour & 0xFF000000u)
        return palette.color(QPalette::WindowText);
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu));
}

QColor CellBackground(const QPalette &palette, std::uint32_t tint)
{
    const QColor base = palette.color(QPalette::Base);
    if (tint == kNoMark)
        return base;
    return Mixed(base, ColourOf(tint, palette), kTintShare);
}

QColor LookBackground(const QPalette &palette, const CellLook &look)
{
    if (look.shift.tint != kNoMark)
        return ColourOf(look.shift.tint, palette);
    return CellBackground(palette, look.tint);
}

QColor MarkColour(std::uint32_t colour, const QPalette &palette, const QColor &background)
{
    return ReadableOn(ColourOf(PaintedShade(colour), palette), background);
}

QColor ShiftNameColour(std::uint32_t tint, const QPalette &palette, const QColor &background)
{
    return ReadableOn(ColourOf(tint, palette).darker(300), background, kTextContrast);
}

QColor NumberColour(std::uint32_t colour, const QPalette &palette, const QColor &background)
{
    return ReadableOn(ColourOf(PaintedShade(colour), palette), background, kTextContrast);
}

QColor NoteMarkColour(const QPalette &palette, const QColor &background)
{
    return ReadableOn(palette.color(QPalette::WindowText), background);
}

QRect NoteMarkRect(const QRect &cell)
{
    const QRect inside = InsideFrame(cell);
    return QRect(inside.right() + 1 - kCornerMarkSize, inside.top(), kCornerMarkSize,
                 kCornerMarkSize);
}

QRect ReminderMarkRect(const QRect &cell)
{
    constexpr int kBarWidth = 2;
    const QRect inside = InsideFrame(cell);
    const int top = inside.top() + kCornerMarkSize + 1;
    return QRect(inside.right() + 1 - kBarWidth, top, kBarWidth,
                 inside.bottom() + 1 - kCornerMarkSize / 2 - top);
}

QRect FeastMarkRect(const QRect &cell)
{
    const QRect inside = InsideFrame(cell);
    return QRect(inside.left(), inside.bottom() + 1 - kCornerMarkSize, kCornerMarkSize,
                 kCornerMarkSize);
}

QRect ShortenedMarkRect(const QRect &cell)
{
    const QRect inside = InsideFrame(cell);
    return QRect(inside.left(), inside.top(), kCornerMarkSize, kCornerMarkSize);
}

QRect ScheduleStripRect(const QRect &cell)
{
    const QRect inside = InsideFrame(cell);
    return QRect(inside.left(), inside.top(), inside.width(), kScheduleStripHeight);
}

QRect ShiftNameRect(const QRect &cell)
{
    const QRect inside = InsideFrame(cell);
    return QRect(inside.left() + inside.width() / 2, inside.top() + inside.height() / 2,
                 inside.width() - inside.width() / 2, inside.height() - inside.height() / 2);
}

QRect FastBandRect(const QRect &cell)
{
    constexpr int kFastBandWidth = 2;
    const QRect inside = InsideFrame(cell);
    return QRect(inside.left(), inside.top(), kFastBandWidth, inside.height());
}

QRect MemorialMarkRect(const QRect &cell)
{
    constexpr int kMemorialBarHeight = 2;
    const QRect inside = InsideFrame(cell);
    const int width = inside.width() - 2 * kCornerMarkSize;
    return QRect(inside.left() + kCornerMarkSize, inside.top(), width, kMemorialBarHeight);
}
