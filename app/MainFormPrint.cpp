// SPDX-License-Identifier: GPL-3.0-or-later
// The months on paper: "Печать..." with the system's print dialog and a
// preview, "Сохранить в PDF..." and "Сохранить как изображение..." writing
// the same sheets without a printer. The sheets take each month's cells from
// the routine that fills the grids, so they show every layer the grids show.
#include "app/MainForm.h"

#include "app/EventNotes.h"
#include "app/GridLayer.h"
#include "app/PrintLayout.h"
#include "app/PrintPages.h"
#include "app/YearSteps.h"
#include "calendar/DayToolTip.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/DateText.h"
#include "platform/Errors.h"
#include "platform/HandlerGuard.h"
#include "platform/ProfileCache.h"

#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// The notes of month `month` (0..11) of the stored year `year`, in full.
std::vector<PrintedNote> NotesOf(const QString &events, std::int32_t year, int month)
{
    // The note file is asked by 1-based month, hence month + 1 here, while the year tables count
    // months from 0. An empty result simply prints no notes.
    std::vector<PrintedNote> notes;
    for (int day : NotedDays(events, year, month + 1)) {
        const QDate date(year, month + 1, day);
        // Notes are read by a QDate's text, and QDate has no year 0, so stored years below 1 are
        // passed over. So is a day that the Gregorian calendar lacks, such as 29 February 1900.
        if (year < 1 || !date.isValid())
            continue;
        const QString note = ReadNote(events, year, platform::DateToText(date));
        if (!note.isEmpty())
            notes.push_back({day, note});
    }
    return notes;
}

} // namespace

void TMainForm::BuildPrintMenu()
{
    // The captions are plain char literals holding Cyrillic, so they must go through fromUtf8. The
    // last argument becomes the item's name, not its text.
    const auto add = [this](const char *text, const char *name) {
        return AddMenuItem(MenuPlace::FileSheets, QString::fromUtf8(text), name);
    };
    AddMenuSeparator(MenuPlace::FileSheets);
    mnPrint = add("Печать...", "mnPrint");
    mnPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnSavePdf = add("Сохранить в PDF...", "mnSavePdf");
    mnSavePicture = add("Сохранить как изображение...", "mnSavePicture");
    // SavePdf and SavePictures report failure by throwing, and Qt does not support an exception
    // leaving a slot, so each handler is connected through platform::Guarded.
    connect(mnPrint, &QAction::triggered, this, platform::Guarded([this] { mnPrintClick(); }));
    connect(mnSavePdf, &QAction::triggered, this, platform::Guarded([this] { mnSavePdfClick(); }));
    connect(mnSavePicture, &QAction::triggered, this,
            platform::Guarded([this] { mnSavePictureClick(); }));
}

// Gathers everything the sheets need without painting: first the list of months, then each month's
// caption, cells and notes, last the legend and title, which depend on the whole list.
PrintJob TMainForm::PrintedJob(const PrintChoice &choice)
{
    PrintJob job;
    job.blackAndWhite = choice.blackAndWhite;
    job.notes = choice.notes;
    // The sheets follow the first grid's direction; with no grid there yet, the weekdays run
    // across (1).
    job.daysMode = FMonths[0][0] ? FMonths[0][0]->DaysMode() : 1;

    // The months as the grids would show them: the year of the spinner, or
    // the grids' own placements, walked row by row.
    std::vector<std::pair<const TYear *, std::uint8_t>> months;
    if (choice.wholeYear) {
        for (std::uint8_t m = 0; m < 12; ++m)
            months.emplace_back(&FYear, m);
    } else {
        // FCols and FRows are the highest indexes, not counts, hence <=. FPlacements is indexed
        // column first, but the rows are the outer loop, so the months come out in reading order.
        // Slots without a placement are skipped.
        for (int r = 0; r <= FRows; ++r)
            for (int c = 0; c <= FCols; ++c)
                if (const std::optional<GridPlacement> &placed = FPlacements[c][r])
                    months.emplace_back(&YearTable(placed->table), placed->month);
    }

    // As a named local this lasts until the function returns, so the mark and note reads of all
    // the months fall within it.
    const platform::ProfileReadScope oneLookAtEachFile;
    const QStringList datesList = FDatesList; // the day list of the last fill stays
    const QString events = JoinPath(FAppDir, kEventsFileName);
    std::vector<MonthLook> looks;
    for (const auto &[table, month] : months) {
        PrintedMonth printed;
        const QString name = table->Months[month].Name;
        printed.content = EmptyGridContent();
        // A month of a year beyond the calendar's range keeps the empty cells set above and adds
        // nothing to the legend or notes. Its caption is the bare month name, with no year.
        if (StoredYearInRange(table->Year)) {
            printed.caption = QStringLiteral("%1 %2").arg(name).arg(EnteredYear(table->Year));
            MonthLook look =
                MonthContent(*table, month, FMarkFileName, FMarkColour, DatesSection::Year);
            // The cells must be copied before the next line moves look away; the legend needs the
            // looks of all the months together.
            printed.content = look.content;
            looks.push_back(std::move(look));
            if (choice.notes)
                printed.notes = NotesOf(events, table->Year, month);
        } else {
            printed.caption = name;
        }
        job.months.push_back(std::move(printed));
    }
    // MonthContent can replace the day list while it fills a month for paper. Without this the
    // window would be left with the list of the last printed month instead of the one its grids
    // were filled with.
    FDatesList = datesList;
    job.legend = LegendEntries(looks, false, false);

    // A whole-year job names only FYear's year, even when the grids on screen reach into a
    // neighbouring one. Otherwise the group box's title is reused, less its outer spaces.
    const QString years = choice.wholeYear ? QString::number(EnteredYear(FYear.Year))
                                           : gbGroupYear->title().trimmed();
    QStringList title = {
        years.contains(QStringLiteral(" - ")) ? QStringLiteral("%1 гг.").arg(years)
                                              : QStringLiteral("%1 год").arg(years),
        OldStyle() ? QStringLiteral("старый стиль") : QStringLiteral("новый стиль")};
    // Layers add their parts in the order of FLayers; one that returns an empty title leaves no
    // stray separator.
    for (const GridLayer *layer : FLayers)
        if (const QString part = layer->PrintedTitle(); !part.isEmpty())
            title << part;
    job.title = title.join(QStringLiteral(" · "));
    return job;
}

int TMainForm::AskPrintChoice(const QString &okText, bool preview)
{
    // Highest indexes again: FCols 2 and FRows 1 make 3 * 2 = 6 months to offer.
    const int shown = (FCols + 1) * (FRows + 1);
    TPrintOptionsForm options(shown, FPrintChoice, okText, preview, this);
    const int result = options.exec();
    // Both the OK and the preview answers store the choice, so the next dialog starts from it;
    // cancelling keeps the former one.
    if (result != QDialog::Rejected)
        FPrintChoice = options.Choice();
    return result;
}

// The job is built anew from FPrintChoice at each call, so the choice must be stored before this
// is reached.
void TMainForm::PrintTo(QPagedPaintDevice &device)
{
    PaintSheets(PrintedJob(FPrintChoice), device);
}

void TMainForm::mnPrintClick()
{
    const int answer = AskPrintChoice(QStringLiteral("Печать..."), true);
    if (answer == QDialog::Rejected)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // This job only supplies the page layout and document name; PrintTo builds its own when
    // painting starts. The layout is set before either dialog opens, so that both start from it.
    const PrintJob job = PrintedJob(FPrintChoice);
    printer.setPageLayout(DefaultSheetLayout(job));
    printer.setDocName(job.title);
    printer.setColorMode(FPrintChoice.blackAndWhite ? QPrinter::GrayScale : QPrinter::Color);
    if (answer == TPrintOptionsForm::kPreview) {
        QPrintPreviewDialog preview(&printer, this);
        preview.setObjectName(QStringLiteral("PrintPreviewDialog"));
        preview.setWindowTitle(QStringLiteral("Просмотр печати"));
        // The preview emits this signal when it first shows and again whenever its page settings
        // change, so the sheets are painted each time. Capturing printer by reference works
        // because exec() does not return before the preview closes.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                platform::Guarded([this, &printer] { PrintTo(printer); }));
        preview.exec();
        // The preview prints through paintRequested by itself, so the system's print dialog must
        // not follow it.
        return;
    }
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Печать"));
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void TMainForm::SavePdf(const QString &fileName, const PrintChoice &choice)
{
    const PrintJob job = PrintedJob(choice);
    QPrinter printer(QPrinter::HighResolution);
    // Setting the format explicitly gives a PDF even when the chosen name does not end in .pdf.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setPageLayout(DefaultSheetLayout(job));
    printer.setDocName(job.title);
    printer.setCreator(QStringLiteral("Orvalen"));
    // No sheet painted is taken as a file that could not be created.
    if (PaintSheets(job, printer) == 0)
        throw platform::FileCreateError(fileName);
}

void TMainForm::SavePictures(const QString &fileName, const PrintChoice &choice)
{
    const PrintJob job = PrintedJob(choice);
    // Pixels per inch of paper: a sheet 10 inches wide becomes 1500 pixels wide.
    constexpr int kPictureDpi = 150;
    const std::vector<QImage> sheets = SheetPictures(job, DefaultSheetLayout(job), kPictureDpi);
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        // Each sheet gets its own file, named from the chosen name and its index from 0. The first
        // failed save throws, so the sheets after it are not written while those before it stay on
        // disk.
        const QString name = SheetPictureName(fileName, static_cast<int>(k));
        if (!sheets[k].save(name, "PNG"))
            throw platform::FileCreateError(name);
    }
}

QString TMainForm::AskSheetsFile(const QString &caption, const QString &filter, const char *name,
                                 const QString &suffix)
{
    // The options come before the file name. Cancelling here gives the same empty string the
    // callers test for, so they need no separate check.
    if (AskPrintChoice(QStringLiteral("Сохранить..."), false) == QDialog::Rejected)
        return QString();
    QFileDialog dialog(this, caption, FAppDir, filter);
    dialog.setObjectName(QLatin1String(name));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added by the dialog when the typed name has no suffix.
    dialog.setDefaultSuffix(suffix);
    return ChosenFile(dialog);
}

void TMainForm::mnSavePdfClick()
{
    const QString file =
        AskSheetsFile(QStringLiteral("Сохранить в PDF"), QStringLiteral("Документы PDF (*.pdf)"),
                      "SavePdfDialog", QStringLiteral("pdf"));
    // AskSheetsFile has already stored the new options in FPrintChoice by the time it returns a
    // name.
    if (!file.isEmpty())
        SavePdf(file, FPrintChoice);
}

void TMainForm::mnSavePictureClick()
{
    const QString file = AskSheetsFile(QStringLiteral("Сохранить как изображение"),
                                       QStringLiteral("Рисунки PNG (*.png)"), "SavePictureDialog",
                                       QStringLiteral("png"));
    if (!file.isEmpty())
        SavePictures(file, FPrintChoice);
}
