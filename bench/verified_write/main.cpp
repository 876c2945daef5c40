// "Write to device" of a T054-P-QD that logs data, against tessaline-sim --wire-time at
// 9600 baud, RTU 8N1, replies ended by their length (the command line's default): the
// write alone and the write with the read-back of every parameter written, taking turns,
// RUNS times each (default 5). Prints the median wall time of each and the difference.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "BenchUi.h"
#include "Median.h"
#include "SimProcess.h"
#include "device/ApplyModel.h"
#include "device/Identification.h"
#include "device/WriteDevice.h"
#include "link/TModThread.h"

namespace tessaline::bench {
namespace {

using Clock = std::chrono::steady_clock;

int run(int runs) {
    SimProcess simulator({"--model", "T054-P-QD", "--datalog", "--speed", "9600", "--wire-time"});
    if (!simulator.ok()) {
        std::fprintf(stderr, "tessaline-sim did not start\n");
        return 1;
    }
    BenchUi ui;
    TModThread thread(&ui, false, ComPortTable("/nonexistent-root"));
    thread.Ports().setPortPath(1, simulator.path());
    thread.SetFraming(modbus::Framing::Rtu);
    thread.SetEndOnLength(true);
    if (!thread.OpenPort(1, 3, 0, 0, 0)) {
        std::fprintf(stderr, "cannot open %s\n", simulator.path().c_str());
        return 1;
    }
    forms::TDorvelForm form(ui);
    // Logs of failed parameters go to the system's scratch folder, never into the checkout.
    form.session().LogFolder = std::filesystem::temp_directory_path().string();
    form.ShowPopups = false;
    device::applyModel(form, "", 0);
    device::DeviceLink link{thread, [] { return std::uint8_t{1}; }};
    if (!device::identifyDevice(form, link)) {
        std::fprintf(stderr, "the simulated device was not identified\n");
        return 1;
    }
    std::vector<double> plain, verified;
    int written = 0, readBack = 0;
    for (int i = 0; i < 2 * runs; ++i) {
        const device::WriteOptions options{.verify = i % 2 == 1};
        const auto start = Clock::now();
        const device::WriteReport report = device::writeConfiguration(form, link, options);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (!report.succeeded || report.parametersFailed > 0 || report.parametersNotVerified > 0) {
            std::fprintf(stderr, "run %d did not write everything\n", i);
            return 1;
        }
        written = report.parametersWritten;
        if (report.verified) {
            readBack = 0;
            for (const auto& p : report.parameters)
                readBack += p.status == device::WriteStatus::Verified ? 1 : 0;
        }
        (options.verify ? verified : plain).push_back(ms);
    }
    const double a = median(plain), b = median(verified);
    std::printf(
        "Write of a T054-P-QD, tessaline-sim --wire-time at 9600 baud, RTU 8N1, "
        "ended by length, medians of %d runs\n",
        runs);
    std::printf("write alone: %.0f ms (%d parameters)\n", a, written);
    std::printf("write with read-back: %.0f ms (%d parameters read back)\n", b, readBack);
    std::printf("extra: %.0f ms (%.2fx)\n", b - a, b / a);
    return 0;
}

}  // namespace
}  // namespace tessaline::bench

int main(int argc, char** argv) {
    return tessaline::bench::run(argc > 1 ? std::max(1, std::atoi(argv[1])) : 5);
}
