// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When the main window's activation handler runs. It runs when the window
// becomes the active window of the program (its first show, a box or dialog
// of the program closing), and not when the user comes back from another
// program, nor nested inside itself, nor again and again for a day that
// cannot be shown. Pure logic: the window reports what Qt tells it and asks
// whether to run the handler.
#include <QString>
#include <cstdint>
#include <optional>

class TMonthObj;

// What the activation handler reads from the current grid: the same state
// gives the same result, so a failure is known again by it.
struct GridState {
    const TMonthObj *grid = nullptr;
    int day = 0;
    QString monthName;
    std::int32_t gridYear = 0;
    friend bool operator==(const GridState &, const GridState &) = default;
};

class WindowActivation {
public:
    // The application turned active (true) or inactive. Returns true when a
    // spell away from the program ended: the caller then calls
    // ComingBackDelivered once the events of this turn are delivered.
    bool ApplicationStateChanged(bool active);
    // The events of the turn in which the application came back are
    // delivered: a return whose activation went to a dialog is over.
    void ComingBackDelivered();

    // The window was activated: whether the handler is to run now. The
    // activation that ends a spell away from the program is skipped (what the
    // user was typing stays), and so is one that arrives while the handler
    // runs.
    bool TakeActivation();
    // The window lost the activation, to one of the program's menus when
    // `toMenu`: the activation that comes back as the menu closes is skipped,
    // as the window never loses it to a menu on a desktop.
    void Deactivated(bool toMenu) { m_toMenu = toMenu; }
    // Bracket a run of the handler, or a question asked in the middle of a
    // change; they nest.
    void BeginRun() { ++m_running; }
    void EndRun() { --m_running; }

    // A click in grid state `state` failed (its error box is shown).
    void ClickFailed(const GridState &state) { m_failed = state; }
    // Whether an activation in `state` would only bring the same error box back.
    bool FailedBefore(const GridState &state) const { return m_failed == state; }
    // The grids the failure pointed into are gone.
    void ForgetFailure() { m_failed.reset(); }

private:
    enum class ProgramFocus {
        Here,      // the first show, or an activation of the program's own
        Away,      // the application went inactive: another program has the user
        ComingBack // the application is active again; its next activation is skipped
    };
    // Where the user is: the activation that ends a spell in another program
    // must not reload the memo over what the user was typing.
    ProgramFocus m_focus = ProgramFocus::Here;
    // Above 0 while the handler runs (or a question in the middle of a change
    // is open). The error box it may show has its own event loop, in which
    // the activation of the box's closing can arrive: the handler must not run
    // again nested inside itself or inside the change.
    int m_running = 0;
    // The grid state a click failed in. Closing the error box activates the
    // window, and an activation in that same state would only bring the same
    // box back, again and again; so it only focuses the day.
    std::optional<GridState> m_failed;
    // The activation went to a menu (see Deactivated).
    bool m_toMenu = false;
};
