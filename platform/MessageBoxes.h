// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain message box and the general error box, both captioned "Orvalen".
#include <QString>

class QWidget;

namespace platform {

inline const QString kApplicationTitle = QStringLiteral("Orvalen");

// The text and one OK button; modal; returns when closed.
void ShowMessage(const QString &text);

// The error's message with an error icon; modal; returns when closed.
void ShowErrorBox(const QString &message);

// The question with "Yes" and "No" buttons, "No" preselected (Enter and Escape
// keep things as they are); modal; true when the user answered "Yes".
bool ConfirmBox(const QString &question);

} // namespace platform
