// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminders/ReminderTimer.h"

#include <QSocketNotifier>
#include <QTimeZone>
#include <algorithm>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#endif

namespace {

constexpr qint64 kMsecsPerDay = 24LL * 60 * 60 * 1000;

} // namespace

qint64 WaitFor(const QDateTime &now, WallMinute due, const std::optional<QDateTime> &nextTransition)
{
    qint64 wait = now.msecsTo(LocalDateTimeOf(due));
    if (nextTransition && nextTransition->isValid())
        wait = std::min(wait, now.msecsTo(*nextTransition) + 1000);
    return std::clamp<qint64>(wait, 0, kMsecsPerDay);
}

ReminderTimer::ReminderTimer(Clock now, QObject *parent) : QObject(parent), FNow(std::move(now))
{
    // As precise as the midnight timer: a reminder shows within a second.
    FTimer.setTimerType(Qt::PreciseTimer);
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, [this] { Timeout(); });
}

void ReminderTimer::Arm(std::optional<WallMinute> next)
{
    FNext = next;
    Rearm();
}

void ReminderTimer::ClockChanged()
{
    if (FNext && WallMinuteOf(FNow()) >= *FNext) {
        FTimer.stop();
        emit Due();
        return;
    }
    Rearm();
}

void ReminderTimer::Rearm()
{
    FTimer.stop();
    if (!FNext)
        return;
    const QDateTime now = FNow();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    std::optional<QDateTime> transition;
    if (zone.hasTransitions()) {
        const QTimeZone::OffsetData next = zone.nextTransition(now);
        if (next.atUtc.isValid())
            transition = next.atUtc;
    }
    FTimer.start(std::chrono::milliseconds(WaitFor(now, *FNext, transition)));
}

void ReminderTimer::Timeout()
{
    if (FNext && WallMinuteOf(FNow()) >= *FNext)
        emit Due();
    else
        Rearm(); // woken early: a change of summer time, or a day's wait ended
}

ClockWatcher::ClockWatcher(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_LINUX
    FFd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (FFd < 0)
        return;
    Watch();
    auto *notifier = new QSocketNotifier(FFd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        std::uint64_t expirations = 0;
        // ECANCELED: the clock was set. Either way watch again.
        (void)!read(FFd, &expirations, sizeof expirations);
        Watch();
        emit Changed();
    });
#endif
}

ClockWatcher::~ClockWatcher()
{
#ifdef Q_OS_LINUX
    if (FFd >= 0)
        close(FFd);
#endif
}

void ClockWatcher::Watch()
{
#ifdef Q_OS_LINUX
    // A timer due at the farthest time there is, cancelled by the kernel
    // whenever the real-time clock is set: it never fires by itself.
    itimerspec farthest{};
    farthest.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
    if (timerfd_settime(FFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &farthest, nullptr) !=
        0) {
        close(FFd);
        FFd = -1;
    }
#endif
}
