// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/search/FindNote.h"

#include "app/CalendarWindow.h"
#include "app/NoteSearchForm.h"
#include "marks/MarkFiles.h"
#include "platform/HandlerGuard.h"

#include <QAction>

FindNote::FindNote(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    // Beside the other note command.
    mnFindNote =
        window.AddMenuItem(MenuPlace::FileNotes, QStringLiteral("Найти заметку…"), "mnFindNote");
    mnFindNote->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(mnFindNote, &QAction::triggered, this,
            platform::Guarded([this] { mnFindNoteClick(); }));
}

void FindNote::mnFindNoteClick()
{
    if (!FNoteSearch) {
        FNoteSearch = new TNoteSearchForm(Window.DataFile(kEventsFileName), Window.DialogParent());
        // After the key or the double click is over: the results may change
        // under it (the memo's text recorded on the way).
        connect(FNoteSearch, &TNoteSearchForm::dateChosen, this,
                platform::Guarded([this](const QDate &date) {
                    if (!Window.FrameDate(date))
                        return; // "Отмена": the search stays open
                    FNoteSearch->hide();
                    Window.DialogParent()->activateWindow();
                }),
                Qt::QueuedConnection);
    }
    FNoteSearch->SetOldStyle(Window.OldStyle());
    FNoteSearch->Open();
}

void FindNote::DayMarksShown()
{
    if (FNoteSearch)
        FNoteSearch->SetOldStyle(Window.OldStyle());
}

void FindNote::NoteStored(const QDate &)
{
    if (FNoteSearch && FNoteSearch->isVisible()) // a hidden one searches again when shown
        FNoteSearch->Refresh();
}
