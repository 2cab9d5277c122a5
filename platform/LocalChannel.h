// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A channel between two starts of the program on one machine, for one user:
// a listener takes requests, each a QDataStream-framed QByteArray, answers
// each with one byte and hands it on; a sender delivers one request and waits
// for that byte. Neither end talks to a process of another user.
// On Windows it is a named pipe through QLocalServer, open to this user
// alone; a sender checks the user of the pipe's server process before it
// sends. Elsewhere it is a Unix domain socket in this user's private folder
// (below), worked directly: Qt Network would load ten more libraries and
// 1.3 MB into every start for this one socket. A sender checks the socket's
// owner before it connects and the peer's user (SO_PEERCRED) after; the
// listener checks each caller's user the same way.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// The folder of this user's channels and of the locks that cannot go in a
// data folder: $XDG_RUNTIME_DIR when that is a folder of this user's alone,
// else "orvalen-<user id>" in the temporary folder (on Windows the temporary
// folder, which is the user's own). Only the name: nothing is made.
QString PrivateFolderPath();

// PrivateFolderPath(), made (mode 0700) when it is missing. Nothing when the
// name is taken by what is not a real folder of this user's alone with mode
// 0700 (a link, a file, another user's folder): then no channel or lock may
// be put there.
std::optional<QString> PrivateFolder();

// The longest request a listener takes: a request is the name of a mark file.
inline constexpr qsizetype kLongestRequest = 64 * 1024;

// How long a caller may take from connecting to sending a whole request
// before the listener drops it.
inline constexpr std::chrono::milliseconds kCallerPatience = std::chrono::seconds(5);

class LocalListener : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `clock` tells the time by which callers that stall are dropped (tests
    // pass their own).
    explicit LocalListener(QObject *parent = nullptr,
                           Clock clock = &std::chrono::steady_clock::now);
    ~LocalListener() override;

    // Listens on `name`, replacing a channel of that name that a program
    // which crashed left behind: the caller makes sure no live one holds it.
    // Only this user can connect.
    bool Listen(const QString &name);
    QString ErrorString() const;

    // Drops the callers connected longer than kCallerPatience ago without a
    // whole request. Runs every second, and whenever a caller connects or sends.
    void DropStalledCallers();

signals:
    void Received(const QByteArray &request);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

enum class Delivery {
    Answered,   // the listener took the request
    NoListener, // nobody listens on the name (yet)
    NotOurs,    // another user's process holds the name: nothing was sent
    Unanswered, // no answer came before the deadline
};

// Delivers `request` to the listener on `name`.
Delivery SendToListener(const QString &name, const QByteArray &request,
                        const QDeadlineTimer &deadline);

// The answer a listener gives each request it took.
inline constexpr char kRequestReceived = '+';

} // namespace platform
