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
#include <sys/un.h>
#include <unistd.h>
#endif

using platform::LocalListener;
using platform::SendToListener;

namespace {

QString FreshName()
{
    return QStringLiteral("orvalen-test-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

// Sends from another thread, as a later start would from its own process,
// while this one runs the listener's events.
bool SendWhileServing(const QString &name, const QByteArray &request)
{
    std::future<bool> sent = std::async(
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
        EXPECT_TRUE(SendWhileServing(name, request)) << request.size();
    QTRY_COMPARE(received.size(), requests.size());
    for (qsizetype k = 0; k < requests.size(); ++k)
        EXPECT_EQ(received[k].front().toByteArray(), requests[k]);
}

// Nobody listening: the sender says so at once instead of waiting.
TEST(LocalChannel, NoListenerIsNoDelivery)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(SendToListener(FreshName(), "x", QDeadlineTimer(3000)));
    EXPECT_LT(clock.elapsed(), 1000);
}

#ifndef Q_OS_WIN
// Another user of the machine cannot reach the channel; a caller that sends
// half a request or more than any request is and drops it does not stop the
// next one from being served.
TEST(LocalChannel, OnlyItsUserReachesItAndBrokenCallersDoNotStopIt)
{
    LocalListener listener;
    const QString name = FreshName();
    ASSERT_TRUE(listener.Listen(name));
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    EXPECT_EQ(QFileInfo(path).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());

    const auto sendRaw = [&](const QByteArray &bytes) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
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
        QCoreApplication::processEvents();
        ::close(fd);
    };
    QSignalSpy received(&listener, &LocalListener::Received);
    sendRaw(QByteArray("\0\0\0\x10half", 8));                             // cut short
    sendRaw(QByteArray("\x7f\xff\xff\xff", 4) + QByteArray(200000, 'y')); // far too long
    for (int k = 0; k < 20; ++k)
        QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(SendWhileServing(name, "after"));
    QTRY_COMPARE(received.size(), 1);
    EXPECT_EQ(received.front().front().toByteArray(), QByteArray("after"));
}

// The socket goes with its listener: none is left in the temporary folder.
TEST(LocalChannel, ListenerTakesItsSocketAlong)
{
    const QString name = FreshName();
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    {
        LocalListener listener;
        ASSERT_TRUE(listener.Listen(name));
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}
#endif

} // namespace
