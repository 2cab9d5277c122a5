// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer and the PDF file the sheets are painted on, with the system's
// print dialog and the preview: the program's only use of Qt Print Support.
// The first window needs none of it, so the Linux program loads it at the
// first print (modules/); elsewhere it is linked in. The sheets themselves
// are the caller's: `paint` draws them on the device it is given.
#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// What a job is printed as: its page layout, the document's name, and
// whether in shades of grey.
struct PaperJob {
    QPageLayout layout;
    QString title;
    bool greyscale = false;
};

// Shows the preview ("PrintPreviewDialog", which paints the sheets as it
// needs them) or the print dialog ("PrintDialog"), on `parent`; the sheets go
// to the printer when the dialog is accepted.
void PrintOnPaper(const PaperJob &job, bool preview, QWidget *parent,
                  const std::function<void(QPagedPaintDevice &)> &paint);

// Writes the sheets into the PDF file `fileName`; returns what `paint`
// returns (the number of sheets).
int PrintToPdf(const PaperJob &job, const QString &fileName,
               const std::function<int(QPagedPaintDevice &)> &paint);
