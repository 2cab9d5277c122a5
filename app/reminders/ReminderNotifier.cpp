// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminders/ReminderNotifier.h"

#include "platform/DateText.h"

// Builds the notice's body from the date and the note's first line; when that line is blank, the
// date stands alone even if later lines have text.
ReminderNotice NoticeOf(const QDate &day, const QString &note)
{
    const QString firstLine = note.section(u'\n', 0, 0).trimmed();
    QString body = platform::DateToText(day);
    if (!firstLine.isEmpty())
        body += QStringLiteral(" — ") + firstLine;
    return {day, QStringLiteral("Orvalen"), body};
}
