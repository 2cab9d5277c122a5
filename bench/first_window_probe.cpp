// SPDX-License-Identifier: GPL-3.0-or-later
// Measures how long programs take from their start to their first window, and
// how much memory they hold then, as an X server sees it (run it under Xvfb
// with no window manager: first_window.sh does).
//
//   first_window_probe [--runs N] [--settle MS] [--timeout MS] [--verbose] [--smaps DIR]
//                      -- [@LABEL] PROGRAM ARGS... [-- [@LABEL] PROGRAM ARGS...]...
//
// The programs are started in turn, N times each after one warm-up start
// each. For every start it notes when the program's top-level window is
// mapped (viewable) and when the program first draws into it (the X DAMAGE
// extension reports the first drawing), reads VmRSS and the CPU time the
// program has used from /proc at that first drawing (VmRSS again MS
// milliseconds later with --settle), then closes the
// window as a window manager would (WM_DELETE_WINDOW). An argument "{tmpdir}"
// is replaced by a new empty folder for each start, removed after it. It
// prints the medians of each program and their ratios to the first program.
// With --smaps it also saves /proc/PID/smaps at the first drawing of each
// program's last start as DIR/LABEL.smaps, to see which mappings the memory
// is in.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <ftw.h>
#include <memory>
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

struct Program {
    std::string label; // "@label" before the program; else the program's file name
    std::vector<std::string> argv;
};

struct Sample {
    double mappedMs = 0;
    double paintedMs = 0;
    double cpuMs = 0;        // the program's own CPU time up to its first drawing
    double rssKb = 0;        // at the first drawing
    double settledRssKb = 0; // --settle milliseconds later
    std::string smaps;       // /proc/PID/smaps at the first drawing, when asked for
};

struct Options {
    int runs = 15;
    int settleMs = 0;
    int timeoutMs = 20000; // for one window to come (a heap profiler slows it a lot)
    bool verbose = false;
    std::string smapsDir; // where to save each program's smaps at its first drawing
    std::vector<Program> programs;
};

[[noreturn]] void Fail(const std::string &what)
{
    std::fprintf(stderr, "first_window_probe: %s\n", what.c_str());
    std::exit(2);
}

Options ReadOptions(int argc, char **argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--settle" && i + 1 < argc)
            options.settleMs = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--timeout" && i + 1 < argc)
            options.timeoutMs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--smaps" && i + 1 < argc)
            options.smapsDir = argv[++i];
        else if (arg == "--verbose")
            options.verbose = true;
        else
            Fail("unknown option " + arg);
    }
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            options.programs.emplace_back();
        else if (argv[i][0] == '@' && options.programs.back().argv.empty())
            options.programs.back().label = argv[i] + 1;
        else
            options.programs.back().argv.emplace_back(argv[i]);
    }
    std::erase_if(options.programs, [](const Program &p) { return p.argv.empty(); });
    if (options.programs.empty())
        Fail("no program given (after --)");
    return options;
}

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A field of /proc/PID/status in kB (VmRSS, VmHWM), 0 when unreadable.
double StatusKb(pid_t pid, const std::string &field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::atof(line.c_str() + field.size() + 1);
    return 0;
}

// CPU time of all the threads of `pid` so far, in milliseconds: less swayed
// than the wall clock by other work on a busy machine.
double CpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR *dir = opendir(tasks.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            double ns = 0;
            if (schedstat >> ns)
                total += ns / 1e6;
        }
        closedir(dir);
    }
    return total;
}

std::string ReadAll(const std::string &path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

pid_t ParentOf(pid_t pid)
{
    const std::string text = ReadAll("/proc/" + std::to_string(pid) + "/stat");
    // "pid (name) state ppid ...": the name may hold spaces, so read after the last ')'.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    char state = 0;
    int parent = 0;
    std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent);
    return parent;
}

// Whether `pid` is `ancestor` or runs below it (a wrapper such as heaptrack
// starts the program as its child).
bool DescendsFrom(pid_t pid, pid_t ancestor)
{
    for (int depth = 0; pid > 1 && depth < 16; ++depth, pid = ParentOf(pid))
        if (pid == ancestor)
            return true;
    return false;
}

class XServer {
public:
    XServer()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            Fail("cannot open the X display (run under xvfb-run)");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_query_extension_reply_t *damage =
            xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            Fail("the X server has no DAMAGE extension");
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
    ~XServer() { xcb_disconnect(m_connection); }

    // Starts `argv` and watches for its window; the sample is empty when no
    // window came within the time allowed.
    std::optional<Sample> Measure(const std::vector<std::string> &argv, int settleMs, int timeoutMs,
                                  bool keepSmaps)
    {
        Drain();
        const Clock::time_point start = Clock::now();
        const pid_t child = fork();
        if (child < 0)
            Fail("fork failed");
        if (child == 0) {
            std::vector<char *> args;
            for (const std::string &a : argv)
                args.push_back(const_cast<char *>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            std::_Exit(127);
        }
        Sample sample;
        std::optional<xcb_window_t> window;
        pid_t owner = 0;
        std::set<xcb_window_t> watched;
        bool painted = false;
        while (!painted) {
            xcb_generic_event_t *event = Next(start, timeoutMs);
            if (!event)
                break;
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Every new top-level window is watched from its creation, so
                // no drawing can come before the watch.
                auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (created->parent == m_root) {
                    const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                    xcb_damage_create(m_connection, damage, created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(m_connection);
                    watched.insert(created->window);
                }
            } else if (type == XCB_MAP_NOTIFY && !window) {
                auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
                const pid_t pid = WindowPid(mapped->window);
                if (!mapped->override_redirect && watched.count(mapped->window) &&
                    DescendsFrom(pid, child)) {
                    sample.mappedMs = MsSince(start);
                    window = mapped->window;
                    owner = pid;
                }
            } else if (type == m_damageEvent) {
                auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                if (window && damaged->drawable == *window) {
                    sample.paintedMs = MsSince(start);
                    sample.rssKb = StatusKb(owner, "VmRSS");
                    sample.cpuMs = CpuMs(owner);
                    if (keepSmaps)
                        sample.smaps = ReadAll("/proc/" + std::to_string(owner) + "/smaps");
                    painted = true;
                }
            }
            free(event);
        }
        if (painted && settleMs > 0) {
            usleep(static_cast<useconds_t>(settleMs) * 1000);
            sample.settledRssKb = StatusKb(owner, "VmRSS");
        }
        if (window)
            Close(*window);
        Reap(child);
        if (!painted)
            return std::nullopt;
        return sample;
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

    // The next event, or null once `timeoutMs` since `start` have passed.
    xcb_generic_event_t *Next(Clock::time_point start, int timeoutMs)
    {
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

    void Drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            free(event);
    }

    void Close(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocolsAtom;
        message.data.data32[0] = m_deleteAtom;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(m_connection);
    }

    // Waits for the program to end after the close, and ends it if it lingers.
    static void Reap(pid_t child)
    {
        for (int waited = 0; waited < 10000; waited += 10) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child)
                return;
            usleep(10000);
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    int m_damageEvent = 0;
    xcb_atom_t m_pidAtom = 0;
    xcb_atom_t m_protocolsAtom = 0;
    xcb_atom_t m_deleteAtom = 0;
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

int RemoveEntry(const char *path, const struct stat *, int, FTW *)
{
    return std::remove(path);
}

// The program's arguments with "{tmpdir}" replaced by a new empty folder.
std::vector<std::string> WithTempDir(const std::vector<std::string> &argv, std::string &tempDir)
{
    std::vector<std::string> result = argv;
    for (std::string &arg : result) {
        if (arg != "{tmpdir}")
            continue;
        if (tempDir.empty()) {
            std::string pattern = "/tmp/first_window.XXXXXX";
            if (!mkdtemp(pattern.data()))
                Fail("cannot make a temporary folder");
            tempDir = pattern;
        }
        arg = tempDir;
    }
    return result;
}

std::string Name(const Program &program)
{
    if (!program.label.empty())
        return program.label;
    const std::string &path = program.argv.front();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = ReadOptions(argc, argv);
    // The programs must draw on this X server, not headless.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    XServer server;
    std::vector<std::vector<Sample>> samples(options.programs.size());
    for (int run = -1; run < options.runs; ++run) { // run -1 warms the caches up
        for (std::size_t p = 0; p < options.programs.size(); ++p) {
            std::string tempDir;
            const auto args = WithTempDir(options.programs[p].argv, tempDir);
            const bool lastRun = run == options.runs - 1;
            const std::optional<Sample> sample = server.Measure(
                args, options.settleMs, options.timeoutMs, lastRun && !options.smapsDir.empty());
            if (!tempDir.empty())
                nftw(tempDir.c_str(), RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
            if (!sample)
                Fail("no window from " + Name(options.programs[p]));
            if (options.verbose)
                std::printf("%-24s run %2d  mapped %7.1f ms  painted %7.1f ms  CPU %7.1f ms  "
                            "RSS %8.0f kB\n",
                            Name(options.programs[p]).c_str(), run, sample->mappedMs,
                            sample->paintedMs, sample->cpuMs, sample->rssKb);
            if (!sample->smaps.empty())
                std::ofstream(options.smapsDir + "/" + Name(options.programs[p]) + ".smaps")
                    << sample->smaps;
            if (run >= 0)
                samples[p].push_back(*sample);
        }
    }

    const auto median = [&](std::size_t p, double Sample::*field) {
        std::vector<double> values;
        for (const Sample &s : samples[p])
            values.push_back(s.*field);
        return Median(values);
    };
    std::printf("medians of %d starts each (ratios to %s)\n", options.runs,
                Name(options.programs.front()).c_str());
    std::printf("%-14s %17s %17s %17s %17s", "program", "mapped ms", "painted ms", "CPU ms",
                "RSS at paint MB");
    if (options.settleMs > 0)
        std::printf(" %17s", "RSS settled MB");
    std::printf("\n");
    for (std::size_t p = 0; p < options.programs.size(); ++p) {
        const auto cell = [&](double Sample::*field, double scale) {
            const double value = median(p, field) * scale;
            const double base = median(0, field) * scale;
            std::printf(" %9.1f (%5.2fx)", value, base > 0 ? value / base : 0.0);
        };
        std::printf("%-14s", Name(options.programs[p]).c_str());
        cell(&Sample::mappedMs, 1);
        cell(&Sample::paintedMs, 1);
        cell(&Sample::cpuMs, 1);
        cell(&Sample::rssKb, 1.0 / 1024);
        if (options.settleMs > 0)
            cell(&Sample::settledRssKb, 1.0 / 1024);
        std::printf("\n");
    }
    return 0;
}
