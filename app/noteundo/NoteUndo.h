// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Отменить" (Ctrl+Z outside the memo, in "Файл" and in a day's menu): the
// last store or delete of a note taken back, shown on its day. One step; the
// memo keeps its own undo of typing.
#include "app/WindowFeature.h"

#include <QDate>
#include <QString>
#include <optional>

class QAction;

class NoteUndo : public WindowFeature {
    Q_OBJECT
public:
    NoteUndo(CalendarWindow &window, QObject *parent);

    void NoteRecorded(const QDate &date, const QString &before) override;

    QAction *mnUndoNote = nullptr;
    // The note of the last store or delete as it was before, shown on its day.
    void mnUndoNoteClick();

private:
    // The note a date held before the last store or delete; none once taken
    // back or before any.
    struct NoteBefore {
        QDate date;
        QString note; // empty: the date had none
    };
    std::optional<NoteBefore> FUndoNote;
};
