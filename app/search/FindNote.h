// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Найти заметку..." (Ctrl+F, in "Файл" after "Запомнить заметку"): the
// search window over every note of events.ini, made at its first use. A
// found date is framed as a click on its day frames it; the window writes
// nothing.
#include "app/WindowFeature.h"

class QAction;
class TNoteSearchForm;

class FindNote : public WindowFeature {
    Q_OBJECT
public:
    FindNote(CalendarWindow &window, QObject *parent);

    // The style shown may have changed: the dates found are named in it.
    void DayMarksShown() override;
    // The memo's note was stored or deleted: an open search looks again.
    void NoteStored(const QDate &date) override;

    QAction *mnFindNote = nullptr;          // "Найти заметку...", Ctrl+F
    TNoteSearchForm *FNoteSearch = nullptr; // made at its first use
    void mnFindNoteClick();
};
