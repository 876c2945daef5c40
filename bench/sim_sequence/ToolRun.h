#pragma once
// The tool's own device operations against tessaline-sim, as the window and the command
// line run them, with replies ended by their length: a full read value by value or in
// blocks, and a write-config of six changes (identify, read, write, and the read-back when
// verifying), sending everything or only what changed.

#include <string>

#include "Measurement.h"
#include "linkui/BlockReadSettings.h"

namespace tessaline::bench {

struct ToolRunResult {
    RunTimes times;
    int requests = 0;  // transactions the operation made
};

// "Read device" of an identified T054-P-QD, with block reads as `blocks` says.
ToolRunResult runToolRead(const std::string& path, int speedIndex, const BlockReadSettings& blocks);

// write-config of six changed values on a T054-P-QD, from identification to the end of
// the write.
ToolRunResult runWriteConfig(const std::string& path, int speedIndex, bool changedOnly,
                             bool verify);

// The log window's readout of the INTERVAL list (as many records as the device was
// started with); `requests` is the number of records read.
ToolRunResult runLogReadout(const std::string& path, int speedIndex);

}  // namespace tessaline::bench
