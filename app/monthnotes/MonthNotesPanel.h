// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Заметки месяца" under the memo: its caption and the list of the notes of
// the months the grids show; a click on a note frames its date. The window
// makes it with the memo (when the note panel first shows), places it, and
// has it look again whenever the months shown or the notes change.
class CalendarWindow;
class MonthNotesList;
class QLabel;
class QWidget;

class MonthNotesPanel {
public:
    // The caption and the list, children of `panel`, hidden until shown.
    MonthNotesPanel(CalendarWindow &window, QWidget *panel);

    QLabel *Caption() const { return m_caption; }
    MonthNotesList *List() const { return m_list; }
    // The list shows what events.ini holds for the months shown.
    void ShowMonths();

private:
    CalendarWindow &m_window;
    QLabel *m_caption;
    MonthNotesList *m_list;
};
