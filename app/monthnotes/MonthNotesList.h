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

    // A month shown: the stored year and the month (1..12).
    struct Month {
        std::int32_t gridYear = 0;
        int month = 1;
        friend bool operator==(const Month &, const Month &) = default;
    };
    // Shows the notes of `months` in `fileName`; nothing is read again while
    // the months and the parsed file are those shown already.
    void ShowMonths(const QString &fileName, const std::vector<Month> &months);
    const std::vector<DatedNote> &Notes() const { return m_notes; }

    // A line's text: "dd.mm" and the first line of the note.
    static QString LineText(const DatedNote &note);

signals:
    void dateClicked(const QDate &date);

private:
    std::vector<DatedNote> m_notes;
    std::vector<Month> m_months;
    std::shared_ptr<const platform::ProfileDocument> m_document;
};
