// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label that keeps its look but acts as a button for everyone: Tab reaches
// it, Enter or Space clicks it, and a screen reader hears a button of the
// name given, whose press action clicks it too.
#include <QString>
#include <functional>

class QLabel;

// `click` runs on Enter, Space and a screen reader's press; the mouse click
// stays its owner's, as it was.
void ActAsButton(QLabel *label, const QString &accessibleName, std::function<void()> click);
