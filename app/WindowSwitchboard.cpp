// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowSwitchboard.h"

#include "app/GridFill.h"
#include "app/MainForm.h"
#include "app/MainLayout.h"
#include "app/NoteDay.h"
#include "app/NoteMemo.h"
#include "app/WindowFeature.h"
#include "app/YearSteps.h"
#include "calendar/DayToolTip.h"
#include "marks/StringR.h"
#include "platform/UpDown.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QToolButton>
#include <algorithm>

// --- what is shown ----------------------------------------------------------

std::vector<TMonthObj *> WindowSwitchboard::Grids() const
{
    std::vector<TMonthObj *> grids;
    for (int r = 0; r <= m_form.FRows; ++r)
        for (int c = 0; c <= m_form.FCols; ++c)
            if (m_form.FMonths[c][r])
                grids.push_back(m_form.FMonths[c][r]);
    return grids;
}

std::vector<ShownMonth> WindowSwitchboard::ShownMonths() const
{
    std::vector<ShownMonth> months;
    for (TMonthObj *grid : Grids()) {
        const std::optional<GridPlacement> placed = m_form.FShown.PlacementOf(grid);
        if (placed && m_form.FShown.MonthOfGrid(grid))
            months.push_back({grid, &m_form.FShown.YearTable(placed->table), placed->month});
    }
    return months;
}

bool WindowSwitchboard::OldStyle() const
{
    return m_form.OldStyle();
}

const TYear &WindowSwitchboard::ChosenYear() const
{
    return m_form.FYear;
}

int WindowSwitchboard::ChosenMonth() const
{
    return std::max(m_form.ComboMonth->currentIndex(), 0);
}

QString WindowSwitchboard::YearsCaption() const
{
    return m_form.gbGroupYear->title().trimmed();
}

QString WindowSwitchboard::MarkFile() const
{
    return m_form.FFill->MarkFile();
}

QDate WindowSwitchboard::Today() const
{
    return m_form.FToday;
}

MonthLook WindowSwitchboard::LookOfMonth(const TYear &table, std::uint8_t month)
{
    const QStringList datesList = m_form.FDatesList; // the day list of the last fill stays
    MonthLook look =
        m_form.FFill->MonthContent(table, month, m_form.FFill->MarkFile(),
                                   m_form.FFill->MarkColour(), TMainForm::DatesSection::Year);
    m_form.FDatesList = datesList;
    return look;
}

std::vector<LegendEntry> WindowSwitchboard::LegendOf(const std::vector<MonthLook> &months) const
{
    // A sheet has no link to click.
    std::vector<LegendEntry> entries =
        m_form.FFeatures.Layers().Legend(months, m_form.FFill->MarkLook(), false, false);
    std::erase_if(entries,
                  [](const LegendEntry &entry) { return entry.form == LegendEntry::Form::Link; });
    return entries;
}

std::vector<LegendEntry> WindowSwitchboard::ShownLegend() const
{
    // What is shown now, over every grid, today and the chosen day among it.
    std::vector<MonthLook> shown;
    bool today = false;
    bool chosen = false;
    for (std::size_t c = 0; c < m_form.FMonths.size(); ++c) {
        for (std::size_t r = 0; r < m_form.FMonths[c].size(); ++r) {
            const TMonthObj *grid = m_form.FMonths[c][r];
            if (!grid)
                continue;
            shown.push_back({grid->Content(), m_form.FFill->SourcesOf(c, r)});
            for (std::uint8_t d = 0; d < 7; ++d) {
                for (std::uint8_t w = 0; w < 6; ++w) {
                    if (grid->Content().days[d][w] == 0)
                        continue;
                    today = today || grid->IsToday(d, w);
                    chosen = chosen || grid->IsChosen(d, w);
                }
            }
        }
    }
    return m_form.FFeatures.Layers().Legend(shown, m_form.FFill->MarkLook(), today, chosen);
}

std::vector<const GridLayer *> WindowSwitchboard::Layers() const
{
    return m_form.FFeatures.Layers().List();
}

std::uint8_t WindowSwitchboard::Layout() const
{
    return m_form.FLayout;
}

// --- the framed day -----------------------------------------------------------

std::optional<CalendarDay> WindowSwitchboard::FramedDay() const
{
    return m_form.FramedDay();
}

std::optional<QDate> WindowSwitchboard::FramedDate() const
{
    const std::optional<CalendarDay> framed = m_form.FramedDay();
    return framed ? NoteDateOf(framed->date) : std::nullopt;
}

CalendarDay WindowSwitchboard::ToolDay() const
{
    return m_form.ToolDay();
}

// Goes to `date` as a click on its day does: the months, the year and
// the memo follow (the memo's unrecorded text asked about), and the day
// takes the focus. False when the user chose to stay.
bool WindowSwitchboard::FrameDate(const QDate &date)
{
    if (date != m_form.FNotes.Date()) {
        // The picker's road: the memo asked about, the view moved when no
        // grid shows the month.
        m_form.dtpEventChange(date);
        if (m_form.FNotes.Date() != date)
            return false;
    }
    TMonthObj *grid = m_form.FShown.GridShowing(date.year(), date.month() - 1);
    const TMonth *shown = m_form.FShown.MonthOfGrid(grid);
    if (!grid || !shown)
        return false;
    // Then the day is entered and clicked, as with the mouse.
    const DayCell cell = CellOfDay(date.day() - 1, shown->FirstDay);
    grid->DaySetFocus(cell.weekday, cell.week);
    m_form.GridClick();
    if (m_form.FFormWidth == kFormWidthPanelHidden) {
        // The note is what was looked for: the panel shows it.
        m_form.bbtnEventClick();
        m_form.ApplyFormSize();
        m_form.ShowDayMarks();
    }
    return true;
}

bool WindowSwitchboard::FrameDay(const CalendarDay &day)
{
    const auto showing = [&]() -> TMonthObj * {
        TMonthObj *grid = m_form.FShown.GridShowing(day.date.year, day.date.month - 1);
        return m_form.FShown.MonthOfGrid(grid) ? grid : nullptr;
    };
    TMonthObj *target = showing();
    if (!target) {
        // The day's month becomes the one chosen (the memo's text asked
        // about first).
        if (!m_form.ChooseMonth(day.date.year, day.date.month))
            return false;
        target = showing();
        if (!target)
            return false;
    }
    const DayCell cell = CellOfDay(day.date.day - 1, m_form.FShown.MonthOfGrid(target)->FirstDay);
    target->DaySetFocus(cell.weekday, cell.week);
    m_form.GridClick();
    return m_form.FramedDay() == day;
}

bool WindowSwitchboard::ChooseMonth(std::int32_t year, int month)
{
    return m_form.ChooseMonth(year, month);
}

void WindowSwitchboard::ldate1Click()
{
    m_form.ldate1Click();
}

void WindowSwitchboard::ldate2Click()
{
    m_form.ldate2Click();
}

void WindowSwitchboard::GoToToday()
{
    // As at start-up: today's year and month, then today's day in the grid of
    // the chosen month; the activation's routine focuses it and loads its note.
    // Today's day as the style shown numbers it: in the old style 1 January
    // 2027 is 19 December 2026.
    const StyleDate today = DateInStyle(m_form.FToday, m_form.OldStyle());
    m_form.udYear->SetPosition(static_cast<qint16>(EnteredYear(today.storedYear)));
    m_form.ComboMonth->setCurrentIndex(today.month);
    m_form.udYearClick(kArrowUp);
    m_form.FCurMonth = m_form.DefaultGrid();
    if (m_form.FCurMonth)
        m_form.FCurMonth->Day = static_cast<std::uint8_t>(today.day);
    m_form.ShowDayMarks();
    m_form.FormActivate();
}

void WindowSwitchboard::SetToday(const QDate &today)
{
    m_form.FToday = today;
    m_form.ShowDayMarks();
}

// --- the note panel -----------------------------------------------------------

std::optional<QDate> WindowSwitchboard::NoteDate() const
{
    return m_form.NoteDate();
}

void WindowSwitchboard::OpenFramedNote()
{
    if (m_form.FFormWidth == kFormWidthPanelHidden) {
        m_form.bbtnEventClick();
        m_form.ApplyFormSize();
        m_form.ShowDayMarks();
    }
    m_form.meEvent->setFocus(Qt::ShortcutFocusReason);
}

void WindowSwitchboard::DeleteShownNote()
{
    // As the "+" stores an emptied memo: the features asked about what went
    // with the note, the marks following.
    m_form.NoteBox()->setPlainText(QString());
    m_form.bbtnEventRecord->click();
    if (m_form.meEvent->HasUnrecordedChanges())
        m_form.meEvent->DropChanges(); // kept: the memo shows the note again
}

void WindowSwitchboard::RestoreNote(const QDate &date, const QString &note)
{
    m_form.FNotes.StoreNote(date, note);
    m_form.FNotes.LoadNote();
    NotesChanged();
}

// --- what a feature may ask -----------------------------------------------------

void WindowSwitchboard::FillGridsAgain()
{
    m_form.ComboMonthChange();
}

void WindowSwitchboard::ShowWeekStrips(bool shown)
{
    m_weekStrips = shown;
    if (m_form.FMonths[0][0]) // before the first layout the layout takes it
        m_form.PlaceGrids();
}

void WindowSwitchboard::PlaceUnderGrids(QWidget *strip, std::function<int(int width)> heightFor)
{
    const bool hidden = strip->isHidden();
    strip->setParent(m_form.MainPanel);
    strip->setHidden(hidden);
    m_stripUnderGrids = strip;
    m_stripHeight = std::move(heightFor);
}

void WindowSwitchboard::FitWindow()
{
    m_form.ApplyFormSize();
}

void WindowSwitchboard::PlaceUnderNote(QWidget *lines)
{
    const bool hidden = lines->isHidden();
    lines->setParent(m_form.EventPanel);
    lines->setHidden(hidden);
    m_underNote = lines;
    if (m_form.meEvent)
        m_form.PlacePanels();
}

void WindowSwitchboard::CellsChanged()
{
    for (WindowFeature *feature : m_form.FFeatures)
        feature->DayMarksShown();
}

// --- where files and dialogs go -------------------------------------------------

QString WindowSwitchboard::DataFolder() const
{
    return m_form.FAppDir;
}

QString WindowSwitchboard::DataFile(const QString &name) const
{
    return JoinPath(m_form.FAppDir, name);
}

QWidget *WindowSwitchboard::DialogParent()
{
    return &m_form;
}

// --- menu items -------------------------------------------------------------------

QAction *WindowSwitchboard::AddMenuItem(MenuPlace place, const QString &text, const char *name)
{
    return m_menuPlaces->AddItem(place, text, name);
}

QMenu *WindowSwitchboard::AddSubmenu(MenuPlace place, const QString &text, const char *name)
{
    return m_menuPlaces->AddSubmenu(place, text, name);
}

void WindowSwitchboard::AddMenuSeparator(MenuPlace place)
{
    m_menuPlaces->AddSeparator(place);
}

void WindowSwitchboard::AddDayMenuItem(DayMenuPlace place, const QString &text, const char *name,
                                       std::function<void(const CalendarDay &)> act,
                                       std::function<bool(const CalendarDay &)> applies)
{
    m_dayMenu.Add(place, text, name, std::move(act), std::move(applies));
}

// --- what the window lays out and shows of it -------------------------------------

void WindowSwitchboard::PlaceMenus(const MenuPlaces::Menus &menus)
{
    m_menuPlaces = std::make_unique<MenuPlaces>(menus);
}

int WindowSwitchboard::StripHeight(int width) const
{
    return m_stripHeight ? m_stripHeight(width) : 0;
}

void WindowSwitchboard::NotesChanged()
{
    for (WindowFeature *feature : m_form.FFeatures)
        feature->NotesChanged();
}
