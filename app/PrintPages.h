// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed sheets: a title line, the month grids with every layer their
// cells carry (painted by the grids' own day layers), the legend, and, when
// asked, the months' notes in full, going on to further sheets. Laid out for
// paper by PrintLayout: sizes in points inside the margins of the page
// layout, in colour or in black and white. The same sheets go to a printer,
// a PDF file or pictures.
#include "calendar/DayLegend.h"
#include "calendar/MonthObj.h"

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <cstdint>
#include <vector>

class QPagedPaintDevice;

struct PrintedNote {
    int day = 0;
    QString text; // the note in full, its lines as stored
};

struct PrintedMonth {
    QString caption; // "Январь 2026"
    GridContent content;
    std::vector<PrintedNote> notes; // in day order; printed only with PrintJob::notes
};

struct PrintJob {
    QString title;
    std::vector<PrintedMonth> months;
    std::vector<LegendEntry> legend;
    std::uint8_t daysMode = 1; // weekdays across (1) or down (0), as the grids
    bool blackAndWhite = false;
    bool notes = false;
};

// The page layout a job is printed on: A4 in the orientation its months ask
// for (OrientationFor), with margins of 12 mm.
QPageLayout DefaultSheetLayout(const PrintJob &job);

// Paints the job on a printer or a PDF writer whose page layout is set,
// sheet after sheet. Returns the number of sheets.
int PaintSheets(const PrintJob &job, QPagedPaintDevice &device);

// The sheets as pictures of the whole page `layout` at `dpi`, on white.
std::vector<QImage> SheetPictures(const PrintJob &job, const QPageLayout &layout, int dpi);
