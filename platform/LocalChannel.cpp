// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocalChannel.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QTimer>
#include <algorithm>
#include <map>
#include <vector>

#ifdef Q_OS_WIN
#include <QLocalServer>
#include <QLocalSocket>
#include <qt_windows.h>
#else
#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

// Carries one request per connection between two processes of the same user and answers it with
// one byte. SendToListener() frames the request, checks who is at the other end, writes and waits
// for the answer. The listener checks each caller's user, gathers its bytes in a map entry until
// ReadFrame() finds a whole frame, answers, ends the connection and emits Received() from the
// event loop. A timer that runs only while callers wait drops the slow ones. Both halves of the
// #ifdef share the framing; each has its own transport, user check and Impl.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// A framed request: its length (quint32, 0xffffffff for a null array), then its bytes.
constexpr qsizetype kFrameHead = 4;
// 4 + 65536 = 65540 bytes; a caller that sends more than this has broken the format.
constexpr qsizetype kLongestFrame = kFrameHead + kLongestRequest;

// The stream writes the length big-endian before the bytes, so "ab" becomes 00 00 00 02 61 62.
// ReadFrame() relies on this layout and on the same stream version.
QByteArray Framed(const QByteArray &request)
{
    QByteArray framed;
    QDataStream out(&framed, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << request;
    return framed;
}

enum class FrameStatus { Partial, Whole, Refused };

// The request counts only when the status is Whole; a default Frame means that more bytes are
// needed.
struct Frame {
    FrameStatus status = FrameStatus::Partial;
    QByteArray request;
};

// The request `received` begins with, told by its length before all of it
// has come: one longer than any request is refused at once.
Frame ReadFrame(const QByteArray &received)
{
    if (received.size() < kFrameHead)
        return {};
    QDataStream in(received);
    in.setVersion(kStreamVersion);
    quint32 length = 0;
    in >> length;
    // Tested before the limit, which this marker would exceed: a null array is a valid request
    // made of the head alone.
    if (length == 0xffffffffu)
        return {FrameStatus::Whole, QByteArray()};
    // Four bytes are enough to refuse: a head that announces 65537 is turned down without waiting
    // for its body.
    if (length > quint32(kLongestRequest))
        return {FrameStatus::Refused, {}};
    // With 10 announced and 10 received in all, only 6 belong to the body, so the frame is still
    // partial.
    if (received.size() - kFrameHead < qsizetype(length))
        return {};
    // Bytes after the announced length are ignored, as a connection carries one request.
    return {FrameStatus::Whole, received.mid(kFrameHead, length)};
}

int Milliseconds(const QDeadlineTimer &deadline)
{
    // A deadline that has passed gives 0, which checks once without waiting; the upper bound keeps
    // the value within an int.
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, 60000));
}

} // namespace

#ifdef Q_OS_WIN

namespace {

// The user a process runs as (its SID's bytes); nothing when that cannot be told.
std::optional<QByteArray> UserOfProcess(HANDLE process)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return std::nullopt;
    // This call has no buffer and only asks for the size, which stays 0 if even that fails.
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(qsizetype(size), '\0');
    const bool read =
        size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    ::CloseHandle(token);
    if (!read)
        return std::nullopt;
    // The SID lies inside the buffer, so its bytes are copied out before the buffer goes.
    const PSID sid = reinterpret_cast<const TOKEN_USER *>(buffer.constData())->User.Sid;
    return QByteArray(static_cast<const char *>(sid), qsizetype(::GetLengthSid(sid)));
}

bool ProcessIsThisUsers(ULONG processId)
{
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return false;
    const std::optional<QByteArray> user = UserOfProcess(process);
    ::CloseHandle(process);
    const std::optional<QByteArray> self = UserOfProcess(::GetCurrentProcess());
    // Both users must be known: two failed lookups must not pass for the same user.
    return user && self && *user == *self;
}

// Whether the process at the other end of the pipe runs as this user.
bool ServerIsThisUsers(const QLocalSocket &socket)
{
    ULONG processId = 0;
    return ::GetNamedPipeServerProcessId(HANDLE(socket.socketDescriptor()), &processId) &&
           ProcessIsThisUsers(processId);
}

bool ClientIsThisUsers(const QLocalSocket &socket)
{
    ULONG processId = 0;
    return ::GetNamedPipeClientProcessId(HANDLE(socket.socketDescriptor()), &processId) &&
           ProcessIsThisUsers(processId);
}

} // namespace

QString PrivateFolderPath()
{
    return QDir::cleanPath(QDir::tempPath()); // a folder of the user's own profile
}

std::optional<QString> PrivateFolder()
{
    return PrivateFolderPath();
}

// The state of the pipe listener. A caller has an entry in the map only while its request is
// awaited; the socket object itself lives on until it has disconnected.
struct LocalListener::Impl {
    struct Caller {
        QByteArray received;
        std::chrono::steady_clock::time_point connectedAt;
    };

    Clock clock;
    QLocalServer server;
    QTimer sweep;
    std::map<QLocalSocket *, Caller> callers;
};

LocalListener::LocalListener(QObject *parent, Clock clock)
    : QObject(parent), d(std::make_unique<Impl>())
{
    d->clock = std::move(clock);
    d->sweep.setInterval(1000);
    connect(&d->sweep, &QTimer::timeout, this, &LocalListener::DropStalledCallers);
    connect(&d->server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so all of them are taken.
        while (QLocalSocket *socket = d->server.nextPendingConnection()) {
            // Connected before the user check, so that a refused caller's socket is deleted by
            // this handler too. Erasing by key does nothing when the entry is already gone.
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                d->callers.erase(socket);
                socket->deleteLater();
            });
            if (!ClientIsThisUsers(*socket)) {
                socket->abort();
                continue;
            }
            d->callers[socket].connectedAt = d->clock();
            d->sweep.start();
            const auto take = [this, socket] {
                // Looked up anew each time, since more bytes can arrive after the request was
                // taken and its entry erased.
                const auto caller = d->callers.find(socket);
                if (caller == d->callers.end())
                    return;
                // Asks for one byte more than the longest frame, so that an overlong one can be
                // noticed.
                caller->second.received += socket->read(kLongestFrame + 1);
                const Frame frame = ReadFrame(caller->second.received);
                if (frame.status == FrameStatus::Partial &&
                    caller->second.received.size() <= kLongestFrame)
                    return;
                if (frame.status == FrameStatus::Whole) {
                    socket->putChar(kRequestReceived);
                    socket->flush();
                    // Queued, so that the receivers run after this handler has finished with the
                    // socket and the map.
                    QMetaObject::invokeMethod(
                        this, [this, taken = frame.request] { emit Received(taken); },
                        Qt::QueuedConnection);
                }
                // Erased before disconnecting, because the disconnected handler may run inside
                // that call and erase the same key, which would leave this iterator dangling.
                d->callers.erase(caller); // one request per connection
                socket->disconnectFromServer();
            };
            connect(socket, &QLocalSocket::readyRead, this, take);
            // Bytes may have come before readyRead was connected, and no further signal would
            // announce them.
            take();
        }
        DropStalledCallers();
    });
}

LocalListener::~LocalListener() = default;

bool LocalListener::Listen(const QString &name)
{
    QLocalServer::removeServer(name);
    // Has to precede listen(), which creates the pipe with the access set here.
    d->server.setSocketOptions(QLocalServer::UserAccessOption);
    return d->server.listen(name);
}

QString LocalListener::ErrorString() const
{
    return d->server.errorString();
}

void LocalListener::DropStalledCallers()
{
    const auto now = d->clock();
    // Collected first and aborted afterwards: abort() can run the disconnected handler, which
    // erases from the map this loop walks.
    std::vector<QLocalSocket *> stalled;
    for (const auto &[socket, caller] : d->callers)
        if (now - caller.connectedAt > kCallerPatience)
            stalled.push_back(socket);
    for (QLocalSocket *socket : stalled) {
        d->callers.erase(socket);
        socket->abort();
    }
    if (d->callers.empty())
        d->sweep.stop();
}

Delivery SendToListener(const QString &name, const QByteArray &request,
                        const QDeadlineTimer &deadline)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(Milliseconds(deadline)))
        return socket.error() == QLocalSocket::ServerNotFoundError ? Delivery::NoListener
                                                                   : Delivery::Unanswered;
    // A pipe's name is anyone's to take: a pipe another user made first is
    // never told anything.
    if (!ServerIsThisUsers(socket))
        return Delivery::NotOurs;
    socket.write(Framed(request));
    // One wait may write only a part of the frame. Each wait gets what is left of the same
    // deadline, so the time does not start again with every part.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(Milliseconds(deadline)))
            return Delivery::Unanswered;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(Milliseconds(deadline)))
            return Delivery::Unanswered;
    char answer = 0;
    return socket.getChar(&answer) && answer == kRequestReceived ? Delivery::Answered
                                                                 : Delivery::Unanswered;
}

#else

namespace {

// Whether `path` is a folder (not a link to one) of this user's, mode 0700.
bool IsOwnPrivateFolder(const QByteArray &path)
{
    // lstat() does not follow a link, so a link to a fitting folder fails. The mask takes in the
    // set-id and sticky bits, so 01700 fails as well as 0750.
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 07777) == S_IRWXU;
}

QByteArray SocketPath(const QString &folder, const QString &name)
{
    return QFile::encodeName(folder + QLatin1Char('/') + name);
}

std::optional<sockaddr_un> AddressOf(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, as it would leave no room for the closing zero,
    // which comes from the zeroed structure.
    if (path.size() >= qsizetype(sizeof(address.sun_path)))
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

// Whether the process at the other end of a connected socket runs as this user.
bool PeerIsThisUser(int fd)
{
#ifdef SO_PEERCRED
    // The kernel supplies these credentials, so they do not depend on anything the peer sends.
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
#else
    uid_t user = 0;
    gid_t group = 0;
    return ::getpeereid(fd, &user, &group) == 0 && user == ::geteuid();
#endif
}

// A socket's descriptor, closed with it.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int fd) : fd(fd) {}
    // Two copies would close the same number twice, and by the second time it could belong to
    // another file.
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
    // An interrupted poll() starts again with the time that remains. Readiness also covers an
    // error or a hang-up, which the caller's next send() or recv() then reports.
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, Milliseconds(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

QString PrivateFolderPath()
{
    const QString runtime = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    // An unset variable gives an empty path, which is not absolute and so leads to the temporary
    // folder.
    if (QDir::isAbsolutePath(runtime) && IsOwnPrivateFolder(QFile::encodeName(runtime)))
        return runtime;
    // The user id keeps users who share one temporary folder apart: user 1000 gets "orvalen-1000".
    return QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/orvalen-") +
           QString::number(::geteuid());
}

std::optional<QString> PrivateFolder()
{
    const QString path = PrivateFolderPath();
    const QByteArray encoded = QFile::encodeName(path);
    // Failure is no error yet, since the folder usually exists already; the check below decides.
    // Only a folder made here has its mode changed, never one that was found.
    if (::mkdir(encoded.constData(), S_IRWXU) == 0)
        ::chmod(encoded.constData(), S_IRWXU); // whatever the umask took away
    if (!IsOwnPrivateFolder(encoded))
        return std::nullopt;
    return path;
}

// The state of the socket listener. In both structs the descriptor is declared before its
// notifier, so the notifier is destroyed first and never watches a closed descriptor.
struct LocalListener::Impl {
    // One later start that connected, and what it has sent so far.
    struct Caller {
        std::unique_ptr<Descriptor> socket;
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray received;
        std::chrono::steady_clock::time_point connectedAt;
        // Set by Drop() while the entry waits to be erased. The descriptor stays open until then,
        // so accept() cannot hand out the same number and meet the old entry.
        bool dropped = false;
    };

    Clock clock;
    std::unique_ptr<Descriptor> socket;
    std::unique_ptr<QSocketNotifier> notifier;
    QTimer sweep;
    QByteArray path;
    QString error;
    std::map<int, Caller> callers;

    // Closes the caller's connection; its notifier goes once the handler
    // that may be running on it has ended.
    void Drop(LocalListener *listener, int fd)
    {
        Caller &caller = callers.at(fd);
        // Only one erase may be queued per caller: after the first, the number may already belong
        // to a new connection, which a second would remove.
        if (caller.dropped)
            return;
        caller.dropped = true;
        caller.notifier->setEnabled(false);
        ::shutdown(fd, SHUT_RDWR);
        // With the listener as context, the call is discarded if the listener is destroyed first,
        // so it never touches a dead map.
        QMetaObject::invokeMethod(
            listener, [this, fd] { callers.erase(fd); }, Qt::QueuedConnection);
    }
};

LocalListener::LocalListener(QObject *parent, Clock clock)
    : QObject(parent), d(std::make_unique<Impl>())
{
    d->clock = std::move(clock);
    d->sweep.setInterval(1000);
    connect(&d->sweep, &QTimer::timeout, this, &LocalListener::DropStalledCallers);
}

LocalListener::~LocalListener()
{
    // The socket is set only when Listen() succeeded, so a listener that failed does not remove a
    // file it does not own.
    if (d->socket)
        ::unlink(d->path.constData());
}

bool LocalListener::Listen(const QString &name)
{
    const std::optional<QString> folder = PrivateFolder();
    if (!folder) {
        d->error =
            QStringLiteral("%1 is not a folder of this user's alone").arg(PrivateFolderPath());
        return false;
    }
    d->path = SocketPath(*folder, name);
    const std::optional<sockaddr_un> address = AddressOf(d->path);
    if (!address) {
        d->error = QStringLiteral("the socket's name is too long");
        return false;
    }
    // Reads errno, so it must be called before anything else can change it.
    const auto failed = [this](const char *step) {
        d->error = QStringLiteral("%1: %2").arg(QLatin1String(step),
                                                QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    };
    // Kept local until every step has succeeded; an early return closes it.
    auto socket = std::make_unique<Descriptor>(
        ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket->fd < 0)
        return failed("socket");
    ::unlink(d->path.constData()); // left by a program that crashed
    if (::bind(socket->fd, reinterpret_cast<const sockaddr *>(&*address), sizeof(*address)) != 0)
        return failed("bind");
    // The mode is set between bind() and listen(), so the file is already closed to others when
    // the first connection becomes possible.
    if (::chmod(d->path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket->fd, 16) != 0) {
        // unlink() may overwrite errno, and the message should name the step that failed.
        const int error = errno;
        ::unlink(d->path.constData());
        errno = error;
        return failed("listen");
    }
    d->socket = std::move(socket);
    d->notifier = std::make_unique<QSocketNotifier>(d->socket->fd, QSocketNotifier::Read);
    connect(d->notifier.get(), &QSocketNotifier::activated, this, [this] {
        // The listening socket does not block, so accept() fails once the queue is empty instead
        // of holding up the event loop.
        for (;;) {
            const int fd = ::accept(d->socket->fd, nullptr, nullptr);
            if (fd < 0)
                break; // none waiting (or one that gave up on its way)
            if (!PeerIsThisUser(fd)) {
                ::close(fd); // another user's (root's, say): told nothing
                continue;
            }
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            Impl::Caller &caller = d->callers[fd];
            caller.socket = std::make_unique<Descriptor>(fd);
            caller.connectedAt = d->clock();
            caller.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            // Starting a running timer begins its second anew; the sweep at the end of this
            // handler still runs when callers keep coming.
            d->sweep.start();
            connect(caller.notifier.get(), &QSocketNotifier::activated, this, [this, fd] {
                Impl::Caller &from = d->callers.at(fd);
                char chunk[4096];
                ssize_t got = 0;
                // Reads until nothing is left or the limit is passed. The last chunk may
                // overshoot, so up to 65540 + 4096 bytes can be held.
                while (from.received.size() <= kLongestFrame &&
                       (got = ::read(fd, chunk, sizeof chunk)) > 0)
                    from.received.append(chunk, got);
                // EAGAIN and EINTR only mean that more may come later, so the caller is kept.
                const bool ended = got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR);
                const Frame frame = ReadFrame(from.received);
                // Answered before Drop(), whose shutdown would end writing. A whole frame counts
                // even if the caller has closed its side.
                if (frame.status == FrameStatus::Whole) {
                    ssize_t written = 0;
                    do
                        written = ::write(fd, &kRequestReceived, 1);
                    while (written < 0 && errno == EINTR);
                }
                // One request per connection: the caller closes on the answer.
                if (frame.status != FrameStatus::Partial || ended ||
                    from.received.size() > kLongestFrame)
                    d->Drop(this, fd);
                // Handed on once this handler has ended: what the request
                // sets off may open a dialog and run the events meanwhile.
                if (frame.status == FrameStatus::Whole)
                    QMetaObject::invokeMethod(
                        this, [this, taken = frame.request] { emit Received(taken); },
                        Qt::QueuedConnection);
                DropStalledCallers();
            });
        }
        DropStalledCallers();
    });
    return true;
}

QString LocalListener::ErrorString() const
{
    return d->error;
}

void LocalListener::DropStalledCallers()
{
    const auto now = d->clock();
    bool waiting = false;
    // Drop() only marks the entry and queues its erasure, so the map does not change under this
    // loop.
    for (auto &[fd, caller] : d->callers) {
        if (!caller.dropped && now - caller.connectedAt > kCallerPatience)
            d->Drop(this, fd);
        // Evaluated after Drop(), so a caller dropped just now no longer keeps the timer running.
        waiting = waiting || !caller.dropped;
    }
    if (!waiting)
        d->sweep.stop();
}

Delivery SendToListener(const QString &name, const QByteArray &request,
                        const QDeadlineTimer &deadline)
{
    // This makes the folder when it is missing; the lookup of the socket then ends in NoListener.
    const std::optional<QString> folder = PrivateFolder();
    if (!folder)
        return Delivery::NotOurs;
    const QByteArray path = SocketPath(*folder, name);
    // Only a socket of this user's is spoken to; the folder is this user's,
    // so anything else there is another user's doing (root's) or left behind.
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return Delivery::NoListener;
    if (info.st_uid != ::geteuid())
        return Delivery::NotOurs;
    const std::optional<sockaddr_un> address = AddressOf(path);
    // Listen() refuses a path that is too long as well, so nobody can be listening on it.
    if (!S_ISSOCK(info.st_mode) || !address)
        return Delivery::NoListener;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd < 0)
        return Delivery::NoListener;
    if (::connect(socket.fd, reinterpret_cast<const sockaddr *>(&*address), sizeof(*address)) != 0)
        // A full queue is a listener that takes no caller; a refusal, a
        // socket left behind.
        return errno == EAGAIN ? Delivery::Unanswered : Delivery::NoListener;
    if (!PeerIsThisUser(socket.fd))
        return Delivery::NotOurs;
    const QByteArray framed = Framed(request);
    // send() may take less than it is offered: if 40000 of 65540 bytes go, the next round starts
    // at byte 40000.
    for (qsizetype sent = 0; sent < framed.size();) {
        if (!Await(socket.fd, POLLOUT, deadline))
            return Delivery::Unanswered;
        const ssize_t n = ::send(socket.fd, framed.constData() + sent, size_t(framed.size() - sent),
                                 MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return Delivery::Unanswered;
        // A failed try that may be repeated returns -1 and must not move the position back.
        sent += std::max<ssize_t>(n, 0);
    }
    char answer = 0;
    for (;;) {
        if (!Await(socket.fd, POLLIN, deadline))
            return Delivery::Unanswered;
        const ssize_t n = ::recv(socket.fd, &answer, 1, 0);
        if (n == 1)
            return answer == kRequestReceived ? Delivery::Answered : Delivery::Unanswered;
        // 0 means the listener closed without an answer, as it does for a request over the limit.
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            return Delivery::Unanswered;
    }
}

#endif

} // namespace platform
