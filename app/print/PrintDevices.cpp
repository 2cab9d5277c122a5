// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/print/PrintDevices.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// Shared by both ways out, so that paper and PDF get the same page layout and document name.
void SetUp(QPrinter &printer, const PaperJob &job)
{
    printer.setPageLayout(job.layout);
    printer.setDocName(job.title);
}

} // namespace

void PrintOnPaper(const PaperJob &job, bool preview, QWidget *parent,
                  const std::function<void(QPagedPaintDevice &)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUp(printer, job);
    printer.setColorMode(job.greyscale ? QPrinter::GrayScale : QPrinter::Color);
    if (preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
        dialog.setWindowTitle(QStringLiteral("Просмотр печати"));
        // The preview emits this whenever it needs the pages, and again when the user prints from
        // it, so `paint` must bear being called repeatedly. The captured references hold because
        // exec() returns only when the dialog closes.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint, &printer] { paint(printer); });
        dialog.exec();
        return;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("Печать"));
    // On cancel `paint` is never called.
    if (dialog.exec() == QDialog::Accepted)
        paint(printer);
}

int PrintToPdf(const PaperJob &job, const QString &fileName,
               const std::function<int(QPagedPaintDevice &)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    // Set explicitly, so that the output is PDF even when `fileName` does not end in .pdf.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    SetUp(printer, job);
    printer.setCreator(QStringLiteral("Orvalen"));
    // The count goes back unchanged: SavePdf takes 0 as a file that could not be written.
    return paint(printer);
}
