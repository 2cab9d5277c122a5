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
#else
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>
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
        switch (TryLock()) {
        case Lock::Taken:
            Listen();
            return Role::First;
        case Lock::Nowhere:
            qWarning("Orvalen: no lock for %s: %s is not a folder of this user's alone",
                     qUtf8Printable(m_folder), qUtf8Printable(PrivateFolderPath()));
            return Role::First;
        case Lock::Held:
            break;
        }
#ifdef Q_OS_WIN
        // Windows lets only the program the user just started take the
        // front: this one hands that right on, so that the running one may
        // raise itself.
        ::AllowSetForegroundWindow(ASFW_ANY);
#endif
        switch (SendToListener(m_serverName, request, deadline)) {
        case Delivery::Answered:
            return Role::Handed;
        case Delivery::NotOurs:
            // Another user took the channel's place: told nothing, and not
            // waited for.
            qWarning("Orvalen: the channel of %s is another user's; starting on its own",
                     qUtf8Printable(m_folder));
            return Role::First;
        case Delivery::NoListener:
        case Delivery::Unanswered:
            break;
        }
        // The holder may be starting and not listen yet, or be just ending:
        // ask again until the patience runs out.
        if (deadline.hasExpired())
            return Role::Unanswered;
        QThread::msleep(50);
    }
}

SingleInstance::Lock SingleInstance::TryLock()
{
    for (const QString &name : {QDir(m_folder).filePath(kLockFileName), FallbackLockName()}) {
        if (name.isEmpty())
            return Lock::Nowhere;
        auto lock = std::make_unique<QLockFile>(name);
        // Held for as long as the program runs: stale only when its process
        // is gone (QLockFile checks the process number, its name and the
        // machine), never by age.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            m_lock = std::move(lock);
            return Lock::Taken;
        }
        if (lock->error() == QLockFile::LockFailedError)
            return Lock::Held;
        // The folder takes no new file (or is not there): the lock goes to
        // the private folder, where every start on this folder looks too.
    }
    return Lock::Nowhere;
}

QString SingleInstance::FallbackLockName() const
{
    const std::optional<QString> folder = PrivateFolder();
    if (!folder)
        return QString();
    const QString name = QDir(*folder).filePath(m_serverName + QStringLiteral(".lock"));
#ifndef Q_OS_WIN
    // The folder is this user's alone: what is not a plain file of this
    // user's there (a link, root's file) is no lock of ours.
    struct stat info {};
    const QByteArray encoded = QFile::encodeName(name);
    if (::lstat(encoded.constData(), &info) == 0 &&
        (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()))
        ::unlink(encoded.constData());
#endif
    return name;
}

void SingleInstance::Listen()
{
    // This process holds the lock, so a channel of the same name is one left
    // by a program that crashed.
    if (!m_listener->Listen(m_serverName))
        qWarning("Orvalen: later starts cannot reach this one: %s",
                 qUtf8Printable(m_listener->ErrorString()));
}

} // namespace platform
