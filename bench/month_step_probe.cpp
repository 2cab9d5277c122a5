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
#include "XProbe.h"

#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using xprobe::Clock;
using xprobe::Fail;
using xprobe::MsSince;
using xprobe::ReadAll;

struct Options {
    int steps = 1500;
    int warmUp = 24;
    int timeoutMs = 20000;    // for the window to come
    unsigned keysym = 0xff56; // XK_Next (Page Down)
    std::vector<std::string> argv;
};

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

// The program's window on the X server, its steps pressed through XTEST.
class Probe {
public:
    Probe()
    {
        const xcb_query_extension_reply_t *test =
            xcb_get_extension_data(m_server.Connection(), &xcb_test_id);
        if (!test || !test->present)
            Fail("the X server has no XTEST extension");
    }

    // Starts the program and waits for its window's first drawing.
    void Start(const std::vector<std::string> &argv, int timeoutMs)
    {
        const Clock::time_point start = Clock::now();
        m_child = xprobe::Launch(argv);
        m_window =
            m_server.AwaitFirstDrawing(m_child, start, start + std::chrono::milliseconds(timeoutMs),
                                       XCB_DAMAGE_REPORT_LEVEL_BOUNDING_BOX);
        if (!m_window)
            Fail("no window from " + argv.front());
        Settle(1000);
        xcb_set_input_focus(m_server.Connection(), XCB_INPUT_FOCUS_POINTER_ROOT, m_window->window,
                            XCB_CURRENT_TIME);
        xcb_flush(m_server.Connection());
        Settle(300);
    }

    // Presses and releases the key; the milliseconds until the window drew
    // the step, none when it drew nothing within a second.
    std::optional<double> Step(xcb_keycode_t key)
    {
        xcb_connection_t *connection = m_server.Connection();
        const Clock::time_point pressed = Clock::now();
        const xcb_window_t root = m_server.Root();
        xcb_test_fake_input(connection, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, root, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, root, 0, 0, 0);
        xcb_flush(connection);
        std::optional<double> drawn;
        while (!drawn) {
            xcb_generic_event_t *event = m_server.Next(pressed + std::chrono::seconds(1));
            if (!event)
                break;
            if (m_server.IsDamage(event)) {
                auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                if (damaged->drawable == m_window->window && damaged->area.width >= 64 &&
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
        xcb_connection_t *connection = m_server.Connection();
        const xcb_setup_t *setup = xcb_get_setup(connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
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

    pid_t Pid() const { return m_window->pid; }

    // Closes the window as a window manager would and waits for the end.
    void Stop()
    {
        m_server.Close(m_window->window);
        xprobe::Reap(m_child);
    }

private:
    // The damage so far is taken as seen, so that the next drawing reports.
    void Subtract()
    {
        xcb_damage_subtract(m_server.Connection(), m_window->damage, XCB_NONE, XCB_NONE);
        xcb_flush(m_server.Connection());
    }

    // Reads events until the window has drawn nothing for `quietMs`.
    void Settle(int quietMs)
    {
        Subtract();
        while (xcb_generic_event_t *event =
                   m_server.Next(Clock::now() + std::chrono::milliseconds(quietMs))) {
            if (m_server.IsDamage(event))
                Subtract();
            free(event);
        }
    }

    xprobe::XServer m_server;
    pid_t m_child = 0;
    std::optional<xprobe::ProgramWindow> m_window;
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
