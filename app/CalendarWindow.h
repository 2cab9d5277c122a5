// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a feature of the calendar may read of the main window and ask of it:
// the months shown and their style, the framed day, a fill of the grids, the
// data folder, a parent for its dialogs and places for its menu items. A
// feature (app/<feature>/) knows the window through this alone, so that it
// is built and tested without the window (against a small fake of this).
#include "calendar/CalendarDay.h"
#include "calendar/DayLegend.h"
#include "calendar/MonthObj.h"
#include "calendar/YearTable.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class GridLayer;
class QAction;
class QMenu;
class QWidget;

// Where a feature's menu item goes. Each place keeps its items in the order
// they were added; the places follow each other in this order.
enum class MenuPlace : std::uint8_t {
    FileUndo,  // "Файл", after "Открыть...", before "Запомнить заметку"
    FileNotes, // "Файл", right after "Запомнить заметку"
    FileExchange,    // "Файл", after "Записать..."
    FileSheets,      // "Файл", after those, before the line above "Выход"
    ServiceDays,     // "Сервис", after "Сегодня", before "Число дня..."
    ServiceSchedule, // "Сервис", after "Период..."
    ServiceWorkTime, // "Сервис", after those
    ServiceStart,    // "Сервис", after those: how the program starts
    ServiceSync,     // "Сервис", after those: the sync with a server
    ServiceWeeks,    // "Сервис", after those
    ServiceLegend,   // "Сервис", after those
    ServiceLast,     // "Сервис", at its end
    Question,        // "?", before "О программе..."
};

// Where a feature's entry of a day's own menu goes.
enum class DayMenuPlace : std::uint8_t {
    Note, // after the note's entries, before "Скопировать дату"
    Day,  // after "Дата 2", behind a line
};

// A month one grid shows: its year table (the style shown) and its month.
struct ShownMonth {
    TMonthObj *grid = nullptr;
    const TYear *table = nullptr;
    std::uint8_t month = 0; // 0..11
};

// Which list painted each cell's number, [weekday][week]: a reddates.ini
// list (0..4), the mark file of the fill (5) or none (-1).
using NumberSources = std::array<std::array<std::int8_t, 6>, 7>;

// One month as its cells show it, and which list painted each number.
struct MonthLook {
    GridContent content;
    NumberSources sources{};
};

class CalendarWindow {
public:
    virtual ~CalendarWindow() = default;

    // --- what is shown ---
    // Every grid of the layout, filled or not, row by row.
    virtual std::vector<TMonthObj *> Grids() const = 0;
    // The grids that show a month of the year tables, row by row.
    virtual std::vector<ShownMonth> ShownMonths() const = 0;
    virtual bool OldStyle() const = 0;
    // The year table of the spinner's year and the month chosen (0..11).
    virtual const TYear &ChosenYear() const = 0;
    virtual int ChosenMonth() const = 0;
    // The group box's caption: the years shown ("2026", "2026 - 2027").
    virtual QString YearsCaption() const = 0;
    // The mark file the grids show in blue (jobdates.ini, or one opened).
    virtual QString MarkFile() const = 0;
    virtual QDate Today() const = 0;
    // What the cells of month `month` of `table` show with every layer, as a
    // fill paints them; and the legend of such months (today and the chosen
    // day left out).
    virtual MonthLook LookOfMonth(const TYear &table, std::uint8_t month) = 0;
    virtual std::vector<LegendEntry> LegendOf(const std::vector<MonthLook> &months) const = 0;
    // The legend of what the grids show now, today and the chosen day among it.
    virtual std::vector<LegendEntry> ShownLegend() const = 0;
    // The grids' layers, in the order of their places.
    virtual std::vector<const GridLayer *> Layers() const = 0;
    // The layout shown: an item of the layout list (1, 3, 6 months, the year).
    virtual std::uint8_t Layout() const = 0;

    // --- the framed day ---
    // The framed day, any day of the calendar's range; none when no day is
    // framed.
    virtual std::optional<CalendarDay> FramedDay() const = 0;
    // The date of the framed day; none when it is no date.
    virtual std::optional<QDate> FramedDate() const = 0;
    // The day the date tools take: the framed day, or the picker's date when
    // no day is framed.
    virtual CalendarDay ToolDay() const = 0;
    // Goes to `date` as a click on its day does; false when the user chose
    // to stay (the memo's text asked about).
    virtual bool FrameDate(const QDate &date) = 0;
    // Goes to `day` (in the style shown) as a click on it does: the view
    // moves when no grid shows its month, the memo's text asked about first.
    // False when the user chose to stay or it is not shown.
    virtual bool FrameDay(const CalendarDay &day) = 0;
    // The months move so that month `month` (1..12) of the stored year
    // `year` is the one chosen, the memo's text asked about first; false
    // when the user chose to stay.
    virtual bool ChooseMonth(std::int32_t year, int month) = 0;
    // As at the start: today's year and month chosen, and today (as the
    // style shown numbers it) framed in the chosen month's grid, its note
    // shown.
    virtual void GoToToday() = 0;
    // Today is `today` from now on (the window stayed open over midnight):
    // today's mark moves to it.
    virtual void SetToday(const QDate &today) = 0;
    // The date tools' "дата 1" and "дата 2" take the tools' day, as their
    // clicks do (the second says the days between).
    virtual void ldate1Click() = 0;
    virtual void ldate2Click() = 0;

    // --- the note panel ---
    // The date of the memo's note; none while the framed day has none.
    virtual std::optional<QDate> NoteDate() const = 0;
    // The note panel shows the framed day's note, the caret in the memo.
    virtual void OpenFramedNote() = 0;
    // The memo's note deleted as the "+" stores an emptied memo: the
    // features asked about what goes with it, the marks following.
    virtual void DeleteShownNote() = 0;
    // Writes `note` as the note of `date` (empty: deletes it) as a store
    // does, then the memo and the marks show it; throws when it cannot.
    virtual void RestoreNote(const QDate &date, const QString &note) = 0;

    // --- what a feature may ask ---
    // Fills the grids again: every layer paints anew.
    virtual void FillGridsAgain() = 0;
    // The grids' strips of week numbers shown or hidden; the window is laid
    // out for them.
    virtual void ShowWeekStrips(bool shown) = 0;
    // `strip` goes under the grids, `heightFor` tells its height for a
    // width (0: none); FitWindow sizes the window to it again.
    virtual void PlaceUnderGrids(QWidget *strip, std::function<int(int width)> heightFor) = 0;
    virtual void FitWindow() = 0;
    // `lines` goes in the note panel under the memo, above the month's
    // notes, as high as its size hint while it is shown (FitWindow places
    // it again); it reads what belongs with the memo's note, never in it.
    virtual void PlaceUnderNote(QWidget *lines) = 0;
    // A layer changed what cells show without a fill (the notes' marks): the
    // features that follow the cells (the legend) look again.
    virtual void CellsChanged() = 0;

    // --- where files and dialogs go ---
    virtual QString DataFolder() const = 0; // ends in the platform's separator
    virtual QString DataFile(const QString &name) const = 0;
    virtual QWidget *DialogParent() = 0;

    // --- menu items ---
    // A new item (objectName `name`) at `place`, owned by its menu.
    virtual QAction *AddMenuItem(MenuPlace place, const QString &text, const char *name) = 0;
    virtual QMenu *AddSubmenu(MenuPlace place, const QString &text, const char *name) = 0;
    virtual void AddMenuSeparator(MenuPlace place) = 0;
    // An entry of a day's own menu (a right click on a day) at `place`:
    // shown for the days `applies` accepts, it runs `act` for the day
    // clicked (framed by then).
    virtual void AddDayMenuItem(DayMenuPlace place, const QString &text, const char *name,
                                std::function<void(const CalendarDay &)> act,
                                std::function<bool(const CalendarDay &)> applies) = 0;
};
