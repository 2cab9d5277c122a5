// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ShownGrids.h"

// Pairs the window's grids with their placements by slot: both arrays share [column][row], and the
// searches go through them in that order. MonthOfGrid goes from a grid through PlacementOf and
// YearTable to a month; GridShowing goes the other way, from a year and month to the grid.
const TYear &ShownGrids::YearTable(YearSource source) const
{
    switch (source) {
    case YearSource::Prev:
        return m_prev;
    case YearSource::Next:
        return m_next;
    default:
        return m_current;
    }
}

std::optional<GridPlacement> ShownGrids::PlacementOf(const TMonthObj *grid) const
{
    // A null `grid` yields none, though an empty slot would compare equal to it.
    for (std::size_t c = 0; c < m_grids.size(); ++c)
        for (std::size_t r = 0; r < m_grids[c].size(); ++r)
            if (grid && m_grids[c][r] == grid)
                return m_placements[c][r];
    return std::nullopt;
}

const TMonth *ShownGrids::MonthOfGrid(const TMonthObj *grid) const
{
    const std::optional<GridPlacement> placed = PlacementOf(grid);
    if (!placed)
        return nullptr;
    const TYear &table = YearTable(placed->table);
    if (table.Year != grid->GridYear)
        return nullptr;
    return &table.Months[placed->month];
}

TMonthObj *ShownGrids::GridShowing(std::int32_t gridYear, int month) const
{
    for (std::size_t c = 0; c < m_grids.size(); ++c)
        for (std::size_t r = 0; r < m_grids[c].size(); ++r)
            if (m_grids[c][r] && m_placements[c][r] && m_placements[c][r]->month == month &&
                m_grids[c][r]->GridYear == gridYear)
                return m_grids[c][r];
    return nullptr;
}
