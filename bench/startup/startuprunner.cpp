// Starts each program many times and reports how long it took from the moment the runner spawned
// it to the first frame the program's probe reported (see firstframeprobe.h). Both clocks are
// CLOCK_MONOTONIC, which every process of the machine shares.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Sample {
    double totalMs = 0;         // spawn → first frame
    double toApplicationMs = 0; // spawn → application object (loading, linking, static set-up)
    double toWindowMs = 0;      // application object → the window's first event
    double toFrameMs = 0;       // the window's first event → first frame
};

struct Options {
    int runs = 15;
    std::string platform = "offscreen";
    bool showOutput = false;
    std::vector<std::string> programs;
};

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

/** Reads the probe's line, or gives up after the time-out. */
std::optional<std::string> readLine(int fd, int timeoutMs) {
    std::string line;
    const long long deadline = monotonicNs() + timeoutMs * 1000000LL;
    while (line.find('\n') == std::string::npos) {
        const int left = int((deadline - monotonicNs()) / 1000000);
        pollfd pfd{fd, POLLIN, 0};
        if (left <= 0 || poll(&pfd, 1, left) <= 0)
            return std::nullopt;
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return std::nullopt;
        line.append(buffer, std::size_t(got));
    }
    return line.substr(0, line.find('\n'));
}

std::optional<Sample> startOnce(const Options& options, const std::string& program) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    if (!options.showOutput)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    pid_t child = 0;
    const long long spawnedNs = monotonicNs();
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (failed) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(failed));
        close(pipeFds[0]);
        return std::nullopt;
    }

    const std::optional<std::string> line = readLine(pipeFds[0], 30000);
    close(pipeFds[0]);
    long long frameNs = 0, applicationNs = 0, windowNs = 0;
    const bool parsed = line && std::sscanf(line->c_str(), "first-frame %lld app %lld window %lld", &frameNs,
                                            &applicationNs, &windowNs) == 3;
    // The program quits after its first frame; one that does not is stopped.
    for (int waited = 0; waited < 100 && waitpid(child, nullptr, WNOHANG) == 0; ++waited)
        usleep(50000);
    if (waitpid(child, nullptr, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (!parsed) {
        std::fprintf(stderr, "%s reported no first frame\n", program.c_str());
        return std::nullopt;
    }
    const auto ms = [](long long ns) { return double(ns) / 1e6; };
    return Sample{ms(frameNs - spawnedNs), ms(applicationNs - spawnedNs), ms(windowNs - applicationNs),
                  ms(frameNs - windowNs)};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc)
            options.runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--platform" && i + 1 < argc)
            options.platform = argv[++i];
        else if (argument == "--show-output")
            options.showOutput = true;
        else if (argument.starts_with("--"))
            return std::nullopt;
        else
            options.programs.push_back(argument);
    }
    if (options.programs.empty())
        return std::nullopt;
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--platform offscreen|xcb] [--show-output] PROGRAM...\n"
                     "The first program is the yardstick the others are compared with.\n",
                     argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", options->platform.c_str(), 1);

    // One start of each, not counted, so that every counted start finds the files in the page cache.
    for (const std::string& program : options->programs)
        if (!startOnce(*options, program))
            return 1;

    // Interleaved, so that a change in the machine's load touches every program alike.
    std::vector<std::vector<Sample>> samples(options->programs.size());
    for (int run = 0; run < options->runs; ++run) {
        for (std::size_t p = 0; p < options->programs.size(); ++p) {
            const std::optional<Sample> sample = startOnce(*options, options->programs[p]);
            if (!sample)
                return 1;
            samples[p].push_back(*sample);
        }
    }

    std::printf("%d starts each, QT_QPA_PLATFORM=%s; medians in ms\n", options->runs, options->platform.c_str());
    std::printf("%-40s %9s %9s %9s %9s %9s %9s\n", "program", "total", "min", "max", "to app", "to window", "to frame");
    double yardstick = 0;
    for (std::size_t p = 0; p < options->programs.size(); ++p) {
        const auto pick = [&](double Sample::*field) {
            std::vector<double> values;
            for (const Sample& sample : samples[p])
                values.push_back(sample.*field);
            return values;
        };
        const std::vector<double> totals = pick(&Sample::totalMs);
        const double total = median(totals);
        if (p == 0)
            yardstick = total;
        std::string name = options->programs[p];
        name = name.substr(name.find_last_of('/') + 1);
        std::printf("%-40s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f", name.c_str(), total,
                    *std::min_element(totals.begin(), totals.end()), *std::max_element(totals.begin(), totals.end()),
                    median(pick(&Sample::toApplicationMs)), median(pick(&Sample::toWindowMs)),
                    median(pick(&Sample::toFrameMs)));
        if (p > 0)
            std::printf("   %.2f× the first", total / yardstick);
        std::printf("\n");
    }
    return 0;
}
