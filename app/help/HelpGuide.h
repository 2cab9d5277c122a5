// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Справка" (F1, in "?" before "О программе…"): the guide, in a window of
// its own that a second F1 brings back.
#include "app/WindowFeature.h"

class QAction;

class HelpGuide : public WindowFeature {
    Q_OBJECT
public:
    HelpGuide(CalendarWindow &window, QObject *parent);

    QAction *mnHelp = nullptr;
};
