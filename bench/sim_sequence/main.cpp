// bench_sim_sequence: a full configuration read of a T054-P-QD (90 transactions) against
// tessaline-sim with wire-time emulation, at 9600 and 38400 baud. For each speed it shows
// the wire time of the frames, the wall and CPU time of the tool's link with the RTU
// time-out of 20 ms and with the table value, and the wall time of a libmodbus master.
// The link may add to the line's own time no more than the waits it is specified to make.

#include <cstdio>
#include <numeric>
#include <string>

#include "ConfigurationSequence.h"
#include "LibmodbusRun.h"
#include "LinkRun.h"
#include "SimProcess.h"
#include "sim/LineTiming.h"

namespace {

using namespace tessaline;
using namespace tessaline::bench;

struct Speed {
    int baud;
    int linkSpeedIndex;
};

struct Row {
    Speed speed;
    double wireMs = 0;
    double deviceTurnaroundMs = 0;
    LinkRunResult link20, linkTable;
    RunTimes libmodbus;
};

double wireMs(const std::vector<Transaction>& sequence, int baud) {
    const std::size_t bytes = std::accumulate(
        sequence.begin(), sequence.end(), std::size_t{0},
        [](std::size_t sum, const Transaction& t) { return sum + rtuWireBytes(t); });
    return 1000.0 * 10.0 * static_cast<double>(bytes) / baud;  // 8N1: 10 bits a character
}

// What the link is allowed: the wire time, the device's turnaround, and per transaction
// its own wait after sending (turnaround + 10 ms) and the inter-character time-out.
double allowanceMs(const Row& row, const LinkRunResult& link, std::size_t transactions) {
    const double perTransaction =
        row.deviceTurnaroundMs + link.turnaroundMs + 10.0 + link.readIntervalMs;
    return row.wireMs + perTransaction * static_cast<double>(transactions);
}

bool measure(Row& row, const std::vector<Transaction>& sequence) {
    const std::string baud = std::to_string(row.speed.baud);
    SimProcess sim({"--model", "T054-P-QD", "--speed", baud, "--wire-time"});
    if (!sim.ok()) {
        std::fprintf(stderr, "tessaline-sim did not start\n");
        return false;
    }
    const LineSettings line{row.speed.baud, 8, 'N', 1};
    row.wireMs = wireMs(sequence, row.speed.baud);
    row.deviceTurnaroundMs =
        std::chrono::duration<double, std::milli>(sim::frameSilence(line)).count();
    row.link20 = runLink(sim.path(), row.speed.linkSpeedIndex, 20, sequence);
    row.linkTable = runLink(sim.path(), row.speed.linkSpeedIndex, 0, sequence);
    row.libmodbus = runLibmodbus(sim.path(), row.speed.baud, sequence);
    return true;
}

void printTable(const std::vector<Row>& rows, std::size_t transactions) {
    std::printf(
        "Full configuration read of a T054-P-QD: %zu transactions, RTU, 8N1, "
        "tessaline-sim with --wire-time\n\n",
        transactions);
    std::printf(
        "| speed | wire time | link, RTU time-out 20 ms: wall / CPU | "
        "link, table value: wall / CPU | libmodbus: wall |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        std::printf("| %d | %.0f ms | %.0f ms / %.1f ms | %.0f ms / %.1f ms (%d ms) | %.0f ms |\n",
                    r.speed.baud, r.wireMs, r.link20.times.wallMs, r.link20.times.cpuMs,
                    r.linkTable.times.wallMs, r.linkTable.times.cpuMs, r.linkTable.readIntervalMs,
                    r.libmodbus.wallMs);
    }
}

bool printChecks(const std::vector<Row>& rows, std::size_t transactions) {
    bool allGood = true;
    std::printf("\n| speed | run | failed | wall / allowed | CPU share |\n|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        for (const auto& [name, link] :
             {std::pair{"link 20 ms", &r.link20}, std::pair{"link table", &r.linkTable}}) {
            const double allowed = allowanceMs(r, *link, transactions);
            const double share = 100.0 * link->times.cpuMs / link->times.wallMs;
            const bool good =
                link->times.failures == 0 && link->times.wallMs <= allowed && share < 5.0;
            allGood = allGood && good;
            std::printf("| %d | %s | %d | %.0f / %.0f ms | %.2f %% %s|\n", r.speed.baud, name,
                        link->times.failures, link->times.wallMs, allowed, share,
                        good ? "" : "(over) ");
        }
        std::printf("| %d | libmodbus | %d | %.0f ms | - |\n", r.speed.baud, r.libmodbus.failures,
                    r.libmodbus.wallMs);
    }
    return allGood;
}

}  // namespace

int main() {
    const std::vector<Transaction> sequence = configurationReadSequence();
    std::vector<Row> rows(2);
    rows[0].speed = {9600, 3};  // the link's speed table: index 3 is 9600, 6 is 38400
    rows[1].speed = {38400, 6};
    for (Row& row : rows) {
        if (!measure(row, sequence)) return 1;
    }
    printTable(rows, sequence.size());
    return printChecks(rows, sequence.size()) ? 0 : 1;
}
