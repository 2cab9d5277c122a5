// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's requests that the program end (SIGTERM from a logout, a
// shutdown or `kill`, SIGHUP when its terminal goes, SIGINT from Ctrl+C),
// told in the event loop: the program then ends as a close does, keeping
// what it holds and taking its lock and its channel's socket along, instead
// of dying where it stood. On Windows there are no such signals (the end of
// a session closes the windows): Requested never comes.
#include <QObject>
#include <memory>

namespace platform {

class TerminationRequests : public QObject {
    Q_OBJECT
public:
    // Takes the signals over for as long as it lives (one at a time).
    explicit TerminationRequests(QObject *parent = nullptr);
    // Gives the signals back their former handling.
    ~TerminationRequests() override;

signals:
    void Requested(int signalNumber);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
