#pragma once
// "Write to device": sends the whole configuration held in the editor's shown pages to the
// device that was last read, one write per parameter, page by page, the Modbus page last
// (the tool's own link follows the device's new settings there), then reads the runtime
// values as the closing check. The editor follows the write visibly (active page,
// highlighted tabs, focus and marked captions on some pages) and the status line counts
// the parameters done.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/DeviceLink.h"
#include "device/WritePlan.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

enum class WriteStatus {
    Written,      // the write transaction succeeded (not read back)
    Failed,       // the write transaction failed
    Verified,     // read back after the write: the device holds the value sent
    NotVerified,  // read back: another value, or the device did not give it back
};

// One parameter that a write sent (or tried to send), in write order.
struct WrittenParameter {
    std::string label;
    int reg = 0;
    int point = -1;  // a linearisation entry's index, else -1
    std::uint64_t sent = 0;
    WriteStatus status = WriteStatus::Written;
    bool verify = true;    // read back when verifying (not the placeholder nor the clock)
    std::string readBack;  // NotVerified: "Read back: <value>" or "Not read back: <why>"
};

// How a write went, for callers that report it themselves (the command-line tool, the
// change journal, the verification window).
struct WriteReport {
    bool started = false;    // the device answered the serial check and writing began
    bool succeeded = false;  // ran to the end, closing runtime read included
    int parametersWritten = 0;
    int parametersFailed = 0;
    std::string logFileName;  // the write's log; it exists only when a parameter failed
    std::vector<WrittenParameter> parameters;
    bool verified = false;  // the written parameters were read back
    int parametersNotVerified = 0;
    // The backup of the device's configuration saved before the write, if any.
    std::string backupFile;
    // Set when the write took the device off this link (Modbus off, or a setting the link
    // does not follow): why. Nothing was read after the write that left.
    std::string leftLink;
    // "Report…" was chosen in the confirmation of the verified write.
    bool reportAsked = false;
};

// The checks a write makes before it touches the device (a device was identified; the
// editor holds a value for every row), with the same error box as the write: the plan, or
// nothing when the write would be refused. The dry run and "Show changes" start here.
// `filter`, when given, takes rows out of the plan (a batch keeps each device's own
// settings).
using PlanFilter = std::function<void(WritePlan&)>;
std::optional<WritePlan> PrepareWrite(forms::TDorvelForm& form, const PlanFilter& filter = {});

// The handler of "Write to device": asks first when pop-ups are on.
WriteReport UploadButtonClick(forms::TDorvelForm& form, DeviceLink& link);
// The whole operation, without the question.
WriteReport WriteDevice(forms::TDorvelForm& form, DeviceLink& link, const PlanFilter& filter = {});

// The status text while `done` of `total` parameters have been written.
std::string writeProgressText(int done, int total);

}  // namespace tessaline::device
