// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PrintPages.h"

#include "app/PrintLayout.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

// The side of a day cell as the day layers measure it.
constexpr double kLayerCell = kDayCellSide;

// Sizes in points: Paint scales the painter so that one unit is one point, and these numbers serve
// as coordinates as they stand.
constexpr double kTitlePt = 15;
constexpr double kLegendHeadPt = 9.5;
constexpr double kLegendTextPt = 9;
constexpr double kLegendSamplePt = 17;
constexpr double kLegendGapPt = 5;
constexpr double kNotesHeadPt = 11;
constexpr double kNoteMonthPt = 10;
constexpr double kNotePt = 9;
// The note text begins this far in; the day's number stands in the space before it, at x = 0.
constexpr double kNoteDayWidthPt = 26;

// One line of the notes: a heading or a line of a note, with the day's
// number on the first line of each note.
struct NoteLine {
    QString text;
    QString day;
    double size = kNotePt;
    bool bold = false;
    double indent = 0;
    // On the first line of a bold paragraph both `height` and `ascent` include the gap above it,
    // so PaintNotes finds the baseline as y + ascent and knows nothing of gaps.
    double height = 0;
    double ascent = 0;
    bool keepWithNext = false;
};

// What goes where on the sheets of one job, for one device.
struct SheetPlan {
    SheetParts parts;
    GridArrangement grids;
    int legendColumns = 1;
    double legendEntryWidth = 0;
    double legendRow = 0;
    std::vector<NoteLine> lines;
    std::vector<int> sheetStarts{0}; // the first note line of each sheet
    QRectF page;                     // the printable area, in points, from (0, 0)
};

// The constructor measures and plans all the sheets; Paint then reads the finished plan and
// changes nothing in it. The plan holds for devices of the same logical resolution as `device`,
// since every face is measured through it.
class SheetPainter {
public:
    SheetPainter(const PrintJob &job, QPaintDevice &device, const QSizeF &printable)
        : m_job(job), m_device(device)
    {
        Plan(printable);
    }

    // The note lines decide the count: the months and the legend stay on the first sheet.
    int Sheets() const { return static_cast<int>(m_plan.sheetStarts.size()); }

    // Paints sheet k with the painter's origin at the printable area's
    // top left corner, in the device's pixels.
    void Paint(QPainter &painter, int k) const
    {
        painter.save();
        // From here one unit is a point: at 600 dpi the scale is 600 / 72 = 8.33 pixels. The save
        // and restore around it leave the caller's origin as it was for the next sheet.
        painter.scale(m_device.logicalDpiX() / 72.0, m_device.logicalDpiY() / 72.0);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Every sheet carries the title, and its number when there are several.
        PaintTitle(painter, k);
        // The index m pairs a month with its rectangle, so the arrangement must have been made for
        // this same list of months.
        if (k == 0) {
            for (std::size_t m = 0; m < m_job.months.size(); ++m)
                PaintMonth(painter, m_job.months[m], m_plan.grids.grids[m]);
            PaintLegend(painter);
        }
        PaintNotes(painter, k);
        painter.restore();
    }

private:
    // A face of `pt` points on the device, for a painter scaled to points
    // and then by `scale`.
    QFont Font(double pt, bool bold = false, double scale = 1.0) const
    {
        QFont font = QGuiApplication::font();
        // Qt turns a point size into pixels by dpi / 72, and the painter's own scale would do it a
        // second time, so one of the two is divided out. At 600 dpi 9 pt becomes 1.08, which Qt
        // makes 9 units, and the painter 75 pixels, that is 9 points on paper.
        font.setPointSizeF(pt / scale * 72.0 / m_device.logicalDpiY());
        font.setBold(bold);
        return font;
    }

    QColor Text() const { return Qt::black; }

    DaySurface Surface() const
    {
        DaySurface surface;
        // Paper is white whatever the colours of the screen, so the base and the text are set here
        // and not taken from the application. The font is left to PaintCell, which knows the
        // scale.
        surface.palette.setColor(QPalette::Base, Qt::white);
        surface.palette.setColor(QPalette::WindowText, Qt::black);
        surface.palette.setColor(QPalette::Mid, QColor(150, 150, 150));
        surface.blackAndWhite = m_job.blackAndWhite;
        return surface;
    }

    // The order matters: the title and the legend are measured first, the page is divided by their
    // heights, the grids are fitted, the legend and notes close up under them, and only then is
    // the height left for notes known, by which the lines are split.
    void Plan(const QSizeF &printable)
    {
        m_plan.page = QRectF(QPointF(0, 0), printable);
        // Metrics of a Font() taken on the device come out in points, as that face is already
        // freed of the device's resolution.
        const double titleHeight = QFontMetricsF(Font(kTitlePt, true), &m_device).height() * 1.2;

        // The legend in equal columns wide enough for its longest text.
        double legendHeight = 0;
        if (!m_job.legend.empty()) {
            const QFontMetricsF text(Font(kLegendTextPt), &m_device);
            double widest = 0;
            for (const LegendEntry &entry : m_job.legend)
                widest = std::max(widest, text.horizontalAdvance(entry.text));
            // The sample, a gap, the longest text and three gaps to part the columns: with a text
            // of 80 points, 17 + 5 + 80 + 15 = 117.
            m_plan.legendEntryWidth = kLegendSamplePt + kLegendGapPt + widest + 3 * kLegendGapPt;
            m_plan.legendColumns = LegendColumns(printable.width(), m_plan.legendEntryWidth);
            m_plan.legendRow = kLegendSamplePt + kLegendGapPt;
            const int count = static_cast<int>(m_job.legend.size());
            // Rounded up: 7 entries in 3 columns take (7 + 2) / 3 = 3 rows.
            const int rows = (count + m_plan.legendColumns - 1) / m_plan.legendColumns;
            // PaintLegend sets out the heading, the gap and the rows by the same sizes; a change
            // to one must be made in the other, or the legend runs into the notes.
            legendHeight = QFontMetricsF(Font(kLegendHeadPt, true), &m_device).height() +
                           kLegendGapPt + rows * m_plan.legendRow;
        }
        const int months = static_cast<int>(m_job.months.size());
        m_plan.parts = DivideSheet(m_plan.page, titleHeight, legendHeight, months, m_job.notes);
        m_plan.grids = ArrangeGrids(months, ShapeOf(m_job.daysMode), m_plan.parts.grids);
        // The grids may not fill their part: the legend and the notes move up
        // under them.
        double gridsBottom = m_plan.parts.grids.top();
        // The search starts from the top of the part, so with no grids the whole part is given up
        // to what follows.
        for (const QRectF &grid : m_plan.grids.grids)
            gridsBottom = std::max(gridsBottom, grid.bottom());
        // If the part ends at 440 and the lowest grid at 400, the legend moves up by 40, while the
        // notes gain 40 points of height, since setTop leaves their bottom in place.
        const double shift = m_plan.parts.grids.bottom() - gridsBottom;
        m_plan.parts.legend.translate(0, -shift);
        m_plan.parts.notes.setTop(m_plan.parts.notes.top() - shift);

        if (m_job.notes)
            LayOutNotes(printable.width());
        std::vector<double> heights;
        std::vector<bool> keep;
        for (const NoteLine &line : m_plan.lines) {
            heights.push_back(line.height);
            keep.push_back(line.keepWithNext);
        }
        // Later sheets have the room from NextSheetTop to the page's bottom; PaintNotes starts
        // from the same top, so what is counted here is what gets painted.
        m_plan.sheetStarts = SplitLines(heights, keep, m_plan.parts.notes.height(),
                                        m_plan.page.bottom() - NextSheetTop());
    }

    // Breaks the notes into lines of the printable width.
    void LayOutNotes(double width)
    {
        bool any = false;
        for (const PrintedMonth &month : m_job.months)
            any = any || !month.notes.empty();
        if (!any)
            return;
        // Headings are kept with the next line, so that none is left alone at the foot of a sheet.
        AddParagraph(QStringLiteral("Заметки"), QString(), kNotesHeadPt, true, 0, width, true);
        for (const PrintedMonth &month : m_job.months) {
            if (month.notes.empty())
                continue;
            AddParagraph(month.caption, QString(), kNoteMonthPt, true, 0, width, true);
            for (const PrintedNote &note : month.notes) {
                QString day = QString::number(note.day);
                // Both kinds of line end are brought to one before the split, which leaves no
                // stray carriage return in a line. Blank lines inside a note survive as empty
                // paragraphs.
                const QStringList paragraphs =
                    QString(note.text)
                        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                        .split(QLatin1Char('\n'));
                for (const QString &paragraph : paragraphs) {
                    AddParagraph(paragraph, day, kNotePt, false, kNoteDayWidthPt, width, false);
                    // The number goes to the note's first paragraph; the others get an empty
                    // string.
                    day.clear();
                }
            }
        }
    }

    void AddParagraph(const QString &text, const QString &day, double size, bool bold,
                      double indent, double width, bool keepWithNext)
    {
        const QFont font = Font(size, bold);
        const QFontMetricsF metrics(font, &m_device);
        // Half a line above each heading but the very first one; body text gets none.
        const double gapAbove = bold && !m_plan.lines.empty() ? metrics.height() * 0.5 : 0;
        // An empty paragraph takes a blank line of full height, and still carries the day when a
        // note begins with it.
        if (text.isEmpty()) {
            m_plan.lines.push_back({QString(), day, size, bold, indent, metrics.height() + gapAbove,
                                    metrics.ascent() + gapAbove, false});
            return;
        }
        QTextLayout layout(text, font, &m_device);
        // A run without a blank longer than the line (an address, a path)
        // breaks where the line ends, so that nothing is cut at the margin.
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        bool first = true;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the line is asked for its text or height: this call
            // decides how many characters it takes.
            line.setLineWidth(width - indent);
            NoteLine printed;
            // The piece of text is copied, as the layout ends with this method while the lines
            // live on in the plan.
            printed.text = text.mid(line.textStart(), line.textLength());
            printed.day = first ? day : QString();
            printed.size = size;
            printed.bold = bold;
            printed.indent = indent;
            printed.height = line.height() + (first ? gapAbove : 0);
            printed.ascent = line.ascent() + (first ? gapAbove : 0);
            // Each line of a wrapped heading is marked, so the heading stays in one piece with the
            // line that follows it.
            printed.keepWithNext = keepWithNext;
            m_plan.lines.push_back(printed);
            first = false;
        }
        layout.endLayout();
    }

    // Where the notes go on on a sheet after the first: under its title.
    double NextSheetTop() const { return m_plan.parts.title.bottom() + kLegendGapPt; }

    void PaintTitle(QPainter &painter, int k) const
    {
        painter.setFont(Font(kTitlePt, true));
        painter.setPen(Text());
        painter.drawText(m_plan.parts.title, Qt::AlignLeft | Qt::AlignVCenter, m_job.title);
        // The number shares the title's rectangle, set to the right edge in a regular face; k
        // counts from 0, the printed number from 1.
        if (Sheets() > 1) {
            painter.setFont(Font(kTitlePt));
            painter.drawText(m_plan.parts.title, Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("лист %1 из %2").arg(k + 1).arg(Sheets()));
        }
        painter.setPen(QPen(Text(), 0.8));
        painter.drawLine(m_plan.parts.title.bottomLeft(), m_plan.parts.title.bottomRight());
    }

    // A day cell `side` points wide at `where`, painted by the grids' layers
    // in their own units.
    void PaintCell(QPainter &painter, CellLook look, const QRectF &where, double numberPt) const
    {
        // The layers draw in units of kLayerCell, so the painter is moved in points first and
        // scaled after; the other way round the offset would be scaled too.
        const double scale = where.width() / kLayerCell;
        painter.save();
        painter.translate(where.topLeft());
        painter.scale(scale, scale);
        look.rect = QRect(0, 0, static_cast<int>(kLayerCell), static_cast<int>(kLayerCell));
        DaySurface surface = Surface();
        // The face is enlarged by as much as the painter shrinks it: at a scale of 0.5 a number of
        // 10 points is set at 20 units and comes out at 10.
        surface.font = Font(numberPt, false, scale);
        PaintDayCell(painter, look, surface);
        painter.restore();
    }

    void PaintMonth(QPainter &painter, const PrintedMonth &month, const QRectF &rect) const
    {
        const double cell = m_plan.grids.cell;
        const QRectF caption(rect.left(), rect.top(), rect.width(), kCaptionCells * cell);
        painter.setFont(Font(CaptionFontPt(cell), true));
        painter.setPen(Text());
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignVCenter, month.caption);

        const bool across = m_job.daysMode == 1;
        const double label = kWeekdayLabelCells * cell;
        // The corner of the first day cell. With cells of 40 points the caption takes 52 and the
        // labels 32: across, it lies at (0, 84) from the grid's corner; down, at (32, 52).
        const QPointF origin = across ? QPointF(rect.left(), caption.bottom() + label)
                                      : QPointF(rect.left() + label, caption.bottom());
        for (int d = 0; d < 7; ++d) {
            const bool sunday = d == 6;
            const QRectF place = across
                                     ? QRectF(origin.x() + d * cell, caption.bottom(), cell, label)
                                     : QRectF(rect.left(), origin.y() + d * cell, label, cell);
            // Sunday, the last of the seven, is red in colour and bold in black and white, where
            // red would not tell it apart.
            painter.setFont(Font(WeekdayFontPt(cell), sunday && m_job.blackAndWhite));
            painter.setPen(sunday && !m_job.blackAndWhite ? ColourOf(clRed, Surface().palette)
                                                          : Text());
            painter.drawText(place, Qt::AlignCenter, DayLabelText(d));
        }
        for (std::uint8_t d = 0; d < 7; ++d) {
            for (std::uint8_t w = 0; w < 6; ++w) {
                // A zero marks a place without a day; nothing is painted there, not even a frame.
                if (month.content.days[d][w] == 0)
                    continue;
                // Day d and week w swap axes with the mode: with cells of 40 points, d = 2 and w =
                // 1 lie at (80, 40) from the origin across and (40, 80) down.
                const QPointF corner = across ? origin + QPointF(d * cell, w * cell)
                                              : origin + QPointF(w * cell, d * cell);
                PaintCell(painter, ContentLook(month.content, d, w),
                          QRectF(corner, QSizeF(cell, cell)), NumberFontPt(cell));
            }
        }
    }

    void PaintLegend(QPainter &painter) const
    {
        if (m_job.legend.empty())
            return;
        const QRectF &part = m_plan.parts.legend;
        const QFont head = Font(kLegendHeadPt, true);
        painter.setFont(head);
        painter.setPen(Text());
        const double headHeight = QFontMetricsF(head, &m_device).height();
        painter.drawText(QRectF(part.left(), part.top(), part.width(), headHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Условные обозначения"));
        const QPointF origin(part.left(), part.top() + headHeight + kLegendGapPt);
        for (std::size_t k = 0; k < m_job.legend.size(); ++k) {
            const QRectF entry =
                LegendEntryRect(origin, m_plan.legendColumns, m_plan.legendEntryWidth,
                                m_plan.legendRow, static_cast<int>(k));
            // A copy, so that the job's own entry keeps its flag.
            CellLook sample = m_job.legend[k].sample;
            sample.numberElsewhere = false;
            const QRectF cell(entry.topLeft(), QSizeF(kLegendSamplePt, kLegendSamplePt));
            // Entries of another form have text alone, but the sample's place stays empty so that
            // the texts line up.
            if (m_job.legend[k].form == LegendEntry::Form::Sample)
                PaintCell(painter, sample, cell, NumberFontPt(kLegendSamplePt));
            painter.setFont(Font(kLegendTextPt));
            painter.setPen(Text());
            painter.drawText(QRectF(cell.right() + kLegendGapPt, cell.top(),
                                    entry.width() - kLegendSamplePt - kLegendGapPt,
                                    kLegendSamplePt),
                             Qt::AlignLeft | Qt::AlignVCenter, m_job.legend[k].text);
        }
    }

    void PaintNotes(QPainter &painter, int k) const
    {
        const int first = m_plan.sheetStarts[static_cast<std::size_t>(k)];
        // The range stops before `end`. With starts 0, 18, 40 and 55 lines, the second sheet
        // paints 18 to 39 and the last 40 to 54.
        const int end = k + 1 < Sheets() ? m_plan.sheetStarts[static_cast<std::size_t>(k) + 1]
                                         : static_cast<int>(m_plan.lines.size());
        double y = k == 0 ? m_plan.parts.notes.top() : NextSheetTop();
        painter.setPen(Text());
        for (int i = first; i < end; ++i) {
            const NoteLine &line = m_plan.lines[static_cast<std::size_t>(i)];
            const double baseline = y + line.ascent;
            if (!line.day.isEmpty()) {
                // The day is bold though the note's text is not; both stand on one baseline.
                painter.setFont(Font(line.size, true));
                painter.drawText(QPointF(0, baseline), line.day);
            }
            painter.setFont(Font(line.size, line.bold));
            painter.drawText(QPointF(line.indent, baseline), line.text);
            y += line.height;
        }
    }

    // Held by reference: the job and the device must outlive the painter.
    const PrintJob &m_job;
    QPaintDevice &m_device;
    SheetPlan m_plan;
};

// The size alone, without the margins' offset: the plan counts from (0, 0), and whoever paints
// places the origin.
QSizeF PrintableOf(const QPageLayout &layout)
{
    return layout.paintRect(QPageLayout::Point).size();
}

} // namespace

QPageLayout DefaultSheetLayout(const PrintJob &job)
{
    const QMarginsF margins(12, 12, 12, 12);
    const QPageLayout upright(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins,
                              QPageLayout::Millimeter);
    // The title and the legend as they will about measure: the orientation
    // is a coarse choice, made before any device measures the faces.
    const int legendRows = static_cast<int>(job.legend.size() + 2) / 3;
    // Three columns are assumed: 7 entries make 3 rows and 14.25 + 5 + 3 * 22 = 85.25 points; an
    // empty legend takes none.
    const double legendHeight = legendRows == 0 ? 0
                                                : kLegendHeadPt * 1.5 + kLegendGapPt +
                                                      legendRows * (kLegendSamplePt + kLegendGapPt);
    // The upright size is passed for both cases; OrientationFor swaps its sides itself.
    const SheetOrientation orientation =
        OrientationFor(static_cast<int>(job.months.size()), ShapeOf(job.daysMode),
                       PrintableOf(upright), kTitlePt * 1.5, legendHeight, job.notes);
    return QPageLayout(QPageSize(QPageSize::A4),
                       orientation == SheetOrientation::Landscape ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait,
                       margins, QPageLayout::Millimeter);
}

int PaintSheets(const PrintJob &job, QPagedPaintDevice &device)
{
    const SheetPainter sheets(job, device, PrintableOf(device.pageLayout()));
    QPainter painter;
    // 0 tells the caller that the device could not be opened and nothing was painted.
    if (!painter.begin(&device))
        return 0;
    for (int k = 0; k < sheets.Sheets(); ++k) {
        // begin() has already opened the first page, so a new one is asked for between sheets;
        // asking before the first would leave a blank page.
        if (k > 0)
            device.newPage();
        sheets.Paint(painter, k);
    }
    painter.end();
    return sheets.Sheets();
}

std::vector<QImage> SheetPictures(const PrintJob &job, const QPageLayout &layout, int dpi)
{
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    // The number of sheets must be known before any picture exists, so a single pixel stands in
    // for them, giving the measuring its resolution.
    QImage probe(1, 1, QImage::Format_RGB32);
    // Images keep their resolution in dots per metre: 300 dpi is 300 / 0.0254, rounded to 11811.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    probe.setDotsPerMeterX(dotsPerMeter);
    probe.setDotsPerMeterY(dotsPerMeter);
    const SheetPainter sheets(job, probe, PrintableOf(layout));
    std::vector<QImage> pictures;
    for (int k = 0; k < sheets.Sheets(); ++k) {
        QImage picture(full.size(), QImage::Format_RGB32);
        // Must equal the probe's resolution: Paint scales by the probe, while the text is sized by
        // the picture it is drawn on.
        picture.setDotsPerMeterX(dotsPerMeter);
        picture.setDotsPerMeterY(dotsPerMeter);
        // A new QImage holds undefined pixels until it is filled.
        picture.fill(Qt::white);
        QPainter painter(&picture);
        // The picture covers the whole page, margins included, while the plan starts at the
        // printable area's corner.
        painter.translate(paint.topLeft());
        sheets.Paint(painter, k);
        // The painter must let go of the picture before it is moved into the list.
        painter.end();
        pictures.push_back(std::move(picture));
    }
    return pictures;
}
