// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's own window of reminders: where no notification service
// answers, each notice due shows here; and the reminders missed while the
// program was not running or the machine slept come in it as one list,
// "Пропущенные напоминания". Each line has "Открыть" and "Отложить" (10
// minutes, an hour, tomorrow); a line answered goes from the list, and the
// window closes with its last line. A notice of a day already listed
// replaces its line.
#include "app/reminders/ReminderNotifier.h"

#include <QDialog>

class QVBoxLayout;

class ReminderWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReminderWindow(QWidget *parent);

    // Adds (or replaces) the line of `notice`; `missed` titles the window
    // "Пропущенные напоминания".
    void Add(const ReminderNotice &notice, bool missed);
    int Lines() const;

signals:
    void OpenAsked(const QDate &day);
    void SnoozeAsked(const QDate &day, SnoozeChoice choice);

private:
    void Answered(QWidget *line);
    QVBoxLayout *FLines = nullptr;
    bool FMissed = false;
};
