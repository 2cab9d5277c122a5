// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog that asks where an iCalendar import adds its days ("Куда
// добавить даты"): it lists the folders and the files an import may take,
// leaving out the program's own files of the data folder, and a file the
// import may not take (ImportTarget) is refused with the reason and asked
// again.
#include "marks/ImportTarget.h"

#include <QString>

class QWidget;

struct ChosenImportTarget {
    QString fileName; // empty when the user gave up
    ImportTargetChoice::Target target = ImportTargetChoice::Refused;
};

// Shows the dialog in `dataFolder`, jobdates.ini proposed, until a file the
// import may take is chosen or the dialog is cancelled.
ChosenImportTarget AskImportTarget(QWidget *parent, const QString &dataFolder);
