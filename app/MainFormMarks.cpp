// SPDX-License-Identifier: GPL-3.0-or-later
// The marks that tell the user where they are: a frame around the chosen day
// of the current grid and today's number in bold, in every grid that shows it.
#include "app/MainForm.h"

void TMainForm::ShowDayMarks()
{
    std::optional<StyleDate> today;
    if (FToday.isValid())
        today = DateInStyle(FToday, OldStyle());
    for (const auto &column : FMonths) {
        for (TMonthObj *grid : column) {
            if (!grid)
                continue;
            // A grid not yet filled shows no month and carries no mark.
            const TMonth *shown = MonthOfGrid(grid);

            std::optional<DayCell> chosen;
            if (shown && grid == FCurMonth)
                chosen = CellOfChosenDay(grid->Day, shown->FirstDay, shown->Days);
            if (chosen)
                grid->MarkChosenDay(chosen->weekday, chosen->week);
            else
                grid->UnmarkChosenDay();

            std::optional<DayCell> todayCell;
            if (shown && today)
                todayCell = CellOfDateIn(*today, grid->GridYear, shown->Number, shown->FirstDay);
            if (todayCell)
                grid->MarkToday(todayCell->weekday, todayCell->week);
            else
                grid->UnmarkToday();
        }
    }
}
