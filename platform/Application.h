// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLocale>

class QCoreApplication;

namespace platform {

// The program's locale: Russian, as every text it shows.
QLocale ProgramLocale();

// Sets the application title, makes the program's locale the default (so
// numbers, sizes and dates of Qt's own widgets, the file dialogs' columns
// among them, are Russian) and loads Qt's own Russian translations, so that
// standard buttons, the file dialogs and the command line's help speak
// Russian like the program. Takes the bare QCoreApplication that reads the
// command line before any window system is touched, as well as the program's
// QApplication.
void PrepareApplication(QCoreApplication &app);

// Whether Qt's Russian translations are in use (PrepareApplication found them).
bool QtTranslationsLoaded();

} // namespace platform
