// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today's date for a window that stays open over midnight: a precise timer
// to a second past every midnight, and a look at the system clock when asked
// (a timer does not run while the machine sleeps). The today given at the
// start may differ from the system date (tests inject theirs): the clock
// keeps the days between the two.
#include <QDate>
#include <QObject>
#include <functional>

class QTimer;

class TodayClock : public QObject {
    Q_OBJECT
public:
    // `changed` is told the new today whenever the clock finds one.
    TodayClock(const QDate &today, std::function<void(const QDate &)> changed, QObject *parent);

    // Today is `today` from now on (the window moved its mark to it).
    void Follow(const QDate &today);
    // Today by the system clock, with the days between kept.
    void Check();

private:
    void ScheduleMidnight();

    QTimer *m_midnight = nullptr; // objectName MidnightTimer
    QDate m_today;
    qint64 m_offset = 0; // days between today and the system date
    std::function<void(const QDate &)> m_changed;
};
