// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NoteFollower.h"

#include "app/DateTools.h"
#include "app/EventNotes.h"
#include "app/MainForm.h"
#include "app/MainLayout.h"
#include "app/NoteDay.h"
#include "app/NoteMemo.h"
#include "app/NoteQuestion.h"
#include "app/WindowFeature.h"
#include "app/monthnotes/MonthNotesPanel.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/DatePicker.h"
#include "platform/DateText.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/HandlerGuard.h"
#include "platform/RadioGroup.h"
#include "platform/UpDown.h"

#include <QComboBox>
#include <QDir>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace {

QString EventsFileName(const QString &appDir)
{
    return JoinPath(appDir, kEventsFileName);
}

} // namespace

bool NoteFollower::FollowFramedDay(bool reload)
{
    if (!m_form.FCurMonth || m_restoring)
        return true;
    const std::optional<QDate> framed = m_form.FSwitchboard.FramedDate();
    // Another date, and also the same date in another style or layout, is
    // another day seen: the memo is asked about.
    const ShownView view = CurrentView();
    const bool same =
        framed == m_date && view.style == m_shownView.style && view.layout == m_shownView.layout;
    if (same) {
        if (reload && !NoteChanged())
            ShowNoteOf(framed); // a note changed in the file meanwhile shows
    } else if (!LeaveNote()) {
        RestoreView(m_shownView);
        return false;
    } else {
        ShowNoteOf(framed);
    }
    ShowWhyNoNote(); // another day without a note date is named
    m_shownView = CurrentView();
    return true;
}

bool NoteFollower::LeaveNote()
{
    if (!m_date || !NoteChanged())
        return true;
    NoteAnswer answer = NoteAnswer::Stay;
    {
        // The box's closing activates the window, maybe before the box's own
        // loop ends: the activation must not run into this half-done move.
        m_form.FActivation.BeginRun();
        const auto done = qScopeGuard([this] { m_form.FActivation.EndRun(); });
        answer = AskToSaveNote(*m_date);
    }
    switch (answer) {
    case NoteAnswer::Stay:
        return false;
    case NoteAnswer::Drop:
        m_form.meEvent->DropChanges();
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

void NoteFollower::ShowNoteOf(const std::optional<QDate> &date)
{
    m_date = date;
    m_form.dtpEvent->setEnabled(date.has_value());
    if (date) {
        m_form.dtpEvent->SetDate(*date);
        m_form.dtpEvent->setToolTip(kNoteDateHint);
    }
    if (m_form.meEvent)
        LoadNote();
    ShowWhyNoNote();
    for (WindowFeature *feature : m_form.FFeatures)
        feature->NoteDateShown(date);
}

void NoteFollower::ShowWhyNoNote()
{
    if (m_date)
        return;
    // Said calmly where the date and the note would be: the framed day, and
    // why it has no note.
    const std::optional<CalendarDay> framed = m_form.FramedDay();
    const QString reason = NoNoteReason(framed);
    m_form.dtpEvent->ShowNoDate(framed ? DayText(framed->date) : QString());
    m_form.dtpEvent->setToolTip(reason);
    if (m_form.meEvent)
        m_form.meEvent->setPlaceholderText(reason);
}

void NoteFollower::LoadNote()
{
    m_form.meEvent->setEnabled(m_date.has_value());
    m_form.meEvent->setPlaceholderText(QString());
    if (!m_date) {
        m_form.meEvent->SetNote(QString());
        return;
    }
    const QString fileName = EventsFileName(m_form.FAppDir);
    // No file yet: no date has a note.
    m_form.meEvent->SetNote(platform::FileExists(fileName)
                                ? ReadNote(fileName, m_date->year(), platform::DateToText(*m_date))
                                : QString());
}

bool NoteFollower::NoteChanged() const
{
    return m_form.meEvent &&
           m_form.meEvent->HasUnrecordedChanges(); // a memo not made yet holds no text
}

void NoteFollower::RecordNote()
{
    const QString note = m_form.meEvent->Note();
    const QDate date = *m_date;
    const QString fileName = EventsFileName(m_form.FAppDir);
    const QString before = platform::FileExists(fileName)
                               ? ReadNote(fileName, date.year(), platform::DateToText(date))
                               : QString();
    StoreNote(date, note);
    m_form.meEvent->MarkRecorded();
    if (before != note)
        for (WindowFeature *feature : m_form.FFeatures)
            feature->NoteRecorded(date, before);
}

void NoteFollower::StoreNote(const QDate &date, const QString &note)
{
    const QString fileName = EventsFileName(m_form.FAppDir);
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
    if (m_form.FMonthNotes) // made with the memo
        m_form.FMonthNotes->ShowMonths();
    // The search looks again; a deleted note's reminder is asked about by
    // its feature.
    for (WindowFeature *feature : m_form.FFeatures)
        feature->NoteStored(date);
}

ShownView NoteFollower::CurrentView() const
{
    ShownView view{m_form.cboxCalendarStyle->currentIndex(),
                   m_form.rgStyle->ItemIndex(),
                   m_form.ComboMonth->currentIndex(),
                   m_form.udYear->Position(),
                   0,
                   0,
                   m_form.FCurMonth ? m_form.FCurMonth->Day : std::uint8_t(0)};
    for (int c = 0; c <= m_form.FCols; ++c)
        for (int r = 0; r <= m_form.FRows; ++r)
            if (m_form.FMonths[c][r] == m_form.FCurMonth) {
                view.column = c;
                view.row = r;
            }
    return view;
}

void NoteFollower::RestoreView(const ShownView &view)
{
    m_restoring = true;
    const auto done = qScopeGuard([this] { m_restoring = false; });
    const bool layout = m_form.cboxCalendarStyle->currentIndex() != view.layout;
    const bool tables =
        m_form.rgStyle->ItemIndex() != view.style || m_form.udYear->Position() != view.year;
    const bool months = m_form.ComboMonth->currentIndex() != view.month;
    if (layout) {
        m_form.cboxCalendarStyle->setCurrentIndex(view.layout);
        m_form.MakeCalendarStyle(static_cast<std::uint8_t>(view.layout),
                                 DaysModeOf(m_form.rgModeDays->ItemIndex()));
    }
    {
        const QSignalBlocker quiet(m_form.rgStyle); // its click would rebuild the tables once more
        m_form.rgStyle->SetItemIndex(view.style);
    }
    m_form.udYear->SetPosition(static_cast<qint16>(view.year));
    m_form.ComboMonth->setCurrentIndex(view.month);
    if (layout || tables)
        m_form.BuildYearTables();
    if (layout || tables || months)
        m_form.ComboMonthChange();
    m_form.FCurMonth = m_form.FMonths[view.column][view.row];
    if (m_form.FCurMonth)
        m_form.FCurMonth->Day = view.day;
    m_form.ShowDayMarks();
}

void NoteFollower::KeepView()
{
    m_shownView = CurrentView();
}

void NoteFollower::GoBackToView()
{
    RestoreView(m_shownView);
}

void NoteFollower::MoveUnfollowed(const std::function<void()> &move)
{
    m_restoring = true;
    const auto done = qScopeGuard([this] { m_restoring = false; });
    move();
}
