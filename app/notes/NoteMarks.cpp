// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/notes/NoteMarks.h"

#include "app/CalendarWindow.h"
#include "app/EventNotes.h"
#include "app/MonthPlacement.h"
#include "marks/MarkFiles.h"
#include "platform/DateText.h"

#include <QDate>

namespace {

// The first line of a note, without its line break.
QString FirstLine(const QString &note)
{
    // A note without a line break comes back whole. Of "a\r\nb" the section is "a\r", and the chop
    // below leaves "a".
    QString line = note.section(QLatin1Char('\n'), 0, 0);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

} // namespace

NoteMarks::NoteMarks(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent) {}

// Only sets marks, never clears them: `content` must arrive with its notes blank, which
// NotesChanged sees to before it calls this.
void NoteMarks::Paint(const LayerMonth &month, GridContent &content)
{
    const TMonth &shown = month.table.Months[month.month];
    // NotedDays takes the month as 1..12, the table as 0..11, hence the + 1 here and none above.
    for (int day : NotedDays(Window.DataFile(kEventsFileName), month.table.Year, month.month + 1)) {
        // A stored day past the month's end has no cell of its own: day 30 of a month of 28 days
        // is skipped.
        if (day > shown.Days)
            continue;
        // CellOfDay counts days from 0, so the 1st goes in as 0.
        const DayCell cell = CellOfDay(day - 1, shown.FirstDay);
        content.notes[cell.weekday][cell.week] = true;
    }
}

void NoteMarks::NotesChanged()
{
    // Works on a copy of what the grid shows: only the note marks are blanked and painted again,
    // so what the other layers put into the cells stays. The window is told once, after the last
    // grid.
    for (const ShownMonth &shown : Window.ShownMonths()) {
        GridContent content = shown.grid->Content();
        for (auto &days : content.notes)
            days.fill(false);
        Paint({*shown.table, shown.month, Window.OldStyle()}, content);
        shown.grid->ShowContent(content);
    }
    Window.CellsChanged();
}

DaySaying NoteMarks::Say(const LayerMonth &month) const
{
    // Both functions are called later than Say, so they capture plain values (year, month number,
    // file name, first weekday) and hold no reference to `month`.
    DaySaying saying;
    // The note is read when its day is hovered, so that a note stored since
    // the fill shows; the name reads the mark from what the grid shows then.
    saying.toolTip = [year = month.table.Year, number = month.month + 1,
                      events = Window.DataFile(kEventsFileName)](std::uint8_t day) {
        const QDate date(year, number, day);
        // QDate accepts negative years as valid, so isValid alone would let them through; the year
        // is tested separately.
        if (year < 1 || !date.isValid())
            return QStringList();
        const QString note = ReadNote(events, year, platform::DateToText(date));
        return note.isEmpty() ? QStringList() : QStringList{FirstLine(note)};
    };
    saying.words = [firstDay = month.table.Months[month.month].FirstDay](
                       std::uint8_t day, const GridContent &content) {
        // The same day-to-cell step as in Paint, so the word appears exactly where the mark was
        // set.
        const DayCell cell = CellOfDay(day - 1, firstDay);
        return content.notes[cell.weekday][cell.week] ? QStringList{QStringLiteral("заметка")}
                                                      : QStringList();
    };
    return saying;
}

void NoteMarks::AddLegend(const std::vector<const GridContent *> &shown,
                          std::vector<LegendEntry> &entries) const
{
    // One marked cell is enough: the first one found adds the entry and leaves all three loops, so
    // the legend never gets it twice. A cell whose day is 0 holds no day and does not count.
    // Without a marked day `entries` is left as it was.
    for (const GridContent *content : shown) {
        for (std::uint8_t d = 0; d < 7; ++d) {
            for (std::uint8_t w = 0; w < 6; ++w) {
                if (content->days[d][w] != 0 && content->notes[d][w]) {
                    CellLook sample = LegendSample();
                    sample.note = true;
                    entries.push_back({sample, QStringLiteral("Заметка")});
                    return;
                }
            }
        }
    }
}
