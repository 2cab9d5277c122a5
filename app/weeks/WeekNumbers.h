// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Week numbers beside the weeks of every grid ("Номера недель" in "Сервис",
// just before "Условные обозначения") and their key in calendar.ini,
// "ShowWeekNumbers", written only once the numbers are shown. The grids know
// their weeks' numbers from every fill; this shows or hides their strips.
#include "app/WindowFeature.h"

class QAction;

class WeekNumbers : public WindowFeature {
    Q_OBJECT
public:
    WeekNumbers(CalendarWindow &window, QObject *parent);

    void ReadSettings(const TIniFile &ini, const QString &section) override;
    void WriteSettings(TIniFile &ini, const QString &section) const override;

    QAction *mnWeekNumbers = nullptr; // "Номера недель", checkable
    void mnWeekNumbersClick();
};
