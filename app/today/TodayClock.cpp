// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/today/TodayClock.h"

#include <QDateTime>
#include <QTimer>
#include <chrono>

TodayClock::TodayClock(const QDate &today, std::function<void(const QDate &)> changed,
                       QObject *parent)
    : QObject(parent), m_today(today), m_offset(QDate::currentDate().daysTo(today)),
      m_changed(std::move(changed))
{
    ScheduleMidnight();
}

void TodayClock::Follow(const QDate &today)
{
    m_today = today;
    m_offset = QDate::currentDate().daysTo(today);
}

void TodayClock::Check()
{
    const QDate today = QDate::currentDate().addDays(m_offset);
    if (today != m_today)
        m_changed(today);
}

void TodayClock::ScheduleMidnight()
{
    if (!m_midnight) {
        m_midnight = new QTimer(this);
        m_midnight->setObjectName(QStringLiteral("MidnightTimer"));
        m_midnight->setSingleShot(true);
        // A coarse timer may fire up to 5 % of its hours late: the mark would
        // stay on yesterday for many minutes.
        m_midnight->setTimerType(Qt::PreciseTimer);
        connect(m_midnight, &QTimer::timeout, this, [this] {
            Check();
            ScheduleMidnight();
        });
    }
    // A second past the next midnight, so that the date has surely turned.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0));
    m_midnight->start(std::chrono::milliseconds(now.msecsTo(midnight) + 1000));
}
