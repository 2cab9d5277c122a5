// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grids' list of day layers and what the window says of its days with
// them: the layers' marks, each day's tooltip and its name for a screen
// reader, and the legend of what the grids show. The list keeps the layers
// in the order of their places, whatever the order they were added in.
#include "app/CalendarWindow.h"
#include "app/GridLayer.h"

#include <cstdint>
#include <vector>

// What the blue dates of a fill are and their colour: the job dates of the
// data folder's jobdates.ini, or the dates of a file the user opened.
struct MarkFileLook {
    bool jobDates = true;
    std::uint32_t colour = 0;
};

class GridLayers {
public:
    void Add(GridLayer *layer);
    std::vector<const GridLayer *> List() const { return {m_layers.begin(), m_layers.end()}; }

    // The marks of the layers painted under the numbers (`under`) or over
    // them, in the order of their places.
    void Paint(const LayerMonth &month, GridContent &content, bool under) const;
    // What each layer says of the days of `month`.
    std::vector<DaySaying> Sayings(const LayerMonth &month) const;

    // The legend of `months`: each list that coloured a number, each layer
    // that marks a day, and today and the chosen day when asked.
    std::vector<LegendEntry> Legend(const std::vector<MonthLook> &months, const MarkFileLook &mark,
                                    bool today, bool chosen) const;

    // Which list painted each number of a month, from its cells as the
    // layers under the numbers left them (`plain`), after the red-date lists
    // (`red`) and after the mark file (`marked`): a red-date list is known by
    // its colour where the lists changed the cell, the mark file by the cells
    // it changed.
    static NumberSources NumberSourcesOf(const GridContent &plain, const GridContent &red,
                                         const GridContent &marked);
    // Gives the cells of `grid`, showing `month`, their tooltips: the lines
    // of `sayings` for the day hovered.
    static void ShowToolTips(TMonthObj *grid, const LayerMonth &month,
                             const std::vector<DaySaying> &sayings);
    // Gives the cells of `grid`, showing `month` with the numbers painted
    // by `sources`, their names for screen readers.
    static void NameDays(TMonthObj *grid, const LayerMonth &month, const NumberSources &sources,
                         const MarkFileLook &mark, const std::vector<DaySaying> &sayings);

private:
    std::vector<GridLayer *> m_layers;
};
