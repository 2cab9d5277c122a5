// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/monthnotes/MonthNotesPanel.h"

#include "app/CalendarWindow.h"
#include "app/monthnotes/MonthNotesList.h"
#include "marks/MarkFiles.h"
#include "platform/HandlerGuard.h"

#include <QLabel>

// Both widgets are children of `panel`, which deletes them; the pointers here do not own them. The
// queued click carries its own copy of the date, so it stays good even if the list has replaced
// its notes by then.
MonthNotesPanel::MonthNotesPanel(CalendarWindow &window, QWidget *panel)
    : m_window(window), m_caption(new QLabel(QStringLiteral("Заметки месяца"), panel)),
      m_list(new MonthNotesList(panel))
{
    m_caption->setObjectName(QStringLiteral("lMonthNotes"));
    m_list->setAccessibleName(m_caption->text());
    // After the click is over: the list may change under it (the memo's text
    // recorded on the way).
    QObject::connect(m_list, &MonthNotesList::dateClicked, m_list,
                     platform::Guarded([this](const QDate &date) { m_window.FrameDate(date); }),
                     Qt::QueuedConnection);
}

void MonthNotesPanel::ShowMonths()
{
    std::vector<MonthNotesList::Month> months;
    // ShownMonth counts months from 0 and the list from 1: January goes over as 0 + 1 = 1.
    for (const ShownMonth &shown : m_window.ShownMonths())
        months.push_back({shown.grid->GridYear, shown.month + 1});
    m_list->ShowMonths(m_window.DataFile(kEventsFileName), months);
}
