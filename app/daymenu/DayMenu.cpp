// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/daymenu/DayMenu.h"

#include "app/EventNotes.h"
#include "marks/MarkFiles.h"
#include "platform/DateText.h"
#include "platform/Files.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <map>
#include <utility>

// Builds the framed day's menu afresh at each Show() from fixed items and the entries collected
// earlier by Add(). While the menu is open a choice only selects an action; its function is looked
// up and run after exec() returns.
DayMenu::DayMenu(CalendarWindow &window) : m_window(window) {}

void DayMenu::Add(DayMenuPlace place, const QString &text, const char *name,
                  std::function<void(const CalendarDay &)> act,
                  std::function<bool(const CalendarDay &)> applies)
{
    m_entries.push_back({place, text, QByteArray(name), std::move(act), std::move(applies)});
}

void DayMenu::Show(const QPoint &globalPos)
{
    const std::optional<CalendarDay> day = m_window.FramedDay();
    if (!day)
        return;
    // The note's entries act on the memo's date: the framed day's, unless the
    // user chose to stay on the day before.
    const std::optional<QDate> noteDate = m_window.FramedDate();
    // A framed day without a date, or a memo on another day, makes this false, which greys out the
    // note item and leaves out the delete item.
    const bool onNote = noteDate && noteDate == m_window.NoteDate();
    const QString events = m_window.DataFile(kEventsFileName);
    // The conditions run from cheap to dear: the file is read only when the memo is on this day
    // and the file exists.
    const bool hasNote =
        onNote && platform::FileExists(events) &&
        !ReadNote(events, noteDate->year(), platform::DateToText(*noteDate)).isEmpty();

    QMenu menu(m_window.DialogParent());
    menu.setObjectName(QStringLiteral("DayMenu"));
    // Maps each item to its function instead of connecting signals, so nothing runs inside the
    // menu's own event loop.
    std::map<QAction *, std::function<void()>> acts;
    const auto add = [&](const QString &text, const char *name, std::function<void()> act) {
        QAction *item = menu.addAction(text);
        item->setObjectName(QLatin1String(name));
        acts[item] = std::move(act);
        return item;
    };
    // The features' entries at `place`, a line before the first when `line`.
    const auto addPlace = [&](DayMenuPlace place, bool line) {
        for (const Entry &entry : m_entries) {
            // An entry without an `applies` function is offered for every day.
            if (entry.place != place || (entry.applies && !entry.applies(*day)))
                continue;
            // exchange() clears `line` at the first entry that passes the test, so the separator
            // is drawn once, and not at all when no entry applies.
            if (std::exchange(line, false))
                menu.addSeparator();
            // The function and the day are copied into the closure, so it does not depend on the
            // loop's entry.
            add(entry.text, entry.name.constData(), [act = entry.act, at = *day] { act(at); });
        }
    };
    add(QStringLiteral("Заметка"), "mnDayNote", [this] {
        m_window.OpenFramedNote();
    })->setEnabled(onNote);
    if (hasNote)
        add(QStringLiteral("Удалить заметку"), "mnDayDeleteNote",
            [this] { m_window.DeleteShownNote(); });
    addPlace(DayMenuPlace::Note, false);
    add(QStringLiteral("Скопировать дату"), "mnDayCopyDate",
        [text = DayText(day->date)] { QGuiApplication::clipboard()->setText(text); });
    menu.addSeparator();
    add(QStringLiteral("Дата 1"), "mnDayDate1", [this] { m_window.ldate1Click(); });
    add(QStringLiteral("Дата 2"), "mnDayDate2", [this] { m_window.ldate2Click(); });
    addPlace(DayMenuPlace::Day, true);
    QAction *chosen = menu.exec(globalPos);
    // exec() returns null when the menu is dismissed; null is not a key of the map, so nothing
    // runs.
    if (const auto found = acts.find(chosen); found != acts.end()) {
        const std::function<void()> act = found->second;
        act();
    }
}
