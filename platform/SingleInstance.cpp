// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <algorithm>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace platform {
namespace {

const QString kLockFileName = QStringLiteral("orvalen.lock");
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// The one byte that tells a later start its request arrived.
constexpr char kReceived = '+';

int Milliseconds(const QDeadlineTimer &deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, 60000));
}

} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_serverName(ServerName(folder)),
      m_server(std::make_unique<QLocalServer>())
{
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Receive(socket); });
            Receive(socket);
        }
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerName(const QString &folder)
{
    const QFileInfo info(folder);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    path = path.toCaseFolded();
#endif
    // The user's home is part of it: the socket's folder (or the pipes'
    // namespace) is shared by every user of the machine.
    const QByteArray key = (path + QLatin1Char('\n') + QDir::homePath()).toUtf8();
    return QStringLiteral("orvalen-") +
           QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
}

SingleInstance::Role SingleInstance::Start(const QByteArray &request,
                                           std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    for (;;) {
        if (TryLock()) {
            if (!Listen())
                qWarning("Orvalen: later starts cannot reach this one: %s",
                         qUtf8Printable(m_server->errorString()));
            return Role::First;
        }
        // The holder may be starting and not listen yet, or be just ending:
        // ask again until the patience runs out.
        if (Hand(request, std::chrono::milliseconds(Milliseconds(deadline))))
            return Role::Handed;
        if (deadline.hasExpired())
            return Role::Unanswered;
        QThread::msleep(50);
    }
}

bool SingleInstance::TryLock()
{
    const QString places[] = {
        QDir(m_folder).filePath(kLockFileName),
        QDir(QDir::tempPath()).filePath(m_serverName + QStringLiteral(".lock"))};
    for (const QString &name : places) {
        auto lock = std::make_unique<QLockFile>(name);
        // Held for as long as the program runs: stale only when its process
        // is gone (QLockFile checks the process number, its name and the
        // machine), never by age.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            return true;
        }
        if (lock->error() == QLockFile::LockFailedError)
            return false;
        // The folder takes no new file (or is not there): the lock goes to
        // the temporary folder, where every start on this folder looks too.
    }
    return false;
}

bool SingleInstance::Listen()
{
    // This process holds the lock, so a socket of the same name is one left
    // by a program that crashed.
    QLocalServer::removeServer(m_serverName);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    return m_server->listen(m_serverName);
}

bool SingleInstance::Hand(const QByteArray &request, std::chrono::milliseconds timeout) const
{
    const QDeadlineTimer deadline(timeout);
#ifdef Q_OS_WIN
    // Windows lets only the program the user just started take the front:
    // this one hands that right on, so that the running one may raise itself.
    ::AllowSetForegroundWindow(ASFW_ANY);
#endif
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(Milliseconds(deadline)))
        return false;
    QByteArray framed;
    {
        QDataStream out(&framed, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << request;
    }
    socket.write(framed);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(Milliseconds(deadline)))
            return false;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(Milliseconds(deadline)))
            return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kReceived;
}

void SingleInstance::Receive(QLocalSocket *socket)
{
    QDataStream in(socket);
    in.setVersion(kStreamVersion);
    in.startTransaction();
    QByteArray request;
    in >> request;
    if (!in.commitTransaction())
        return; // the rest is still on its way
    socket->putChar(kReceived);
    socket->flush();
    emit Requested(request);
}

} // namespace platform
