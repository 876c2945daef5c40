/*
 * Times each operation against a newly started simulator at four combinations of speed and adapter
 * latency, then prints the medians as a Markdown table and a second table of ratio goals.
 * measureOperations builds one Row per combination, measure fills its cells, and both printers
 * read them by the same Cell index. A simulator that does not start ends the whole measurement
 * before anything is printed. Runs with failures still enter the medians but are counted, so a
 * goal that depends on them cannot be met.
 */
#include "OperationsTable.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ConfigurationSequence.h"
#include "LibmodbusRun.h"
#include "Median.h"
#include "SimProcess.h"
#include "ToolRun.h"

namespace tessaline::bench {

namespace {

struct Column {
    int baud;
    int speedIndex;  // the link's speed table: 3 is 9600, 6 is 38400
    int latencyMs;   // 0: no adapter; else a latency timer started by each reply
};

// The values index Row::cells, the time lists in measure and kCellNames, so a new cell goes before
// kCells and its name at the same position in the names.
enum Cell {
    kRead,
    kBlockRead,
    kBlockReadOverGaps,
    kLibmodbusRead,
    kWriteFull,
    kWriteFullVerify,
    kWriteChanged,
    kWriteChangedVerify,
    kLogReadout,
    kCells
};
const char* const kCellNames[kCells] = {"read, by length",
                                        "read in blocks",
                                        "read in blocks over gaps of 2 (--read-gaps)",
                                        "libmodbus per-parameter read",
                                        "write-config, full",
                                        "write-config, full + verify",
                                        "write-config, changed only",
                                        "write-config, changed only + verify",
                                        "log readout"};
// Records in the log list read out: enough for a steady rate, few for a short run.
constexpr int kLogRecords = 100;

// ms is the median over all runs, while requests keeps the value of the last run only and holds
// records, not transactions, for the log readout. failedRuns counts runs with at least one
// failure, however many each had.
struct Figures {
    double ms = 0;
    int requests = 0;
    int failedRuns = 0;
};

struct Row {
    Column column;
    Figures cells[kCells];
};

std::vector<std::string> simArguments(const Column& column, Cell cell) {
    std::vector<std::string> arguments{"--model",
                                       "T054-P-QD",
                                       "--datalog",
                                       "--speed",
                                       std::to_string(column.baud),
                                       "--wire-time",
                                       "--log-records",
                                       std::to_string(kLogRecords)};
    // A latency of 0 leaves the option out instead of passing a zero.
    if (column.latencyMs > 0)
        arguments.insert(arguments.end(), {"--adapter-latency", std::to_string(column.latencyMs)});
    // The device option goes with the gap of 2 that runCell gives the same cell; the other cells
    // run against a device started without it.
    if (cell == kBlockReadOverGaps) arguments.push_back("--read-gaps");
    return arguments;
}

// The tool's operations take the speed as an index and libmodbus takes it as a baud rate, which is
// why a Column carries both and they have to agree.
ToolRunResult runCell(Cell cell, const std::string& path, const Column& column) {
    switch (cell) {
        case kRead:
            return runToolRead(path, column.speedIndex, {});
        case kBlockRead:
            return runToolRead(path, column.speedIndex, {true, 0, BlockReadSettings::kDefaultMost});
        case kBlockReadOverGaps:
            return runToolRead(path, column.speedIndex, {true, 2, BlockReadSettings::kDefaultMost});
        // The request count is the length of the sequence here, not a count taken during the run.
        case kLibmodbusRead: {
            const std::vector<Transaction> sequence = configurationReadSequence();
            return {runLibmodbus(path, column.baud, sequence), static_cast<int>(sequence.size())};
        }
        case kLogReadout:
            return runLogReadout(path, column.speedIndex);
        // Takes the four write cells, with the flags derived from the cell: kWriteFull gives false
        // and false, kWriteChangedVerify gives true and true. A new cell without a case of its own
        // would end up here as a full write.
        default:
            return runWriteConfig(path, column.speedIndex,
                                  cell == kWriteChanged || cell == kWriteChangedVerify,
                                  cell == kWriteFullVerify || cell == kWriteChangedVerify);
    }
}

// Every run of every cell has a device of its own; the cells take turns.
bool measure(Row& row, int runs) {
    // Runs are the outer loop, so a slow spell of the machine spreads over the cells instead of
    // hitting all runs of one.
    std::vector<double> times[kCells];
    for (int run = 0; run < runs; ++run) {
        for (int c = 0; c < kCells; ++c) {
            // Its destructor stops the process, so it must stay in scope until runCell has
            // returned.
            SimProcess sim(simArguments(row.column, Cell(c)));
            if (!sim.ok()) {
                std::fprintf(stderr, "tessaline-sim did not start\n");
                return false;
            }
            const ToolRunResult once = runCell(Cell(c), sim.path(), row.column);
            times[c].push_back(once.times.wallMs);
            row.cells[c].requests = once.requests;
            // The comparison adds 0 or 1: a run with three failed transactions still counts as one
            // failed run.
            row.cells[c].failedRuns += once.times.failures > 0;
        }
    }
    for (int c = 0; c < kCells; ++c) row.cells[c].ms = median(times[c]);
    return true;
}

void printTable(const std::vector<Row>& rows, int runs) {
    std::printf(
        "\nThe tool's operations on a T054-P-QD, RTU 8N1, tessaline-sim --wire-time (with "
        "--adapter-latency 16 where named); medians of %d runs: wall time and transactions, "
        "records per second of a readout of %d records\n\n",
        runs, kLogRecords);
    std::printf("| speed | adapter latency |");
    for (const char* name : kCellNames) std::printf(" %s |", name);
    std::printf("\n|---|---|");
    // The separator needs as many columns as the header: two fixed ones and one for each cell.
    for (int c = 0; c < kCells; ++c) std::printf("---|");
    std::printf("\n");
    for (const Row& r : rows) {
        std::printf("| %d | %s |", r.column.baud, r.column.latencyMs ? "16 ms" : "none");
        for (int c = 0; c < kCells; ++c) {
            const Figures& f = r.cells[c];
            if (c == kLogReadout) {
                // The cell's requests are records: 100 records in 5000 ms print as 20.0 records/s.
                std::printf(" %.1f records/s", 1000.0 * f.requests / f.ms);
            } else {
                std::printf(" %.0f ms, %d", f.ms, f.requests);
            }
            if (f.failedRuns > 0) std::printf(", %d runs failed", f.failedRuns);
            std::printf(" |");
        }
        std::printf("\n");
    }
}

struct Goal {
    const char* what;
    Cell cell;
    Cell reference;
    double most;  // the cell within this share of the reference
    bool only9600;
};
// Each ratio is the first cell's median over the second's, and the number is the highest that
// still passes.
constexpr Goal kGoals[] = {
    {"read (window default) / libmodbus", kRead, kLibmodbusRead, 1.05, false},
    {"read in blocks / libmodbus per parameter", kBlockRead, kLibmodbusRead, 0.8, true},
    {"read in blocks over gaps / libmodbus per parameter", kBlockReadOverGaps, kLibmodbusRead, 0.8,
     true},
    {"changed only + verify / full + verify", kWriteChangedVerify, kWriteFullVerify, 0.5, false},
};

bool printChecks(const std::vector<Row>& rows) {
    bool allGood = true;
    std::printf("\n| speed | adapter | goal | ratio | at most |\n|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        for (const Goal& g : kGoals) {
            // The block read goals are held at 9600 baud only, so a 9600 row prints four checks
            // and a 38400 row two.
            if (g.only9600 && r.column.baud != 9600) continue;
            // With medians of 840 ms and 1000 ms the ratio is 0.84, which meets a limit of 1.05
            // but misses one of 0.8.
            const double ratio = r.cells[g.cell].ms / r.cells[g.reference].ms;
            // An operation whose port did not open reports 0 ms, which would pass as a very good
            // ratio; a failed run on either side therefore misses the goal.
            const bool failed = r.cells[g.cell].failedRuns + r.cells[g.reference].failedRuns > 0;
            const bool good = ratio <= g.most && !failed;
            // A missed goal does not end the loop, so the remaining checks are still printed.
            allGood = allGood && good;
            std::printf("| %d | %s | %s | %.2f | %.2f%s |\n", r.column.baud,
                        r.column.latencyMs ? "16 ms" : "none", g.what, ratio, g.most,
                        good ? "" : " (missed)");
        }
    }
    return allGood;
}

}  // namespace

bool measureOperations(int runs) {
    std::vector<Row> rows;
    for (const Column column :
         {Column{9600, 3, 0}, Column{9600, 3, 16}, Column{38400, 6, 0}, Column{38400, 6, 16}}) {
        Row row;
        row.column = column;
        if (!measure(row, runs)) return false;
        rows.push_back(row);
    }
    printTable(rows, runs);
    return printChecks(rows);
}

}  // namespace tessaline::bench
