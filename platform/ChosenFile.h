// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one file a file dialog (Qt's own, not the system's) chose.
#include <QString>

class QFileDialog;

// Runs `dialog`; the file chosen, or the empty text when it was cancelled.
QString ChosenFile(QFileDialog &dialog);
