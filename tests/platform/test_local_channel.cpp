// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocalChannel.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <thread>

#ifndef Q_OS_WIN
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using platform::Delivery;
using platform::LocalListener;
using platform::SendToListener;

namespace {

QString FreshName()
{
    return QStringLiteral("orvalen-test-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

// Sends from another thread, as a later start would from its own process,
// while this one runs the listener's events.
Delivery SendWhileServing(const QString &name, const QByteArray &request)
{
    std::future<Delivery> sent = std::async(
        std::launch::async, [&] { return SendToListener(name, request, QDeadlineTimer(5000)); });
    while (sent.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents(); // the request is handed on after the answer
    return sent.get();
}

// Requests of every size a mark file's name comes in, one after another on
// one listener: each is answered and handed on whole, in order.
TEST(LocalChannel, EveryRequestIsAnsweredAndHandedOnWhole)
{
    LocalListener listener;
    const QString name = FreshName();
    ASSERT_TRUE(listener.Listen(name)) << listener.ErrorString().toStdString();
    QSignalSpy received(&listener, &LocalListener::Received);
    const QList<QByteArray> requests = {
        QByteArray(), QStringLiteral("/home/user/Праздники.ini").toUtf8(), QByteArray(20000, 'x')};
    for (const QByteArray &request : requests)
        EXPECT_EQ(SendWhileServing(name, request), Delivery::Answered) << request.size();
    QTRY_COMPARE(received.size(), requests.size());
    for (qsizetype k = 0; k < requests.size(); ++k)
        EXPECT_EQ(received[k].front().toByteArray(), requests[k]);
}

// Nobody listening: the sender says so at once instead of waiting.
TEST(LocalChannel, NoListenerIsNoDelivery)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(SendToListener(FreshName(), "x", QDeadlineTimer(3000)), Delivery::NoListener);
    EXPECT_LT(clock.elapsed(), 1000);
}

#ifndef Q_OS_WIN
QString SocketPathOf(const QString &name)
{
    return platform::PrivateFolderPath() + QLatin1Char('/') + name;
}

// A caller that speaks the channel's bytes itself: connected to `name`'s socket.
int ConnectRaw(const QString &name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(SocketPathOf(name));
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0)
        << std::strerror(errno);
    return fd;
}

// Sends what the socket takes of `bytes`, letting the listener read meanwhile.
void SendRaw(int fd, const QByteArray &bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN)
            break; // the listener has had enough and closed
        if (n <= 0) {
            QCoreApplication::processEvents(); // let the listener read
            continue;
        }
        sent += n;
    }
    for (int k = 0; k < 20; ++k)
        QCoreApplication::processEvents();
}

// Whether the listener has closed the connection (without an answer).
bool ClosedByListener(int fd)
{
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// Another user of the machine cannot reach the channel; a caller that sends
// half a request or more than any request is and drops it does not stop the
// next one from being served.
TEST(LocalChannel, OnlyItsUserReachesItAndBrokenCallersDoNotStopIt)
{
    LocalListener listener;
    const QString name = FreshName();
    ASSERT_TRUE(listener.Listen(name));
    const QString path = SocketPathOf(name);
    EXPECT_EQ(QFileInfo(path).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    // The socket lies in a folder of this user's alone, not reached through a link.
    struct stat folder {};
    ASSERT_EQ(::lstat(QFile::encodeName(platform::PrivateFolderPath()).constData(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_uid, ::geteuid());
    EXPECT_EQ(folder.st_mode & 07777, 0700u);

    QSignalSpy received(&listener, &LocalListener::Received);
    for (const QByteArray &bytes : {QByteArray("\0\0\0\x10half", 8), // cut short
                                    QByteArray("\x7f\xff\xff\xff", 4) + QByteArray(200000, 'y')}) {
        const int fd = ConnectRaw(name);
        SendRaw(fd, bytes);
        ::close(fd);
    }
    for (int k = 0; k < 20; ++k)
        QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(SendWhileServing(name, "after"), Delivery::Answered);
    QTRY_COMPARE(received.size(), 1);
    EXPECT_EQ(received.front().front().toByteArray(), QByteArray("after"));
}

// A request is at most 64 KiB, however it arrives: whole in one piece too.
TEST(LocalChannel, RequestLongerThanAnyMarkFileNameIsRefusedWhole)
{
    LocalListener listener;
    const QString name = FreshName();
    ASSERT_TRUE(listener.Listen(name));
    QSignalSpy received(&listener, &LocalListener::Received);
    const std::pair<qsizetype, Delivery> cases[] = {
        {platform::kLongestRequest, Delivery::Answered},
        {platform::kLongestRequest + 1, Delivery::Unanswered},
        {1024 * 1024, Delivery::Unanswered},
    };
    for (const auto &[size, delivery] : cases) {
        received.clear();
        EXPECT_EQ(SendWhileServing(name, QByteArray(size, 'n')), delivery) << size;
        for (int k = 0; k < 20; ++k)
            QCoreApplication::processEvents();
        EXPECT_EQ(received.size(), delivery == Delivery::Answered ? 1 : 0) << size;
    }
}

// A caller that connects and sends part of a request, then nothing, is
// dropped once it has had its patience, by the listener's clock; until then
// it may finish.
TEST(LocalChannel, CallerThatStallsIsDroppedAfterItsPatience)
{
    std::chrono::steady_clock::time_point now;
    LocalListener listener(nullptr, [&now] { return now; });
    const QString name = FreshName();
    ASSERT_TRUE(listener.Listen(name));
    QSignalSpy received(&listener, &LocalListener::Received);

    const int slow = ConnectRaw(name);
    SendRaw(slow, QByteArray("\0\0\0\x04"
                             "ab",
                             6));
    const int stalled = ConnectRaw(name);
    SendRaw(stalled, QByteArray("\0\0\0\x10half", 8));
    now += platform::kCallerPatience - std::chrono::milliseconds(1);
    listener.DropStalledCallers();
    for (int k = 0; k < 20; ++k)
        QCoreApplication::processEvents();
    EXPECT_FALSE(ClosedByListener(stalled));
    SendRaw(slow, "cd");
    char answer = 0;
    EXPECT_EQ(::recv(slow, &answer, 1, MSG_DONTWAIT), 1);
    EXPECT_EQ(answer, platform::kRequestReceived);
    QTRY_COMPARE(received.size(), 1);
    EXPECT_EQ(received.front().front().toByteArray(), QByteArray("abcd"));

    now += std::chrono::milliseconds(2);
    listener.DropStalledCallers();
    for (int k = 0; k < 20; ++k)
        QCoreApplication::processEvents();
    EXPECT_TRUE(ClosedByListener(stalled));
    SendRaw(stalled, "the rest");
    EXPECT_EQ(received.size(), 1);
    ::close(slow);
    ::close(stalled);
}

// The socket goes with its listener: none is left in the private folder.
TEST(LocalChannel, ListenerTakesItsSocketAlong)
{
    const QString name = FreshName();
    const QString path = SocketPathOf(name);
    {
        LocalListener listener;
        ASSERT_TRUE(listener.Listen(name));
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}
#endif

} // namespace
