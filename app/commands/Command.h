// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A menu command that works on files or for a while (an import, an export,
// printing): an object of its own that the window, or the feature owning the
// menu item, only makes and starts. It says what it does through its
// signals, can be cancelled, and ends with finished() once, whatever way it
// ends; it then deletes itself.
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

class CalendarWindow;

class Command : public QObject {
    Q_OBJECT
public:
    Command(CalendarWindow &window, QObject *parent);
    ~Command() override;

    // Runs the command. A command that is done when DoStart returns (one
    // that asks in modal dialogs) ends then; one that runs on calls RunOn()
    // and Finish() later. An error it throws (a platform error, say) ends it
    // as well, and goes on to the caller's handler guard.
    void start();
    // Asks the command to stop; one that works in steps stops at the next.
    void cancel();
    bool IsCancelled() const { return FCancelled; }
    bool IsFinished() const { return FFinished; }

signals:
    void info(const QString &message);
    void progress(int done, int total);
    void finished();

protected:
    virtual void DoStart() = 0;
    virtual void DoCancel() {}
    // The command goes on after DoStart returns, until it calls Finish().
    void RunOn() { FRunsOn = true; }
    // Ends the command: finished() once, then the object goes.
    void Finish();
    // Runs `work`, which reads a file for a while: the steps it reports go
    // to progress() and to a box over the window that shows after a moment;
    // they tell it to stop once the box's "Отмена" or cancel() was used.
    using Steps = std::function<bool(int done, int total)>;
    void RunWithProgressBox(const std::function<void(const Steps &steps)> &work);

    CalendarWindow &Window;

private:
    bool FCancelled = false;
    bool FFinished = false;
    bool FRunsOn = false;
};

// Makes a command of type C with `args` and starts it.
template <class C, class... Args>
C *StartCommand(CalendarWindow &window, QObject *parent, Args &&...args)
{
    auto *command = new C(window, parent, std::forward<Args>(args)...);
    command->start();
    return command;
}
