// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A channel between two starts of the program on one machine, for one user:
// a listener takes requests, each a QDataStream-framed QByteArray, answers
// each with one byte and hands it on; a sender delivers one request and waits
// for that byte. On Windows it is a named pipe through QLocalServer. Elsewhere
// it is a Unix domain socket of the same name in the temporary folder, where
// QLocalServer would put it, worked directly: Qt Network would load ten more
// libraries and 1.3 MB into every start for this one socket.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <memory>

namespace platform {

class LocalListener : public QObject {
    Q_OBJECT
public:
    explicit LocalListener(QObject *parent = nullptr);
    ~LocalListener() override;

    // Listens on `name`, replacing a channel of that name that a program
    // which crashed left behind: the caller makes sure no live one holds it.
    // Only this user can connect.
    bool Listen(const QString &name);
    QString ErrorString() const;

signals:
    void Received(const QByteArray &request);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Delivers `request` to the listener on `name`; true once it has answered.
bool SendToListener(const QString &name, const QByteArray &request, const QDeadlineTimer &deadline);

// The answer a listener gives each request it took.
inline constexpr char kRequestReceived = '+';

} // namespace platform
