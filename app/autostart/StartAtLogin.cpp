// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/autostart/StartAtLogin.h"

#include "app/CalendarWindow.h"
#include "app/autostart/LoginStart.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>

namespace {

// Ties a checkable menu item to the program's start at login. A click passes the item's new state
// and the command to SetStartAtLogin, and a fault puts the tick back before it is shown. Reading
// and writing the settings carry only the tick; neither makes or removes the start itself.
const QString kStartAtLoginKey = QStringLiteral("StartAtLogin");

} // namespace

StartAtLogin::StartAtLogin(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    mnStartAtLogin = window.AddMenuItem(
        MenuPlace::ServiceStart, QStringLiteral("Запускать при входе в систему"), "mnStartAtLogin");
    mnStartAtLogin->setCheckable(true);
    mnStartAtLogin->setToolTip(
        QStringLiteral("При входе в систему Orvalen запускается в области уведомлений и "
                       "напоминает о заметках"));
    connect(mnStartAtLogin, &QAction::triggered, this,
            platform::Guarded([this] { mnStartAtLoginClick(); }));
}

QStringList StartAtLogin::Command() const
{
    // One trailing separator is dropped, so "/home/a/" is passed as "/home/a"; the size check
    // keeps a lone "/" from becoming empty.
    QString folder = Window.DataFolder();
    if (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return {QCoreApplication::applicationFilePath(), QStringLiteral("--tray"),
            QStringLiteral("--data-dir"), folder};
}

void StartAtLogin::mnStartAtLoginClick()
{
    // Qt flips a checkable action before it emits triggered, so this is already the state the user
    // wants.
    const bool on = mnStartAtLogin->isChecked();
    const QString fault = SetStartAtLogin(on, Command());
    if (!fault.isEmpty()) {
        // setChecked does not emit triggered, so putting the tick back does not run this handler
        // again.
        mnStartAtLogin->setChecked(!on);
        platform::ShowMessage(fault);
    }
}

void StartAtLogin::ReadSettings(const TIniFile &ini, const QString &section)
{
    mnStartAtLogin->setChecked(ini.ReadBool(section, kStartAtLoginKey, false));
}

void StartAtLogin::WriteSettings(TIniFile &ini, const QString &section) const
{
    WriteBoolOnceChanged(ini, section, kStartAtLoginKey, mnStartAtLogin->isChecked());
}
