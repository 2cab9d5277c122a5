// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as its features see it: the CalendarWindow they are
// given, answering from the window's grids, fields and menus. It keeps what
// the features placed in the window (their menu items' places, their day
// menu entries, the strips under the grids and the lines under the memo),
// which the window lays out; the window owns it and registers the features
// with it.
#include "app/CalendarWindow.h"
#include "app/MenuPlaces.h"
#include "app/daymenu/DayMenu.h"

#include <memory>

class TMainForm;

class WindowSwitchboard final : public CalendarWindow {
public:
    explicit WindowSwitchboard(TMainForm &form) : m_form(form) {}

    std::vector<TMonthObj *> Grids() const override;
    std::vector<ShownMonth> ShownMonths() const override;
    bool OldStyle() const override;
    const TYear &ChosenYear() const override;
    int ChosenMonth() const override;
    QString YearsCaption() const override;
    QString MarkFile() const override;
    QDate Today() const override;
    MonthLook LookOfMonth(const TYear &table, std::uint8_t month) override;
    std::vector<LegendEntry> LegendOf(const std::vector<MonthLook> &months) const override;
    std::vector<LegendEntry> ShownLegend() const override;
    std::vector<const GridLayer *> Layers() const override;
    std::uint8_t Layout() const override;

    std::optional<CalendarDay> FramedDay() const override;
    std::optional<QDate> FramedDate() const override;
    CalendarDay ToolDay() const override;
    bool FrameDate(const QDate &date) override;
    bool FrameDay(const CalendarDay &day) override;
    bool ChooseMonth(std::int32_t year, int month) override;
    void GoToToday() override;
    void SetToday(const QDate &today) override;
    void ldate1Click() override;
    void ldate2Click() override;

    std::optional<QDate> NoteDate() const override;
    void OpenFramedNote() override;
    void DeleteShownNote() override;
    void RestoreNote(const QDate &date, const QString &note) override;

    void FillGridsAgain() override;
    void ShowWeekStrips(bool shown) override;
    void PlaceUnderGrids(QWidget *strip, std::function<int(int width)> heightFor) override;
    void FitWindow() override;
    void PlaceUnderNote(QWidget *lines) override;
    void CellsChanged() override;

    QString DataFolder() const override;
    QString DataFile(const QString &name) const override;
    QWidget *DialogParent() override;

    QAction *AddMenuItem(MenuPlace place, const QString &text, const char *name) override;
    QMenu *AddSubmenu(MenuPlace place, const QString &text, const char *name) override;
    void AddMenuSeparator(MenuPlace place) override;
    void AddDayMenuItem(DayMenuPlace place, const QString &text, const char *name,
                        std::function<void(const CalendarDay &)> act,
                        std::function<bool(const CalendarDay &)> applies) override;

    // --- what the window lays out and shows of it ---
    // The window's menus, where the features' items go; before the features.
    void PlaceMenus(const MenuPlaces::Menus &menus);
    // The framed day's own menu at `globalPos` (a right click on a day).
    void ShowDayMenu(const QPoint &globalPos) { m_dayMenu.Show(globalPos); }
    bool WeekStrips() const { return m_weekStrips; } // the grids show their week numbers
    QWidget *StripUnderGrids() const { return m_stripUnderGrids; }
    // The height of the strip under the grids for `width`; 0 while none shows.
    int StripHeight(int width) const;
    QWidget *LinesUnderNote() const { return m_underNote; }
    // The notes' marks of every grid anew, after a note was stored or deleted.
    void NotesChanged();

private:
    TMainForm &m_form;
    std::unique_ptr<MenuPlaces> m_menuPlaces;
    DayMenu m_dayMenu{*this};
    bool m_weekStrips = false;
    QWidget *m_stripUnderGrids = nullptr;
    std::function<int(int width)> m_stripHeight;
    QWidget *m_underNote = nullptr;
};
