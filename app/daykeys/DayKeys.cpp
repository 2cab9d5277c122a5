// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/daykeys/DayKeys.h"

#include "app/CalendarWindow.h"
#include "app/MonthPlacement.h"
#include "app/YearSteps.h"
#include "app/daykeys/DayMoves.h"
#include "calendar/DayToolTip.h"

#include <algorithm>

DayKeys::DayKeys(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent) {}

bool DayKeys::DayKey(TMonthObj *grid, int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Window.OpenFramedNote();
        return true;
    }
    const std::optional<DayMove> move =
        DayMoveOfKey(key, modifiers.testFlag(Qt::ControlModifier), grid->DaysMode());
    const std::vector<ShownMonth> months = Window.ShownMonths();
    const auto placed = std::find_if(months.begin(), months.end(), [grid](const ShownMonth &shown) {
        return shown.grid == grid;
    });
    if (!move || placed == months.end())
        return false;
    const TMonth &shown = placed->table->Months[placed->month];

    // From the focused day, or the day the grid remembers when the focus is
    // on a cell without one.
    const GridCell at = grid->DayBoxCell();
    int day = grid->Content().days[at.weekday][at.week];
    if (day == 0)
        day = std::clamp<int>(grid->Day, 1, shown.Days);
    const bool oldStyle = Window.OldStyle();
    const CalendarDate to = MovedDate({grid->GridYear, placed->month + 1, day}, *move, oldStyle);
    // A day past either end of the calendar's range is in no year the program
    // counts (its grid, when shown, is dimmed): the day stays.
    if (!StoredYearInRange(to.year))
        return true;

    const auto isShown = [&] {
        const std::vector<ShownMonth> now = Window.ShownMonths();
        return std::any_of(now.begin(), now.end(), [&](const ShownMonth &month) {
            return month.grid->GridYear == to.year && month.month + 1 == to.month;
        });
    };
    if (!isShown()) {
        // The chosen month moves so that the day's month becomes the first
        // grid shown (moving back) or the last (moving on); in the year
        // layout the day's month is chosen, in its year.
        const std::int64_t chosen = MonthCount(Window.ChosenYear().Year, Window.ChosenMonth() + 1);
        const std::int64_t wanted = MonthCount(to.year, to.month);
        const CalendarDate month =
            FirstOfMonthCount(ChosenMonthShowing(Window.Layout(), chosen, wanted));
        const std::int32_t entered = EnteredYear(month.year);
        if (entered < kFirstYear || entered > kLastYear)
            return true; // past the calendar's range: the day stays
        // The months move only once the memo's text is settled ("Отмена":
        // nothing moves).
        if (!Window.ChooseMonth(month.year, month.month) || !isShown())
            return true;
    }
    // The new day's grid is the one the click handler takes, whatever grid
    // the keyboard entered before.
    Window.FrameDay({to, oldStyle});
    return true;
}
