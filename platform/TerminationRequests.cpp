// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TerminationRequests.h"

#ifndef Q_OS_WIN
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef Q_OS_WIN

struct TerminationRequests::Impl {};

TerminationRequests::TerminationRequests(QObject *parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
}

TerminationRequests::~TerminationRequests() = default;

#else

namespace {

constexpr std::array kSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe a handler writes the signal's number into: all a signal handler
// may safely do. The event loop reads it.
int g_writeEnd = -1;

extern "C" void TellTheEventLoop(int signalNumber)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &number, 1);
    errno = saved;
}

} // namespace

struct TerminationRequests::Impl {
    int readEnd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    // Entry k holds the former handling of kSignals[k].
    std::array<struct sigaction, kSignals.size()> former{};
};

TerminationRequests::TerminationRequests(QObject *parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    int ends[2] = {-1, -1};
    // On failure readEnd stays -1 and no handler is installed; the destructor goes by that -1.
    if (::pipe(ends) != 0) {
        qWarning("Orvalen: no pipe for the system's end requests");
        return;
    }
    // Without O_NONBLOCK the read loop below would hang the event loop once the pipe is empty, and
    // a full pipe would hang the handler.
    for (const int end : ends) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    d->readEnd = ends[0];
    // Set before the handlers are installed, so that none writes to -1.
    g_writeEnd = ends[1];
    d->notifier = std::make_unique<QSocketNotifier>(d->readEnd, QSocketNotifier::Read);
    connect(d->notifier.get(), &QSocketNotifier::activated, this, [this] {
        // One activation may cover several signals: waiting bytes 15 and 2 give Requested(15),
        // then Requested(2), and the empty pipe ends the loop.
        unsigned char number = 0;
        while (::read(d->readEnd, &number, 1) == 1)
            emit Requested(number);
    });
    struct sigaction handling {};
    handling.sa_handler = &TellTheEventLoop;
    sigemptyset(&handling.sa_mask);
    handling.sa_flags = SA_RESTART;
    for (std::size_t k = 0; k < kSignals.size(); ++k)
        ::sigaction(kSignals[k], &handling, &d->former[k]);
}

TerminationRequests::~TerminationRequests()
{
    if (d->readEnd < 0)
        return;
    // The handlers go before the pipe: a signal after the close would write to a closed or reused
    // descriptor.
    for (std::size_t k = 0; k < kSignals.size(); ++k)
        ::sigaction(kSignals[k], &d->former[k], nullptr);
    // The notifier must stop watching the descriptor before it is closed.
    d->notifier.reset();
    ::close(d->readEnd);
    ::close(g_writeEnd);
    g_writeEnd = -1;
}

#endif

} // namespace platform
