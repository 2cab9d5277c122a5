// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commands/ImportProductionCommand.h"

#include "app/CalendarWindow.h"
#include "marks/ProductionImport.h"
#include "platform/MessageBoxes.h"

// Imports a production calendar in one go inside DoStart(), behind the progress box. It never
// calls RunOn(), so every return, early or not, lets start() finish the command.
ImportProductionCommand::ImportProductionCommand(CalendarWindow &window, QObject *parent,
                                                 QString icsFile, QString productionFile)
    : Command(window, parent), FIcsFile(std::move(icsFile)),
      FProductionFile(std::move(productionFile))
{
}

void ImportProductionCommand::DoStart()
{
    ProductionImportOutcome outcome;
    // The work runs before RunWithProgressBox returns, so capturing `outcome` by reference is
    // sound and it is filled in below.
    RunWithProgressBox([&](const Steps &steps) {
        outcome = ImportProductionICalendar(FIcsFile, FProductionFile, steps);
    });
    // Tested before `ok`, so a cancel by the user ends quietly without an error box.
    if (outcome.cancelled)
        return; // nothing was written
    if (!outcome.ok) {
        platform::ShowErrorBox(outcome.error);
        return;
    }
    Window.FillGridsAgain(); // the days show at once while the layer is shown
    const QString message = QStringLiteral("Дней производственного календаря прочитано: %1.\n"
                                           "Пропущено дней: %2.")
                                .arg(outcome.days)
                                .arg(outcome.skipped);
    emit info(message);
    platform::ShowMessage(message);
}
