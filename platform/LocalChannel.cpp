// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocalChannel.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>
#include <optional>

#ifdef Q_OS_WIN
#include <QLocalServer>
#include <QLocalSocket>
#else
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#ifndef MSG_NOSIGNAL
#define MSG_NOSIGNAL 0 // a system without it raises no SIGPIPE on sockets
#endif
#endif

namespace platform {
namespace {

// Fixed, so that a sender and a listener built with different Qt versions still agree on the
// bytes.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// A request is the name of a mark file: anything longer is not one of ours.
constexpr qsizetype kLongestRequest = 64 * 1024;

// The stream puts a four-byte length before the bytes, so "abc" travels as 7 bytes. TakeRequest
// relies on that length to tell a whole request from a part, and the size checks allow for it with
// their "+ 4".
QByteArray Framed(const QByteArray &request)
{
    QByteArray framed;
    QDataStream out(&framed, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << request;
    return framed;
}

// Takes the first request off `received` once all of it has come.
std::optional<QByteArray> TakeRequest(QByteArray &received)
{
    QDataStream in(received);
    in.setVersion(kStreamVersion);
    QByteArray request;
    in >> request;
    // Too few bytes so far: `received` stays untouched, and the next call reads it again from the
    // start with whatever has been added.
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    // The stream's position is the length of the request just read; bytes after it stay for the
    // next call.
    received.remove(0, in.device()->pos());
    return request;
}

int Milliseconds(const QDeadlineTimer &deadline)
{
    // Limits one wait to 60 seconds and turns a passed deadline into 0, which checks once without
    // waiting.
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, 60000));
}

} // namespace

#ifdef Q_OS_WIN

struct LocalListener::Impl {
    QLocalServer server;
};

LocalListener::LocalListener(QObject *parent) : QObject(parent), d(std::make_unique<Impl>())
{
    connect(&d->server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = d->server.nextPendingConnection()) {
            // Shared with the handler below, so that the bytes of a split request are kept from
            // one readyRead to the next.
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            const auto take = [this, socket, received] {
                *received += socket->readAll();
                // Checked before parsing, so an oversized buffer ends the connection without an
                // answer.
                if (received->size() > kLongestRequest + 4) {
                    socket->abort();
                    return;
                }
                while (const std::optional<QByteArray> request = TakeRequest(*received)) {
                    // Answered before the signal is emitted, so the sender does not wait for what
                    // the request sets off. The answer means received, not carried out.
                    socket->putChar(kRequestReceived);
                    socket->flush();
                    emit Received(*request);
                }
            };
            connect(socket, &QLocalSocket::readyRead, this, take);
            // Bytes that came before readyRead was connected raise no new signal, so they are
            // taken at once.
            take();
        }
    });
}

LocalListener::~LocalListener() = default;

bool LocalListener::Listen(const QString &name)
{
    QLocalServer::removeServer(name);
    // Has to be set before listen(), which applies the option when it creates the server.
    d->server.setSocketOptions(QLocalServer::UserAccessOption);
    return d->server.listen(name);
}

QString LocalListener::ErrorString() const
{
    return d->server.errorString();
}

// Connecting, sending and waiting for the answer share the one deadline, each wait getting what is
// left of it. False means that no confirmation came; the listener may still have taken the
// request.
bool SendToListener(const QString &name, const QByteArray &request, const QDeadlineTimer &deadline)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(Milliseconds(deadline)))
        return false;
    socket.write(Framed(request));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(Milliseconds(deadline)))
            return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(Milliseconds(deadline)))
            return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kRequestReceived;
}

#else

namespace {

QByteArray SocketPath(const QString &name)
{
    // Listener and sender both build the path here, so they meet only when they see the same
    // temporary folder.
    return QFile::encodeName(QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + name);
}

std::optional<sockaddr_un> AddressOf(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An exact fit is refused too, since the path needs a closing zero byte; that byte comes from
    // the zeroed structure. Where sun_path holds 108 bytes, the longest path is 107.
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

// A socket's descriptor, closed with it.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int fd) : fd(fd) {}
    // A copy would close the same number twice, and by then the number may belong to another open
    // file.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Waits for `events` on the socket until the deadline.
bool Await(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        // The remaining time is worked out anew on each round, so a signal that interrupts the
        // wait does not lengthen it.
        const int ready = ::poll(&entry, 1, Milliseconds(deadline));
        // An error or a hang-up also counts as ready; the caller's next send or recv then reports
        // it.
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

struct LocalListener::Impl {
    // One later start that connected, and what it has sent so far.
    struct Caller {
        // Members are destroyed in reverse order, so the notifier goes before the descriptor it
        // watches is closed. Keep `socket` first, here and in Impl.
        std::unique_ptr<Descriptor> socket;
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray received;
    };

    std::unique_ptr<Descriptor> socket;
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray path;
    QString error;
    // Keyed by descriptor, a number that stays unique while its connection is open.
    std::map<int, Caller> callers;
};

LocalListener::LocalListener(QObject *parent) : QObject(parent), d(std::make_unique<Impl>()) {}

LocalListener::~LocalListener()
{
    // The socket is stored only once Listen has succeeded, so a listener that never got that far
    // removes no file.
    if (d->socket)
        ::unlink(d->path.constData());
}

bool LocalListener::Listen(const QString &name)
{
    d->path = SocketPath(name);
    const std::optional<sockaddr_un> address = AddressOf(d->path);
    if (!address) {
        d->error = QStringLiteral("the socket's name is too long");
        return false;
    }
    auto socket = std::make_unique<Descriptor>(
        ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // Bound in a folder of this user's alone and moved into place when it
    // has its final mode, so that no other user ever reaches it.
    QTemporaryDir privateFolder(QDir::tempPath() + QStringLiteral("/orvalen-XXXXXX"));
    // The folder is removed when Listen returns. After a failure the bound socket goes with it;
    // after success it has been moved out already.
    const QByteArray boundPath = QFile::encodeName(privateFolder.filePath(QStringLiteral("s")));
    const std::optional<sockaddr_un> bound = AddressOf(boundPath);
    const auto failed = [this](const char *step) {
        d->error = QStringLiteral("%1: %2").arg(QLatin1String(step),
                                                QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    if (socket->fd < 0)
        return failed("socket");
    if (!privateFolder.isValid()) {
        d->error = QStringLiteral("private folder: %1").arg(privateFolder.errorString());
        return false;
    }
    if (!bound) {
        d->error = QStringLiteral("the private folder's name is too long");
        return false;
    }
    // Binding creates the socket's file. The later rename changes only its name, so senders reach
    // this same socket through the final path.
    if (::bind(socket->fd, reinterpret_cast<const sockaddr *>(&*bound), sizeof(*bound)) != 0)
        return failed("bind");
    if (::chmod(boundPath.constData(), S_IRUSR | S_IWUSR) != 0)
        return failed("chmod");
    ::unlink(d->path.constData()); // left by a program that crashed
    if (::rename(boundPath.constData(), d->path.constData()) != 0)
        return failed("rename");
    if (::listen(socket->fd, 16) != 0) {
        ::unlink(d->path.constData());
        return failed("listen");
    }
    d->socket = std::move(socket);
    d->notifier = std::make_unique<QSocketNotifier>(d->socket->fd, QSocketNotifier::Read);
    connect(d->notifier.get(), &QSocketNotifier::activated, this, [this] {
        for (;;) {
            // The listening socket does not block, so once the queue is empty accept fails and
            // ends the loop instead of stopping the event loop.
            const int fd = ::accept(d->socket->fd, nullptr, nullptr);
            if (fd < 0)
                return; // none waiting (or one that gave up on its way)
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            Impl::Caller &caller = d->callers[fd];
            caller.socket = std::make_unique<Descriptor>(fd);
            caller.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            connect(caller.notifier.get(), &QSocketNotifier::activated, this, [this, fd] {
                // Looked up by descriptor each time; the entry exists until the queued erase below
                // runs.
                Impl::Caller &from = d->callers.at(fd);
                char chunk[4096];
                ssize_t got = 0;
                while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
                    from.received.append(chunk, got);
                // Zero means that the sender closed its side. EAGAIN only means that nothing more
                // has come yet, and after EINTR the notifier fires again for what is unread.
                const bool ended = got == 0 || (errno != EAGAIN && errno != EINTR);
                std::optional<QByteArray> request = TakeRequest(from.received);
                if (request) {
                    ssize_t written = 0;
                    do
                        written = ::write(fd, &kRequestReceived, 1);
                    while (written < 0 && errno == EINTR);
                }
                if (request || ended || from.received.size() > kLongestRequest + 4) {
                    // One request per connection: the caller closes on the answer.
                    from.notifier->setEnabled(false);
                    // Erasing at once would destroy the notifier whose signal is being handled. It
                    // is disabled first because an ended socket stays readable and would keep
                    // firing. The descriptor stays open until the erase, so no new connection can
                    // get its number meanwhile. Queued ahead of Received, the erase closes the
                    // connection before the request is acted on.
                    QMetaObject::invokeMethod(
                        this, [this, fd] { d->callers.erase(fd); }, Qt::QueuedConnection);
                }
                // Handed on once this handler has ended: what the request
                // sets off may open a dialog and run the events meanwhile.
                if (request)
                    QMetaObject::invokeMethod(
                        this, [this, taken = *request] { emit Received(taken); },
                        Qt::QueuedConnection);
            });
        }
    });
    return true;
}

QString LocalListener::ErrorString() const
{
    return d->error;
}

bool SendToListener(const QString &name, const QByteArray &request, const QDeadlineTimer &deadline)
{
    const std::optional<sockaddr_un> address = AddressOf(SocketPath(name));
    if (!address)
        return false;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.fd < 0 ||
        ::connect(socket.fd, reinterpret_cast<const sockaddr *>(&*address), sizeof(*address)) != 0)
        return false;
    const QByteArray framed = Framed(request);
    for (qsizetype sent = 0; sent < framed.size();) {
        if (!Await(socket.fd, POLLOUT, deadline))
            return false;
        // MSG_DONTWAIT leaves the waiting to Await, which knows the deadline; MSG_NOSIGNAL turns a
        // vanished listener into an error instead of a SIGPIPE.
        const ssize_t n = ::send(socket.fd, framed.constData() + sent, size_t(framed.size() - sent),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // A send may take only part: if 3 of 7 bytes go, the next round offers the other 4. A
        // retryable error counts as 0 sent.
        sent += std::max<ssize_t>(n, 0);
    }
    char answer = 0;
    for (;;) {
        if (!Await(socket.fd, POLLIN, deadline))
            return false;
        const ssize_t n = ::recv(socket.fd, &answer, 1, MSG_DONTWAIT);
        if (n == 1)
            return answer == kRequestReceived;
        // Zero, the listener closing without an answer, is tested first because errno says nothing
        // then.
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
    }
}

#endif

} // namespace platform
