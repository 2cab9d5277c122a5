// SPDX-License-Identifier: GPL-3.0-or-later
// The months on paper: "Печать..." with the system's print dialog and a
// preview, "Сохранить в PDF..." and "Сохранить как изображение..." writing
// the same sheets without a printer. The sheets take each month's cells from
// the routine that fills the grids, so they show every layer the grids show.
#include "app/print/PrintSheets.h"

#include "app/CalendarWindow.h"
#include "app/EventNotes.h"
#include "app/GridLayer.h"
#include "app/PrintLayout.h"
#include "app/PrintPages.h"
#include "app/YearSteps.h"
#include "app/print/PrintDevices.h"
#include "calendar/DayToolTip.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/ChosenFile.h"
#include "platform/DateText.h"
#include "platform/Errors.h"
#include "platform/HandlerGuard.h"
#include "platform/ProfileCache.h"

#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenu>

namespace {

// The notes of month `month` (0..11) of the stored year `year`, in full.
std::vector<PrintedNote> NotesOf(const QString &events, std::int32_t year, int month)
{
    std::vector<PrintedNote> notes;
    for (int day : NotedDays(events, year, month + 1)) {
        const QDate date(year, month + 1, day);
        // Only dates QDate knows are looked up; the year is tested apart because QDate also
        // accepts negative ones.
        if (year < 1 || !date.isValid())
            continue;
        const QString note = ReadNote(events, year, platform::DateToText(date));
        // A day whose text reads back empty gets no entry on the sheet.
        if (!note.isEmpty())
            notes.push_back({day, note});
    }
    return notes;
}

} // namespace

// Each action starts a command, whose DoStart asks through AskPrintChoice; that leaves the answer
// in FPrintChoice, from which PrintedJob builds the sheets. The actions themselves hold no state.
PrintSheets::PrintSheets(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    const auto add = [&](const char *text, const char *name) {
        return window.AddMenuItem(MenuPlace::FileSheets, QString::fromUtf8(text), name);
    };
    window.AddMenuSeparator(MenuPlace::FileSheets);
    mnPrint = add("Печать…", "mnPrint");
    mnPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnSavePdf = add("Сохранить в PDF…", "mnSavePdf");
    mnSavePicture = add("Сохранить как изображение…", "mnSavePicture");
    connect(mnPrint, &QAction::triggered, this,
            platform::Guarded([this] { StartCommand<PrintCommand>(Window, this, *this); }));
    connect(mnSavePdf, &QAction::triggered, this,
            platform::Guarded([this] { StartCommand<SavePdfCommand>(Window, this, *this); }));
    connect(mnSavePicture, &QAction::triggered, this,
            platform::Guarded([this] { StartCommand<SavePicturesCommand>(Window, this, *this); }));
}

// Gathers everything the sheets need from the window as it is at the moment of the call: first the
// list of months, then each month's cells and notes, then the legend and the title. Nothing is
// kept between calls, so a later call follows later changes in the window.
PrintJob PrintSheets::PrintedJob(const PrintChoice &choice)
{
    PrintJob job;
    job.blackAndWhite = choice.blackAndWhite;
    job.notes = choice.notes;
    const std::vector<TMonthObj *> grids = Window.Grids();
    // With no grid to ask, the sheets use mode 1.
    job.daysMode = grids.empty() ? 1 : grids.front()->DaysMode();

    // The months as the grids would show them: the year of the spinner, or
    // the grids' own placements, walked row by row.
    std::vector<std::pair<const TYear *, std::uint8_t>> months;
    // The pairs point into the window's own year tables, so those must stay in place until the
    // loop below is done. Months are 0..11 here.
    if (choice.wholeYear) {
        for (std::uint8_t m = 0; m < 12; ++m)
            months.emplace_back(&Window.ChosenYear(), m);
    } else {
        for (const ShownMonth &shown : Window.ShownMonths())
            months.emplace_back(shown.table, shown.month);
    }

    // Must be declared before the loop and live through it: a whole year with notes asks for the
    // events file twelve times over, besides what LookOfMonth reads.
    const platform::ProfileReadScope oneLookAtEachFile;
    const QString events = Window.DataFile(kEventsFileName);
    std::vector<MonthLook> looks;
    for (const auto &[table, month] : months) {
        PrintedMonth printed;
        const QString name = table->Months[month].Name;
        printed.content = EmptyGridContent();
        // A month of a year outside the stored range still takes its place on the sheets, but with
        // the bare month name, empty cells, no notes and no part in the legend.
        if (StoredYearInRange(table->Year)) {
            printed.caption = QStringLiteral("%1 %2").arg(name, YearHeading(table->Year));
            MonthLook look = Window.LookOfMonth(*table, month);
            // Copied before `look` is moved away on the next line; the other way round the sheet
            // would take its cells from a moved-from object.
            printed.content = look.content;
            looks.push_back(std::move(look));
            if (choice.notes)
                printed.notes = NotesOf(events, table->Year, month);
        } else {
            printed.caption = name;
        }
        job.months.push_back(std::move(printed));
    }
    // The legend is made for all the months together, so an entry covers the whole job and not a
    // single sheet.
    job.legend = Window.LegendOf(looks);

    const QString years =
        choice.wholeYear ? YearHeading(Window.ChosenYear().Year) : Window.YearsCaption();
    // The dash tells a span from a single year: "2026–2027" becomes "2026–2027 гг.", "2027"
    // becomes "2027 год". With the style added, the title reads "2027 год · новый стиль".
    QStringList title = {years.contains(QChar(kYearSpanDash)) ? QStringLiteral("%1 гг.").arg(years)
                                                              : QStringLiteral("%1 год").arg(years),
                         Window.OldStyle() ? QStringLiteral("старый стиль")
                                           : QStringLiteral("новый стиль")};
    // A layer with nothing to say returns an empty string and is left out, so no stray separator
    // appears in the title.
    for (const GridLayer *layer : Window.Layers())
        if (const QString part = layer->PrintedTitle(); !part.isEmpty())
            title << part;
    job.title = title.join(QStringLiteral(" · "));
    return job;
}

QString PrintSheets::ProposedSheetsName(const PrintChoice &choice) const
{
    // What the sheets show: "Январь 2027" for one month, else "Календарь
    // 2027" or "Календарь 2026–2027".
    if (choice.wholeYear)
        return QStringLiteral("Календарь ") + YearHeading(Window.ChosenYear().Year);
    const std::vector<ShownMonth> shown = Window.ShownMonths();
    // Exactly one month gets its own name; several months, or none, fall through to the caption of
    // the years.
    if (shown.size() == 1)
        return shown.front().table->Months[shown.front().month].Name + QLatin1Char(' ') +
               YearHeading(shown.front().table->Year);
    return QStringLiteral("Календарь ") + Window.YearsCaption();
}

// The form opens with the last choice. Any result but Rejected stores the new one, the preview
// button's included; on cancel the old choice stays. Callers must therefore read FPrintChoice only
// after this returns.
int PrintSheets::AskPrintChoice(const QString &okText, bool preview)
{
    const int shown = int(Window.Grids().size());
    TPrintOptionsForm options(shown, FPrintChoice, okText, preview, Window.DialogParent());
    const int result = options.exec();
    if (result != QDialog::Rejected)
        FPrintChoice = options.Choice();
    return result;
}

// Builds the job anew at each call, so every repaint of the preview goes through PrintedJob again.
void PrintSheets::PrintTo(QPagedPaintDevice &device)
{
    PaintSheets(PrintedJob(FPrintChoice), device);
}

void PrintCommand::DoStart()
{
    const int answer = m_sheets.AskPrintChoice(QStringLiteral("Печать…"), true);
    if (answer == QDialog::Rejected)
        return;
    // A reference to the choice just stored by AskPrintChoice, the same one PrintTo reads when it
    // paints.
    const PrintChoice &choice = m_sheets.FPrintChoice;
    // Serves only for the page layout and the title; the sheets painted come from the job PrintTo
    // makes.
    const PrintJob job = m_sheets.PrintedJob(choice);
    const bool preview = answer == TPrintOptionsForm::kPreview;
    // When printing, `paint` runs inside this call, so an error travels up through DoStart. In the
    // preview it would have to pass through Qt's event loop, which exceptions must not cross, so
    // it is caught at the callback.
    PrintOnPaper({DefaultSheetLayout(job), job.title, choice.blackAndWhite}, preview,
                 Window.DialogParent(), [this, preview](QPagedPaintDevice &device) {
                     // The preview asks for the sheets from its own event loop.
                     if (preview)
                         platform::RunGuarded([&] { m_sheets.PrintTo(device); });
                     else
                         m_sheets.PrintTo(device);
                 });
}

void PrintSheets::SavePdf(const QString &fileName, const PrintChoice &choice)
{
    const PrintJob job = PrintedJob(choice);
    // The false is the device's greyscale setting, which PrintToPdf does not read; the black and
    // white choice reaches PaintSheets inside `job`. No sheet painted counts as a failure to
    // create the file.
    if (PrintToPdf({DefaultSheetLayout(job), job.title, false}, fileName,
                   [&job](QPagedPaintDevice &device) { return PaintSheets(job, device); }) == 0)
        throw platform::FileCreateError(fileName);
}

void PrintSheets::SavePictures(const QString &fileName, const PrintChoice &choice)
{
    const PrintJob job = PrintedJob(choice);
    constexpr int kPictureDpi = 150;
    // All the sheets are drawn in memory before the first file is written, so an error while
    // drawing leaves no files behind. Memory use grows with the number of sheets and with the
    // resolution.
    const std::vector<QImage> sheets = SheetPictures(job, DefaultSheetLayout(job), kPictureDpi);
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        // The name depends on the sheet's index, from 0, and on the total, so both are passed for
        // every sheet.
        const QString name =
            SheetPictureName(fileName, static_cast<int>(k), static_cast<int>(sheets.size()));
        // The format is named outright, so the file's suffix does not decide it. The first failure
        // stops the loop, and the error carries the name of that picture, not the name the user
        // chose.
        if (!sheets[k].save(name, "PNG"))
            throw platform::FileCreateError(name);
    }
}

// The choice is asked first because the proposed file name depends on it: the whole year and a
// single month are named differently. Cancelling the file dialog afterwards still leaves the new
// choice in FPrintChoice.
QString PrintSheets::AskSheetsFile(const QString &caption, const QString &filter, const char *name,
                                   const QString &suffix)
{
    if (AskPrintChoice(QStringLiteral("Сохранить…"), false) == QDialog::Rejected)
        return QString();
    QFileDialog dialog(Window.DialogParent(), caption, Window.DataFolder(), filter);
    dialog.setObjectName(QLatin1String(name));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added by the dialog when the user types a name without a suffix; the proposed name below
    // already carries it.
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(ProposedSheetsName(FPrintChoice) + QLatin1Char('.') + suffix);
    return ChosenFile(dialog);
}

void SavePdfCommand::DoStart()
{
    const QString file = m_sheets.AskSheetsFile(QStringLiteral("Сохранить в PDF"),
                                                QStringLiteral("Документы PDF (*.pdf)"),
                                                "SavePdfDialog", QStringLiteral("pdf"));
    // FPrintChoice is read only now, after AskSheetsFile has updated it. An empty name means one
    // of the two dialogs was cancelled, and nothing is written.
    if (!file.isEmpty())
        m_sheets.SavePdf(file, m_sheets.FPrintChoice);
}

void SavePicturesCommand::DoStart()
{
    const QString file = m_sheets.AskSheetsFile(QStringLiteral("Сохранить как изображение"),
                                                QStringLiteral("Рисунки PNG (*.png)"),
                                                "SavePictureDialog", QStringLiteral("png"));
    // The file chosen is the base name: SavePictures derives each sheet's own name from it.
    if (!file.isEmpty())
        m_sheets.SavePictures(file, m_sheets.FPrintChoice);
}

// The sheets are held by reference, so the PrintSheets must outlive the command; the actions pass
// it as the command's parent as well.
SheetsCommand::SheetsCommand(CalendarWindow &window, QObject *parent, PrintSheets &sheets)
    : Command(window, parent), m_sheets(sheets)
{
}
