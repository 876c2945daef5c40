// bench_tcp_read: a full configuration read of a T054-P-QD (the tool's 90 transactions) over
// loopback TCP against tessaline-sim serving Modbus TCP, made in turn by the tool's link and
// by a libmodbus TCP master, each on a connection of its own. Prints the median wall time
// per transaction of each, their ratio and the CPU time per transaction of this process.
//
// bench_tcp_read [ROUNDS]   (ROUNDS: runs of each master, default 15)

#include <modbus.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ConfigurationSequence.h"
#include "Measurement.h"
#include "Median.h"
#include "SimProcess.h"
#include "link/NetworkEndpoint.h"
#include "link/TModThread.h"

namespace {

using namespace tessaline;
using namespace tessaline::bench;

// Both masters address this same unit, so their requests differ only in the code that sends them.
constexpr std::uint8_t kUnit = 1;

// The connection is made before the stopwatch starts, so only the transactions are timed. If it
// cannot be opened, the whole sequence counts as failed, which makes main return 1.
RunTimes runLink(const NetworkEndpoint& endpoint, const std::vector<Transaction>& sequence) {
    TModThread link(nullptr, false, ComPortTable("/nonexistent-root"));
    modbus::LinkSettings settings;
    settings.framing = modbus::Framing::Tcp;
    if (!link.OpenNetwork(endpoint, settings)) return {0, 0, static_cast<int>(sequence.size())};
    int failures = 0;
    const Stopwatch watch;
    for (const Transaction& t : sequence) {
        std::uint8_t value[8] = {};
        // Lays the value out low byte first: 0x1234 with 2 bytes gives 0x34, 0x12. The buffer
        // limits a transaction to 8 bytes.
        for (int i = 0; i < t.bytes; ++i) value[i] = static_cast<std::uint8_t>(t.value >> (8 * i));
        failures +=
            !modbus::succeeded(t.write ? link.WriteMultipleRegisters(value, kUnit, t.reg, t.bytes)
                                       : link.ReadHoldingRegisters(value, kUnit, t.reg, t.bytes));
    }
    return watch.stop(failures);
}

RunTimes runLibmodbus(const NetworkEndpoint& endpoint, const std::vector<Transaction>& sequence) {
    // The deleter frees the context on the early return too, and is not called when creation gave
    // null.
    std::unique_ptr<modbus_t, void (*)(modbus_t*)> context(
        modbus_new_tcp(endpoint.host.c_str(), endpoint.port), modbus_free);
    if (!context || modbus_set_slave(context.get(), kUnit) != 0 ||
        modbus_connect(context.get()) != 0) {
        return {0, 0, static_cast<int>(sequence.size())};
    }
    int failures = 0;
    const Stopwatch watch;
    for (const Transaction& t : sequence) {
        // Rounds up to whole 16-bit registers: 1 byte takes 1 register, 4 bytes take 2. The four
        // words below hold the same 8 bytes at most as the buffer in runLink.
        const int registers = (t.bytes + 1) / 2;
        std::uint16_t words[4] = {static_cast<std::uint16_t>(t.value)};
        const int done = t.write ? modbus_write_registers(context.get(), t.reg, registers, words)
                                 : modbus_read_registers(context.get(), t.reg, registers, words);
        // libmodbus returns the number of registers handled, or -1 on error, so anything but the
        // full count is a failure.
        failures += done != registers;
    }
    // Stopped before the close, which must not count as transaction time. The close is explicit
    // because modbus_free does not close the socket.
    const RunTimes times = watch.stop(failures);
    modbus_close(context.get());
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0 from atoi and so one round; at least one round keeps the
    // medians from having no samples.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    SimProcess simulator({"--model", "T054-P-QD", "--tcp", "0"});
    const std::string address = simulator.path();  // "127.0.0.1:PORT"
    const std::size_t colon = address.rfind(':');
    if (!simulator.ok() || colon == std::string::npos) {
        std::fprintf(stderr, "tessaline-sim did not start its TCP server\n");
        return 1;
    }
    const NetworkEndpoint endpoint{address.substr(0, colon),
                                   std::atoi(address.c_str() + colon + 1)};
    const std::vector<Transaction> sequence = configurationReadSequence();
    const double count = static_cast<double>(sequence.size());
    std::vector<double> linkWall, linkCpu, peerWall, peerCpu, ratios;
    int failures = 0;
    // The masters take turns within a round, so a slow spell of the machine tends to touch both.
    for (int round = 0; round < rounds; ++round) {
        const RunTimes link = runLink(endpoint, sequence);
        const RunTimes peer = runLibmodbus(endpoint, sequence);
        failures += link.failures + peer.failures;
        linkWall.push_back(link.wallMs / count);
        linkCpu.push_back(link.cpuMs / count);
        peerWall.push_back(peer.wallMs / count);
        peerCpu.push_back(peer.cpuMs / count);
        // Pairs runs of the same round. Link times 2, 4, 9 against 1, 4, 3 give ratios 2, 1, 3 and
        // median 2, while the medians alone would give 4/3.
        ratios.push_back(link.wallMs / peer.wallMs);
    }
    std::printf("Full read-config over loopback Modbus TCP, %zu transactions, %d rounds each\n",
                sequence.size(), rounds);
    std::printf("| master | wall per transaction | CPU per transaction |\n|---|---|---|\n");
    std::printf("| tool's link | %.3f ms | %.3f ms |\n", median(linkWall), median(linkCpu));
    std::printf("| libmodbus | %.3f ms | %.3f ms |\n", median(peerWall), median(peerCpu));
    std::printf("ratio link/libmodbus (median of the rounds' ratios): %.2fx (goal at most 1.05x)\n",
                median(ratios));
    if (failures > 0) std::printf("failed transactions: %d\n", failures);
    // Only failed transactions set the exit status; a ratio above the goal is just printed.
    return failures > 0 ? 1 : 0;
}
