// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/icalendar/ICalendarFiles.h"

#include "app/CalendarWindow.h"
#include "app/icalendar/ICalendarCommands.h"
#include "platform/HandlerGuard.h"

#include <QAction>

// Adds the export and import items, in that order, and starts a new command at each click. It
// keeps nothing of an exchange itself: the file dialogs, the questions and the messages are the
// commands' work, and each command gets this feature as its parent.
ICalendarFiles::ICalendarFiles(CalendarWindow &window, QObject *parent)
    : WindowFeature(window, parent)
{
    mnExportICalendar = window.AddMenuItem(
        MenuPlace::FileExchange, QStringLiteral("Экспорт в iCalendar…"), "mnExportICalendar");
    mnImportICalendar = window.AddMenuItem(
        MenuPlace::FileExchange, QStringLiteral("Импорт из iCalendar…"), "mnImportICalendar");
    connect(mnExportICalendar, &QAction::triggered, this,
            platform::Guarded([this] { StartCommand<ExportICalendarCommand>(Window, this); }));
    connect(mnImportICalendar, &QAction::triggered, this,
            platform::Guarded([this] { StartCommand<ImportICalendarCommand>(Window, this); }));
}
