// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which month each grid of the window shows: the placement each grid was
// last filled with ([column][row], never read from its caption), and the
// month of the year tables that placement names. The grids and the three
// year tables are the window's; this keeps the placements and answers for
// them.
#include "app/MainLayout.h"
#include "app/MonthPlacement.h"
#include "calendar/MonthObjUnit.h"

#include <array>
#include <cstdint>
#include <optional>

class ShownGrids {
public:
    using Grids = std::array<std::array<TMonthObj *, kMaxGridRows>, kMaxGridColumns>;

    ShownGrids(const Grids &grids, const TYear &prev, const TYear &current, const TYear &next)
        : m_grids(grids), m_prev(prev), m_current(current), m_next(next)
    {
    }

    // Grid [column][row] was filled with `placement`.
    void Place(std::size_t column, std::size_t row, const GridPlacement &placement)
    {
        m_placements[column][row] = placement;
    }
    // The grids were freed: none shows a month.
    void Forget() { m_placements = {}; }

    const TYear &YearTable(YearSource source) const;
    // The placement a grid was last filled with; none before its first fill.
    std::optional<GridPlacement> PlacementOf(const TMonthObj *grid) const;
    // The month a grid shows, in the year table of its placement; null before
    // its first fill and when its year is no longer that table's (the tables
    // changed and the grid was not filled again).
    const TMonth *MonthOfGrid(const TMonthObj *grid) const;
    // The grid that shows `month` (0..11) of the stored year `gridYear`, or null.
    TMonthObj *GridShowing(std::int32_t gridYear, int month) const;

private:
    const Grids &m_grids;
    const TYear &m_prev;
    const TYear &m_current;
    const TYear &m_next;
    std::array<std::array<std::optional<GridPlacement>, kMaxGridRows>, kMaxGridColumns>
        m_placements{};
};
