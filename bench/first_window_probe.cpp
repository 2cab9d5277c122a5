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
#include "XProbe.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <ftw.h>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using xprobe::Clock;
using xprobe::Fail;
using xprobe::MsSince;
using xprobe::ReadAll;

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

// Starts `argv` and watches for its window; the sample is empty when no
// window came within the time allowed.
std::optional<Sample> Measure(xprobe::XServer &server, const std::vector<std::string> &argv,
                              int settleMs, int timeoutMs, bool keepSmaps)
{
    server.Drain();
    const Clock::time_point start = Clock::now();
    const pid_t child = xprobe::Launch(argv);
    const std::optional<xprobe::ProgramWindow> window =
        server.AwaitFirstDrawing(child, start, start + std::chrono::milliseconds(timeoutMs),
                                 XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    std::optional<Sample> sample;
    if (window) {
        sample.emplace();
        sample->paintedMs = MsSince(start);
        sample->mappedMs = window->mappedMs;
        sample->rssKb = StatusKb(window->pid, "VmRSS");
        sample->cpuMs = CpuMs(window->pid);
        if (keepSmaps)
            sample->smaps = ReadAll("/proc/" + std::to_string(window->pid) + "/smaps");
        if (settleMs > 0) {
            usleep(static_cast<useconds_t>(settleMs) * 1000);
            sample->settledRssKb = StatusKb(window->pid, "VmRSS");
        }
        server.Close(window->window);
    }
    xprobe::Reap(child);
    return sample;
}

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
    xprobe::XServer server;
    std::vector<std::vector<Sample>> samples(options.programs.size());
    for (int run = -1; run < options.runs; ++run) { // run -1 warms the caches up
        for (std::size_t p = 0; p < options.programs.size(); ++p) {
            std::string tempDir;
            const auto args = WithTempDir(options.programs[p].argv, tempDir);
            const bool lastRun = run == options.runs - 1;
            const std::optional<Sample> sample =
                Measure(server, args, options.settleMs, options.timeoutMs,
                        lastRun && !options.smapsDir.empty());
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
