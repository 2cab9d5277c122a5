// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The iCalendar commands. The export writes the notes and the mark files
// (and my crew's shifts for a span the user chooses) into a file the user
// names; the import brings another calendar's days into a mark file (their
// names into the mark file's names file) or into the production calendar,
// showing its progress after a moment, and can be cancelled.
#include "app/commands/Command.h"

class ExportICalendarCommand : public Command {
    Q_OBJECT
public:
    ExportICalendarCommand(CalendarWindow &window, QObject *parent);

protected:
    void DoStart() override;
};

class ImportICalendarCommand : public Command {
    Q_OBJECT
public:
    ImportICalendarCommand(CalendarWindow &window, QObject *parent);

protected:
    void DoStart() override;
};
