// SPDX-License-Identifier: GPL-3.0-or-later
// The event panel (one note per date in events.ini, the memo and the list of
// the notes of the months shown under it) and the two date tools.
#include "app/DateTools.h"
#include "app/EventNotes.h"
#include "app/MainForm.h"
#include "app/MainLayout.h"
#include "app/NoteDay.h"
#include "app/NoteMemo.h"
#include "app/WindowFeature.h"
#include "app/monthnotes/MonthNotesList.h"
#include "app/monthnotes/MonthNotesPanel.h"

#include "calendar/DayToolTip.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/DatePicker.h"
#include "platform/DateText.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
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
    const std::optional<GridPlacement> placed = FShown.PlacementOf(FCurMonth);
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
    const std::optional<GridPlacement> placed = FShown.PlacementOf(FCurMonth);
    if (!placed || FCurMonth->Day == 0)
        return std::nullopt;
    // The day the frame is on: the grid's Day, or the month's last day when
    // the month is shorter (as the activation focuses it).
    int day = FCurMonth->Day;
    if (const TMonth *shown = FShown.MonthOfGrid(FCurMonth))
        day = std::min<int>(day, shown->Days);
    const CalendarDay framed{{FCurMonth->GridYear, placed->month + 1, day}, OldStyle()};
    if (!IsDateOfStyle(framed.date, framed.oldStyle))
        return std::nullopt;
    return framed;
}

CalendarDay TMainForm::ToolDay() const
{
    if (const std::optional<CalendarDay> framed = FramedDay())
        return *framed;
    // No day framed: the picker's date, whose numbers are those of the style shown.
    const QDate date = dtpEvent->Date();
    return {{date.year(), date.month(), date.day()}, OldStyle()};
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
        FNotes.GoBackToView();
        throw;
    }
}

void TMainForm::bbtnEventClick()
{
    // The panel state switches in full before the picker is moved, so a grid
    // date that cannot be shown (error box) never leaves the width, the
    // caption and FShowEventPanel disagreeing.
    const bool show = FFormWidth == kFormWidthPanelHidden;
    if (!show && !FNotes.LeaveNote())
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
    FNotes.FollowFramedDay(false);
}

void TMainForm::gbGroupYearClick()
{
    // A click on the day that already has the focus enters no cell: the
    // frame stays where it is, and so does the memo's date.
    if (TMonthObj *entered = FindMonth())
        EnterGrid(entered);
    FNotes.FollowFramedDay(true);
}

void TMainForm::bbtnEventRecordClick()
{
    if (!FNotes.Date()) {
        platform::ShowMessage(NoNoteReason(FramedDay())); // the memo keeps its text
        return;
    }
    // A note of more than one line is deleted only when the user says so
    // (one line comes back as easily with "Отменить").
    if (meEvent->Note().isEmpty()) {
        const QString fileName = EventsFileName(FAppDir);
        const QString stored =
            platform::FileExists(fileName)
                ? ReadNote(fileName, FNotes.Date()->year(), platform::DateToText(*FNotes.Date()))
                : QString();
        if (stored.contains(QLatin1Char('\n')) &&
            !platform::ConfirmBox(QStringLiteral("Удалить заметку %1 (строк: %2)?")
                                      .arg(platform::DateToText(*FNotes.Date()))
                                      .arg(stored.count(QLatin1Char('\n')) + 1)))
            return;
    }
    FNotes.RecordNote(); // a failure goes to the error box; the memo keeps the text and its date
}

// The user chose `date` in the picker: the frame and the memo go to it
// (the view moves when no grid shows its month).
void TMainForm::dtpEventChange(const QDate &date)
{
    if (date == FNotes.Date())
        return;
    if (!FNotes.LeaveNote()) {
        if (FNotes.Date())
            dtpEvent->SetDate(*FNotes.Date()); // "Отмена": the picker goes back
        return;
    }
    // The frame goes to the date: in the grid that shows its month, or in the
    // chosen month of the view moved there.
    const int month = date.month() - 1;
    TMonthObj *grid = FShown.GridShowing(date.year(), month);
    if (!grid) {
        FNotes.MoveUnfollowed([&] { // the memo is given its date below
            udYear->SetPosition(static_cast<qint16>(date.year()));
            ComboMonth->setCurrentIndex(month);
            BuildYearTables();
            ComboMonthChange();
            grid = DefaultGrid();
        });
    }
    FCurMonth = grid;
    if (FCurMonth)
        FCurMonth->Day = static_cast<std::uint8_t>(date.day());
    ShowDayMarks();
    FNotes.ShowNoteOf(date);
    FNotes.KeepView();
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
    return FMonthNotes->List();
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
    FMonthNotes = std::make_unique<MonthNotesPanel>(FSwitchboard, EventPanel);
    // Tab goes from the date picker to the memo, the list, then the grids.
    QWidget::setTabOrder(dtpEvent->FocusBox(), meEvent);
    QWidget::setTabOrder(meEvent, FMonthNotes->List());
    for (QWidget *widget :
         std::initializer_list<QWidget *>{meEvent, FMonthNotes->Caption(), FMonthNotes->List()})
        widget->show();
    PlacePanels();
    FNotes.LoadNote();
    FMonthNotes->ShowMonths();
}

// The memo from `top`, the month list under it, `height` in all.
void TMainForm::PlaceNoteBox(int top, int height)
{
    if (!meEvent)
        return; // not made yet: placed when it is
    // The memo keeps the larger part; the month list takes two fifths; a
    // feature's lines under the memo take from the memo.
    QLabel *lMonthNotes = FMonthNotes->Caption();
    MonthNotesList *lbMonthNotes = FMonthNotes->List();
    const int caption = lMonthNotes->sizeHint().height();
    const int list = std::max(height * 2 / 5, 0);
    QWidget *underNote = FSwitchboard.LinesUnderNote();
    const int lines = underNote && !underNote->isHidden()
                          ? std::min(underNote->sizeHint().height(), height - caption - list)
                          : 0;
    const int memo = std::max(height - caption - list - lines, 0);
    meEvent->setGeometry(0, top, kEventPanelWidth, memo);
    if (underNote)
        underNote->setGeometry(0, top + memo, kEventPanelWidth, std::max(lines, 0));
    lMonthNotes->setGeometry(2, top + memo + lines, kEventPanelWidth - 2, caption);
    lbMonthNotes->setGeometry(0, top + memo + lines + caption, kEventPanelWidth, list);
}
