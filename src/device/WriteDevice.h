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
    NotSent,      // the write stopped (or left the link) before it
    Held,         // not sent: the device held the value at its read, and still does
};

// One parameter of a write, in write order: sent, tried, never sent, or left out because
// the device held its value.
struct WrittenParameter {
    std::string label;
    int reg = 0;
    int point = -1;          // a linearisation entry's index, else -1
    std::uint64_t sent = 0;  // the value sent, or the one the device held (`held`)
    WriteStatus status = WriteStatus::Written;
    bool verify = true;    // read back when verifying (not the placeholder nor the clock)
    std::string readBack;  // NotVerified: "Read back: <value>" or "Not read back: <why>"
    // The neutral value a K-factor register takes ahead of its decimals: no parameter of
    // its own, so not counted.
    bool placeholder = false;
    // Left out by a write of only what changed (status Held, or NotVerified when the
    // device no longer held it at the read-back).
    bool held = false;
    std::optional<std::uint64_t> readValue;  // the value read back, when one came
};

// Every parameter of a write counted once: together they are the parameters the write
// set out to change (and any the device held at its read but not at the read-back).
struct WriteCounts {
    int verified = 0;
    int notVerified = 0;  // written (or held) but not confirmed by the read-back
    int failed = 0;
    int notSent = 0;
    int written = 0;  // of the above, sent and taken by the device
    int total() const { return verified + notVerified + failed + notSent; }
};

// How a write went, for callers that report it themselves (the command-line tool, the
// change journal, the verification window).
struct WriteReport {
    bool started = false;    // the device answered the serial check and writing began
    bool succeeded = false;  // ran to the end, closing runtime read included
    int parametersWritten = 0;
    int parametersFailed = 0;
    int parametersNotSent = 0;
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

    WriteCounts counts() const;
    // Every parameter was sent and taken, and, with `verifyAsked`, confirmed by the
    // read-back (the device clock runs on and is never read back).
    bool complete(bool verifyAsked) const;
    // The labels of the parameters that were never sent, in write order.
    std::vector<std::string> notSentLabels() const;
};

// Takes rows out of a plan (a batch keeps each device's own settings).
using PlanFilter = std::function<void(WritePlan&)>;

// Saves the configuration last read as a backup before the first transaction of a write
// (or a factory reset). Returns what to tell the user when it could not be saved (nothing
// is sent then); `backupFile` names the file saved. Empty: no backup.
using BackupStep = std::function<std::optional<std::string>(std::string& backupFile)>;

// How a write goes. The window takes them from its check boxes (kept in the settings file,
// "Write"/"Verify" and "Write"/"ChangedOnly"), the command line from the same settings and
// its options, a batch from its request.
struct WriteOptions {
    bool verify = true;        // read back every parameter the configuration sets
    bool changedOnly = false;  // leave out what the device held at its last complete read
    PlanFilter filter{};
    BackupStep backup{};
    // "Show changes" in the confirmation before the write; empty: not offered.
    std::function<void()> showChanges{};
};

// The checks a write makes before it touches the device (a device was identified; the
// editor holds a value for every row), with the same error box as the write: the plan, or
// nothing when the write would be refused. The dry run and "Show changes" start here.
std::optional<WritePlan> prepareWrite(forms::TDorvelForm& form, const WriteOptions& options);

// "Write to device": asks first when pop-ups are on.
WriteReport askAndWriteConfiguration(forms::TDorvelForm& form, DeviceLink& link,
                                     const WriteOptions& options);
// The whole operation, without the question.
WriteReport writeConfiguration(forms::TDorvelForm& form, DeviceLink& link,
                               const WriteOptions& options);

// The status text while `done` of `total` parameters have been written.
std::string writeProgressText(int done, int total);

}  // namespace tessaline::device
