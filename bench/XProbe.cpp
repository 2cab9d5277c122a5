// SPDX-License-Identifier: GPL-3.0-or-later
#include "XProbe.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace xprobe {
namespace {

// Returns 0 when the stat file can't be read, because ReadAll then gives an empty string;
// DescendsFrom takes that 0 as the end of the chain.
pid_t ParentOf(pid_t pid)
{
    const std::string text = ReadAll("/proc/" + std::to_string(pid) + "/stat");
    // "pid (name) state ppid ...": the name may hold spaces, so read after the last ')'.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    char state = 0;
    int parent = 0;
    // For "42 (a) b) S 7" the scan starts after the second ')' and reads state 'S' and parent 7. A
    // failed scan leaves the parent 0.
    std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent);
    return parent;
}

// Whether `pid` is `ancestor` or runs below it.
bool DescendsFrom(pid_t pid, pid_t ancestor)
{
    // The walk stops at pid 1 or 0 and after 16 processes, so a broken chain can't loop. A window
    // of pid 120 whose parent 110 is the launched process matches on the second pass.
    for (int depth = 0; pid > 1 && depth < 16; ++depth, pid = ParentOf(pid))
        if (pid == ancestor)
            return true;
    return false;
}

} // namespace

// Doesn't return: callers go on as if the failed condition can't hold.
void Fail(const std::string &what)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
    std::exit(2);
}

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string ReadAll(const std::string &path)
{
    std::ifstream file(path);
    // Read to the end of the stream instead of by file size, since files under /proc report a size
    // of 0.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// `argv` must hold at least the program's name, which execvp looks up in PATH when it has no
// slash. The caller gets the pid even if the exec then fails.
pid_t Launch(const std::vector<std::string> &argv)
{
    const pid_t child = fork();
    if (child < 0)
        Fail("fork failed");
    if (child == 0) {
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        // execvp finds the end of the arguments by this null pointer.
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp failed. _Exit skips the exit handlers and stdio buffers that
        // the child copied from its parent.
        std::_Exit(127);
    }
    return child;
}

// Gives the child 1000 waits of 10 ms, about 10 s, to exit by itself before killing it. `child`
// must be a child of this process that hasn't been waited for yet.
void Reap(pid_t child)
{
    for (int waited = 0; waited < 10000; waited += 10) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        usleep(10000);
    }
    kill(child, SIGKILL);
    // Blocks until the killed child is collected, so no zombie stays behind.
    waitpid(child, nullptr, 0);
}

XServer::XServer()
{
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection))
        Fail("cannot open the X display (run under xvfb-run)");
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const xcb_query_extension_reply_t *damage =
        xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (!damage || !damage->present)
        Fail("the X server has no DAMAGE extension");
    // Extension event numbers are assigned by the server at run time, so IsDamage compares with
    // this sum, not with a constant.
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    // The version is negotiated before any other DAMAGE request; only the round trip matters, so
    // the reply is freed unread.
    free(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1),
                                        nullptr));
    // Brings the create and map events of the root's direct children, which AwaitFirstDrawing
    // lives on. The XServer must therefore exist before the program is launched.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    m_pidAtom = Atom("_NET_WM_PID");
    m_protocolsAtom = Atom("WM_PROTOCOLS");
    m_deleteAtom = Atom("WM_DELETE_WINDOW");
    xcb_flush(m_connection);
}

XServer::~XServer()
{
    xcb_disconnect(m_connection);
}

bool XServer::IsDamage(const xcb_generic_event_t *event) const
{
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    return (event->response_type & 0x7f) == m_damageEvent;
}

// Returns an event the caller must free, or null at the deadline or on a broken connection. Events
// already queued are handed out even after the deadline.
xcb_generic_event_t *XServer::Next(Clock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            return event;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(m_connection))
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        // A wake-up needn't mean a whole event has arrived, so the loop polls xcb again and
        // recomputes the time left.
        poll(&fd, 1, static_cast<int>(left));
    }
}

void XServer::Drain()
{
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
        free(event);
}

// Follows one window through creation, mapping and first damage. The time is taken at mapping, but
// the window is returned only once damage to it arrives; null means the deadline passed or the
// connection broke first.
std::optional<ProgramWindow> XServer::AwaitFirstDrawing(pid_t child, Clock::time_point started,
                                                        Clock::time_point deadline,
                                                        xcb_damage_report_level_t level)
{
    std::optional<ProgramWindow> found;
    std::map<xcb_window_t, xcb_damage_damage_t> watched;
    for (;;) {
        xcb_generic_event_t *event = Next(deadline);
        if (!event)
            return std::nullopt;
        const int type = event->response_type & 0x7f;
        bool drawn = false;
        if (type == XCB_CREATE_NOTIFY) {
            // Every new top-level window is watched from its creation, so no
            // drawing can come before the watch.
            auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (created->parent == m_root) {
                const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                xcb_damage_create(m_connection, damage, created->window, level);
                // Next doesn't flush, so without this the watch could sit in the output buffer
                // while the program draws.
                xcb_flush(m_connection);
                watched[created->window] = damage;
            }
        } else if (type == XCB_MAP_NOTIFY && !found) {
            auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
            // Only the first mapped window that passes is kept: not override-redirect, as menus
            // and tooltips are, watched since creation, and owned by the launched process or a
            // descendant.
            const pid_t pid = WindowPid(mapped->window);
            if (!mapped->override_redirect && watched.count(mapped->window) &&
                DescendsFrom(pid, child))
                found =
                    ProgramWindow{mapped->window, watched[mapped->window], pid, MsSince(started)};
        } else if (IsDamage(event)) {
            auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            // Damage to other windows, or before the window was mapped, doesn't count.
            drawn = found && damaged->drawable == found->window;
        }
        free(event);
        if (drawn)
            return found;
    }
}

// Asks the program to close its window, as a window manager would; the process may still be
// running on return.
void XServer::Close(xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_protocolsAtom;
    message.data.data32[0] = m_deleteAtom;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(m_connection);
}

xcb_atom_t XServer::Atom(const char *name)
{
    // The 0 makes the server create an atom that doesn't exist yet.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        m_connection,
        xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

pid_t XServer::WindowPid(xcb_window_t window)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    pid_t pid = 0;
    // One 32-bit value is 4 bytes. A window without the property yields pid 0, which DescendsFrom
    // rejects.
    if (reply && xcb_get_property_value_length(reply) == 4)
        pid = static_cast<pid_t>(*static_cast<uint32_t *>(xcb_get_property_value(reply)));
    free(reply);
    return pid;
}

} // namespace xprobe
