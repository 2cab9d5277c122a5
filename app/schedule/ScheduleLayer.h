// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work/rest schedule as a lasting layer of the calendar: while it is
// shown ("Показывать график"), every fill tints the work days of perioday.ini
// in the schedule's colour, each grid from the section of its own year; its
// state lives in calendar.ini ("ShowPeriod", "PeriodColor"), and "Убрать
// график" removes the schedule.
#include "app/GridLayer.h"
#include "app/WindowFeature.h"
#include "app/schedule/ScheduleSettings.h"

class QAction;

class ScheduleLayer : public WindowFeature, public GridLayer {
    Q_OBJECT
public:
    ScheduleLayer(CalendarWindow &window, QObject *parent);

    void ReadSettings(const TIniFile &ini, const QString &section) override;
    void WriteSettings(TIniFile &ini, const QString &section) const override;
    GridLayer *Layer() override { return this; }
    // A schedule was added: the layer takes its colour and is shown.
    void ScheduleAdded(std::uint32_t colour) override;

    LayerPlace Place() const override { return LayerPlace::Schedule; }
    void Paint(const LayerMonth &month, GridContent &content) override;
    DaySaying Say(const LayerMonth &month) const override;
    void AddLegend(const std::vector<const GridContent *> &shown,
                   std::vector<LegendEntry> &entries) const override;

    QAction *mnShowPeriod = nullptr;  // "Показывать график", checkable
    QAction *mnClearPeriod = nullptr; // "Убрать график"
    void mnShowPeriodClick();
    void mnClearPeriodClick();

private:
    std::uint32_t FColour = ScheduleSettings().Colour;
};
