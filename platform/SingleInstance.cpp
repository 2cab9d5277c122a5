// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SingleInstance.h"

#include "platform/LocalChannel.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace platform {
namespace {

const QString kLockFileName = QStringLiteral("orvalen.lock");

} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_serverName(ServerName(folder)),
      m_listener(std::make_unique<LocalListener>())
{
    connect(m_listener.get(), &LocalListener::Received, this, &SingleInstance::Requested);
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
                         qUtf8Printable(m_listener->ErrorString()));
            return Role::First;
        }
        // The holder may be starting and not listen yet, or be just ending:
        // ask again until the patience runs out.
        if (Hand(request, deadline))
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
    // This process holds the lock, so a channel of the same name is one left
    // by a program that crashed.
    return m_listener->Listen(m_serverName);
}

bool SingleInstance::Hand(const QByteArray &request, const QDeadlineTimer &deadline) const
{
#ifdef Q_OS_WIN
    // Windows lets only the program the user just started take the front:
    // this one hands that right on, so that the running one may raise itself.
    ::AllowSetForegroundWindow(ASFW_ANY);
#endif
    return SendToListener(m_serverName, request, deadline);
}

} // namespace platform
