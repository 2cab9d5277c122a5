// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TerminationRequests.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <csignal>

using platform::TerminationRequests;

namespace {

// Each signal that asks the program to end comes through the event loop,
// once per signal, and not before the loop runs; afterwards the signals are
// handled as before.
TEST(TerminationRequests, EachEndSignalIsToldInTheEventLoop)
{
    {
        TerminationRequests requests;
        QSignalSpy told(&requests, &TerminationRequests::Requested);
        for (const int number : {SIGTERM, SIGHUP, SIGINT, SIGTERM}) {
            const qsizetype before = told.size();
            ASSERT_EQ(std::raise(number), 0);
            EXPECT_EQ(told.size(), before); // the handler only writes it down
            QTRY_COMPARE(told.size(), before + 1);
            EXPECT_EQ(told.back().front().toInt(), number);
        }
    }
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction now {};
        ASSERT_EQ(::sigaction(number, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << number;
    }
}

} // namespace
#endif
