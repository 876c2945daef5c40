#pragma once
// How commissioning went for each device of a batch, and the summary made of it: a table
// for the console and the same as a CSV file beside the reports. Devices whose write was
// partial head the summary, since they hold a mixed configuration that needs attention
// first; the others follow in the order they were commissioned.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tessaline::app {

enum class CommissionResult {
    Commissioned,   // written, and every written parameter verified (or nothing to change)
    PartlyWritten,  // some parameters went, others failed or were never sent
    NotVerified,    // written, but the device gives back other values for some
    Failed,         // nothing written: the read, the backup or the serial check failed
    OtherModel,     // skipped: the device is of another model than the file
    UnknownModel,   // skipped: the device answers with a model code the tool does not know
    Absent,         // skipped: no device answered at the address
    AlreadyDone,    // skipped: the device holds what the file would write
    DryRun,         // read and compared with the file, nothing sent
    PortLost,       // not done: the port or gateway was lost before (or while) it was reached
};

// Where the time of one device went.
struct StepTimes {
    std::chrono::milliseconds identifyAndRead{0};
    std::chrono::milliseconds write{0};
    std::chrono::milliseconds verify{0};
    std::chrono::milliseconds report{0};
};

struct DeviceOutcome {
    std::uint8_t address = 0;
    std::int32_t serialNumber = -1;  // -1: no device identified
    std::string model;
    std::string tag;  // the device's tag number after the batch (its own, or the plan's)
    CommissionResult result = CommissionResult::Failed;
    std::string reason;  // why it was skipped or failed; empty when commissioned
    int parametersChanged = 0;
    int parametersNotVerified = 0;
    std::chrono::milliseconds time{0};
    StepTimes steps;
    std::string backupFile;
    std::string reportFile;
    std::vector<std::string> changes;  // a dry run: "label: device -> file"
};

// "commissioned", "partly written", "skipped (other model)" ...
std::string resultText(CommissionResult result);
// The device counts as commissioned with the file (now or before).
bool commissioned(CommissionResult result);

// No device answered: absent, or the port was lost on the way.
bool unanswered(CommissionResult result);

// The outcomes in summary order: partial writes first, the rest as they came.
std::vector<DeviceOutcome> summaryOrder(const std::vector<DeviceOutcome>& outcomes);

// Rows of cells as text lines, each column as wide as its widest cell and two blanks apart.
std::vector<std::string> alignedLines(const std::vector<std::vector<std::string>>& rows);
// A device's time in seconds with one decimal: "4.2".
std::string secondsText(std::chrono::milliseconds time);
// Seven digits, or "-" for no device identified.
std::string serialNumberText(std::int32_t serialNumber);

// The summary as an aligned table with a heading line, one line per device.
std::string summaryTable(const std::vector<DeviceOutcome>& outcomes);
// The same as ";"-separated lines with a heading, as the change journal is written.
std::string summaryCsv(const std::vector<DeviceOutcome>& outcomes);

}  // namespace tessaline::app
