// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a due reminder reaches the user: a desktop notification titled
// "Orvalen" with the date and the note's first line and the actions
// "Открыть" and "Отложить"; the user's answer comes back as a signal. Where
// the system shows no notification, Unavailable() hands the notice back so
// that the program shows it in a window of its own.
#include <QDate>
#include <QObject>
#include <QString>

struct ReminderNotice {
    QDate day;     // the day whose note it shows
    QString title; // "Orvalen"
    QString body;  // "04.01.2027 — the note's first line"
};

// When a reminder put off comes back: in 10 minutes, in an hour, tomorrow.
enum class SnoozeChoice { TenMinutes, OneHour, Tomorrow };

// The notice of `day`'s note `note`.
ReminderNotice NoticeOf(const QDate &day, const QString &note);

class ReminderNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Shows the notice; a notice of a day already shown replaces it.
    virtual void Show(const ReminderNotice &notice) = 0;

signals:
    void OpenAsked(const QDate &day);
    void SnoozeAsked(const QDate &day, SnoozeChoice choice);
    // The notice could not be shown this way.
    void Unavailable(const ReminderNotice &notice);
};
