// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Перейти к дате…" (Ctrl+G, in "Сервис" after "Сегодня"): asks for a date
// of any year of the calendar's range in the style shown and frames that day.
#include "app/WindowFeature.h"

class QAction;

class GoToDate : public WindowFeature {
    Q_OBJECT
public:
    GoToDate(CalendarWindow &window, QObject *parent);

    QAction *mnGoToDate = nullptr;
    void mnGoToDateClick();
};
