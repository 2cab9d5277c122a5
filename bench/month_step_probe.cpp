// SPDX-License-Identifier: GPL-3.0-or-later
// Measures a month step (PageDown) in a program's live window, as the X
// server sees it (run it under Xvfb with no window manager: month_step.sh
// does).
//
//   month_step_probe [--steps N] [--warm-up N] [--key KEYSYM] [--timeout MS]
//                    -- PROGRAM ARGS...
//
// It starts the program, waits for its top-level window to be mapped and
// drawn and for the start to settle, gives the window the input focus, then
// presses and releases the key (XTest; PageDown by default) N times after a
// few unmeasured steps. After each press it waits for the window's drawing of
// the step (the X DAMAGE extension; a drawing of at least 64 x 64 pixels, so
// that a caret's blink does not count) and then until the window has drawn
// nothing for a moment, so that the steps do not overlap. It prints the CPU
// time of the whole process per step (utime + stime of /proc/PID/stat, which
// keeps the time of threads that have ended), the share of it in Qt's pool of
// threads ("Thread (pooled)", from each thread's schedstat), how many of them
// ran, and the percentiles of the time from the key press to its drawing.
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int steps = 1500;
    int warmUp = 24;
    int timeoutMs = 20000;    // for the window to come
    unsigned keysym = 0xff56; // XK_Next (Page Down)
    std::vector<std::string> argv;
};

[[noreturn]] void Fail(const std::string &what)
{
    std::fprintf(stderr, "month_step_probe: %s\n", what.c_str());
    std::exit(2);
}

Options ReadOptions(int argc, char **argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string arg = argv[i];
        if (arg == "--steps" && i + 1 < argc)
            options.steps = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--warm-up" && i + 1 < argc)
            options.warmUp = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--timeout" && i + 1 < argc)
            options.timeoutMs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--key" && i + 1 < argc)
            options.keysym = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 0));
        else
            Fail("unknown option " + arg);
    }
    for (++i; i < argc; ++i)
        options.argv.emplace_back(argv[i]);
    if (options.argv.empty())
        Fail("no program given (after --)");
    return options;
}

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string ReadAll(const std::string &path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// utime + stime of the whole process in milliseconds, the threads that ended
// included.
double ProcessCpuMs(pid_t pid)
{
    const std::string text = ReadAll("/proc/" + std::to_string(pid) + "/stat");
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    // Fields after the name: state is the 3rd of the line, utime the 14th.
    unsigned long long utime = 0, stime = 0;
    const char *rest = text.c_str() + close + 2;
    for (int field = 3; field < 14 && rest; ++field) {
        rest = std::strchr(rest, ' ');
        if (rest)
            ++rest;
    }
    if (!rest || std::sscanf(rest, "%llu %llu", &utime, &stime) != 2)
        return 0;
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Nanoseconds on a processor of each thread, by thread id, and its name.
struct ThreadTime {
    std::string name;
    double ns = 0;
};
std::map<std::string, ThreadTime> ThreadTimes(pid_t pid)
{
    std::map<std::string, ThreadTime> times;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *dir = opendir(tasks.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            const std::string task = tasks + "/" + entry->d_name;
            ThreadTime time;
            time.name = ReadAll(task + "/comm");
            if (!time.name.empty() && time.name.back() == '\n')
                time.name.pop_back();
            std::ifstream(task + "/schedstat") >> time.ns;
            times[entry->d_name] = time;
        }
        closedir(dir);
    }
    return times;
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t rank =
        std::min(values.size() - 1, static_cast<std::size_t>(p / 100.0 * double(values.size())));
    return values[rank];
}

class Probe {
public:
    Probe()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            Fail("cannot open the X display (run under xvfb-run)");
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        const xcb_query_extension_reply_t *damage =
            xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            Fail("the X server has no DAMAGE extension");
        const xcb_query_extension_reply_t *test =
            xcb_get_extension_data(m_connection, &xcb_test_id);
        if (!test || !test->present)
            Fail("the X server has no XTEST extension");
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_connection,
                                            xcb_damage_query_version(m_connection, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_pidAtom = Atom("_NET_WM_PID");
        m_protocolsAtom = Atom("WM_PROTOCOLS");
        m_deleteAtom = Atom("WM_DELETE_WINDOW");
        xcb_flush(m_connection);
    }
    ~Probe() { xcb_disconnect(m_connection); }

    // Starts the program and waits for its window's first drawing.
    void Start(const std::vector<std::string> &argv, int timeoutMs)
    {
        const Clock::time_point start = Clock::now();
        m_child = fork();
        if (m_child < 0)
            Fail("fork failed");
        if (m_child == 0) {
            std::vector<char *> args;
            for (const std::string &a : argv)
                args.push_back(const_cast<char *>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            std::_Exit(127);
        }
        std::map<xcb_window_t, xcb_damage_damage_t> watched;
        bool painted = false;
        while (!painted) {
            xcb_generic_event_t *event = Next(timeoutMs - static_cast<int>(MsSince(start)));
            if (!event)
                Fail("no window from " + argv.front());
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (created->parent == m_root) {
                    const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                    xcb_damage_create(m_connection, damage, created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_BOUNDING_BOX);
                    xcb_flush(m_connection);
                    watched[created->window] = damage;
                }
            } else if (type == XCB_MAP_NOTIFY && !m_window) {
                auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
                const pid_t pid = WindowPid(mapped->window);
                if (!mapped->override_redirect && watched.count(mapped->window) && pid > 0) {
                    m_window = mapped->window;
                    m_damage = watched[mapped->window];
                    m_pid = pid;
                }
            } else if (type == m_damageEvent) {
                auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                painted = m_window && damaged->drawable == *m_window;
            }
            free(event);
        }
        Settle(1000);
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, *m_window,
                            XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        Settle(300);
    }

    // Presses and releases the key; the milliseconds until the window drew
    // the step, none when it drew nothing within a second.
    std::optional<double> Step(xcb_keycode_t key)
    {
        const Clock::time_point pressed = Clock::now();
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, m_root, 0, 0, 0);
        xcb_flush(m_connection);
        std::optional<double> drawn;
        while (!drawn) {
            const int left = 1000 - static_cast<int>(MsSince(pressed));
            xcb_generic_event_t *event = Next(left);
            if (!event)
                break;
            if ((event->response_type & 0x7f) == m_damageEvent) {
                auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                if (damaged->drawable == *m_window && damaged->area.width >= 64 &&
                    damaged->area.height >= 64)
                    drawn = MsSince(pressed);
                Subtract();
            }
            free(event);
        }
        Settle(8);
        return drawn;
    }

    xcb_keycode_t Keycode(unsigned keysym)
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count),
            nullptr);
        if (!reply)
            Fail("cannot read the keyboard mapping");
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t found = 0;
        for (int k = 0; k < count && !found; ++k)
            for (int s = 0; s < reply->keysyms_per_keycode; ++s)
                if (syms[k * reply->keysyms_per_keycode + s] == keysym)
                    found = static_cast<xcb_keycode_t>(setup->min_keycode + k);
        free(reply);
        if (!found)
            Fail("no key gives that keysym");
        return found;
    }

    pid_t Pid() const { return m_pid; }

    // Closes the window as a window manager would and waits for the end.
    void Stop()
    {
        if (m_window) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = *m_window;
            message.type = m_protocolsAtom;
            message.data.data32[0] = m_deleteAtom;
            message.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(m_connection, 0, *m_window, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char *>(&message));
            xcb_flush(m_connection);
        }
        for (int waited = 0; waited < 10000; waited += 10) {
            if (waitpid(m_child, nullptr, WNOHANG) == m_child)
                return;
            usleep(10000);
        }
        kill(m_child, SIGKILL);
        waitpid(m_child, nullptr, 0);
    }

private:
    xcb_atom_t Atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(reply);
        return atom;
    }

    pid_t WindowPid(xcb_window_t window)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = static_cast<pid_t>(*static_cast<uint32_t *>(xcb_get_property_value(reply)));
        free(reply);
        return pid;
    }

    // The next event, or null after `timeoutMs`.
    xcb_generic_event_t *Next(int timeoutMs)
    {
        const Clock::time_point start = Clock::now();
        for (;;) {
            if (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
                return event;
            const int left = timeoutMs - static_cast<int>(MsSince(start));
            if (left <= 0 || xcb_connection_has_error(m_connection))
                return nullptr;
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&fd, 1, left);
        }
    }

    // The damage so far is taken as seen, so that the next drawing reports.
    void Subtract()
    {
        xcb_damage_subtract(m_connection, m_damage, XCB_NONE, XCB_NONE);
        xcb_flush(m_connection);
    }

    // Reads events until the window has drawn nothing for `quietMs`.
    void Settle(int quietMs)
    {
        Subtract();
        while (xcb_generic_event_t *event = Next(quietMs)) {
            if ((event->response_type & 0x7f) == m_damageEvent)
                Subtract();
            free(event);
        }
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    int m_damageEvent = 0;
    xcb_atom_t m_pidAtom = 0;
    xcb_atom_t m_protocolsAtom = 0;
    xcb_atom_t m_deleteAtom = 0;
    pid_t m_child = 0;
    pid_t m_pid = 0;
    std::optional<xcb_window_t> m_window;
    xcb_damage_damage_t m_damage = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const Options options = ReadOptions(argc, argv);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    Probe probe;
    probe.Start(options.argv, options.timeoutMs);
    const xcb_keycode_t key = probe.Keycode(options.keysym);
    for (int i = 0; i < options.warmUp; ++i)
        probe.Step(key);

    const pid_t pid = probe.Pid();
    const double cpuBefore = ProcessCpuMs(pid);
    const auto threadsBefore = ThreadTimes(pid);
    std::vector<double> keyToPaint;
    int missed = 0;
    for (int i = 0; i < options.steps; ++i) {
        if (const std::optional<double> ms = probe.Step(key))
            keyToPaint.push_back(*ms);
        else
            ++missed;
    }
    const double cpuAfter = ProcessCpuMs(pid);
    const auto threadsAfter = ThreadTimes(pid);
    probe.Stop();

    double poolNs = 0;
    double mainNs = 0;
    int poolThreadsRan = 0;
    for (const auto &[id, after] : threadsAfter) {
        const auto before = threadsBefore.find(id);
        const double ran = after.ns - (before == threadsBefore.end() ? 0 : before->second.ns);
        if (after.name == "Thread (pooled)") {
            poolNs += ran;
            poolThreadsRan += ran > 0;
        }
        if (id == std::to_string(pid))
            mainNs += ran;
    }
    const double steps = options.steps;
    std::printf("%d steps (%d drew nothing within a second)\n", options.steps, missed);
    std::printf("CPU per step        %7.3f ms (process, /proc/PID/stat)\n",
                (cpuAfter - cpuBefore) / steps);
    std::printf("  main thread       %7.3f ms\n", mainNs / 1e6 / steps);
    std::printf("  pool threads      %7.3f ms (%d of them ran)\n", poolNs / 1e6 / steps,
                poolThreadsRan);
    std::printf("key to paint        p50 %6.2f  p90 %6.2f  p99 %6.2f  max %6.2f ms\n",
                Percentile(keyToPaint, 50), Percentile(keyToPaint, 90), Percentile(keyToPaint, 99),
                Percentile(keyToPaint, 100));
    return missed ? 1 : 0;
}
