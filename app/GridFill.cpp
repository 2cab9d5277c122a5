// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GridFill.h"

#include "app/GridLayer.h"
#include "app/MonthPlacement.h"
#include "app/YearSteps.h"
#include "calendar/DateStyles.h"
#include "calendar/IsoWeek.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/GroupBoxFrame.h"
#include "platform/ProfileCache.h"

#include <QComboBox>
#include <QFileInfo>

namespace {

// Every grid's focused day's box is named once, after its fill and the
// layers' marks, rather than at each change of its content and names.
std::vector<DayBoxNameHold> HoldDayBoxNames(const decltype(TMainForm::FMonths) &months)
{
    std::vector<DayBoxNameHold> holds;
    for (const auto &column : months)
        for (TMonthObj *grid : column)
            if (grid)
                holds.emplace_back(grid);
    return holds;
}

} // namespace

// Fill places the months around `monthIndex` in the grids and paints
// them (MonthChange, MonthChangeSelect); Repaint keeps the grids'
// numbers, names and years and paints their colours anew (the open
// command). Both paint reddates.ini, then `markFile` in `colour`, and the
// layers.
void GridFill::Fill(std::uint8_t monthIndex, const QString &markFile, std::uint32_t colour)
{
    const std::vector<DayBoxNameHold> named = HoldDayBoxNames(m_form.FMonths);
    const platform::ProfileReadScope oneLookAtEachFile;
    for (int r = 0; r <= m_form.FRows; ++r) {
        for (int c = 0; c <= m_form.FCols; ++c) {
            const GridPlacement placement =
                PlaceGridIn(m_form.FLayout, monthIndex, (m_form.FCols + 1) * r + c);
            const TYear &table = m_form.FShown.YearTable(placement.table);
            TMonthObj *grid = m_form.FMonths[c][r];
            m_form.FShown.Place(c, r, placement);
            grid->MonthName = table.Months[placement.month].Name;
            platform::SetGroupBoxTitle(*grid, GridCaption(grid->MonthName));
            grid->GridYear = table.Year;
            PaintGrid(grid, placement, markFile, colour);
        }
    }
    m_form.ShowDayMarks();
}

void GridFill::Repaint(std::uint8_t monthIndex, const QString &markFile, std::uint32_t colour)
{
    const platform::ProfileReadScope oneLookAtEachFile;
    const std::vector<DayBoxNameHold> named = HoldDayBoxNames(m_form.FMonths);
    for (int r = 0; r <= m_form.FRows; ++r)
        for (int c = 0; c <= m_form.FCols; ++c)
            PaintGrid(m_form.FMonths[c][r],
                      PlaceGridIn(m_form.FLayout, monthIndex, (m_form.FCols + 1) * r + c), markFile,
                      colour);
    m_form.ShowDayMarks();
}

void GridFill::PaintGrid(TMonthObj *grid, const GridPlacement &placement, const QString &markFile,
                         std::uint32_t colour)
{
    const TYear table = m_form.FShown.YearTable(placement.table); // a copy, as each grid gets
    // A month past either end of the calendar's range belongs to no year the
    // program counts: the grid stays empty and dimmed.
    grid->setEnabled(StoredYearInRange(table.Year));
    if (!grid->isEnabled()) {
        grid->ShowContent(EmptyGridContent());
        grid->SetWeekNumbers({});
        return;
    }
    const TMainForm::DatesSection section = placement.month == m_form.ComboMonth->currentIndex()
                                                ? TMainForm::DatesSection::YearCounted
                                                : TMainForm::DatesSection::Year;
    const MonthLook look = MonthContent(table, placement.month, markFile, colour, section);
    // The names of the mark file's days go into the tooltips.
    m_markFile = markFile;
    m_markColour = colour;
    const LayerMonth shown{table, placement.month, m_form.OldStyle()};
    const std::vector<DaySaying> sayings = m_form.FFeatures.Layers().Sayings(shown);
    GridLayers::ShowToolTips(grid, shown, sayings);
    for (std::size_t c = 0; c < m_form.FMonths.size(); ++c)
        for (std::size_t r = 0; r < m_form.FMonths[c].size(); ++r)
            if (m_form.FMonths[c][r] == grid)
                m_sources[c][r] = look.sources;
    grid->ShowContent(look.content);
    // A stored year is the astronomical year (0 for the year shown as -1).
    // The rows are the same days in either style, so an old-style month
    // shows the ISO weeks of those days.
    grid->SetWeekNumbers(
        WeekNumbersOfMonth(JdnFromDate({table.Year, placement.month + 1, 1}, m_form.OldStyle()),
                           table.Months[placement.month].Days));
    GridLayers::NameDays(grid, shown, look.sources, MarkLook(), sayings);
}

// What the cells of month `month` (0..11) of `table` show, worked out
// whole and shown once (a cell marked by several lists shows the last
// colour): reddates.ini, `markFile` in `colour` (its list looked up as
// `section` says), the grids' layers under and over the numbers. The
// grids and the printed pages both take their months from here.
MonthLook GridFill::MonthContent(const TYear &table, std::uint8_t month, const QString &markFile,
                                 std::uint32_t colour, TMainForm::DatesSection section)
{
    const TMonth &shown = table.Months[month];
    // The whole content is worked out first and shown once, so that a cell
    // marked by several lists is painted only in its last colour. The layers
    // over the numbers follow: the schedule's tint, the feasts, the notes.
    MonthLook look;
    GridContent &content = look.content;
    content = EmptyGridContent();
    for (int d = 0; d < shown.Days; ++d) {
        const DayCell cell = CellOfDay(d, shown.FirstDay);
        content.days[cell.weekday][cell.week] = DayNumbers[d];
    }
    m_form.FFeatures.Layers().Paint({table, month, m_form.OldStyle()}, content, true);
    const GridContent plain = content;
    m_form.SetRedDates(QString(), shown.Name, content, TMainForm::DatesSection::Month);
    const GridContent red = content;
    m_form.SetAndPaintDates(shown.Name, content, section, markFile, QString::number(table.Year),
                            colour);
    m_form.FFeatures.Layers().Paint({table, month, m_form.OldStyle()}, content, false);

    // Which list each number's colour comes from, for the legend and the
    // days' names.
    look.sources = GridLayers::NumberSourcesOf(plain, red, content);
    return look;
}

MarkFileLook GridFill::MarkLook() const
{
    return {QFileInfo(m_markFile) == QFileInfo(JoinPath(m_form.FAppDir, kJobDatesFileName)),
            m_markColour};
}
