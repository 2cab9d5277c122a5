// SPDX-License-Identifier: GPL-3.0-or-later
// The event panel (one note per date in events.ini, the memo and the list of
// the notes of the months shown under it) and the two date tools.
#include "app/DateTools.h"
#include "app/EventNotes.h"
#include "app/MainForm.h"
#include "app/MainLayout.h"
#include "app/MonthNotesList.h"
#include "app/NoteDay.h"
#include "app/NoteMemo.h"
#include "app/NoteQuestion.h"
#include "app/WindowFeature.h"

#include "calendar/DayToolTip.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/DatePicker.h"
#include "platform/DateText.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/HandlerGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QToolButton>
#include <initializer_list>

namespace {

QString EventsFileName(const QString &appDir)
{
    return JoinPath(appDir, kEventsFileName);
}

// A remembered day in label `which` of the dates panel, in the window's face
// at its size: a date of a five-digit or negative year is longer than the
// panel was laid out for, and takes its form without leading zeros, or, when
// that is still too long, is cut with an ellipsis. The tooltip and the name a
// screen reader hears hold the whole date.
void ShowRememberedDay(QLabel *label, int which, const QFont &font, const CalendarDay &day)
{
    const QString whole = DayText(day.date);
    const int room = label->parentWidget()->contentsRect().right() + 1 - label->x();
    label->setFont(font);
    const QFontMetrics metrics(font);
    QString shown = metrics.elidedText(whole, Qt::ElideRight, room);
    for (const QString &form : RememberedDayForms(day.date))
        if (metrics.horizontalAdvance(form) <= room) {
            shown = form;
            break;
        }
    label->setText(shown);
    label->setToolTip(RememberedDayToolTip(which, whole));
    label->setAccessibleName(RememberedDayName(which, whole));
    label->adjustSize();
    label->resize(std::min(label->width(), room),
                  label->height()); // the text fits: no spare pixel over the frame
}

} // namespace

// FCurMonth's Day in the style shown; throws platform::DateConvertError
// when its month lacks that day.
CalendarDay TMainForm::GridDay() const
{
    // Day, month and the grid's year, in the style shown: any day of the
    // calendar's range. A Day the month lacks (a grid's day never entered, or
    // carried into a shorter month) raises DateConvertError with the date as
    // the user would write it, "Day.Month.Year", never the stored year.
    const std::optional<GridPlacement> placed = PlacementOf(FCurMonth);
    const int month = placed ? placed->month + 1 : 0; // 0: no month, no date
    const CalendarDay day{{FCurMonth->GridYear, month, FCurMonth->Day}, OldStyle()};
    if (!IsDateOfStyle(day.date, day.oldStyle))
        throw platform::DateConvertError(QStringLiteral("%1.%2.%3")
                                             .arg(FCurMonth->Day)
                                             .arg(month)
                                             .arg(EnteredYear(FCurMonth->GridYear)));
    return day;
}

std::optional<CalendarDay> TMainForm::FramedDay() const
{
    const std::optional<GridPlacement> placed = PlacementOf(FCurMonth);
    if (!placed || FCurMonth->Day == 0)
        return std::nullopt;
    // The day the frame is on: the grid's Day, or the month's last day when
    // the month is shorter (as the activation focuses it).
    int day = FCurMonth->Day;
    if (const TMonth *shown = MonthOfGrid(FCurMonth))
        day = std::min<int>(day, shown->Days);
    const CalendarDay framed{{FCurMonth->GridYear, placed->month + 1, day}, OldStyle()};
    if (!IsDateOfStyle(framed.date, framed.oldStyle))
        return std::nullopt;
    return framed;
}

std::optional<QDate> TMainForm::FramedDate() const
{
    const std::optional<CalendarDay> framed = FramedDay();
    return framed ? NoteDateOf(framed->date) : std::nullopt;
}

CalendarDay TMainForm::ToolDay() const
{
    if (const std::optional<CalendarDay> framed = FramedDay())
        return *framed;
    // No day framed: the picker's date, whose numbers are those of the style shown.
    const QDate date = dtpEvent->Date();
    return {{date.year(), date.month(), date.day()}, OldStyle()};
}

// After anything that may have moved the frame: when the framed day is
// another date than the memo's, the unrecorded text of the memo is asked
// about, then the picker and the memo follow the frame. `reload` loads
// the note again also when the date stayed and the memo holds no
// changes. Returns false when the user chose to stay: the view was put
// back as it was.
bool TMainForm::FollowFramedDay(bool reload)
{
    if (!FCurMonth || FRestoring)
        return true;
    const std::optional<QDate> framed = FramedDate();
    // Another date, and also the same date in another style or layout, is
    // another day seen: the memo is asked about.
    const ShownView view = CurrentView();
    const bool same =
        framed == FNoteDate && view.style == FShownView.style && view.layout == FShownView.layout;
    if (same) {
        if (reload && !NoteChanged())
            ShowNoteOf(framed); // a note changed in the file meanwhile shows
    } else if (!LeaveNote()) {
        RestoreView(FShownView);
        return false;
    } else {
        ShowNoteOf(framed);
    }
    ShowWhyNoNote(); // another day without a note date is named
    FShownView = CurrentView();
    return true;
}

// Before the memo's date is left: asks about unrecorded text ("Да"
// records it, "Нет" drops it). False when the user stays, or when the
// text could not be recorded (the error box said why).
bool TMainForm::LeaveNote()
{
    if (!FNoteDate || !NoteChanged())
        return true;
    NoteAnswer answer = NoteAnswer::Stay;
    {
        // The box's closing activates the window, maybe before the box's own
        // loop ends: the activation must not run into this half-done move.
        FActivation.BeginRun();
        const auto done = qScopeGuard([this] { FActivation.EndRun(); });
        answer = AskToSaveNote(*FNoteDate);
    }
    switch (answer) {
    case NoteAnswer::Stay:
        return false;
    case NoteAnswer::Drop:
        meEvent->DropChanges();
        return true;
    case NoteAnswer::Record:
        break;
    }
    // Not recorded: the error box tells why, and the user stays with the text.
    bool recorded = false;
    platform::RunGuarded([&] {
        RecordNote();
        recorded = true;
    });
    return recorded;
}

void TMainForm::ShowNoteOf(const std::optional<QDate> &date)
{
    FNoteDate = date;
    dtpEvent->setEnabled(date.has_value());
    if (date) {
        dtpEvent->SetDate(*date);
        dtpEvent->setToolTip(kNoteDateHint);
    }
    if (meEvent)
        LoadNote();
    ShowWhyNoNote();
    for (WindowFeature *feature : FFeatures)
        feature->NoteDateShown(date);
}

// While the memo has no date: the picker names the framed day, and both
// say why it has no note.
void TMainForm::ShowWhyNoNote()
{
    if (FNoteDate)
        return;
    // Said calmly where the date and the note would be: the framed day, and
    // why it has no note.
    const std::optional<CalendarDay> framed = FramedDay();
    const QString reason = NoNoteReason(framed);
    dtpEvent->ShowNoDate(framed ? DayText(framed->date) : QString());
    dtpEvent->setToolTip(reason);
    if (meEvent)
        meEvent->setPlaceholderText(reason);
}

// The memo shows FNoteDate's stored note; without a date it is empty and
// read-only.
void TMainForm::LoadNote()
{
    meEvent->setEnabled(FNoteDate.has_value());
    meEvent->setPlaceholderText(QString());
    if (!FNoteDate) {
        meEvent->SetNote(QString());
        return;
    }
    const QString fileName = EventsFileName(FAppDir);
    // No file yet: no date has a note.
    meEvent->SetNote(platform::FileExists(fileName)
                         ? ReadNote(fileName, FNoteDate->year(), platform::DateToText(*FNoteDate))
                         : QString());
}

bool TMainForm::NoteChanged() const
{
    return meEvent && meEvent->HasUnrecordedChanges(); // a memo not made yet holds no text
}

// Stores the memo's text as the note of FNoteDate; throws when it cannot.
// The features hear what the date held before.
void TMainForm::RecordNote()
{
    const QString note = meEvent->Note();
    const QDate date = *FNoteDate;
    const QString fileName = EventsFileName(FAppDir);
    const QString before = platform::FileExists(fileName)
                               ? ReadNote(fileName, date.year(), platform::DateToText(date))
                               : QString();
    StoreNote(date, note);
    meEvent->MarkRecorded();
    if (before != note)
        for (WindowFeature *feature : FFeatures)
            feature->NoteRecorded(date, before);
}

// Writes `note` as the note of `date` (empty: deletes it); throws when it
// cannot. The month list and the features follow.
void TMainForm::StoreNote(const QDate &date, const QString &note)
{
    const QString fileName = EventsFileName(FAppDir);
    if (!note.isEmpty() && !platform::FileExists(fileName))
        platform::CreateEmptyFile(fileName); // "Не удаётся создать файл %s"
    // The note is filed under its own date's year, whatever the grids show.
    const std::int32_t section = date.year();
    const QString key = platform::DateToText(date);
    // An empty memo removes the date's note; any other text is stored as it
    // is, blanks included.
    const bool stored = note.isEmpty() ? DeleteNote(fileName, section, key)
                                       : WriteNote(fileName, section, key, note);
    if (!stored)
        throw platform::IniWriteError(QDir::toNativeSeparators(fileName));
    // The month list and the search show the note as stored, or no more.
    ShowMonthNotes();
    // The search looks again; a deleted note's reminder is asked about by
    // its feature.
    for (WindowFeature *feature : FFeatures)
        feature->NoteStored(date);
}

void TMainForm::OpenFramedNote()
{
    if (FFormWidth == kFormWidthPanelHidden) {
        bbtnEventClick();
        ApplyFormSize();
        ShowDayMarks();
    }
    meEvent->setFocus(Qt::ShortcutFocusReason);
}

TMonthObj *TMainForm::GridShowing(std::int32_t gridYear, int month) const
{
    for (std::size_t c = 0; c < FMonths.size(); ++c)
        for (std::size_t r = 0; r < FMonths[c].size(); ++r)
            if (FMonths[c][r] && FPlacements[c][r] && FPlacements[c][r]->month == month &&
                FMonths[c][r]->GridYear == gridYear)
                return FMonths[c][r];
    return nullptr;
}

ShownView TMainForm::CurrentView() const
{
    ShownView view{cboxCalendarStyle->currentIndex(),
                   rgStyle->ItemIndex(),
                   ComboMonth->currentIndex(),
                   udYear->Position(),
                   0,
                   0,
                   FCurMonth ? FCurMonth->Day : std::uint8_t(0)};
    for (int c = 0; c <= FCols; ++c)
        for (int r = 0; r <= FRows; ++r)
            if (FMonths[c][r] == FCurMonth) {
                view.column = c;
                view.row = r;
            }
    return view;
}

void TMainForm::RestoreView(const ShownView &view)
{
    FRestoring = true;
    const auto done = qScopeGuard([this] { FRestoring = false; });
    const bool layout = cboxCalendarStyle->currentIndex() != view.layout;
    const bool tables = rgStyle->ItemIndex() != view.style || udYear->Position() != view.year;
    const bool months = ComboMonth->currentIndex() != view.month;
    if (layout) {
        cboxCalendarStyle->setCurrentIndex(view.layout);
        MakeCalendarStyle(static_cast<std::uint8_t>(view.layout),
                          DaysModeOf(rgModeDays->ItemIndex()));
    }
    {
        const QSignalBlocker quiet(rgStyle); // its click would rebuild the tables once more
        rgStyle->SetItemIndex(view.style);
    }
    udYear->SetPosition(static_cast<qint16>(view.year));
    ComboMonth->setCurrentIndex(view.month);
    if (layout || tables)
        BuildYearTables();
    if (layout || tables || months)
        ComboMonthChange();
    FCurMonth = FMonths[view.column][view.row];
    if (FCurMonth)
        FCurMonth->Day = view.day;
    ShowDayMarks();
}

// A day cell of `grid` was entered: it is the current grid. Throws
// platform::DateConvertError, the frame put back, when its day is no date.
void TMainForm::EnterGrid(TMonthObj *grid)
{
    FCurMonth = grid;
    try {
        GridDay();
    } catch (const platform::DateConvertError &) {
        // A day that is no date goes to the error box; the frame goes back to
        // the day the picker and the memo still show.
        RestoreView(FShownView);
        throw;
    }
}

void TMainForm::bbtnEventClick()
{
    // The panel state switches in full before the picker is moved, so a grid
    // date that cannot be shown (error box) never leaves the width, the
    // caption and FShowEventPanel disagreeing.
    const bool show = FFormWidth == kFormWidthPanelHidden;
    if (!show && !LeaveNote())
        return; // "Отмена": the panel stays
    if (show)
        NoteBox();
    bbtnEvent->setText(show ? QStringLiteral("<<") : QStringLiteral(">>"));
    FShowEventPanel = show;
    SetFormWidth(show ? kFormWidthPanelShown : kFormWidthPanelHidden); // sets FFormWidth
    if (!show)
        return;
    // A day entered since (by the keyboard) is the chosen one; otherwise the
    // frame stays where it is.
    if (TMonthObj *entered = FindMonth())
        EnterGrid(entered);
    FollowFramedDay(false);
}

void TMainForm::gbGroupYearClick()
{
    // A click on the day that already has the focus enters no cell: the
    // frame stays where it is, and so does the memo's date.
    if (TMonthObj *entered = FindMonth())
        EnterGrid(entered);
    FollowFramedDay(true);
}

void TMainForm::bbtnEventRecordClick()
{
    if (!FNoteDate) {
        platform::ShowMessage(NoNoteReason(FramedDay())); // the memo keeps its text
        return;
    }
    // A note of more than one line is deleted only when the user says so
    // (one line comes back as easily with "Отменить").
    if (meEvent->Note().isEmpty()) {
        const QString fileName = EventsFileName(FAppDir);
        const QString stored =
            platform::FileExists(fileName)
                ? ReadNote(fileName, FNoteDate->year(), platform::DateToText(*FNoteDate))
                : QString();
        if (stored.contains(QLatin1Char('\n')) &&
            !platform::ConfirmBox(QStringLiteral("Удалить заметку %1 (строк: %2)?")
                                      .arg(platform::DateToText(*FNoteDate))
                                      .arg(stored.count(QLatin1Char('\n')) + 1)))
            return;
    }
    RecordNote(); // a failure goes to the error box; the memo keeps the text and its date
}

// The user chose `date` in the picker: the frame and the memo go to it
// (the view moves when no grid shows its month).
void TMainForm::dtpEventChange(const QDate &date)
{
    if (date == FNoteDate)
        return;
    if (!LeaveNote()) {
        if (FNoteDate)
            dtpEvent->SetDate(*FNoteDate); // "Отмена": the picker goes back
        return;
    }
    // The frame goes to the date: in the grid that shows its month, or in the
    // chosen month of the view moved there.
    const int month = date.month() - 1;
    TMonthObj *grid = GridShowing(date.year(), month);
    if (!grid) {
        FRestoring = true; // the memo is given its date below
        const auto done = qScopeGuard([this] { FRestoring = false; });
        udYear->SetPosition(static_cast<qint16>(date.year()));
        ComboMonth->setCurrentIndex(month);
        BuildYearTables();
        ComboMonthChange();
        grid = DefaultGrid();
    }
    FCurMonth = grid;
    if (FCurMonth)
        FCurMonth->Day = static_cast<std::uint8_t>(date.day());
    ShowDayMarks();
    ShowNoteOf(date);
    FShownView = CurrentView();
}

void TMainForm::mnDateNumberClick()
{
    platform::ShowMessage(DateNumberMessage(DayText(ToolDay().date)));
}

void TMainForm::RememberFirstDate()
{
    FDate1 = ToolDay();
    ShowRememberedDay(ldate1, 1, EventPanel->font(), FDate1);
}

void TMainForm::ldate1Click()
{
    RememberFirstDate();
}

void TMainForm::ldate2Click()
{
    FDate2 = ToolDay();
    ShowRememberedDay(ldate2, 2, EventPanel->font(), FDate2);
    platform::ShowMessage(DaysBetweenMessage(FDate1, FDate2));
}

// --- the memo box and the notes of the months shown -------------------------

NoteMemo *TMainForm::NoteBox()
{
    if (!meEvent)
        BuildNoteBox();
    return meEvent;
}

MonthNotesList *TMainForm::MonthNotes()
{
    NoteBox();
    return lbMonthNotes;
}

// Makes the memo and the month list, placed, in the Tab order and showing
// what the panel's other controls show. They are the dearest part of a
// start, and a first start hides the panel they are on: they are made when
// it first shows.
void TMainForm::BuildNoteBox()
{
    meEvent = new NoteMemo(EventPanel);
    meEvent->setObjectName(QStringLiteral("meEvent"));
    meEvent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meEvent->setFont(rgModeDays->font());
    meEvent->setAccessibleName(QStringLiteral("Заметка"));
    lMonthNotes = new QLabel(QStringLiteral("Заметки месяца"), EventPanel);
    lMonthNotes->setObjectName(QStringLiteral("lMonthNotes"));
    lbMonthNotes = new MonthNotesList(EventPanel);
    lbMonthNotes->setAccessibleName(lMonthNotes->text());
    // After the click is over: the list may change under it (the memo's text
    // recorded on the way).
    connect(lbMonthNotes, &MonthNotesList::dateClicked, this,
            platform::Guarded([this](const QDate &date) { GoToNoteDate(date); }),
            Qt::QueuedConnection);
    // Tab goes from the date picker to the memo, the list, then the grids.
    QWidget::setTabOrder(dtpEvent->FocusBox(), meEvent);
    QWidget::setTabOrder(meEvent, lbMonthNotes);
    for (QWidget *widget : std::initializer_list<QWidget *>{meEvent, lMonthNotes, lbMonthNotes})
        widget->show();
    PlacePanels();
    LoadNote();
    ShowMonthNotes();
}

// The memo from `top`, the month list under it, `height` in all.
void TMainForm::PlaceNoteBox(int top, int height)
{
    if (!meEvent)
        return; // not made yet: placed when it is
    // The memo keeps the larger part; the month list takes two fifths; a
    // feature's lines under the memo take from the memo.
    const int caption = lMonthNotes->sizeHint().height();
    const int list = std::max(height * 2 / 5, 0);
    const int lines = FUnderNote && !FUnderNote->isHidden()
                          ? std::min(FUnderNote->sizeHint().height(), height - caption - list)
                          : 0;
    const int memo = std::max(height - caption - list - lines, 0);
    meEvent->setGeometry(0, top, kEventPanelWidth, memo);
    if (FUnderNote)
        FUnderNote->setGeometry(0, top + memo, kEventPanelWidth, std::max(lines, 0));
    lMonthNotes->setGeometry(2, top + memo + lines, kEventPanelWidth - 2, caption);
    lbMonthNotes->setGeometry(0, top + memo + lines + caption, kEventPanelWidth, list);
}

// Goes to `date` as a click on its day does: the months, the year and
// the memo follow (the memo's unrecorded text asked about), and the day
// takes the focus. False when the user chose to stay.
bool TMainForm::GoToNoteDate(const QDate &date)
{
    if (date != FNoteDate) {
        // The picker's road: the memo asked about, the view moved when no
        // grid shows the month.
        dtpEventChange(date);
        if (FNoteDate != date)
            return false;
    }
    TMonthObj *grid = GridShowing(date.year(), date.month() - 1);
    const TMonth *shown = MonthOfGrid(grid);
    if (!grid || !shown)
        return false;
    // Then the day is entered and clicked, as with the mouse.
    const DayCell cell = CellOfDay(date.day() - 1, shown->FirstDay);
    grid->DaySetFocus(cell.weekday, cell.week);
    GridClick();
    if (FFormWidth == kFormWidthPanelHidden) {
        // The note is what was looked for: the panel shows it.
        bbtnEventClick();
        ApplyFormSize();
        ShowDayMarks();
    }
    return true;
}

void TMainForm::ShowMonthNotes()
{
    if (!lbMonthNotes)
        return; // still being built
    std::vector<MonthNotesList::Month> months;
    for (const auto &column : FMonths)
        for (TMonthObj *grid : column) {
            const std::optional<GridPlacement> placed = PlacementOf(grid);
            if (placed && MonthOfGrid(grid))
                months.push_back({grid->GridYear, placed->month + 1});
        }
    lbMonthNotes->ShowMonths(JoinPath(FAppDir, kEventsFileName), months);
}
