// SPDX-License-Identifier: GPL-3.0-or-later
// The base of the long menu commands, against a small fake of the window:
// finished() comes once whichever way a command ends (done, cancelled, an
// error), then the command goes; a command that runs on ends when it says.
#include "FakeCalendarWindow.h"

#include "app/commands/Command.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Does what its test tells it at start and at cancel.
class ScriptedCommand : public Command {
public:
    // The command is a child of `parent`, which deletes it if nothing else has done so before.
    // `run` is kept until DoStart() and is handed the command itself, so a script can drive the
    // command without capturing a pointer to it.
    ScriptedCommand(CalendarWindow &window, QObject *parent, std::function<void(Command &)> run)
        : Command(window, parent), m_run(std::move(run))
    {
    }
    // Lets a script or a test body, both outside the class, call the base's RunOn();
    // FinishFromHere() does the same for Finish().
    void RunOnFromHere() { RunOn(); }
    void FinishFromHere() { Finish(); }
    // Counts the calls that reach DoCancel(), not the calls of cancel(), so a request the base
    // drops leaves it unchanged.
    int cancels = 0;

protected:
    void DoStart() override { m_run(*this); }
    void DoCancel() override { ++cancels; }

private:
    std::function<void(Command &)> m_run;
};

class CommandTest : public ::testing::Test {
protected:
    FakeCalendarWindow m_window{QStringLiteral("/nowhere/")};
    // Declared after m_window and so destroyed before it: a command still owned here goes while
    // its window exists.
    QObject m_owner;
};

TEST_F(CommandTest, ACommandDoneAtStartFinishesOnceAndGoes)
{
    int runs = 0;
    // A QPointer turns null when its object is destroyed, so the test can ask whether the command
    // is gone without touching freed memory.
    QPointer<ScriptedCommand> command =
        new ScriptedCommand(m_window, &m_owner, [&](Command &) { ++runs; });
    QSignalSpy finished(command.data(), &Command::finished);
    command->start();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(command->IsFinished());
    command->cancel(); // too late: nothing more
    EXPECT_EQ(command->cancels, 0);
    EXPECT_FALSE(command->IsCancelled());
    EXPECT_EQ(finished.count(), 1);
    // No event loop runs in the test, so the posted deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(command.isNull());
}

TEST_F(CommandTest, AnErrorEndsTheCommandAndGoesOnToTheCaller)
{
    QPointer<ScriptedCommand> command = new ScriptedCommand(
        m_window, &m_owner, [](Command &) { throw std::runtime_error("cannot write"); });
    QSignalSpy finished(command.data(), &Command::finished);
    EXPECT_THROW(command->start(), std::runtime_error);
    EXPECT_EQ(finished.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(command.isNull());
}

TEST_F(CommandTest, ACommandThatRunsOnIsCancelledOnceAndEndsWhenItSays)
{
    // The cast holds because DoStart() passes `*this`, which is a ScriptedCommand here.
    QPointer<ScriptedCommand> command = new ScriptedCommand(
        m_window, &m_owner, [](Command &c) { static_cast<ScriptedCommand &>(c).RunOnFromHere(); });
    QSignalSpy finished(command.data(), &Command::finished);
    command->start();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(command->IsFinished());
    command->cancel();
    command->cancel();
    EXPECT_TRUE(command->IsCancelled());
    EXPECT_EQ(command->cancels, 1);
    command->FinishFromHere();
    command->FinishFromHere();
    EXPECT_EQ(finished.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(command.isNull());
}

TEST_F(CommandTest, StartCommandMakesAndStartsTheCommand)
{
    int runs = 0;
    StartCommand<ScriptedCommand>(m_window, &m_owner, [&](Command &) { ++runs; });
    EXPECT_EQ(runs, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The test holds no pointer to the command, so the owner's empty child list shows that it
    // went.
    EXPECT_TRUE(m_owner.children().isEmpty());
}

} // namespace
