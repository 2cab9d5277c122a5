// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys on the focused day: Enter opens its note; the arrows, Page Up and
// Page Down (with Ctrl by a year), Home and End move the day (DayMoves.h).
// Every move is an entry of the new day, as a click is (its note loads); a
// day outside the months shown moves the months along so that it is shown.
#include "app/WindowFeature.h"

class DayKeys : public WindowFeature {
    Q_OBJECT
public:
    DayKeys(CalendarWindow &window, QObject *parent);

    bool DayKey(TMonthObj *grid, int key, Qt::KeyboardModifiers modifiers) override;
};
