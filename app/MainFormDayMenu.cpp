// SPDX-License-Identifier: GPL-3.0-or-later
// A day's own menu (a right click on a day) and its double click: what
// applies to the day clicked, the window's entries first, then those of the
// features.
#include "app/EventNotes.h"
#include "app/MainForm.h"
#include "app/MainLayout.h"
#include "app/NoteMemo.h"

#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/DateText.h"
#include "platform/Files.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QToolButton>
#include <map>

bool TMainForm::HasStoredNote(const QDate &date) const
{
    const QString fileName = JoinPath(FAppDir, kEventsFileName);
    return platform::FileExists(fileName) &&
           !ReadNote(fileName, date.year(), platform::DateToText(date)).isEmpty();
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

void TMainForm::AddDayMenuItem(const QString &text, const char *name,
                               std::function<void(const CalendarDay &)> act,
                               std::function<bool(const CalendarDay &)> applies)
{
    FDayMenuItems.push_back({text, QByteArray(name), std::move(act), std::move(applies)});
}

void TMainForm::ShowDayMenu(const QPoint &globalPos)
{
    const std::optional<CalendarDay> day = FramedDay();
    if (!day)
        return;
    // The note's entries act on the memo's date: the framed day's, unless the
    // user chose to stay on the day before.
    const std::optional<QDate> noteDate = FramedDate();
    const bool onNote = noteDate && noteDate == FNoteDate;

    QMenu menu(this);
    menu.setObjectName(QStringLiteral("DayMenu"));
    std::map<QAction *, std::function<void()>> acts;
    const auto add = [&](const QString &text, const char *name, std::function<void()> act) {
        QAction *item = menu.addAction(text);
        item->setObjectName(QLatin1String(name));
        acts[item] = std::move(act);
        return item;
    };
    add(QStringLiteral("Заметка"), "mnDayNote", [this] { OpenFramedNote(); })->setEnabled(onNote);
    if (onNote && HasStoredNote(*noteDate))
        add(QStringLiteral("Удалить заметку"), "mnDayDeleteNote", [this] {
            // As the "+" stores an emptied memo: the features asked about
            // what went with the note, the marks following.
            NoteBox()->setPlainText(QString());
            bbtnEventRecord->click();
            if (meEvent->HasUnrecordedChanges())
                meEvent->DropChanges(); // kept: the memo shows the note again
        });
    if (FUndoNote)
        add(QStringLiteral("Отменить"), "mnDayUndo", [this] { mnUndoNoteClick(); });
    add(QStringLiteral("Скопировать дату"), "mnDayCopyDate",
        [text = DayText(day->date)] { QGuiApplication::clipboard()->setText(text); });
    menu.addSeparator();
    add(QStringLiteral("Дата 1"), "mnDayDate1", [this] { ldate1Click(); });
    add(QStringLiteral("Дата 2"), "mnDayDate2", [this] { ldate2Click(); });
    bool line = false;
    for (const DayMenuItem &entry : FDayMenuItems) {
        if (entry.applies && !entry.applies(*day))
            continue;
        if (!std::exchange(line, true))
            menu.addSeparator();
        add(entry.text, entry.name.constData(), [act = entry.act, at = *day] { act(at); });
    }
    // The chosen entry runs once the menu is gone: it may open a dialog.
    QAction *chosen = menu.exec(globalPos);
    if (const auto found = acts.find(chosen); found != acts.end()) {
        const std::function<void()> act = found->second;
        act();
    }
}
