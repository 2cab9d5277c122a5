// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting the program at the user's login, in the tray ("orvalen --tray"):
// on a freedesktop desktop the autostart entry
// $XDG_CONFIG_HOME/autostart/orvalen.desktop, on Windows the value "Orvalen"
// of the user's Run key. Turning it off removes only what it made. Pure
// logic over files and the registry.
#include <QString>
#include <QStringList>

// Where the autostart entry goes: $XDG_CONFIG_HOME/autostart/orvalen.desktop.
QString AutostartEntryFile();

// `arguments` (the program first) as the Exec key of a desktop entry takes
// them: each quoted, `"`, `` ` ``, `$` and `\` escaped inside the quotes,
// then the string escapes of the file and `%` doubled. Empty when an
// argument holds a character no Exec line can carry (a line break, a NUL).
QString DesktopExecLine(const QStringList &arguments);

// The whole entry that starts `arguments`; empty when they cannot be written.
QString AutostartEntry(const QStringList &arguments);

// Makes or removes the start at login of `arguments`; what went wrong, or
// empty.
QString SetStartAtLogin(bool on, const QStringList &arguments);
// Whether the start at login is made.
bool StartsAtLogin();
