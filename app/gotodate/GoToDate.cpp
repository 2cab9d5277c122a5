// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gotodate/GoToDate.h"

#include "app/CalendarWindow.h"
#include "app/gotodate/GoToDateDialog.h"
#include "platform/HandlerGuard.h"

#include <QAction>

// Adds the menu item with its Ctrl+G shortcut and, on a click, asks for a day in a modal dialog
// that opens on the window's current day. The window frames another day only after OK with a day
// read, so Cancel leaves it as it was.
GoToDate::GoToDate(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    mnGoToDate =
        window.AddMenuItem(MenuPlace::ServiceDays, QStringLiteral("Перейти к дате…"), "mnGoToDate");
    mnGoToDate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(mnGoToDate, &QAction::triggered, this,
            platform::Guarded([this] { mnGoToDateClick(); }));
}

void GoToDate::mnGoToDateClick()
{
    GoToDateDialog dialog(Window.ToolDay(), Window.DialogParent());
    if (dialog.exec() == QDialog::Accepted && dialog.Chosen())
        Window.FrameDay(*dialog.Chosen());
}
