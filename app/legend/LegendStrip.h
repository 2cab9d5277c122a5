// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The legend under the grids ("Условные обозначения" in "Сервис", before the
// "Пасхалия" submenu): the entries of what the grids show now, brought up to
// date whenever the marks change; its key of calendar.ini, "ShowLegend", is
// written only once it is shown.
#include "app/WindowFeature.h"

#include <QPointer>

class QAction;
class TDayLegend;

class LegendStrip : public WindowFeature {
    Q_OBJECT
public:
    LegendStrip(CalendarWindow &window, QObject *parent);
    ~LegendStrip() override;

    void ReadSettings(const TIniFile &ini, const QString &section) override;
    void WriteSettings(TIniFile &ini, const QString &section) const override;
    void DayMarksShown() override { ShowLegend(); }

    QAction *mnLegend = nullptr;  // "Условные обозначения", checkable
    QPointer<TDayLegend> FLegend; // the strip, shown with mnLegend
    void mnLegendClick();
    // Brings the strip to what the grids show now.
    void ShowLegend();

private:
    int Height(int width) const; // 0 while the legend is hidden
};
