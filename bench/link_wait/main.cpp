// What waiting costs: a read from a device that never answers, three tries of 500 ms, with
// and without a user interface to keep alive. Prints wall time, the process's CPU time
// and their ratio.

#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "CpuTime.h"
#include "link/TModThread.h"

namespace {

using tessaline::bench::cpuSeconds;

using namespace tessaline;

// A user interface with nothing to do: counts how often the wait pumps it.
class IdleUi : public Ui {
public:
    long pumps = 0;
    MsgResult messageBox(const std::string&, const std::string&, MsgIcon, MsgButtons) override {
        return MsgResult::Ok;
    }
    bool inputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    std::optional<std::string> openFileDialog(const FileDialogOptions&) override { return {}; }
    std::optional<std::string> saveFileDialog(const FileDialogOptions&) override { return {}; }
    void pump() override { ++pumps; }
    void runOnUiThread(std::function<void()> job) override { job(); }
    std::chrono::system_clock::time_point now() override {
        return std::chrono::system_clock::now();
    }
    char decimalSeparator() override { return '.'; }
};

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
    const int result = link.ReadHoldingRegisters(value, 1, 0, 4);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = cpuSeconds() - cpuBefore;
    std::printf(
        "%-16s result %d (LastResult %d, %d tries)  wall %.3f s  cpu %.4f s  "
        "cpu/wall %.2f%%\n",
        label, result, link.LastResult(), link.TryCount(), wall, cpu, 100.0 * cpu / wall);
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
    IdleUi ui;
    const bool ok = measure("without a UI", nullptr, name) && measure("pumping a UI", &ui, name);
    if (ok) std::printf("UI pumped %ld times\n", ui.pumps);
    close(slave);
    close(master);
    return ok ? 0 : 1;
}
