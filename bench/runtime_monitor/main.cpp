// The runtime monitor at its fastest interval (0.5 s) against tessaline-sim with wire-time
// emulation at 9600 baud, RTU 8N1, for a minute (or the seconds given as the argument):
// samples taken per second against what the wire time of a sample allows, and the CPU
// share of this process (the simulator runs in its own).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "BenchUi.h"
#include "CpuTime.h"
#include "SimProcess.h"
#include "app/RuntimeMonitor.h"
#include "device/ApplyModel.h"
#include "forms/ComboBox.h"
#include "link/TModThread.h"
#include "model/DeviceRegisters.h"
#include "sim/LineTiming.h"
#include "ui/TimerQueue.h"

namespace tessaline::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A service without windows whose timers run in the benchmark's loop.
class MonitorUi : public BenchUi {
public:
    std::unique_ptr<UiTimer> startTimer(std::chrono::milliseconds interval,
                                        std::function<void()> tick) override {
        return timers.start(interval, std::move(tick));
    }

    TimerQueue timers;
};

// One sample: five reads (flow rate, total, accumulated total, battery, error status),
// each a request of 8 characters and a reply of 5 + 2 per register, and the device's
// silence before each reply.
double sampleWireMs(int baud) {
    const int registers[] = {2, 3, 3, 1, 1};
    int characters = 0;
    for (const int r : registers) characters += 8 + 5 + 2 * r;
    const LineSettings line{baud, 8, 'N', 1};
    const double silenceMs =
        std::chrono::duration<double, std::milli>(sim::frameSilence(line)).count();
    return characters * 10.0 * 1000.0 / baud + 5 * silenceMs;
}

int run(int seconds) {
    constexpr int kBaud = 9600;
    SimProcess simulator({"--model", "T054-P-QD", "--speed", std::to_string(kBaud), "--wire-time"});
    if (!simulator.ok()) {
        std::fprintf(stderr, "tessaline-sim did not start\n");
        return 1;
    }
    MonitorUi ui;
    TModThread thread(&ui, false, ComPortTable("/nonexistent-root"));
    thread.Ports().setPortPath(1, simulator.path());
    thread.SetFraming(modbus::Framing::Rtu);
    thread.ApplyRtuTimeout(20);  // as the tool sets it at start
    if (!thread.OpenPort(1, 3, 0, 0, 0)) {
        std::fprintf(stderr, "cannot open %s\n", simulator.path().c_str());
        return 1;
    }
    forms::TDorvelForm form(ui);
    // Logs of failed parameters go to the system's scratch folder, never into the checkout.
    form.session().LogFolder = std::filesystem::temp_directory_path().string();
    device::applyModel(form, "", 0);
    device::DeviceLink link{thread, [] { return std::uint8_t{1}; }};
    std::uint64_t serial = 0;
    if (!modbus::succeeded(
            link.read(model::kSerialNumberRegister, model::kSerialNumberBytes, serial))) {
        std::fprintf(stderr, "the simulated device does not answer\n");
        return 1;
    }
    form.session().ReadSerialNumber = static_cast<std::int32_t>(serial);
    form.comboBox("MonitorIntervalBox").setItemIndex(0);  // 0.5 s, the fastest

    app::RuntimeMonitor monitor(form, link);
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    if (!monitor.start()) return 1;
    ui.timers.run([end](std::chrono::milliseconds next) {
        const auto now = Clock::now();
        if (now >= end) return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(next, end - now));
        return true;
    });
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = cpuSeconds() - cpuBefore;
    const int samples = monitor.samples();
    monitor.stop();

    const double wireMs = sampleWireMs(kBaud);
    std::printf("Runtime monitor, interval %.1f s, tessaline-sim --wire-time at %d baud, RTU 8N1\n",
                monitor.interval().count() / 1000.0, kBaud);
    std::printf("wall %.1f s, samples %d (failed %d): %.2f samples/s\n", wall, samples,
                monitor.failures(), samples / wall);
    std::printf("wire time of a sample %.1f ms: at most %.2f samples/s on the line\n", wireMs,
                1000.0 / wireMs);
    std::printf("CPU %.3f s: %.2f %% of wall\n", cpu, 100.0 * cpu / wall);
    return 0;
}

}  // namespace
}  // namespace tessaline::bench

int main(int argc, char** argv) {
    return tessaline::bench::run(argc > 1 ? std::atoi(argv[1]) : 60);
}
