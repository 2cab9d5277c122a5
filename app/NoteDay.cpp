// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NoteDay.h"

#include "app/NoteQuestion.h"

// Turns the numbers a grid shows for a day into its note date, or words the refusal; both
// functions test the same year limits.
std::optional<QDate> NoteDateOf(const CalendarDate &date)
{
    if (date.year < kFirstNoteYear || date.year > kLastNoteYear)
        return std::nullopt;
    const QDate note(date.year, date.month, date.day);
    if (!note.isValid())
        return std::nullopt;
    return note;
}

QString NoNoteReason(const std::optional<CalendarDay> &day)
{
    if (!day)
        return kNoDateForNote;
    if (day->date.year < kFirstNoteYear || day->date.year > kLastNoteYear)
        return QStringLiteral("Заметки хранятся для лет от %1 до %2.")
            .arg(kFirstNoteYear)
            .arg(kLastNoteYear);
    // Reached with the year in range: 29.02.1900 passes the test above and ends here.
    return QStringLiteral(
               "Заметки на %1 по старому стилю не хранятся: в новом стиле такой даты нет.")
        .arg(DayText(day->date));
}
