// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help/HelpGuide.h"

#include "app/CalendarWindow.h"
#include "app/help/HelpForm.h"
#include "platform/HandlerGuard.h"

#include <QAction>

// Puts the guide on a menu item and F1; the window itself belongs to ShowHelp, which looks for an
// open one under the dialog parent before making another.
HelpGuide::HelpGuide(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    mnHelp = window.AddMenuItem(MenuPlace::Question, QStringLiteral("Справка"), "mnHelp");
    mnHelp->setShortcut(QKeySequence(Qt::Key_F1));
    connect(mnHelp, &QAction::triggered, this,
            platform::Guarded([this] { ShowHelp(Window.DialogParent()); }));
}
