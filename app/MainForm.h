// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the layouts of month grids, month and year navigation,
// the mark files, the event panel and the design's dialogs, a file a subject
// (each section below names its file). Handlers are named after the widget
// and the event they answer. Every feature beyond these is a unit of
// app/<feature>/ that knows the window only as the WindowSwitchboard it is
// given (a CalendarWindow), registered in RegisterFeatures in one line.
#include "app/MainLayout.h"
#include "app/MonthPlacement.h"
#include "app/NoteFollower.h"
#include "app/NoteMemo.h"
#include "app/ShownGrids.h"
#include "app/WindowActivation.h"
#include "app/WindowFeatures.h"
#include "app/WindowSwitchboard.h"
#include "calendar/CalendarDay.h"
#include "calendar/MonthObjUnit.h"

#include <QDate>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QMenu;
class GridFill;
class MonthNotesList;
class MonthNotesPanel;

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
    // Made when first needed, by NoteBox() or MonthNotes(): null before.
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
    QAction *mnDateNumber = nullptr;
    QAction *mnDates = nullptr;
    QAction *mnPeriod = nullptr;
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
    // "дата 1" and "дата 2": any day of the range, in the style framed in.
    CalendarDay FDate1;
    CalendarDay FDate2;
    int FFormWidth = 510;
    bool FShowEventPanel = false;
    QString FAppDir;
    // [column][row]; the year fills all, the others three by two at most.
    std::array<std::array<TMonthObj *, kMaxGridRows>, kMaxGridColumns> FMonths{};
    TYear FYear;

    // --- start-up, settings, layouts (MainForm.cpp) ---
    void FormCreate();
    void FormActivate();
    void FormDestroy();
    void MakeCalendarStyle(std::uint8_t layoutItem, std::uint8_t daysMode);
    void CalendarMonthsFree();
    TMonthObj *FindMonth();
    void GridEntered(const TMonthObj *entered);
    TMonthObj *GridOfDayCommand();
    void cboxCalendarStyleChange();
    void rgModeDaysClick();
    // The layout the grids were built for (an item of cboxCalendarStyle).
    std::uint8_t FLayout = kLayoutSixMonths;
    // The layout of months shown last, written as "CalendarStyle" (never the year).
    std::uint8_t FMonthsLayout = kLayoutSixMonths;
    bool YearLayout() const { return FLayout == kLayoutYear; }
    void mnExitClick();
    // Closes asking nothing: the memo's unrecorded text is kept for the next start.
    void CloseKeepingNote();

    // --- month placement and painting (MainFormMonths.cpp) ---
    void ComboMonthChange();
    void ComboMonthChosen();
    void MonthChange(std::uint8_t monthIndex);
    void MonthChangeSelect(std::uint8_t monthIndex, const QString &fileName, std::uint32_t colour);
    void mnOpenClick();
    // Paints a mark file's dates in blue, as the open command does.
    void PaintMarkFile(const QString &fileName);
    // Where SetAndPaintDates looks a day list up.
    enum class DatesSection : std::uint8_t {
        Month,      // section: the month's name; key: the list's name (reddates.ini)
        Year,       // section: the list's name, a year; key: the month's name
        YearCounted // as Year, and lCountDays shows how many days the list holds
    };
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
    void ApplyTypedYear();
    bool ChooseMonth(std::int32_t year, int month);

    void SetFormWidth(int width);

    // --- event panel, notes, date tools (MainFormNotes.cpp) ---
    void bbtnEventClick();
    void gbGroupYearClick();
    void bbtnEventRecordClick();
    void mnDateNumberClick();
    void ldate1Click();
    void ldate2Click();
    void dtpEventChange(const QDate &date);

    std::optional<QDate> NoteDate() const { return FNotes.Date(); }

    // --- dialogs (MainFormDialogs.cpp) ---
    void mnDatesClick();
    void mnPeriodClick();
    void mnSaveClick();
    void mnAboutClick();
    // The mark file named on the command line, painted in blue or reported.
    void OpenMarkFileAtStart(const QString &fileName);

    // --- what the window's own code and its features both read ---
    bool OldStyle() const; // rgStyle shows the old style
    std::optional<CalendarDay> FramedDay() const;
    CalendarDay ToolDay() const;
    // The window as its features see it (tests reach it so).
    WindowSwitchboard &Switchboard() { return FSwitchboard; }
    // The feature of type F (tests and benchmarks reach its members so).
    template <class F> F *Feature() const { return FFeatures.Find<F>(); }

protected:
    bool event(QEvent *event) override; // window activation runs FormActivate
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Construction (MainForm.cpp).
    void BuildPanels();
    void BuildMainPanel();
    void BuildEventPanel();
    void BuildNoteBox();
    void BuildMenu();
    void PlaceNoteBox(int top, int height);
    void ApplyFonts();
    void WireHandlers();
    void PlaceGrids();
    void ReadSettings();  // step B of the start-up
    void SaveSettings();  // writes calendar.ini once, at close or destruction
    void PlacePanels();   // after a size change
    void ApplyFormSize(); // FFormWidth x FFormHeight
    TMonthObj *DefaultGrid() const;

    // The grids' fill, and what it leaves for the legend (MonthChange runs it).
    std::unique_ptr<GridFill> FFill;
    friend class GridFill;
    // Which month each grid shows (the placement of its last fill).
    ShownGrids FShown{FMonths, FYearPrev, FYear, FYearNext};

    void GridClick();    // gbGroupYearClick, its failure remembered (MainForm.cpp)
    void ShowDayMarks(); // the frame and today's mark (MainFormMonths.cpp)

    // --- the frame and the tools' days (MainFormNotes.cpp) ---
    CalendarDay GridDay() const;
    // "дата 1" remembers the tools' day (its click, and every activation).
    void RememberFirstDate();
    void EnterGrid(TMonthObj *grid);
    void BuildYearTables();

    // The memo's date, which follows the framed day; see NoteDate().
    NoteFollower FNotes{*this};
    friend class NoteFollower;
    std::unique_ptr<MonthNotesPanel> FMonthNotes; // "Заметки месяца", made with the memo

    // The features (children of the window) and their layers; RegisterFeatures
    // makes them (MainForm.cpp) with the switchboard, the window as they see it.
    WindowFeatures FFeatures;
    WindowSwitchboard FSwitchboard{*this};
    friend class WindowSwitchboard;
    void RegisterFeatures();

    QDate FToday;
    int FFormHeight = 457;
    int FMainPanelWidth = kMainPanelWidth; // wider for the year, or with week numbers
    bool FSettingsSaved = false;
    bool FKeepNoteOnClose = false; // CloseKeepingNote: the close asks nothing
    WindowActivation FActivation;  // when FormActivate runs; see WindowActivation.h
};
