// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as a feature sees it, made small: a data folder, one year
// table, the months shown that a test gives it, menus that only keep their
// items, and a record of what the feature asked for. A feature unit is tested against this, without
// the window.
#include "app/CalendarWindow.h"
#include "app/MonthPlacement.h"
#include "marks/LayoutItems.h"
#include "marks/StringR.h"

#include <QAction>
#include <QMenu>
#include <map>

class FakeCalendarWindow : public CalendarWindow {
public:
    explicit FakeCalendarWindow(QString dataFolder) : m_folder(std::move(dataFolder)) {}

    // --- what a test sets ---
    TYear year;    // ChosenYear
    int month = 0; // ChosenMonth
    bool oldStyle = false;
    std::optional<QDate> framed;
    std::optional<QDate> noteDate;          // NoteDate
    std::uint8_t layout = kLayoutSixMonths; // Layout
    QDate today = QDate(2026, 5, 14);
    QString markFile;
    std::vector<LegendEntry> legend; // ShownLegend
    std::vector<ShownMonth> shown;   // ShownMonths; their grids are Grids
    // What ChooseMonth does besides being recorded (it may show other
    // months) and answers; none: nothing, and true.
    std::function<bool(std::int32_t year, int month)> onChooseMonth;

    // --- what the feature asked for ---
    int fills = 0;                       // FillGridsAgain
    int fits = 0;                        // FitWindow
    int cellsChanged = 0;                // CellsChanged
    std::vector<bool> weekStrips;        // ShowWeekStrips, in turn
    std::vector<QDate> framedDates;      // FrameDate, in turn
    std::vector<CalendarDay> framedDays; // FrameDay, in turn
    // ChooseMonth, in turn: the stored year and the month (1..12).
    std::vector<std::pair<std::int32_t, int>> chosenMonths;
    int notesOpened = 0;          // OpenFramedNote
    int notesDeleted = 0;         // DeleteShownNote
    std::vector<int> toolDates;   // ldate1Click (1), ldate2Click (2), in turn
    int wentToToday = 0;          // GoToToday
    std::vector<QDate> todaysSet; // SetToday, in turn
    // RestoreNote, in turn.
    std::vector<std::pair<QDate, QString>> restoredNotes;
    QWidget *underNote = nullptr; // PlaceUnderNote's, on a panel of the fake
    std::map<MenuPlace, std::vector<QAction *>> items;
    // The entries of a day's menu (AddDayMenuItem), in turn.
    struct DayItem {
        DayMenuPlace place;
        QString text;
        QString name;
        std::function<void(const CalendarDay &)> act;
        std::function<bool(const CalendarDay &)> applies;
    };
    std::vector<DayItem> dayItems;

    // The year table of `year` by its first weekday (0 = Monday) and leap,
    // with the month names the window gives it.
    static TYear Table(std::int32_t yearNumber, bool leap, std::uint8_t firstWeekday)
    {
        static const char *const names[] = {"Январь",   "Февраль", "Март",   "Апрель",
                                            "Май",      "Июнь",    "Июль",   "Август",
                                            "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
        TYear table;
        table.Year = yearNumber;
        FillYear(leap, firstWeekday, table);
        for (std::uint8_t m = 0; m < 12; ++m) {
            table.Months[m].Name = QString::fromUtf8(names[m]);
            table.Months[m].Number = m;
        }
        return table;
    }

    // Month `month` (0..11) of `table` with its day numbers and nothing else.
    static GridContent Numbers(const TYear &table, std::uint8_t month)
    {
        GridContent content = EmptyGridContent();
        const TMonth &shown = table.Months[month];
        for (int d = 0; d < shown.Days; ++d) {
            const DayCell cell = CellOfDay(d, shown.FirstDay);
            content.days[cell.weekday][cell.week] = static_cast<std::uint8_t>(d + 1);
        }
        return content;
    }

    std::vector<TMonthObj *> Grids() const override
    {
        std::vector<TMonthObj *> grids;
        for (const ShownMonth &month : shown)
            grids.push_back(month.grid);
        return grids;
    }
    std::vector<ShownMonth> ShownMonths() const override { return shown; }
    bool OldStyle() const override { return oldStyle; }
    const TYear &ChosenYear() const override { return year; }
    int ChosenMonth() const override { return month; }
    QString YearsCaption() const override { return QString::number(year.Year); }
    QString MarkFile() const override { return markFile; }
    QDate Today() const override { return today; }
    MonthLook LookOfMonth(const TYear &table, std::uint8_t m) override
    {
        return {Numbers(table, m), {}};
    }
    std::vector<LegendEntry> LegendOf(const std::vector<MonthLook> &) const override { return {}; }
    std::vector<LegendEntry> ShownLegend() const override { return legend; }
    std::vector<const GridLayer *> Layers() const override { return {}; }
    std::uint8_t Layout() const override { return layout; }
    std::optional<CalendarDay> FramedDay() const override
    {
        if (!framed)
            return std::nullopt;
        return CalendarDay{{framed->year(), framed->month(), framed->day()}, oldStyle};
    }
    std::optional<QDate> FramedDate() const override { return framed; }
    CalendarDay ToolDay() const override
    {
        const QDate date = framed.value_or(today);
        return {{date.year(), date.month(), date.day()}, oldStyle};
    }
    bool FrameDate(const QDate &date) override
    {
        framedDates.push_back(date);
        framed = date;
        noteDate = date;
        return true;
    }
    bool FrameDay(const CalendarDay &day) override
    {
        framedDays.push_back(day);
        return true;
    }
    bool ChooseMonth(std::int32_t yearNumber, int monthNumber) override
    {
        chosenMonths.emplace_back(yearNumber, monthNumber);
        return !onChooseMonth || onChooseMonth(yearNumber, monthNumber);
    }
    void GoToToday() override { ++wentToToday; }
    void SetToday(const QDate &date) override
    {
        today = date;
        todaysSet.push_back(date);
    }
    void ldate1Click() override { toolDates.push_back(1); }
    void ldate2Click() override { toolDates.push_back(2); }
    std::optional<QDate> NoteDate() const override { return noteDate; }
    void OpenFramedNote() override { ++notesOpened; }
    void DeleteShownNote() override { ++notesDeleted; }
    void RestoreNote(const QDate &date, const QString &note) override
    {
        restoredNotes.emplace_back(date, note);
    }
    void FillGridsAgain() override { ++fills; }
    void ShowWeekStrips(bool shown) override { weekStrips.push_back(shown); }
    void PlaceUnderGrids(QWidget *, std::function<int(int)>) override {}
    void FitWindow() override { ++fits; }
    void PlaceUnderNote(QWidget *lines) override
    {
        const bool hidden = lines->isHidden();
        lines->setParent(&m_notePanel);
        lines->setHidden(hidden);
        underNote = lines;
    }
    void CellsChanged() override { ++cellsChanged; }
    QString DataFolder() const override { return m_folder; }
    QString DataFile(const QString &name) const override { return JoinPath(m_folder, name); }
    QWidget *DialogParent() override { return nullptr; }
    QAction *AddMenuItem(MenuPlace place, const QString &text, const char *name) override
    {
        auto *action = new QAction(text, &m_menu);
        action->setObjectName(QLatin1String(name));
        items[place].push_back(action);
        return action;
    }
    QMenu *AddSubmenu(MenuPlace place, const QString &text, const char *name) override
    {
        auto *menu = new QMenu(text, &m_menu);
        menu->setObjectName(QLatin1String(name));
        items[place].push_back(menu->menuAction());
        return menu;
    }
    void AddMenuSeparator(MenuPlace place) override
    {
        auto *line = new QAction(&m_menu);
        line->setSeparator(true);
        items[place].push_back(line);
    }

    void AddDayMenuItem(DayMenuPlace place, const QString &text, const char *name,
                        std::function<void(const CalendarDay &)> act,
                        std::function<bool(const CalendarDay &)> applies) override
    {
        dayItems.push_back({place, text, QLatin1String(name), std::move(act), std::move(applies)});
    }
    const DayItem *DayItemNamed(const QString &name) const
    {
        for (const DayItem &item : dayItems)
            if (item.name == name)
                return &item;
        return nullptr;
    }

    // The names of the items at `place`, in order ("-" for a line).
    QStringList ItemNames(MenuPlace place) const
    {
        QStringList names;
        if (const auto found = items.find(place); found != items.end())
            for (const QAction *action : found->second)
                names << (action->isSeparator() ? QStringLiteral("-")
                          : action->menu()      ? action->menu()->objectName()
                                                : action->objectName());
        return names;
    }

private:
    QString m_folder;
    QMenu m_menu;
    QWidget m_notePanel;
};
