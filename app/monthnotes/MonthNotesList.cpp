// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/monthnotes/MonthNotesList.h"

#include "calendar/DayToolTip.h"
#include "platform/ProfileCache.h"

#include <algorithm>

namespace {

// Characters of a note's first line shown; the list is narrower anyway, and
// a line of a megabyte is never measured whole.
constexpr qsizetype kHeadlineLength = 200;

} // namespace

// Row i of the widget shows m_notes[i]: ShowNotes fills both in the same order, and the click
// handler below turns a row back into a date by that index alone.
MonthNotesList::MonthNotesList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("lbMonthNotes"));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    setToolTip(QStringLiteral("Заметки месяца: щелчок — перейти к дате"));
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // row() gives -1 for an item the list does not hold; that is tested before the cast, as -1
        // cast to std::size_t would be a huge index.
        const int row = this->row(item);
        if (row >= 0 && std::size_t(row) < m_notes.size())
            emit dateClicked(m_notes[std::size_t(row)].date);
    });
}

QString MonthNotesList::LineText(const DatedNote &note)
{
    return note.date.toString(QStringLiteral("dd.MM")) + QLatin1Char(' ') +
           NoteHeadline(note.text, kHeadlineLength);
}

void MonthNotesList::ShowNotes(std::vector<DatedNote> notes)
{
    if (notes == m_notes)
        return;
    // The vector is moved first, so the loop below reads m_notes; `notes` must not be read after
    // this.
    m_notes = std::move(notes);
    clear();
    for (const DatedNote &note : m_notes) {
        auto *item = new QListWidgetItem(LineText(note), this);
        item->setToolTip(FullDateText({note.date.year(), note.date.month(), note.date.day()}) +
                         QLatin1Char('\n') + NoteHeadline(note.text, kHeadlineLength));
    }
}

void MonthNotesList::ShowMonths(const QString &fileName, const std::vector<Month> &months)
{
    const platform::ProfileReadScope scope; // the file is asked after once
    std::shared_ptr<const platform::ProfileDocument> document =
        platform::CurrentProfileDocument(fileName);
    // Documents are compared by pointer. The shared_ptr kept in m_document holds the old one in
    // memory, so a newly parsed file cannot turn up at the same address. A null document never
    // counts as unchanged: the notes are gathered again, and the comparison in ShowNotes decides
    // whether the rows are rebuilt.
    if (document && document == m_document && months == m_months)
        return;
    std::vector<DatedNote> notes;
    for (const Month &shown : months) {
        std::vector<DatedNote> month = MonthNotes(fileName, shown.gridYear, shown.month);
        std::move(month.begin(), month.end(), std::back_inserter(notes));
    }
    // The months may come in any order, while ShowNotes expects date order; notes of the same date
    // keep the order they were read in.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const DatedNote &a, const DatedNote &b) { return a.date < b.date; });
    m_document = std::move(document);
    m_months = months;
    ShowNotes(std::move(notes));
}
