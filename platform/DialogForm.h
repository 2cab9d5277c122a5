// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame shared by the program's small modal dialogs: a fixed client size,
// a caption bar without border icons (no system menu, no close box), the
// form's font, and a place in the middle of the screen. None of their buttons
// is a default button: Enter presses a button only when that button has the
// focus, and does nothing elsewhere; Escape still answers Cancel.
#include <QSize>
#include <QString>

class QDialog;

namespace platform {

// Font sizes of the forms: a height of 11 pixels, or 8 points.
enum class FormFont { Pixels11, Points8 };

void SetUpDialogForm(QDialog &dialog, const QString &objectName, const QString &caption,
                     QSize clientSize, FormFont font);

} // namespace platform
