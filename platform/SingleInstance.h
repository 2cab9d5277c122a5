// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running program per data folder. Two programs writing the same files
// would each overwrite what the other changed, so the first start takes a
// lock (QLockFile "orvalen.lock" in the folder) and listens on a local channel
// named after the folder; a later start on the same folder hands its request
// to the first over that channel and ends. The lock of a program that crashed
// is taken over (its process is gone); a folder that takes no new file is
// locked through a lock file named after the folder in this user's private
// folder (PrivateFolder), where the channel is too. Where another user holds
// that folder or the channel's name, nothing is handed to them: the start
// runs as the first one, without a channel (and without a lock, if it needed
// that folder for one).
#include <QByteArray>
#include <QDeadlineTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

namespace platform {

class LocalListener;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        First,      // this process holds the folder; requests come through Requested
        Handed,     // a running program holds it and has received `request`
        Unanswered, // a running program holds it but took no request in time
    };

    // The folder is named as the program takes it; it need not exist yet.
    explicit SingleInstance(const QString &folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the folder for this process or hands `request` to the program
    // that holds it. A program that is starting up at the same moment gets
    // up to `patience` to begin listening.
    Role Start(const QByteArray &request,
               std::chrono::milliseconds patience = std::chrono::seconds(5));

    // The name of the local socket for the folder: the same for every way of
    // writing the folder's name (links, "..", a trailing separator).
    static QString ServerName(const QString &folder);

signals:
    // A later start's request, received by the program that holds the folder.
    void Requested(const QByteArray &request);

private:
    enum class Lock { Taken, Held, Nowhere };
    Lock TryLock();
    // The lock file in the private folder; empty when there is none.
    QString FallbackLockName() const;
    void Listen();

    QString m_folder;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<LocalListener> m_listener;
};

} // namespace platform
