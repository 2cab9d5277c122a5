// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the probes of a live window share (first_window_probe,
// month_step_probe): the X server as they watch it, a program started and
// its window found, drawn and closed as a window manager would, and the
// /proc and clock helpers. Run under Xvfb without a window manager.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace xprobe {

using Clock = std::chrono::steady_clock;

// Says what failed, prefixed with the probe's name, and ends the probe.
[[noreturn]] void Fail(const std::string &what);

double MsSince(Clock::time_point start);

// The whole of a (/proc) file; empty when unreadable.
std::string ReadAll(const std::string &path);

// Starts `argv` (its first item searched in PATH) as a child.
pid_t Launch(const std::vector<std::string> &argv);

// Waits up to ten seconds for `child` to end, then ends it.
void Reap(pid_t child);

// The program's window as first drawn: its id, its DAMAGE watch and the
// process id it names (_NET_WM_PID).
struct ProgramWindow {
    xcb_window_t window = 0;
    xcb_damage_damage_t damage = 0;
    pid_t pid = 0;
    double mappedMs = 0; // from the start to the window being mapped
};

// The X server watched for new top-level windows and their drawing (DAMAGE).
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    xcb_connection_t *Connection() const { return m_connection; }
    xcb_window_t Root() const { return m_root; }
    // Whether `event` is a DAMAGE notification.
    bool IsDamage(const xcb_generic_event_t *event) const;

    // The next event, or null once `deadline` has passed.
    xcb_generic_event_t *Next(Clock::time_point deadline);
    // Drops the events that came so far.
    void Drain();

    // Waits, until `deadline`, for the first drawing of the first top-level
    // window mapped by `child` or a process below it (a wrapper such as
    // heaptrack or perf starts the program as its child), every new
    // top-level window watched from its creation at `level`; `started` is
    // when the child was started. None when no such window was drawn in
    // time.
    std::optional<ProgramWindow> AwaitFirstDrawing(pid_t child, Clock::time_point started,
                                                   Clock::time_point deadline,
                                                   xcb_damage_report_level_t level);

    // Asks `window` to close as a window manager would (WM_DELETE_WINDOW).
    void Close(xcb_window_t window);

private:
    xcb_atom_t Atom(const char *name);
    pid_t WindowPid(xcb_window_t window);

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    int m_damageEvent = 0;
    xcb_atom_t m_pidAtom = 0;
    xcb_atom_t m_protocolsAtom = 0;
    xcb_atom_t m_deleteAtom = 0;
};

} // namespace xprobe
