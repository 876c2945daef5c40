#pragma once
// The table of the tool's own operations beside a libmodbus master: a full read as the
// window makes it, the same read in blocks, the libmodbus replay of the per-parameter read,
// and write-config of six changes (everything or only what changed, with and without the
// read-back), at 9600 and 38400 baud, without an adapter and behind a 16 ms latency timer;
// then the goals checked.

namespace tessaline::bench {

// Prints the table and the checks; false when a run failed or a goal was missed.
bool measureOperations(int runs);

}  // namespace tessaline::bench
