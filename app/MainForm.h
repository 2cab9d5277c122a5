// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the layouts of one, three or six month grids or a whole
// year, month and year navigation, the mark files, the event panel and the
// menu commands.
// Handlers are named after the widget and the event they answer (FormCreate,
// rgModeDaysClick, ...); the decisions they make live in small routines
// beside this class so that they test without a window.
//
// The handlers are spread over several files by subject:
//   MainForm.cpp         construction, settings, layouts, the features' places, exit
//   MainFormMonths.cpp   month placement, painting of the mark files and the
//                        layers, the chosen day's frame and today's mark, open command
//   MainFormYears.cpp    year spinner, typed year, style switch
//   MainFormNotes.cpp    event panel, notes, the months' notes, date tools
//   MainFormDialogs.cpp  red dates, schedule, export, about box
//
// Every feature beyond these is a unit of its own in a folder of app/
// (app/print/, app/worktime/, ...) that knows the window only as a
// CalendarWindow and is registered in RegisterFeatures, one line each.
#include "app/CalendarWindow.h"
#include "app/GridLayers.h"
#include "app/MainLayout.h"
#include "app/MonthPlacement.h"
#include "app/NoteMemo.h"
#include "app/WindowActivation.h"
#include "calendar/CalendarDay.h"
#include "calendar/DayLegend.h"
#include "calendar/MonthObjUnit.h"

#include <QDate>
#include <QDateTime>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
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
class QTimer;
class TIniFile;
class MonthNotesList;
class GridLayer;
struct DaySaying;
class WindowFeature;
class DayMenu;
class MenuPlaces;
class TodayClock;

namespace platform {
class DatePicker;
class RadioGroup;
class UpDown;
} // namespace platform

class TMainForm : public QMainWindow, public CalendarWindow {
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
    // The memo and the month list under it are made when first needed (the
    // panel shown, the memo asked for): null before that. NoteBox() and
    // MonthNotes() make them if need be.
    NoteMemo *meEvent = nullptr;
    NoteMemo *NoteBox();
    MonthNotesList *MonthNotes();

    QMenu *mnFile = nullptr;
    QAction *mnOpen = nullptr;
    QAction *mnSave = nullptr;
    QAction *mnRecordNote = nullptr; // "Запомнить заметку", Ctrl+S: the "+" button
    QAction *mnLine00 = nullptr;
    QAction *mnExit = nullptr;
    QMenu *mnService = nullptr;
    QAction *mnToday = nullptr; // "Сегодня", Ctrl+Home
    QAction *mnDateNumber = nullptr;
    QAction *mnDates = nullptr;
    QAction *mnPeriod = nullptr;
    QMenu *mnQuestion = nullptr;
    QAction *mnHelp = nullptr; // "Справка", F1
    QAction *mnAbout = nullptr;

    // --- state ---
    std::uint8_t FUpDownButton = 0; // 0 = up arrow, 1 = down arrow
    QStringList FDatesList;         // day list of the last SetAndPaintDates
    TMonthObj *FCurMonth = nullptr; // the grid the tools act on; not owned
    std::uint8_t FRows = 0;         // highest row index of the layout
    std::uint8_t FCols = 0;         // highest column index of the layout
    TYear FYearPrev;
    TYear FYearNext;
    // The days the date tools remember ("дата 1", "дата 2"): any day of the
    // calendar's range, in the style it was framed in.
    CalendarDay FDate1;
    CalendarDay FDate2;
    int FFormWidth = 510;
    bool FShowEventPanel = false;
    QString FAppDir;
    // [column][row]; the year layout fills all of them, the others three
    // columns and two rows at most.
    std::array<std::array<TMonthObj *, kMaxGridRows>, kMaxGridColumns> FMonths{};
    // What each grid was filled with, [column][row]: its month and year table
    // are known from here, never read back from its caption.
    std::array<std::array<std::optional<GridPlacement>, kMaxGridRows>, kMaxGridColumns>
        FPlacements{};
    TYear FYear;

    // --- start-up, settings, layouts (MainForm.cpp) ---
    void FormCreate();
    void FormActivate();
    void FormDestroy();
    void MakeCalendarStyle(std::uint8_t layoutItem, std::uint8_t daysMode);
    void CalendarMonthsFree();
    TMonthObj *FindMonth();
    // A day of `entered` took the focus (a click, a key, Tab or code): that
    // grid alone is the one FindMonth gives, whatever grid was entered before.
    void GridEntered(const TMonthObj *entered);
    // The grid "Даты…" and "Период…" take their day from.
    TMonthObj *GridOfDayCommand();
    void cboxCalendarStyleChange();
    void rgModeDaysClick();
    // The layout the grids were built for (an item of cboxCalendarStyle).
    std::uint8_t FLayout = kLayoutSixMonths;
    // The layout of months shown last: written as "CalendarStyle", also
    // while the year is shown, so that the key only ever holds a layout of
    // months (0, 1 or 2), never the year.
    std::uint8_t FMonthsLayout = kLayoutSixMonths;
    bool YearLayout() const { return FLayout == kLayoutYear; }
    void mnExitClick();

    // --- month placement and painting (MainFormMonths.cpp) ---
    void ComboMonthChange();
    // The user chose a month in ComboMonth: in the year layout the frame
    // goes to the same day of that month's grid; then ComboMonthChange.
    void ComboMonthChosen();
    void MonthChange(std::uint8_t monthIndex);
    void MonthChangeSelect(std::uint8_t monthIndex, const QString &fileName, std::uint32_t colour);
    void mnOpenClick();
    // Paints the dates of a mark file of the jobdates.ini layout in blue over
    // the months shown, as the open command does with the file it asks for.
    void PaintMarkFile(const QString &fileName);
    // Where SetAndPaintDates looks a day list up.
    enum class DatesSection : std::uint8_t {
        Month,      // section: the month's name; key: the list's name (reddates.ini)
        Year,       // section: the list's name, a year; key: the month's name
        YearCounted // as Year, and lCountDays shows how many days the list holds
    };
    // Paints into `content` the days that list `listName` of `fileName`
    // holds for the grid's month (`monthName`), looked up as `section` says.
    // FDatesList keeps the list read.
    void SetAndPaintDates(const QString &monthName, GridContent &content, DatesSection section,
                          const QString &fileName, const QString &listName, std::uint32_t colour);
    // The five lists of reddates.ini (or of `fileName`), each in its colour.
    void SetRedDates(const QString &fileName, const QString &monthName, GridContent &content,
                     DatesSection section);

    // --- year navigation (MainFormYears.cpp) ---
    void udYearChanging(bool &allowChange);
    void udYearClick(std::uint8_t button);
    void rgStyleClick();
    void edYearKeyDown(int key);
    void edYearKeyUp(int key);
    // Enter in the year box: the typed year is shown, or refused with a
    // message naming the range while the box goes back to the shown year.
    void ApplyTypedYear();
    // Goes back to today: its year and month in the grids, its day chosen.
    void mnTodayClick();
    bool ChooseMonth(std::int32_t year, int month) override;

    // Gives the window the outer size `width` x the layout's height: the
    // client area under the menu is the outer size less 6 x 46. Handlers that
    // change FFormWidth call it (bbtnEvent's click is followed by it anyway).
    void SetFormWidth(int width);

    // --- event panel, notes, date tools (MainFormNotes.cpp) ---
    void bbtnEventClick();
    void gbGroupYearClick();
    void bbtnEventRecordClick();
    void mnDateNumberClick();
    void ldate1Click() override;
    void ldate2Click() override;
    // The user chose `date` in the picker: the frame and the memo go to it
    // (the view moves when no grid shows its month).
    void dtpEventChange(const QDate &date);

    // The date the memo's note belongs to: the date the picker shows and the
    // framed day is. None while the framed day is no date the picker can
    // hold; the memo is then read-only.
    std::optional<QDate> NoteDate() const override { return FNoteDate; }
    void OpenFramedNote() override;
    void DeleteShownNote() override;
    void RestoreNote(const QDate &date, const QString &note) override;

    // Today's date changed (the window stayed open over midnight): today's
    // mark moves to it. The program's own clock calls it at every midnight;
    // tests call it to advance their injected today.
    void TodayChanged(const QDate &today);

    // --- dialogs (MainFormDialogs.cpp) ---
    void mnDatesClick();
    void mnPeriodClick();
    void mnSaveClick();
    void mnAboutClick();
    void mnHelpClick(); // the guide, in a window of its own
    // The mark file named on the command line: painted in blue, or, when it
    // cannot be read, reported in an error box once the window is up.
    void OpenMarkFileAtStart(const QString &fileName);

    // --- what the window offers its features (CalendarWindow) ---
    std::vector<TMonthObj *> Grids() const override;
    std::vector<ShownMonth> ShownMonths() const override;
    bool OldStyle() const override; // rgStyle shows the old style
    const TYear &ChosenYear() const override { return FYear; }
    int ChosenMonth() const override;
    QString YearsCaption() const override;
    QString MarkFile() const override { return FMarkFileName; }
    QDate Today() const override { return FToday; }
    MonthLook LookOfMonth(const TYear &table, std::uint8_t month) override;
    std::vector<LegendEntry> LegendOf(const std::vector<MonthLook> &months) const override;
    std::vector<LegendEntry> ShownLegend() const override;
    std::vector<const GridLayer *> Layers() const override { return FLayers.List(); }
    std::uint8_t Layout() const override { return FLayout; }
    // The framed day's note date: none when the framed day has none
    // (NoteDateOf).
    std::optional<QDate> FramedDate() const override;
    std::optional<CalendarDay> FramedDay() const override;
    CalendarDay ToolDay() const override;
    bool FrameDate(const QDate &date) override { return GoToNoteDate(date); }
    bool FrameDay(const CalendarDay &day) override;
    void FillGridsAgain() override { ComboMonthChange(); }
    void ShowWeekStrips(bool shown) override;
    void PlaceUnderGrids(QWidget *strip, std::function<int(int width)> heightFor) override;
    void FitWindow() override { ApplyFormSize(); }
    void PlaceUnderNote(QWidget *lines) override;
    QString DataFolder() const override { return FAppDir; }
    QString DataFile(const QString &name) const override;
    QWidget *DialogParent() override { return this; }
    QAction *AddMenuItem(MenuPlace place, const QString &text, const char *name) override;
    QMenu *AddSubmenu(MenuPlace place, const QString &text, const char *name) override;
    void AddMenuSeparator(MenuPlace place) override;
    void AddDayMenuItem(DayMenuPlace place, const QString &text, const char *name,
                        std::function<void(const CalendarDay &)> act,
                        std::function<bool(const CalendarDay &)> applies) override;
    // The feature of type F (tests and benchmarks reach its members so).
    template <class F> F *Feature() const
    {
        for (WindowFeature *feature : FFeatures)
            if (auto *found = dynamic_cast<F *>(feature))
                return found;
        return nullptr;
    }

    // --- what the day cells show besides their numbers (MainFormMonths.cpp) ---
    // Which list painted each cell's number, per grid [column][row].
    std::array<std::array<NumberSources, kMaxGridRows>, kMaxGridColumns> FNumberSources{};
    QString FMarkFileName; // the mark file of the last fill, and its colour
    std::uint32_t FMarkColour = clBlue;
    MarkFileLook MarkLook() const; // what the blue dates are: jobdates.ini or a file opened
    // What the cells of month `month` (0..11) of `table` show, worked out
    // whole and shown once (a cell marked by several lists shows the last
    // colour): reddates.ini, `markFile` in `colour` (its list looked up as
    // `section` says), the grids' layers under and over the numbers. The
    // grids and the printed pages both take their months from here.
    MonthLook MonthContent(const TYear &table, std::uint8_t month, const QString &markFile,
                           std::uint32_t colour, DatesSection section);
    // The notes' marks of every grid anew, after a note was stored or deleted.
    void ShowNoteMarks();
    void CellsChanged() override;

    // --- the notes of the months shown, under the memo (MainFormNotes.cpp) ---
    QLabel *lMonthNotes = nullptr;          // "Заметки месяца", under the memo
    MonthNotesList *lbMonthNotes = nullptr; // the notes of the months shown
    // Goes to `date` as a click on its day does: the months, the year and
    // the memo follow (the memo's unrecorded text asked about), and the day
    // takes the focus. False when the user chose to stay.
    bool GoToNoteDate(const QDate &date);
    // The month list shows what events.ini holds for the months shown.
    void ShowMonthNotes();
    // Closes as the user's close does but asks nothing: the memo's
    // unrecorded text is kept for the next start to ask about (the system
    // ends the program; nobody may be there to answer).
    void CloseKeepingNote();

protected:
    bool event(QEvent *event) override; // window activation runs FormActivate
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Construction (MainForm.cpp).
    void BuildPanels();
    void BuildMainPanel();
    void BuildEventPanel();
    // Makes the memo and the month list, placed, in the Tab order and showing
    // what the panel's other controls show.
    void BuildNoteBox();
    void BuildMenu();
    // The memo from `top`, the month list under it, `height` in all.
    void PlaceNoteBox(int top, int height);
    void ApplyFonts();
    void FollowCaption(const QLabel *caption, QLabel *value, int placedLeft);
    void WireHandlers();
    // The year layout's key, written only once it is shown (MainForm.cpp).
    void ReadYearLayoutSetting(const TIniFile &ini, const QString &section);
    void WriteYearLayoutSetting(TIniFile &ini, const QString &section);
    // Sizes and places the grids for the days mode and the week numbers,
    // then the panels and the window around them.
    void PlaceGrids();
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
    // fails, the grid state it failed on is remembered in FActivation.
    void GridClick();
    GridState StateOf(const TMonthObj *grid) const;

    // Frames the chosen day (the cell of FCurMonth's Day) and sets today's
    // number in bold wherever it is shown. Runs after every change of
    // FCurMonth, of its Day or of what the grids show.
    void ShowDayMarks();

    // --- the memo follows the framed day (MainFormNotes.cpp) ---
    // FCurMonth's Day in the style shown; throws platform::DateConvertError
    // when its month lacks that day.
    CalendarDay GridDay() const;
    // "дата 1" remembers the tools' day (its click, and every activation).
    void RememberFirstDate();
    // While the memo has no date: the picker names the framed day, and both
    // say why it has no note.
    void ShowWhyNoNote();
    // After anything that may have moved the frame: when the framed day is
    // another date than the memo's, the unrecorded text of the memo is asked
    // about, then the picker and the memo follow the frame. `reload` loads
    // the note again also when the date stayed and the memo holds no
    // changes. Returns false when the user chose to stay: the view was put
    // back as it was.
    bool FollowFramedDay(bool reload);
    // Before the memo's date is left: asks about unrecorded text ("Да"
    // records it, "Нет" drops it). False when the user stays, or when the
    // text could not be recorded (the error box said why).
    bool LeaveNote();
    // The picker, the memo and FNoteDate show `date`'s note (none: no date).
    void ShowNoteOf(const std::optional<QDate> &date);
    // The memo shows FNoteDate's stored note; without a date it is empty and
    // read-only.
    void LoadNote();
    // The memo holds text not recorded yet.
    bool NoteChanged() const;
    // Stores the memo's text as the note of FNoteDate; throws when it cannot.
    // The features hear what the date held before.
    void RecordNote();
    // Writes `note` as the note of `date` (empty: deletes it); throws when it
    // cannot. The month list and the features follow.
    void StoreNote(const QDate &date, const QString &note);
    // A day cell of `grid` was entered: it is the current grid. Throws
    // platform::DateConvertError, the frame put back, when its day is no date.
    void EnterGrid(TMonthObj *grid);
    // The grid that shows `month` (0..11) of the stored year `gridYear`, or null.
    TMonthObj *GridShowing(std::int32_t gridYear, int month) const;

    // What the user sees, to come back to when they choose to stay.
    struct ShownView {
        int layout = kLayoutSixMonths; // item of cboxCalendarStyle
        int style = kStyleNew;         // item of rgStyle
        int month = 0;                 // item of ComboMonth
        int year = 0;                  // position of udYear
        int column = 0;                // slot of FCurMonth
        int row = 0;
        std::uint8_t day = 0; // FCurMonth's Day
    };
    ShownView CurrentView() const;
    void RestoreView(const ShownView &view);
    // The three year tables for the spinner's year in the chosen style, and
    // the day count of the year.
    void BuildYearTables();

    // The date of the memo's note (the picker's date); see NoteDate().
    std::optional<QDate> FNoteDate;
    ShownView FShownView;    // the view in which FNoteDate was chosen
    bool FRestoring = false; // RestoreView runs: the frame follows nothing

    // The features (children of the window) and their layers, in the order
    // of registration; RegisterFeatures makes them (MainForm.cpp).
    std::vector<WindowFeature *> FFeatures;
    GridLayers FLayers;
    void RegisterFeatures();
    class YearLayoutKey;
    template <class F> void Register();
    std::unique_ptr<DayMenu> FDayMenu;       // a right click on a day
    std::unique_ptr<MenuPlaces> FMenuPlaces; // where the features' menu items go
    int StripHeight() const;                 // of the strip under the grids; 0 while none shows
    bool FWeekStrips = false;                // the grids show their week numbers
    QWidget *FStripUnderGrids = nullptr;
    std::function<int(int width)> FStripHeight;
    QWidget *FUnderNote = nullptr; // a feature's lines under the memo

    TodayClock *FTodayClock = nullptr; // today's mark follows it over midnight

    QDate FToday;
    int FFormHeight = 457;
    int FMainPanelWidth = kMainPanelWidth; // wider for the year, or with week numbers
    bool FSettingsSaved = false;
    bool FKeepNoteOnClose = false; // CloseKeepingNote: the close asks nothing
    WindowActivation FActivation;  // when FormActivate runs; see WindowActivation.h

    // The application turned active or inactive (see WindowActivation).
    void ApplicationStateChanged(Qt::ApplicationState state);
};
