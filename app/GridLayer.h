// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One layer of what the day cells show besides their numbers (the schedule,
// the production calendar, the shifts, the feasts, the notes, ...): a model
// that says what each day of a month shows, while the grids, the legend and
// the printed sheets only paint it. The window keeps the layers in one list
// and asks each of them in turn: at every fill for its marks, when a day is
// hovered or read out for its lines, for the legend for its entries.
#include "calendar/DayLegend.h"
#include "calendar/MonthObj.h"
#include "calendar/YearTable.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// A month as a layer sees it: its year table, its month (0..11), the style.
struct LayerMonth {
    const TYear &table;
    std::uint8_t month;
    bool oldStyle;
};

// What a layer says of day `day` (1..31) of a month, asked for only when the
// day is hovered (its tooltip) or read by a screen reader (its name);
// `content` is what the day's grid shows then.
struct DaySaying {
    std::function<QStringList(std::uint8_t day)> toolTip;
    std::function<QStringList(std::uint8_t day, const GridContent &content)> words;
};

// A layer's place in the grids' list: what the layers say of a day (its
// tooltip, its name for a screen reader) comes in this order, and so do
// their legend entries. A new layer takes the place that fits, or a new one.
enum class LayerPlace : std::uint8_t {
    Schedule,     // the work days of perioday.ini
    Feasts,       // the day in both styles and the Paschalia's feasts
    Production,   // the production calendar
    DayNames,     // the names of imported days
    Shifts,       // my crew's shifts
    Notes,        // the notes of events.ini
    Reminders,    // the notes' reminders (reminders.ini)
    SyncedEvents, // the other events of a synced calendar's dates
};

class GridLayer {
public:
    virtual ~GridLayer() = default;

    virtual LayerPlace Place() const = 0;
    // Where its legend entries go; its place unless it says otherwise.
    virtual LayerPlace LegendPlace() const { return Place(); }

    // Painted under the numbers: before the mark files colour them.
    virtual bool UnderNumbers() const { return false; }
    // Its marks in `content` of `month`; nothing while it is off.
    virtual void Paint(const LayerMonth &month, GridContent &content) = 0;
    // Its lines of the days of `month`, fixed at the fill; empty functions
    // say nothing.
    virtual DaySaying Say(const LayerMonth &month) const
    {
        (void)month;
        return {};
    }
    // Its legend entries for the months `shown`.
    virtual void AddLegend(const std::vector<const GridContent *> &shown,
                           std::vector<LegendEntry> &entries) const
    {
        (void)shown;
        (void)entries;
    }
    // What the title of a printed sheet adds ("бригада «1»"); empty: nothing.
    virtual QString PrintedTitle() const { return QString(); }
};
