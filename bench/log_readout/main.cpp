// A long log readout: the log window reads a list of 10 000 records from the simulated
// device (in process, RTU, no wire-time emulation) and the time of each record line is
// taken. Prints records per second, the process's CPU time, and the time of the last
// 1000 records against the first 1000: a readout must not slow down as it grows.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchUi.h"
#include "CpuTime.h"
#include "forms/ComboBox.h"
#include "forms/StatusBar.h"
#include "link/LineTiming.h"
#include "link/TModThread.h"
#include "linkui/TModbus.h"
#include "logreader/LogWindowControls.h"
#include "logreader/TLogdataForm.h"
#include "sim/Simulator.h"

namespace {

using tessaline::bench::cpuSeconds;

using namespace tessaline;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    const unsigned records = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 10000;
    // The simulated device's fastest speed; without wire-time emulation the speed only sets
    // the link's own character waits.
    const int baud = argc > 2 ? std::atoi(argv[2]) : 38400;
    const int speedIndex = modbus::speedIndexOf(baud);
    // "length": the link ends a reply once it is complete instead of by line silence.
    const bool endOnLength = argc > 3 && std::string(argv[3]) == "length";
    if (records < 2000 || speedIndex < 0) {
        std::fprintf(stderr, "usage: bench_log_readout [RECORDS >= 2000] [BAUD] [length]\n");
        return 2;
    }

    sim::SimulatorOptions options;
    options.profile.line.baud = baud;
    options.logLists = sim::sampleLogLists(records);
    auto simulator = sim::Simulator::onVirtualLine(options, "bench-log-readout");

    bench::BenchUi ui(MsgResult::No);
    TModThread thread(nullptr, false, ComPortTable("/nonexistent-root"));
    thread.Ports().setPortPath(200, simulator->portPath());
    thread.SetFraming(modbus::Framing::Rtu);
    thread.SetEndOnLength(endOnLength);
    if (!thread.OpenPort(200, speedIndex, 0, 0, 0)) {
        std::fprintf(stderr, "cannot open the simulated device: %s\n",
                     thread.LastOpenError().c_str());
        return 1;
    }
    forms::StatusBar bar("Modbus1");
    bar.setPanels(TModbus::ComponentPanels());
    TModbus::Options custom;
    custom.customThread = true;
    TModbus modbus(bar, nullptr, custom);
    modbus.SetModThread(&thread);

    logreader::TLogdataForm window(modbus, ui);
    window.FormShow();
    std::vector<Clock::time_point> at;  // at[n]: record n read (at[0]: start)
    std::vector<double> cpuAt;          // the process's CPU time at the same moments
    at.reserve(records + 2);
    cpuAt.reserve(records + 2);
    window.OnProgress = [&](const logreader::LogProgress& p) {
        if (p.records != at.size()) return;
        at.push_back(Clock::now());
        const bool edge = p.records == 0 || p.records == 1000 || p.records + 1000 == records ||
                          p.records == records;
        cpuAt.push_back(edge ? cpuSeconds() : 0.0);
    };
    window.comboBox(logreader::kListBox).setItemIndex(0);
    const double cpuBefore = cpuSeconds();
    window.ReadLogList("INTERVAL", 0);
    const double cpu = cpuSeconds() - cpuBefore;
    modbus.SetModThread(nullptr);

    const std::size_t lines = at.size() - 1;
    if (lines < records || window.Outcome().stopped) {
        std::fprintf(stderr, "readout incomplete: %zu record lines\n", lines);
        return 1;
    }
    const double wall = seconds(at[lines] - at[0]);
    const double first = seconds(at[1000] - at[0]);
    const double last = seconds(at[records] - at[records - 1000]);
    std::printf("records: %u at %d baud, RTU, no wire time, replies ended by %s\n", records, baud,
                endOnLength ? "their length" : "line silence");
    std::printf("wall: %.3f s, %.0f records/s, CPU %.3f s (%.1f %% of wall)\n", wall,
                records / wall, cpu, 100.0 * cpu / wall);
    std::printf("first 1000: %.3f s, last 1000: %.3f s, last / first: %.2f\n", first, last,
                last / first);
    const double firstCpu = cpuAt[1000] - cpuAt[0];
    const double lastCpu = cpuAt[records] - cpuAt[records - 1000];
    std::printf("CPU of the first 1000: %.3f s, of the last 1000: %.3f s, last / first: %.2f\n",
                firstCpu, lastCpu, lastCpu / firstCpu);
    return 0;
}
