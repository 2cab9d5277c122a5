// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The months on paper: "Печать..." (Ctrl+P) with the system's print dialog
// and a preview, "Сохранить в PDF..." and "Сохранить как изображение..."
// writing the same sheets without a printer; each is a command. The sheets
// take each month's cells from what a fill paints, so they show every layer
// the grids show. The choice before printing is kept while the window is open.
#include "app/WindowFeature.h"
#include "app/commands/Command.h"
#include "dialogs/PrintOptions.h"

class QAction;
class QPagedPaintDevice;
struct PrintJob;

class PrintSheets : public WindowFeature {
    Q_OBJECT
public:
    PrintSheets(CalendarWindow &window, QObject *parent);

    QAction *mnPrint = nullptr;       // "Печать...", Ctrl+P
    QAction *mnSavePdf = nullptr;     // "Сохранить в PDF..."
    QAction *mnSavePicture = nullptr; // "Сохранить как изображение..."
    PrintChoice FPrintChoice;         // the last choice

    // The sheets of `choice`: the months shown or the whole year of the
    // spinner, in the chosen style, with every layer the grids show, the
    // legend and, when chosen, the months' notes.
    PrintJob PrintedJob(const PrintChoice &choice);
    // Write the sheets of `choice` without asking: a PDF file, or one PNG
    // picture per sheet (SheetPictureName). Throw platform::FileCreateError
    // when a file cannot be written.
    void SavePdf(const QString &fileName, const PrintChoice &choice);
    void SavePictures(const QString &fileName, const PrintChoice &choice);
    // The file name a save dialog proposes for the sheets of `choice`, without
    // its suffix: "Январь 2027" (one month), "Календарь 2027" (the year),
    // "Календарь 2026–2027" (months of two years).
    QString ProposedSheetsName(const PrintChoice &choice) const;

    // Asks what to print (TPrintOptionsForm); returns its result code
    // (0: cancelled) and keeps the choice in FPrintChoice.
    int AskPrintChoice(const QString &okText, bool preview);
    // The sheets of FPrintChoice on a printer.
    void PrintTo(QPagedPaintDevice &device);
    // Asks what to save, then for the file (the save dialog `name` with
    // `caption`, `filter` and `suffix`); empty when the user cancelled.
    QString AskSheetsFile(const QString &caption, const QString &filter, const char *name,
                          const QString &suffix);
};

// A command on the sheets of PrintSheets.
class SheetsCommand : public Command {
    Q_OBJECT
public:
    SheetsCommand(CalendarWindow &window, QObject *parent, PrintSheets &sheets);

protected:
    PrintSheets &m_sheets;
};

// Asks what to print, then prints after the print dialog or shows the preview.
class PrintCommand : public SheetsCommand {
    Q_OBJECT
public:
    using SheetsCommand::SheetsCommand;

protected:
    void DoStart() override;
};

// Asks what to save and where, then writes the PDF file.
class SavePdfCommand : public SheetsCommand {
    Q_OBJECT
public:
    using SheetsCommand::SheetsCommand;

protected:
    void DoStart() override;
};

// Asks what to save and where, then writes the PNG pictures.
class SavePicturesCommand : public SheetsCommand {
    Q_OBJECT
public:
    using SheetsCommand::SheetsCommand;

protected:
    void DoStart() override;
};
