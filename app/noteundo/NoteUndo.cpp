// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/noteundo/NoteUndo.h"

#include "app/CalendarWindow.h"
#include "platform/HandlerGuard.h"

#include <QAction>

NoteUndo::NoteUndo(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    mnUndoNote = window.AddMenuItem(MenuPlace::FileUndo, QStringLiteral("Отменить"), "mnUndoNote");
    mnUndoNote->setShortcut(QKeySequence::Undo); // the memo's own Ctrl+Z comes first in it
    mnUndoNote->setToolTip(
        QStringLiteral("Вернуть заметку, какой она была до последнего запоминания или удаления"));
    mnUndoNote->setEnabled(false);
    connect(mnUndoNote, &QAction::triggered, this,
            platform::Guarded([this] { mnUndoNoteClick(); }));
    // The day clicked is ignored: what is taken back belongs to the date in FUndoNote, whichever
    // day's menu was opened.
    window.AddDayMenuItem(
        DayMenuPlace::Note, QStringLiteral("Отменить"), "mnDayUndo",
        [this](const CalendarDay &) { mnUndoNoteClick(); },
        [this](const CalendarDay &) { return FUndoNote.has_value(); });
}

void NoteUndo::NoteRecorded(const QDate &date, const QString &before)
{
    // Replaces the step kept before, so only the latest store or delete can be taken back.
    FUndoNote = NoteBefore{date, before};
    mnUndoNote->setEnabled(true);
}

void NoteUndo::mnUndoNoteClick()
{
    if (!FUndoNote)
        return;
    // A copy, since a NoteRecorded arriving while FrameDate runs would replace FUndoNote. If the
    // day does not come up, the step is kept for another try.
    const NoteBefore undo = *FUndoNote;
    // The day is shown first: the memo's unrecorded text is asked about.
    if (!Window.FrameDate(undo.date) || Window.NoteDate() != undo.date)
        return;
    Window.RestoreNote(undo.date, undo.note);
    // Cleared after RestoreNote, so that a NoteRecorded caused by the restoring itself leaves no
    // step behind.
    FUndoNote.reset();
    mnUndoNote->setEnabled(false);
}
