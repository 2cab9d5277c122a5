// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
class QCoreApplication;

namespace platform {

// Sets the application title and loads Qt's own Russian translations, so that
// standard buttons, the file dialogs and the command line's help speak
// Russian like the program. Takes the bare QCoreApplication that reads the
// command line before any window system is touched, as well as the program's
// QApplication.
void PrepareApplication(QCoreApplication &app);

} // namespace platform
