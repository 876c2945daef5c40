// The connect assistant's sweep of every setting at one slave address (54 probes: RTU and
// ASCII, six speeds, three parities, 8 data bits and 7 in ASCII), from 9600,N,8,1 RTU:
// once against a silent line (no device answers at that address) and once against a
// device at the last setting of the sweep. The device is simulated in process on a
// virtual line that carries the line settings, with wire-time emulation of its replies.
// Prints the wall time (goal: under 30 s), the probes and the CPU share of this process.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "CpuTime.h"
#include "device/DeviceSearch.h"
#include "link/LineTiming.h"
#include "link/TModThread.h"
#include "sim/Simulator.h"

namespace tessaline::bench {
namespace {

constexpr int kPort = 1;

struct Sweep {
    double wall = 0;
    double cpu = 0;
    int probes = 0;
    std::optional<device::FoundDevice> found;
};

Sweep sweep(const sim::SimulatorOptions& options, const char* name) {
    const auto simulator = sim::Simulator::onVirtualLine(options, name);
    TModThread link(nullptr, false, ComPortTable("/nonexistent-root"));
    link.Ports().setPortPath(kPort, simulator->portPath());
    link.SetFraming(modbus::Framing::Rtu);
    link.ApplyRtuTimeout(20);  // as the tool sets it at start
    if (!link.OpenPort(kPort, 3, 0, 0, 0)) {
        std::fprintf(stderr, "cannot open %s\n", simulator->portPath().c_str());
        std::exit(1);
    }
    Sweep result;
    const auto start = std::chrono::steady_clock::now();
    const double cpuBefore = cpuSeconds();
    {
        device::DeviceSearch search(link);
        result.found = search.findSettings(1, device::searchOrder(device::currentLine(link)));
        result.probes = search.probes();
    }
    result.cpu = cpuSeconds() - cpuBefore;
    result.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

void print(const char* label, const Sweep& s) {
    std::printf("%-34s %6.2f s wall, %2d probes, %s, CPU %.3f s (%.2f %% of wall)\n", label, s.wall,
                s.probes, s.found ? device::lineChoiceText(s.found->line).c_str() : "nothing found",
                s.cpu, 100.0 * s.cpu / s.wall);
}

}  // namespace
}  // namespace tessaline::bench

int main() {
    using namespace tessaline;
    const device::LineChoice last = device::searchOrder(device::LineChoice{}).back();

    sim::SimulatorOptions silent;
    silent.profile.address = 247;  // listens, but never to the address searched
    silent.server.wireTime = true;

    sim::SimulatorOptions atLast;
    atLast.profile.framing =
        last.protocol == modbus::Framing::Rtu ? sim::Framing::Rtu : sim::Framing::Ascii;
    atLast.profile.line =
        modbus::lineSettings({last.speedIndex, last.dataBitsIndex, last.parityIndex, 0});
    atLast.server.wireTime = true;

    bench::print("silent line", bench::sweep(silent, "bench-silent"));
    bench::print(("device at " + device::lineChoiceText(last)).c_str(),
                 bench::sweep(atLast, "bench-last"));
    return 0;
}
