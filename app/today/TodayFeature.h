// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Сегодня" (Ctrl+Home, first in "Сервис"): back to today's month with
// today framed; and today's mark over midnight, by the clock of a window
// that stays open (looked at again when the program comes back from a
// sleep).
#include "app/WindowFeature.h"

#include <QDate>

class QAction;
class TodayClock;

class TodayFeature : public WindowFeature {
    Q_OBJECT
public:
    TodayFeature(CalendarWindow &window, QObject *parent);

    // Today's date changed: today's mark moves to it. The clock calls it at
    // every midnight; tests call it to advance their injected today.
    void TodayChanged(const QDate &today);

    QAction *mnToday = nullptr;

private:
    TodayClock *m_clock = nullptr;
};
