// Commissioning a bus of 32 simulated T054-P-QD devices (tessaline-sim --devices 32
// --wire-time at 38400 baud, RTU 8N1, replies ended by their length) with a file that
// changes about ten parameters: the batch over addresses 1-32 in one run, against
// `tessaline-cli commission` with one address run 32 times one after another (each a
// fresh simulator bus, so both write the same changes). Prints the total of each, the
// time per device and where the batch's time went (identify and read, write, verify,
// report). Everything is written in a scratch folder of the system's.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SimProcess.h"
#include "app/Commissioning.h"
#include "cli/CliRunner.h"
#include "cli/ConsoleLink.h"
#include "cli/ConsoleSession.h"

namespace tessaline::bench {
namespace {

using Clock = std::chrono::steady_clock;
// Both runs, the simulator's arguments and the per-device figures depend on this count. It also
// serves as the last slave address, which batchRun casts to one byte.
constexpr int kDevices = 32;
constexpr int kBaud = 38400;

// Both simulated buses are started from this one list, so the batch and the single runs meet the
// same devices, speed and wire timing.
std::vector<std::string> simArguments() {
    return {"--model", "T054-P-QD",           "--datalog",  "--devices", std::to_string(kDevices),
            "--speed", std::to_string(kBaud), "--wire-time"};
}

std::vector<std::string> linkArguments(const std::string& path) {
    return {"--device", path, "--speed", std::to_string(kBaud)};
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The first device's configuration with about ten parameters changed.
bool makeFile(const std::filesystem::path& folder, const std::string& path,
              const std::filesystem::path& file) {
    std::vector<std::string> args{"read-config"};
    for (const std::string& a : linkArguments(path)) args.push_back(a);
    args.insert(args.end(), {"--out", file.string()});
    std::ostringstream out, err;
    // The command's messages are held back in the two string streams, and the error text is shown
    // only when the read fails. Without this file there is nothing to commission.
    if (cli::runCli(args, out, err, {folder}) != 0) {
        std::cerr << err.str();
        return false;
    }
    // Binary mode keeps the carriage returns, which the patterns below need to find the end of a
    // line.
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::pair<const char*, const char*> changes[] = {
        {"TAG", "4711"},     {"KEYLOCK", "0"},   {"PULSES", "20"},     {"GRAPHSPAN", "2000"},
        {"BRIGHTNESS", "3"}, {"RATEMIN", "100"}, {"RATEMAX", "50000"}, {"WIDTH", "10"},
        {"AMOUNT", "500"},   {"LOGINT", "2"}};
    // The leading newline ties a key to the start of its line, so TAG does not match inside a
    // longer key. The match stops before the carriage return, which keeps the line ending: "WIDTH
    // = 8" becomes "WIDTH=10". A key that is absent leaves the text as it was, and one that occurs
    // in several places is changed in each. Lines must end in CR LF, because without a CR the
    // match would run on into the following lines.
    for (const auto& [key, value] : changes) {
        text = std::regex_replace(text, std::regex(std::string("\n") + key + " *=[^\r]*"),
                                  std::string("\n") + key + "=" + value);
    }
    // The unnamed stream is closed at the end of this statement, so the whole text is written out
    // before the batch opens the file.
    std::ofstream(file, std::ios::binary) << text;
    return true;
}

// Sums over the whole batch: total is wall time in seconds, while steps adds up the devices' own
// step times.
struct BatchFigures {
    double total = 0;
    app::StepTimes steps;
    int commissioned = 0;
    int changed = 0;
};

// Returns false only if the link cannot be opened or the batch refuses to start. A device that
// fails later does not end the run; it is just missing from the commissioned count.
bool batchRun(const std::filesystem::path& folder, const std::string& path,
              const std::filesystem::path& file, BatchFigures& figures) {
    cli::LinkOptions options;
    options.device = path;
    options.port = 0;
    options.settings.line.speed = modbus::speedIndexOf(kBaud);
    cli::ConsoleLink link(std::cerr);
    if (!link.open(options)) return false;
    cli::ConsoleSession session(link, app::FileLocations{app::InstallKind::Portable, folder, {}});
    session.form().session().LogFolder = folder.string();
    app::CommissionRequest request{file, {}, folder / "reports"};
    for (int a = 1; a <= kDevices; ++a) request.addresses.push_back(static_cast<std::uint8_t>(a));
    app::Commissioning batch(session.form(), session.link(), request, [&path] { return path; });
    std::string error;
    if (!batch.start(error)) {
        std::cerr << error << '\n';
        return false;
    }
    // The clock starts after the port is open and the batch has started, so this setup is not in
    // the total. singleRuns, in contrast, pays for its setup within the measured time at every
    // address.
    const auto start = Clock::now();
    while (!batch.finished()) {
        const app::DeviceOutcome& o = batch.commissionNext();
        figures.steps.identifyAndRead += o.steps.identifyAndRead;
        figures.steps.write += o.steps.write;
        figures.steps.verify += o.steps.verify;
        figures.steps.report += o.steps.report;
        // The comparison adds 1 for a commissioned device and 0 for any other result.
        figures.commissioned += o.result == app::CommissionResult::Commissioned;
        figures.changed += o.parametersChanged;
    }
    // Saving the summary counts towards the total but belongs to none of the four steps.
    batch.saveSummary(error);
    figures.total = secondsSince(start);
    return true;
}

// One `commission` call per address, the whole command each time (port, session, file).
double singleRuns(const std::filesystem::path& folder, const std::string& path,
                  const std::filesystem::path& file, int& commissioned) {
    const auto start = Clock::now();
    for (int a = 1; a <= kDevices; ++a) {
        std::vector<std::string> args{"commission",   file.string(),
                                      "--addresses",  std::to_string(a),
                                      "--report-dir", (folder / "single").string(),
                                      "--log-folder", folder.string()};
        for (const std::string& l : linkArguments(path)) args.push_back(l);
        std::ostringstream out, err;
        // An exit code of 0 adds one to the caller's counter, which must therefore start at zero.
        // A failing address does not stop the loop, and its time still counts.
        commissioned += cli::runCli(args, out, err, {folder}) == 0;
    }
    return secondsSince(start);
}

// Converting to double keeps the fraction when the sums are divided by the number of devices: 1000
// ms over 32 devices is 31.25 ms, not 31.
double ms(std::chrono::milliseconds t) { return static_cast<double>(t.count()); }

int run() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tessaline-bench-commission";
    // Clears what an earlier run left behind, since the early returns below skip the removal at
    // the end.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "fleet.cvc";
    BatchFigures batch;
    {
        // The block destroys this bus before the second one is made, so the single runs do not
        // find parameters the batch has already changed. The conditions are tested in order: the
        // bus must be up before the file can be read from it, and the file must exist before the
        // batch uses it.
        SimProcess bus(simArguments());
        if (!bus.ok() || !makeFile(folder, bus.path(), file) ||
            !batchRun(folder, bus.path(), file, batch)) {
            std::fprintf(stderr, "the batch could not run\n");
            return 1;
        }
    }
    int singles = 0;
    double single = 0;
    {
        SimProcess bus(simArguments());
        if (!bus.ok()) return 1;
        single = singleRuns(folder, bus.path(), file, singles);
    }
    // Covers the four steps only. It can be less than the total per device, which also holds the
    // time between steps and the saving of the summary.
    const double perDevice = ms(batch.steps.identifyAndRead + batch.steps.write +
                                batch.steps.verify + batch.steps.report) /
                             kDevices;
    std::printf(
        "Commissioning %d T054-P-QD, tessaline-sim --wire-time at %d baud, RTU 8N1, "
        "ended by length\n",
        kDevices, kBaud);
    // The total is in seconds, hence the factor 1000: 64 s over 32 devices would print as 2000 ms
    // per device.
    std::printf(
        "batch 1-%d: %.1f s (%d commissioned, %d parameters changed), %.0f ms per "
        "device\n",
        kDevices, batch.total, batch.commissioned, batch.changed, batch.total * 1000 / kDevices);
    std::printf("%d single-device commands: %.1f s (%d commissioned), %.0f ms per device\n",
                kDevices, single, singles, single * 1000 / kDevices);
    std::printf(
        "per device: identify and read %.0f ms, write %.0f ms, verify %.0f ms, "
        "report %.0f ms (sum %.0f ms)\n",
        ms(batch.steps.identifyAndRead) / kDevices, ms(batch.steps.write) / kDevices,
        ms(batch.steps.verify) / kDevices, ms(batch.steps.report) / kDevices, perDevice);
    std::filesystem::remove_all(folder);
    return 0;
}

}  // namespace
}  // namespace tessaline::bench

int main() { return tessaline::bench::run(); }
