// bench_sim_sequence: a full configuration read of a T054-P-QD against tessaline-sim with
// wire-time emulation, at 9600 and 38400 baud, each with replies passed straight to the
// master and through a USB adapter whose 16 ms latency timer runs freely. For each it
// shows the wire time of the frames and the wall time of: the tool's link ending replies
// by silence with the RTU time-out of 20 ms and with the table value, the link ending
// replies by their length, and a libmodbus master; medians of several runs, with their
// ratio to libmodbus. The checks below the table hold the link to the waits it makes.
//
// A second table runs the tool's own operations (read, read in blocks, write-config of six
// changes) beside the libmodbus replay of the read; "operations" runs only that one.
//
// bench_sim_sequence [RUNS] [operations]   (RUNS: runs of each master per column, default 3)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>

#include "ConfigurationSequence.h"
#include "LibmodbusRun.h"
#include "LinkRun.h"
#include "Median.h"
#include "OperationsTable.h"
#include "SimProcess.h"
#include "sim/LineTiming.h"

namespace {

using namespace tessaline;
using namespace tessaline::bench;

constexpr int kAdapterLatencyMs = 16;

struct Column {
    int baud;
    int linkSpeedIndex;  // the link's speed table: index 3 is 9600, 6 is 38400
    int latencyMs;       // 0: no adapter
};

enum Master { kSilence20, kSilenceTable, kByLength, kLibmodbus, kMasters };
const char* const kMasterNames[kMasters] = {"silence, 20 ms", "silence, table value", "by length",
                                            "libmodbus"};

// The medians of one master's runs in one column.
struct Result {
    double wallMs = 0;
    double cpuMs = 0;
    int failures = 0;  // failed transactions over all runs
    int failedRuns = 0;
    int readIntervalMs = 0;
};

struct Row {
    Column column;
    double wireMs = 0;
    double deviceTurnaroundMs = 0;
    Result results[kMasters];
};

double wireMs(const std::vector<Transaction>& sequence, int baud) {
    const std::size_t bytes = std::accumulate(
        sequence.begin(), sequence.end(), std::size_t{0},
        [](std::size_t sum, const Transaction& t) { return sum + rtuWireBytes(t); });
    return 1000.0 * 10.0 * static_cast<double>(bytes) / baud;  // 8N1: 10 bits a character
}

LinkRunResult runOnce(Master master, const std::string& path, const Column& column,
                      const std::vector<Transaction>& sequence) {
    switch (master) {
        case kSilence20:
            return runLink(path, column.linkSpeedIndex, 20, false, sequence);
        case kSilenceTable:
            return runLink(path, column.linkSpeedIndex, 0, false, sequence);
        case kByLength:
            return runLink(path, column.linkSpeedIndex, 0, true, sequence);
        default:
            return {runLibmodbus(path, column.baud, sequence), 0};
    }
}

std::vector<std::string> simArguments(const Column& column) {
    std::vector<std::string> arguments{"--model", "T054-P-QD", "--speed",
                                       std::to_string(column.baud), "--wire-time"};
    if (column.latencyMs > 0) {
        arguments.insert(arguments.end(), {"--adapter-latency", std::to_string(column.latencyMs),
                                           "--adapter-free-running"});
    }
    return arguments;
}

// Each run of each master gets a device of its own, so that replies still owed to a
// master that gave up on them cannot spoil the next one's run.
bool measure(Row& row, const std::vector<Transaction>& sequence, int runs) {
    const Column& column = row.column;
    const LineSettings line{column.baud, 8, 'N', 1};
    row.wireMs = wireMs(sequence, column.baud);
    row.deviceTurnaroundMs =
        std::chrono::duration<double, std::milli>(sim::frameSilence(line)).count();
    std::vector<double> walls[kMasters], cpus[kMasters];
    // The masters take turns, so that a slow spell of the machine spreads over all.
    for (int run = 0; run < runs; ++run) {
        for (int m = 0; m < kMasters; ++m) {
            SimProcess sim(simArguments(column));
            if (!sim.ok()) {
                std::fprintf(stderr, "tessaline-sim did not start\n");
                return false;
            }
            const LinkRunResult once = runOnce(Master(m), sim.path(), column, sequence);
            Result& result = row.results[m];
            walls[m].push_back(once.times.wallMs);
            cpus[m].push_back(once.times.cpuMs);
            result.failures += once.times.failures;
            result.failedRuns += once.times.failures > 0;
            result.readIntervalMs = once.readIntervalMs;
        }
    }
    for (int m = 0; m < kMasters; ++m) {
        row.results[m].wallMs = median(walls[m]);
        row.results[m].cpuMs = median(cpus[m]);
    }
    return true;
}

void printTable(const std::vector<Row>& rows, std::size_t transactions, int runs) {
    std::printf(
        "Full configuration read of a T054-P-QD: %zu transactions, RTU, 8N1, tessaline-sim "
        "with --wire-time; medians of %d runs, wall time and its ratio to libmodbus\n\n",
        transactions, runs);
    std::printf("| speed | adapter latency | wire time |");
    for (const char* name : kMasterNames) std::printf(" %s |", name);
    std::printf("\n|---|---|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        const double reference = r.results[kLibmodbus].wallMs;
        std::printf("| %d | %s | %.0f ms |", r.column.baud,
                    r.column.latencyMs ? "16 ms, free running" : "none", r.wireMs);
        for (const Result& result : r.results) {
            std::printf(" %.0f ms (%.2f×)", result.wallMs, result.wallMs / reference);
            if (result.failedRuns > 0) std::printf(", %d runs failed", result.failedRuns);
            std::printf(" |");
        }
        std::printf("\n");
    }
}

// The goals: by length within 1.05× of libmodbus; by silence without an adapter within
// the wire time, the device's turnaround and the link's inter-character time-out + 0.5 ms
// per transaction (an adapter's timer adds its own delay); the link's CPU under 3 % of wall.
std::optional<double> goalMs(const Row& r, int master, std::size_t transactions) {
    if (master == kByLength) return 1.05 * r.results[kLibmodbus].wallMs;
    if (r.column.latencyMs > 0) return std::nullopt;
    const double perTransaction = r.deviceTurnaroundMs + r.results[master].readIntervalMs + 0.5;
    return r.wireMs + perTransaction * static_cast<double>(transactions);
}

bool printChecks(const std::vector<Row>& rows, std::size_t transactions) {
    bool allGood = true;
    std::printf("\n| speed | adapter | master | failed transactions | wall / goal | CPU share |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        for (int m = kSilence20; m <= kByLength; ++m) {
            const Result& result = r.results[m];
            const std::optional<double> goal = goalMs(r, m, transactions);
            const double share = 100.0 * result.cpuMs / result.wallMs;
            const bool good =
                (!goal || (result.failures == 0 && result.wallMs <= *goal)) && share < 3.0;
            allGood = allGood && good;
            const std::string goalText = goal ? std::to_string(std::lround(*goal)) + " ms" : "-";
            std::printf("| %d | %s | %s | %d | %.0f / %s | %.2f %% %s|\n", r.column.baud,
                        r.column.latencyMs ? "16 ms" : "none", kMasterNames[m], result.failures,
                        result.wallMs, goalText.c_str(), share, good ? "" : "(missed) ");
        }
    }
    return allGood;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (argc > 2 && std::string(argv[2]) == "operations") return measureOperations(runs) ? 0 : 1;
    const std::vector<Transaction> sequence = configurationReadSequence();
    std::vector<Row> rows;
    for (const Column column : {Column{9600, 3, 0}, Column{9600, 3, kAdapterLatencyMs},
                                Column{38400, 6, 0}, Column{38400, 6, kAdapterLatencyMs}}) {
        Row row;
        row.column = column;
        if (!measure(row, sequence, runs)) return 1;
        rows.push_back(row);
    }
    printTable(rows, sequence.size(), runs);
    const bool linkGood = printChecks(rows, sequence.size());
    return measureOperations(runs) && linkGood ? 0 : 1;
}
