// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that move the focused day: every move is an entry of the new day,
// as a click is (its note loads); a day outside the months shown moves the
// months along so that it is shown.
#include "app/DayMoves.h"
#include "app/GoToDateDialog.h"
#include "app/MainForm.h"
#include "app/MainLayout.h"
#include "app/NoteMemo.h"
#include "app/YearSteps.h"

#include "calendar/DayToolTip.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

#include <QComboBox>

namespace {

constexpr std::uint8_t kArrowUp = 0;

} // namespace

bool TMainForm::DayKey(TMonthObj *grid, int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        OpenFramedNote();
        return true;
    }
    const std::optional<DayMove> move =
        DayMoveOfKey(key, modifiers.testFlag(Qt::ControlModifier), grid->DaysMode());
    const std::optional<GridPlacement> placed = PlacementOf(grid);
    const TMonth *shown = MonthOfGrid(grid);
    if (!move || !placed || !shown)
        return false;

    // From the focused day, or the day the grid remembers when the focus is
    // on a cell without one.
    const GridCell at = grid->DayBoxCell();
    int day = grid->Content().days[at.weekday][at.week];
    if (day == 0)
        day = std::clamp<int>(grid->Day, 1, shown->Days);
    const bool oldStyle = OldStyle();
    const CalendarDate to = MovedDate({grid->GridYear, placed->month + 1, day}, *move, oldStyle);
    // A day past either end of the calendar's range is in no year the program
    // counts (its grid, when shown, is dimmed): the day stays.
    if (!StoredYearInRange(to.year))
        return true;

    const auto showing = [&]() -> TMonthObj * {
        for (const auto &column : FMonths)
            for (TMonthObj *candidate : column) {
                const std::optional<GridPlacement> place = PlacementOf(candidate);
                if (candidate && place && MonthOfGrid(candidate) &&
                    candidate->GridYear == to.year && place->month + 1 == to.month)
                    return candidate;
            }
        return nullptr;
    };
    TMonthObj *target = showing();
    if (!target) {
        // The chosen month moves so that the day's month becomes the first
        // grid shown (moving back) or the last (moving on); in the year
        // layout the day's month is chosen, in its year.
        const std::int64_t chosen = MonthCount(FYear.Year, ComboMonth->currentIndex() + 1);
        const std::int64_t wanted = MonthCount(to.year, to.month);
        const CalendarDate month = FirstOfMonthCount(ChosenMonthShowing(FLayout, chosen, wanted));
        const std::int32_t entered = EnteredYear(month.year);
        if (entered < kFirstYear || entered > kLastYear)
            return true; // past the calendar's range: the day stays
        // The months move only once the memo's text is settled ("Отмена":
        // nothing moves).
        if (!LeaveNote())
            return true;
        ComboMonth->setCurrentIndex(month.month - 1);
        udYear->SetPosition(static_cast<qint16>(entered));
        udYearClick(kArrowUp);
        target = showing();
        if (!target)
            return true;
    }
    const TMonth &targetMonth = YearTable(PlacementOf(target)->table).Months[to.month - 1];
    const DayCell cell = CellOfDay(to.day - 1, targetMonth.FirstDay);
    // The new day's grid is the one the click handler takes, whatever grid
    // the keyboard entered before.
    for (const auto &column : FMonths)
        for (TMonthObj *other : column)
            if (other)
                other->Selected = false;
    target->DaySetFocus(cell.weekday, cell.week);
    GridClick();
    return true;
}

bool TMainForm::FrameDay(const CalendarDay &day)
{
    const auto showing = [&]() -> TMonthObj * {
        TMonthObj *grid = GridShowing(day.date.year, day.date.month - 1);
        return MonthOfGrid(grid) ? grid : nullptr;
    };
    TMonthObj *target = showing();
    if (!target) {
        // The months move only once the memo's text is settled ("Отмена":
        // nothing moves); the day's month becomes the one chosen.
        if (!LeaveNote())
            return false;
        ComboMonth->setCurrentIndex(day.date.month - 1);
        udYear->SetPosition(static_cast<qint16>(EnteredYear(day.date.year)));
        udYearClick(kArrowUp);
        target = showing();
        if (!target)
            return false;
    }
    for (const auto &column : FMonths)
        for (TMonthObj *other : column)
            if (other)
                other->Selected = false;
    const DayCell cell = CellOfDay(day.date.day - 1, MonthOfGrid(target)->FirstDay);
    target->DaySetFocus(cell.weekday, cell.week);
    GridClick();
    return FramedDay() == day;
}

void TMainForm::mnGoToDateClick()
{
    GoToDateDialog dialog(ToolDay(), this);
    if (dialog.exec() == QDialog::Accepted && dialog.Chosen())
        FrameDay(*dialog.Chosen());
}
