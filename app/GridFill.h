// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fill of the grids: each grid's month placed and its cells painted with
// reddates.ini, the mark file and every layer, with its tooltips and its
// days' names for screen readers; and what the fill leaves for the legend,
// the mark file painted and which list painted each number. The window's
// month placement runs it; it paints through the window's own SetRedDates
// and SetAndPaintDates.
#include "app/CalendarWindow.h"
#include "app/GridLayers.h"
#include "app/MainForm.h"

#include <QString>
#include <array>
#include <cstdint>

class GridFill {
public:
    explicit GridFill(TMainForm &form) : m_form(form) {}

    void Fill(std::uint8_t monthIndex, const QString &markFile, std::uint32_t colour);
    void Repaint(std::uint8_t monthIndex, const QString &markFile, std::uint32_t colour);
    MonthLook MonthContent(const TYear &table, std::uint8_t month, const QString &markFile,
                           std::uint32_t colour, TMainForm::DatesSection section);

    // The mark file of the last fill and its colour.
    const QString &MarkFile() const { return m_markFile; }
    std::uint32_t MarkColour() const { return m_markColour; }
    MarkFileLook MarkLook() const; // what the blue dates are: jobdates.ini or a file opened
    // Which list painted each number of grid [column][row] at its last paint.
    const NumberSources &SourcesOf(std::size_t column, std::size_t row) const
    {
        return m_sources[column][row];
    }

private:
    void PaintGrid(TMonthObj *grid, const GridPlacement &placement, const QString &markFile,
                   std::uint32_t colour);

    TMainForm &m_form;
    std::array<std::array<NumberSources, kMaxGridRows>, kMaxGridColumns> m_sources{};
    QString m_markFile;
    std::uint32_t m_markColour = clBlue;
};
