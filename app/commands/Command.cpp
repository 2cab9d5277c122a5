// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commands/Command.h"

#include "app/CalendarWindow.h"
#include "app/commands/ImportProgressBox.h"

// Takes a command through its life: start() runs DoStart() and then Finish(), unless RunOn() left
// the end to the command.
Command::Command(CalendarWindow &window, QObject *parent) : QObject(parent), Window(window) {}

Command::~Command() = default;

void Command::start()
{
    try {
        DoStart();
    } catch (...) {
        Finish();
        throw;
    }
    if (!FRunsOn)
        Finish();
}

void Command::cancel()
{
    if (FFinished || FCancelled)
        return;
    // Set before DoCancel(), so an override already sees IsCancelled() as true.
    FCancelled = true;
    DoCancel();
}

void Command::Finish()
{
    if (FFinished)
        return;
    // Set before the signal, so a slot that leads back here returns at once and finished() is not
    // sent twice.
    FFinished = true;
    emit finished();
    deleteLater();
}

void Command::RunWithProgressBox(const std::function<void(const Steps &steps)> &work)
{
    ImportProgressBox progressBox(Window.DialogParent());
    const ImportProgress shown = progressBox.Callback();
    work([&](int done, int total) {
        emit progress(done, total);
        return shown(done, total) && !IsCancelled();
    });
    progressBox.Close();
}
