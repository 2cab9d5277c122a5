// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
class QApplication;

namespace platform {

// Sets the application title and loads Qt's own Russian translations, so that
// standard buttons and the file dialogs speak Russian like the program.
void PrepareApplication(QApplication &app);

} // namespace platform
