// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the layouts of one, three or six month grids, month and
// year navigation, the mark files, the event panel and the menu commands.
// Handlers keep the names of the design; the decisions they make live in small
// routines beside this class so that they test without a window.
//
// The handlers are spread over several files by subject:
//   MainForm.cpp         construction, settings, layouts, activation, exit
//   MainFormMonths.cpp   month placement, painting of the mark files, open command
//   MainFormYears.cpp    year spinner, typed year, style switch
//   MainFormNotes.cpp    event panel, notes, date tools
//   MainFormDialogs.cpp  red dates, schedule, export, about box
//   MainFormMarks.cpp          the chosen day's frame and today's mark
//   MainFormSchedule.cpp       the schedule shown on every fill, its settings, removal
//   MainFormFeasts.cpp         day tooltips and the Paschalia
//   MainFormCalendarFiles.cpp  iCalendar export and import
#include "app/MonthPlacement.h"
#include "app/NoteMemo.h"
#include "app/ScheduleSettings.h"
#include "calendar/DayLegend.h"
#include "calendar/MonthObjUnit.h"
#include "calendar/Paschalia.h"

#include <QDate>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QMenu;
class TIniFile;

namespace platform {
class DatePicker;
class RadioGroup;
class UpDown;
} // namespace platform

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // appDir ends in the platform's separator; today is the system date
    // (tests pass their own). FormCreate runs here.
    TMainForm(const QString &appDir, const QDate &today, QWidget *parent = nullptr);
    ~TMainForm() override; // FormDestroy

    // --- controls (objectName = member name) ---
    QFrame *MainPanel = nullptr;
    QFrame *EventPanel = nullptr;
    platform::RadioGroup *rgModeDays = nullptr;
    platform::RadioGroup *rgStyle = nullptr;
    QComboBox *ComboMonth = nullptr;
    QLineEdit *edYear = nullptr;
    platform::UpDown *udYear = nullptr;
    QComboBox *cboxCalendarStyle = nullptr;
    QLabel *lYearLeap = nullptr;
    QLabel *lYearDaysCnt = nullptr;
    QLabel *lDaysLeap = nullptr;
    QLabel *lCountDays = nullptr;
    QToolButton *btnDateNumber = nullptr;
    QToolButton *btnDates = nullptr;
    QToolButton *btnPeriod = nullptr;
    QToolButton *bbtnOpen = nullptr;
    QToolButton *bbtnEvent = nullptr;
    QGroupBox *gbGroupYear = nullptr;
    QFrame *DatesPanel = nullptr;
    QLabel *ldate1 = nullptr;
    QLabel *ldate2 = nullptr;
    QToolButton *bbtnEventRecord = nullptr;
    platform::DatePicker *dtpEvent = nullptr;
    NoteMemo *meEvent = nullptr;

    QMenu *mnFile = nullptr;
    QAction *mnOpen = nullptr;
    QAction *mnSave = nullptr;
    QAction *mnExportICalendar = nullptr;
    QAction *mnImportICalendar = nullptr;
    QAction *mnLine00 = nullptr;
    QAction *mnExit = nullptr;
    QMenu *mnService = nullptr;
    QAction *mnDateNumber = nullptr;
    QAction *mnDates = nullptr;
    QAction *mnPeriod = nullptr;
    QAction *mnShowPeriod = nullptr;  // "Показывать график", checkable
    QAction *mnClearPeriod = nullptr; // "Убрать график"
    QMenu *mnPaschalia = nullptr;
    QAction *mnPaschaliaNone = nullptr;
    QAction *mnPaschaliaOrthodox = nullptr;
    QAction *mnPaschaliaWestern = nullptr;
    QMenu *mnQuestion = nullptr;
    QAction *mnAbout = nullptr;

    // --- state ---
    std::uint8_t FUpDownButton = 0; // 0 = up arrow, 1 = down arrow
    QStringList FDatesList;         // day list of the last SetAndPaintDates
    TMonthObj *FCurMonth = nullptr; // the grid the tools act on; not owned
    std::uint8_t FRows = 0;         // highest row index of the layout
    std::uint8_t FCols = 0;         // highest column index of the layout
    TYear FYearPrev;
    TYear FYearNext;
    QDate FDate1;
    QDate FDate2;
    int FFormWidth = 510;
    bool FShowEventPanel = false;
    QString FAppDir;
    std::array<std::array<TMonthObj *, 2>, 3> FMonths{}; // [column][row]
    // What each grid was filled with, [column][row]: its month and year table
    // are known from here, never read back from its caption.
    std::array<std::array<std::optional<GridPlacement>, 2>, 3> FPlacements{};
    TYear FYear;
    Paschalia FPaschalia = Paschalia::None; // the feasts painted over the marks
    ScheduleSettings FSchedule;             // the schedule layer: shown or not, its colour

    // --- start-up, settings, layouts (MainForm.cpp) ---
    void FormCreate();
    void FormActivate();
    void FormDestroy();
    void MakeCalendarStyle(std::uint8_t layoutItem, std::uint8_t daysMode);
    void CalendarMonthsFree();
    TMonthObj *FindMonth();
    void cboxCalendarStyleChange();
    void rgModeDaysClick();
    void mnExitClick();

    // --- month placement and painting (MainFormMonths.cpp) ---
    void ComboMonthChange();
    void MonthChange(std::uint8_t monthIndex);
    void MonthChangeSelect(std::uint8_t monthIndex, const QString &fileName, std::uint32_t colour);
    void mnOpenClick();
    // Paints the dates of a mark file of the jobdates.ini layout in blue over
    // the months shown, as the open command does with the file it asks for.
    void PaintMarkFile(const QString &fileName);
    // Paints into `content` the days that list `listName` of `fileName`
    // holds for the grid's month (`monthName`); `mode` says which of the two
    // is the section. FDatesList keeps the list read.
    void SetAndPaintDates(const QString &monthName, GridContent &content, std::uint8_t mode,
                          const QString &fileName, const QString &listName, std::uint32_t colour);
    // The five lists of reddates.ini (or of `fileName`), each in its colour.
    void SetRedDates(const QString &fileName, const QString &monthName, GridContent &content,
                     std::uint8_t mode);

    // --- day tooltips and the Paschalia (MainFormFeasts.cpp) ---
    void mnPaschaliaClick(Paschalia choice);
    // Gives the cells of a grid showing `month` (0..11) of `table` their
    // tooltips and paints the feasts of FPaschalia; runs after all mark files.
    void AnnotateDays(const TYear &table, TMonthObj *grid, std::uint8_t month,
                      GridContent &content);

    // --- year navigation (MainFormYears.cpp) ---
    void udYearChanging(bool &allowChange);
    void udYearClick(std::uint8_t button);
    void rgStyleClick();
    void edYearKeyDown(int key);
    void edYearKeyUp(int key);

    // Gives the window the outer size `width` x the layout's height: the
    // client area under the menu is the outer size less 6 x 46. Handlers that
    // change FFormWidth call it (bbtnEvent's click is followed by it anyway).
    void SetFormWidth(int width);

    // --- event panel, notes, date tools (MainFormNotes.cpp) ---
    void bbtnEventClick();
    void gbGroupYearClick();
    void bbtnEventRecordClick();
    void mnDateNumberClick();
    void ldate1Click();
    void ldate2Click();

    // --- dialogs (MainFormDialogs.cpp) ---
    void mnDatesClick();
    void mnPeriodClick();
    void mnSaveClick();
    void mnAboutClick();

    // --- the schedule layer (MainFormSchedule.cpp) ---
    void mnShowPeriodClick();
    void mnClearPeriodClick();
    // Paints perioday.ini over one grid of a fill, from the section of the
    // grid's own year, when the layer is shown; counts nothing.
    void PaintScheduleLayer(const TYear &aYear, const QString &monthName, GridContent &content);
    // A schedule was added in `colour`: the layer takes it and is shown.
    void ShowScheduleLayer(std::uint32_t colour);
    // --- iCalendar export and import (MainFormCalendarFiles.cpp) ---
    void mnExportICalendarClick();
    void mnImportICalendarClick();

    // --- what the day cells show besides their numbers, the legend under the
    //     grids and the keys that move the day (MainFormMarks.cpp,
    //     MainFormLegend.cpp, MainFormDayKeys.cpp) ---
    QAction *mnLegend = nullptr;   // "Условные обозначения", checkable
    TDayLegend *FLegend = nullptr; // the strip under the grids, shown with mnLegend
    // Which list painted each cell's number, per grid [column][row]: a
    // reddates.ini list (0..4), the mark file of the fill (5) or none (-1).
    using NumberSources = std::array<std::array<std::int8_t, 6>, 7>;
    std::array<std::array<NumberSources, 2>, 3> FNumberSources{};
    QString FMarkFileName; // the mark file of the last fill, and its colour
    std::uint32_t FMarkColour = clBlue;
    void mnLegendClick();
    // Marks the days of events.ini that have a note in `content` of a grid
    // showing `month` (0..11) of `table`.
    void PaintNoteLayer(const TYear &table, std::uint8_t month, GridContent &content);
    // The notes' marks of every grid anew, after a note was stored or deleted.
    void ShowNoteMarks();
    // Brings the legend to what the grids show now.
    void ShowLegend();
    // A key that moves the day, pressed on `grid`'s focused day; false for
    // a key it does not act on.
    bool DayKey(TMonthObj *grid, int key, Qt::KeyboardModifiers modifiers);
    // Gives a grid's cells their names for screen readers.
    void NameDays(const TYear &table, TMonthObj *grid, std::uint8_t month);

protected:
    bool event(QEvent *event) override; // window activation runs FormActivate
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Construction (MainForm.cpp).
    void BuildPanels();
    void BuildMainPanel();
    void BuildEventPanel();
    void BuildMenu();
    void BuildPaschaliaMenu(); // the "Пасхалия" submenu at the end of "Сервис"
    // The legend's menu item in "Сервис" and its strip, and the
    // notes' marks following the record button (MainFormLegend.cpp).
    void BuildDayLayers();
    // The legend's key of calendar.ini, written only once it is shown.
    void ReadLegendSetting(const TIniFile &ini, const QString &section);
    void WriteLegendSetting(TIniFile &ini, const QString &section);
    int LegendHeight() const; // 0 while the legend is hidden
    QAction *PaschaliaAction(Paschalia choice) const;
    // The Paschalia key of calendar.ini, written only once it is not "Нет".
    void ReadPaschaliaSetting(const TIniFile &ini, const QString &section);
    void WritePaschaliaSetting(TIniFile &ini, const QString &section);
    void ApplyFonts();
    void FollowCaption(const QLabel *caption, QLabel *value, int designLeft);
    void WireHandlers();
    void ReadSettings();  // step B of the start-up
    void SaveSettings();  // writes calendar.ini once, at close or destruction
    void PlacePanels();   // after a size change
    void ApplyFormSize(); // FFormWidth x FFormHeight
    TMonthObj *DefaultGrid() const;
    QString SettingsFileName() const;

    // Month placement (MainFormMonths.cpp). FillGrids places the months
    // around `monthIndex` in the grids and paints them (MonthChange,
    // MonthChangeSelect); RepaintGrids keeps the grids' numbers, names and
    // years and paints their colours anew (the open command). Both paint
    // reddates.ini, then `markFile` in `colour`, the schedule and the feasts.
    void FillGrids(std::uint8_t monthIndex, const QString &markFile, std::uint32_t colour);
    void RepaintGrids(std::uint8_t monthIndex, const QString &markFile, std::uint32_t colour);
    void PaintGrid(TMonthObj *grid, const GridPlacement &placement, const QString &markFile,
                   std::uint32_t colour);
    const TYear &YearTable(YearSource source) const;
    // The placement a grid was last filled with; none before its first fill.
    std::optional<GridPlacement> PlacementOf(const TMonthObj *grid) const;
    // The month a grid shows, in the year table of its placement; null before
    // its first fill and when its year is no longer that table's (the tables
    // changed and the grid was not filled again).
    const TMonth *MonthOfGrid(const TMonthObj *grid) const;

    // gbGroupYearClick from a cell, the group box or the activation. When it
    // fails, the grid state it failed on is remembered in FFailedState.
    void GridClick();
    // What gbGroupYearClick reads from the current grid: the same state gives
    // the same result, so a failure is known again by it.
    struct GridState {
        const TMonthObj *grid = nullptr;
        int day = 0;
        QString monthName;
        std::int32_t gridYear = 0;
        friend bool operator==(const GridState &, const GridState &) = default;
    };
    GridState StateOf(const TMonthObj *grid) const;

    // Frames the chosen day (the cell of FCurMonth's Day) and sets today's
    // number in bold wherever it is shown (MainFormMarks.cpp). Runs after
    // every change of FCurMonth, of its Day or of what the grids show.
    void ShowDayMarks();

    // Moves dtpEvent to the day of FCurMonth (MainFormNotes.cpp); throws
    // platform::DateConvertError when that day is no date.
    void GridDateToPicker();

    // Section and key of the note that could not be stored: while that date
    // is shown the memo keeps the typed text instead of the file's note.
    std::optional<std::pair<std::int32_t, QString>> FUnstoredNote;

    QDate FToday;
    int FFormHeight = 457;
    bool FSettingsSaved = false;
    // The grid state a click failed in. Closing the error box activates the
    // window, and an activation in that same state would only bring the same
    // box back, again and again; so it only focuses the day. Cleared with the
    // grids it points into.
    std::optional<GridState> FFailedState;
    // True while FormActivate runs. The error box it may show has its own
    // event loop, in which the activation of the box's closing can arrive:
    // FormActivate must not run again nested inside itself.
    bool FInActivation = false;

    // FormActivate runs when the window becomes the active window of the
    // program (first show, a box or dialog of the program closing), not when
    // the user comes back from another program: the activation that ends a
    // spell of the application being inactive is skipped, so what the user
    // was typing stays.
    void ApplicationStateChanged(Qt::ApplicationState state);
    enum class ProgramFocus {
        Here,      // the first show, or an activation of the program's own
        Away,      // the application went inactive: another program has the user
        ComingBack // the application is active again; its next activation is skipped
    };
    ProgramFocus FProgramFocus = ProgramFocus::Here;
};
