// What waiting costs: a read from a device that never answers, three tries of 500 ms, with
// and without a user interface to keep alive. Prints wall time, the process's CPU time
// and their ratio.

#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "BenchUi.h"
#include "CpuTime.h"
#include "link/TModThread.h"

namespace {

using tessaline::bench::cpuSeconds;

using namespace tessaline;

bool measure(const char* label, Ui* ui, const std::string& path) {
    TModThread link(ui, false, ComPortTable("/nonexistent-root"));
    link.Ports().setPortPath(1, path);
    link.SetTries(3);
    link.ApplyResponseTimeout(500);
    if (!link.OpenPort(1, 3, 0, 0, 0)) {
        std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), link.LastOpenError().c_str());
        return false;
    }
    const double cpuBefore = cpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    std::uint8_t value[4];
    const int result = modbus::resultNumber(link.ReadHoldingRegisters(value, 1, 0, 4));
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = cpuSeconds() - cpuBefore;
    std::printf(
        "%-16s result %d (LastResult %d, %d tries)  wall %.3f s  cpu %.4f s  "
        "cpu/wall %.2f%%\n",
        label, result, modbus::failureNumber(link.LastResult()), link.TryCount(), wall, cpu,
        100.0 * cpu / wall);
    return true;
}

}  // namespace

int main() {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    bench::BenchUi ui(MsgResult::Ok, true);
    const bool ok = measure("without a UI", nullptr, name) && measure("pumping a UI", &ui, name);
    if (ok) std::printf("UI pumped %ld times\n", ui.pumps);
    close(slave);
    close(master);
    return ok ? 0 : 1;
}
