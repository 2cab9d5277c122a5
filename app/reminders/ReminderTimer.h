// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One precise timer for the next reminder due, never a poll: it is armed for
// the next due time and armed anew whenever the reminders change, the
// system clock is set or jumps (also on waking from sleep, when the wall
// clock moves on under a timer that slept), and at each change of summer
// time, so that a reminder due at 09:00 local time comes at 09:00 whatever
// the clock did meanwhile. "Now" comes from one clock that tests set.
#include "marks/ReminderRules.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

// How long to wait from `now` for the wall-clock minute `due`: until then,
// or until just after `nextTransition` (a change of summer time or zone
// offset) when that comes first, since the wait is counted in elapsed time
// and the wall clock moves at the change. At least 0; at most a day, so
// that a long wait starts again from a fresh look at the clock.
qint64 WaitFor(const QDateTime &now, WallMinute due,
               const std::optional<QDateTime> &nextTransition);

class ReminderTimer : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    explicit ReminderTimer(Clock now, QObject *parent = nullptr);

    // Waits for `next` (none: for nothing); Due() when it comes.
    void Arm(std::optional<WallMinute> next);
    // The clock was set, or the machine woke: arms again from the new now,
    // and says Due() at once when the time was passed over.
    void ClockChanged();

    std::optional<WallMinute> Next() const { return FNext; }
    bool Waiting() const { return FTimer.isActive(); }
    qint64 RemainingMsecs() const { return FTimer.remainingTime(); }

signals:
    void Due();

private:
    void Rearm();
    void Timeout();

    Clock FNow;
    QTimer FTimer;
    std::optional<WallMinute> FNext;
};

// Tells when the system's wall clock is set or jumps (a change by hand or by
// time sync, a wake from sleep): Changed(). On Linux a timerfd cancelled on
// every set of the real-time clock; elsewhere it never fires, and the
// program's wake and time-change events stand in for it.
class ClockWatcher : public QObject {
    Q_OBJECT
public:
    explicit ClockWatcher(QObject *parent = nullptr);
    ~ClockWatcher() override;
    // Whether the system tells this process of clock changes.
    bool Watching() const { return FFd >= 0; }

signals:
    void Changed();

private:
    void Watch();
    int FFd = -1;
};
