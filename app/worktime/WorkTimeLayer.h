// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Working time on the calendar: the production calendar (days off by decree,
// shortened days, working Saturdays and Sundays) and my crew's shifts of
// shifts.ini as a layer of the day cells, with the names of imported days
// their tooltip lines and legend entries; the norm of working time, the
// shift schedule dialog and the summary of my crew's month, quarter or year.
// The production calendar's key of calendar.ini, "ShowProduction", is
// written only once it is shown.
#include "app/GridLayer.h"
#include "app/WindowFeature.h"
#include "calendar/ShiftPattern.h"
#include "marks/ProductionCountry.h"

#include <memory>

class ProductionCalendar;
class QAction;
class QMenu;

namespace platform {
class ProfileDocument;
}

class WorkTimeLayer : public WindowFeature, public GridLayer {
    Q_OBJECT
public:
    WorkTimeLayer(CalendarWindow &window, QObject *parent);

    void ReadSettings(const TIniFile &ini, const QString &section) override;
    void WriteSettings(TIniFile &ini, const QString &section) const override;
    GridLayer *Layer() override { return this; }

    // Painted before the mark files: a day off by decree is red, a working
    // Sunday loses its red, and a red date of the files still shows over it.
    bool UnderNumbers() const override { return true; }
    LayerPlace Place() const override { return LayerPlace::Production; }
    void Paint(const LayerMonth &month, GridContent &content) override;
    DaySaying Say(const LayerMonth &month) const override;
    void AddLegend(const std::vector<const GridContent *> &shown,
                   std::vector<LegendEntry> &entries) const override;
    // The crew the title names: "my" crew while the shift layer is shown.
    QString PrintedTitle() const override;

    QAction *mnProduction = nullptr; // "Производственный календарь", checkable
    QMenu *mnProductionCountry = nullptr; // "Страна: Россия", the country it follows
    QAction *mnWorkNorm = nullptr;        // "Норма рабочего времени..."
    QAction *mnImportProduction = nullptr; // "Импорт производственного календаря..."
    QAction *mnShifts = nullptr;       // "График смен..."
    QAction *mnShiftSummary = nullptr; // "Итоги смен...", while a schedule is kept
    void mnProductionClick();
    void mnWorkNormClick();
    void mnImportProductionClick();
    void ChooseProductionCountry(ProductionCountry country);
    // The production calendar of the country chosen, as the data folder has it now.
    std::shared_ptr<const ProductionCalendar> CurrentProduction() const;
    ProductionCountry FProductionCountry = ProductionCountry::Russia;
    void mnShiftsClick();
    void mnShiftSummaryClick();

    // The schedule of shifts.ini as the file is now: null when the file is
    // missing, damaged or holds no cycle.
    std::shared_ptr<const ShiftSchedule> CurrentShifts();

private:
    // The lines of working time said of a day, by its Julian Day number.
    std::function<QStringList(std::int32_t day)> WorkDayLines() const;

    // shifts.ini as last read: its stamp and its schedule.
    struct ShiftsRead {
        bool known = false;
        // shifts.ini as the profile cache last gave it (none: no file); the
        // same document stands for the same bytes.
        std::shared_ptr<const platform::ProfileDocument> document;
        std::shared_ptr<const ShiftSchedule> schedule;
    };
    ShiftsRead FShiftsRead;
};
