// tessaline-sim: a simulated T052/T054 device on a pseudo-terminal or behind a TCP server.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <mutex>

#include "link/NetworkEndpoint.h"
#include "sim/CommandLine.h"

namespace {

using tessaline::sim::CommandLine;

constexpr int kUsageError = 64;    // EX_USAGE
constexpr int kSystemError = 71;   // EX_OSERR
constexpr int kCannotCreate = 73;  // EX_CANTCREAT

// May be called from several threads: localtime_r fills a local buffer, and the mutex keeps each
// line whole. The time is taken before the lock, so a line that had to wait shows when it was
// logged, not when it was printed.
void logLine(const std::string& text) {
    static std::mutex mutex;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03ld", local.tm_hour, local.tm_min,
                  local.tm_sec, now.tv_nsec / 1000000);
    std::lock_guard lock(mutex);
    std::cerr << stamp << ' ' << text << std::endl;
}

// Points `link` at `target`, replacing an older symbolic link but never another file.
bool makeLink(const std::string& link, const std::string& target, std::string& error) {
    struct stat info {};
    // lstat looks at the link itself, so a link whose target has gone is still found and replaced.
    if (lstat(link.c_str(), &info) == 0) {
        if (!S_ISLNK(info.st_mode)) {
            error = link + " exists and is not a symbolic link";
            return false;
        }
        // symlink() fails when the name exists, so the old link has to go first.
        unlink(link.c_str());
    }
    if (symlink(target.c_str(), link.c_str()) != 0) {
        error = link + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Removes the link only while it still points at this run's target; another simulator may have
// replaced it since.
void removeLink(const std::string& link, const std::string& target) {
    char points[4096];
    const ssize_t n = readlink(link.c_str(), points, sizeof points - 1);
    // readlink adds no terminating zero, so the length it returns marks the end. A result of -1,
    // for a missing file or one that is no link, leaves everything alone.
    if (n > 0 && std::string(points, static_cast<std::size_t>(n)) == target) unlink(link.c_str());
}

int serve(CommandLine& line) {
    if (line.verbose) line.options.server.log = logLine;
    // Stop signals are taken by sigwait below, in every thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
    // Must come before the simulator is made: a new thread inherits the mask of its creator, so
    // any thread started there leaves these signals to sigwait. Unblocked, they would by default
    // end the process before the link is removed.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    using tessaline::sim::Simulator;
    // The presence of a port chooses TCP, not its value.
    auto simulator = line.tcpPort
                         ? Simulator::onTcp(line.options, line.bindAddress, *line.tcpPort, error)
                         : Simulator::onPty(line.options, error);
    if (!simulator) {
        std::cerr << "tessaline-sim: " << error << '\n';
        return kSystemError;
    }
    // The link is made before the path is printed, so whoever waits for that line can already use
    // the link.
    if (!line.linkPath.empty() && !makeLink(line.linkPath, simulator->portPath(), error)) {
        std::cerr << "tessaline-sim: " << error << '\n';
        return kCannotCreate;
    }
    const std::string& path = simulator->portPath();
    const std::string tcp = tessaline::kNetworkScheme;
    // Prints a TCP address without its scheme and any other path as it is. std::endl flushes, so a
    // program reading through a pipe gets the line at once, although this process now sleeps until
    // a signal.
    std::cout << (path.rfind(tcp, 0) == 0 ? path.substr(tcp.size()) : path) << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Runs while the simulator still exists, since the comparison needs its path.
    if (!line.linkPath.empty()) removeLink(line.linkPath, simulator->portPath());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = tessaline::sim::parseCommandLine(arguments);
    // No command line means that parsing failed and error says why. Usage then goes to stderr with
    // a failure code, while requested help goes to stdout with 0.
    if (!parsed.commandLine) {
        std::cerr << "tessaline-sim: " << parsed.error << "\n"
                  << tessaline::sim::usageSynopsis()
                  << "Run tessaline-sim --help for every option.\n";
        return kUsageError;
    }
    if (parsed.commandLine->help) {
        std::cout << tessaline::sim::usageText();
        return 0;
    }
    return serve(*parsed.commandLine);
}
