// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a production calendar in iCalendar form into its file (production.ini
// or a country's file), fills the grids again and says how many days it read
// and skipped, or why nothing was written.
#include "app/commands/Command.h"

class ImportProductionCommand : public Command {
    Q_OBJECT
public:
    ImportProductionCommand(CalendarWindow &window, QObject *parent, QString icsFile,
                            QString productionFile);

protected:
    void DoStart() override;

private:
    QString FIcsFile;
    QString FProductionFile;
};
