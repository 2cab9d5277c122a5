// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one day cell shows, painted as a short list of layers in a fixed
// order, bottom first: the edit box's panel in the day's background (the
// base colour, the colour of the day's shift, or the tint of a work day of
// the schedule), the number in its mark colour, the shift's short name, the
// mark of a shortened working day, the mark of a feast, the mark of a note,
// and the frame of the chosen day. Each kind of mark is one layer, so a
// new kind is one more entry of the list. The month grid paints its cells
// with these, and the legend its samples.
#include "calendar/Colours.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

class QPainter;
class QWidget;

// No tint, no feast: the layer shows nothing in that cell.
inline constexpr std::uint32_t kNoMark = 0xFFFFFFFFu;

// The shade a number is painted in for a colour the program keeps. Lime and
// aqua are too light to read on the white cell (1.4:1 and 1.3:1), so they are
// painted as a darker green and a darker teal of the same hue; every other
// colour is painted as it is, then made readable on its cell (ReadableOn).
inline constexpr std::uint32_t clLimePainted = 0x00A000u; // 3.5:1 on white
inline constexpr std::uint32_t clAquaPainted = 0x909000u; // 3.9:1 on white
std::uint32_t PaintedShade(std::uint32_t colour);

// A COLORREF as a QColor, as it is stored (no shade); clWindowText (any
// system colour) is the palette's window-text colour.
QColor ColourOf(std::uint32_t colour, const QPalette &palette);

// The background of a cell: the palette's base colour, with a work day's
// tint laid over it (a quarter of the tint's colour) when there is one.
QColor CellBackground(const QPalette &palette, std::uint32_t tint);

// The colour a mark of COLORREF `colour` is drawn in on `background`: its
// painted shade, kept readable (at least 3:1).
QColor MarkColour(std::uint32_t colour, const QPalette &palette, const QColor &background);

// The colour a day's number of COLORREF `colour` is drawn in on `background`:
// its painted shade, kept readable as text (at least 4.5:1).
QColor NumberColour(std::uint32_t colour, const QPalette &palette, const QColor &background);

// The colour of a shift's short name on `background`: a deep shade of its
// kind's colour `tint`, kept readable as text.
QColor ShiftNameColour(std::uint32_t tint, const QPalette &palette, const QColor &background);

// The colour of a note's mark: the palette's window text, which reads on
// every cell the window-text numbers read on.
QColor NoteMarkColour(const QPalette &palette, const QColor &background);

// The shift of a crew on one day, as its cell shows it: the kind's colour as
// the cell's background, its short name small in the bottom right corner,
// underlined when the kind was set by hand over the cycle.
struct ShiftMark {
    std::uint32_t tint = kNoMark; // the kind's COLORREF; kNoMark: no shift
    QString name;                 // the kind's short name
    bool overridden = false;      // set by hand (vacation, sick leave, swap)
    int kind = -1;                // its place among the schedule's kinds; -1: none given
    friend bool operator==(const ShiftMark &, const ShiftMark &) = default;
};

// The colour of the mark of a shortened working day (a violet that reads on
// white and on the shift tints).
inline constexpr std::uint32_t clShortenedMark = 0x00C04080u;
// The colour of a reminder's mark (a deep green, apart from every other mark).
inline constexpr std::uint32_t clReminderMark = 0x00308000u;

// The marks of the layers that came later than the grid's own (the church
// year's fast and memorial days, ...): a COLORREF per kind, kNoMark for none.
// A new kind is one more entry here and its painter in kDayLayers; the grid,
// its cells and the paper copy them whole and need no edit.
enum class DayMark : std::uint8_t {
    Fast,     // a band along the cell's left edge
    Memorial, // a short bar at the middle of the cell's top edge
    Count,
};
struct DayMarks {
    std::array<std::uint32_t, static_cast<std::size_t>(DayMark::Count)> colours = Unmarked();
    std::uint32_t &operator[](DayMark kind) { return colours[static_cast<std::size_t>(kind)]; }
    std::uint32_t operator[](DayMark kind) const { return colours[static_cast<std::size_t>(kind)]; }
    friend bool operator==(const DayMarks &, const DayMarks &) = default;

private:
    static constexpr std::array<std::uint32_t, static_cast<std::size_t>(DayMark::Count)> Unmarked()
    {
        std::array<std::uint32_t, static_cast<std::size_t>(DayMark::Count)> none{};
        none.fill(kNoMark);
        return none;
    }
};

// The colours of the church year's marks: a fast day's band (a deep brown)
// and a memorial day's bar (a slate grey); both are kept readable on their
// cell as every mark is.
inline constexpr std::uint32_t clFastMark = 0x00285A8Cu;
inline constexpr std::uint32_t clMemorialMark = 0x00705040u;

// Everything one cell shows.
struct CellLook {
    QRect rect;
    QString text;                        // the number; empty for none
    std::uint32_t colour = clWindowText; // the number's COLORREF
    std::uint32_t tint = kNoMark;        // a work day's background colour
    std::uint32_t feast = kNoMark;       // a feast's mark colour
    bool note = false;                   // a note is kept for the day
    ShiftMark shift;                     // my crew's shift
    bool shortened = false;              // a working day one hour shorter
    bool reminder = false;               // a reminder is set for the day's note
    DayMarks marks;                      // the later layers' marks
    bool today = false;                  // the number in bold
    bool chosen = false;                 // framed in the selection colour
    bool numberElsewhere = false;        // the focused day's edit box draws the number
};

// The background a cell is painted in: its shift's colour when it has one,
// else CellBackground of its tint. With both, the schedule's tint shows as a
// strip along the cell's top edge (ScheduleStripRect).
QColor LookBackground(const QPalette &palette, const CellLook &look);

// Where the cells are painted. On a grid: the grid's palette and font, and
// the grid itself, whose style draws the edit box's panel. On paper: a
// palette of its own, the face at the page's size, no widget (a plain cell
// with a hairline edge and the number centred), and, when asked, black and
// white: the marks then differ by pattern and shape, never by colour alone.
// The layers' sizes are those of a cell of kDayCellSide; paper scales the
// painter.
struct DaySurface {
    QPalette palette;
    QFont font;
    const QWidget *widget = nullptr;
    bool blackAndWhite = false;
};

// The surface of a grid's (or the legend's) own cells.
DaySurface SurfaceOf(const QWidget &widget);

// One layer: paints its part of `look` on the surface.
using DayLayer = void (*)(QPainter &painter, const CellLook &look, const DaySurface &surface);

// The layers in the order they are painted. The focused day's edit box draws
// the first two itself (panel and number) and the rest over them.
extern const std::array<DayLayer, 10> kDayLayers;
inline constexpr std::size_t kFirstMarkLayer = 2;

// Paints the layers of one cell from `first` on.
void PaintDayCell(QPainter &painter, const CellLook &look, const DaySurface &surface,
                  std::size_t first = 0);
void PaintDayCell(QPainter &painter, const CellLook &look, const QWidget &widget,
                  std::size_t first = 0);

// In black and white a number's colour shows as its weight or the line under
// it: red (Sundays, red dates) in bold, the other colours underlined, each in
// its own dash pattern; the text colour as it is.
bool BoldInBlackAndWhite(std::uint32_t colour);
Qt::PenStyle UnderlineInBlackAndWhite(std::uint32_t colour);

// The side of a day cell on the screen, in pixels: the grids' cells and the
// legend's samples; on paper the unit the printed cell is scaled from.
inline constexpr int kDayCellSide = 21;

// Sizes of the marks, in pixels at a cell of kDayCellSide: the chosen day's frame
// inside the cell's edge, and the side of the corner triangles.
inline constexpr int kChosenFrameWidth = 2;
inline constexpr int kCornerMarkSize = 6;

// Where the marks sit in a cell: the note's triangle in the top right corner,
// the reminder's bar along the right edge below it,
// the feast's in the bottom left, the shortened day's in the top left, all
// inside the chosen day's frame; the schedule's strip along the top edge of
// a cell that shows a shift, and the box of the shift's short name in the
// bottom right corner.
QRect NoteMarkRect(const QRect &cell);
QRect ReminderMarkRect(const QRect &cell);
QRect FeastMarkRect(const QRect &cell);
QRect ShortenedMarkRect(const QRect &cell);
QRect ScheduleStripRect(const QRect &cell);
QRect ShiftNameRect(const QRect &cell);
// The fast day's band along the left edge inside the frame, and the memorial
// day's bar at the middle of the top edge, between the corner marks.
QRect FastBandRect(const QRect &cell);
QRect MemorialMarkRect(const QRect &cell);
