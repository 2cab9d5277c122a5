// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Заметки месяца": the notes of the months the grids show, one line each
// (the date and the note's first line), in date order, under the note box.
// A click on a line asks for its date (dateClicked).
#include "app/NoteSearch.h"

#include <QListWidget>

class MonthNotesList : public QListWidget {
    Q_OBJECT
public:
    explicit MonthNotesList(QWidget *parent = nullptr);

    // Shows `notes` (in date order); the list is left as it is when they are
    // the notes it shows already, so that its place and choice stay.
    void ShowNotes(std::vector<DatedNote> notes);
    const std::vector<DatedNote> &Notes() const { return m_notes; }

    // A line's text: "dd.mm" and the first line of the note.
    static QString LineText(const DatedNote &note);

signals:
    void dateClicked(const QDate &date);

private:
    std::vector<DatedNote> m_notes;
};
