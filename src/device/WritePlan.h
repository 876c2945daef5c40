#pragma once
// What "Write to device" sends, worked out from the editor before the first transaction:
// the two leading writes, then one group of writes per shown page in the device's page
// order, the Modbus page last. Each write carries the label that prompts and logs show,
// its register and width, and the value taken from its control. A text that holds no
// number the register can take is found here, so a write never stops half-way for it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/TDorvelForm.h"
#include "model/EditorState.h"

namespace tessaline {
class TModConfigForm;
}

namespace tessaline::device {

// The value written to a K-factor (or span) register before its decimals change: the
// device checks a K-factor against the decimals it holds, so a neutral value goes first.
constexpr std::uint64_t KFactorPlaceholder = 10000;

struct WriteRow {
    std::string label;
    int reg = 0;
    int bytes = 0;
    // Taken when the row is sent (the device clock row reads the PC clock then).
    std::function<std::uint64_t()> value;
    // Gets the focus and a marked caption while it is written, on the pages that show
    // their writes; empty for none.
    std::string control;
    // A linearisation entry: its index (0..14) is written to the point select register
    // first, and a failure of either write is reported once with the index as the value.
    int point = -1;
    // Modbus page: how the tool's own link follows the device's new setting. Run after
    // the write, also after a failure the user let pass.
    std::function<void(TModConfigForm&)> follow;
    // Read back after the write to check that the device kept the value. Not the K-factor
    // placeholder (the real K-factor follows it) nor the device clock (it runs on).
    bool verify = true;

    // The placeholder that opens a K-factor sequence: a fixed value without a control of
    // its own, not read back. (The device clock is not read back either, but has its
    // picker.)
    bool placeholder() const { return !verify && control.empty(); }
};

struct WriteGroup {
    std::string sheet;  // becomes the active, highlighted page while the group is written
    bool marksControls = false;
    std::vector<WriteRow> rows;
};

// A parameter of a shown page that the write leaves as the device holds it, and why:
// its control is hidden by the unit mode, it is read only, or it was never read.
struct SkippedParameter {
    std::string control;
    std::string reason;
};

// The reasons for skipping that callers tell apart.
inline constexpr const char* kNotReadReason = "not read";
inline constexpr const char* kHiddenByUnitModeReason = "hidden by the unit mode";

struct WritePlan {
    // "Modbus - Communication Delay" and "Flowmeter - Unit type", before any page.
    std::vector<WriteRow> leading;
    std::vector<WriteGroup> groups;
    // Set when a control holds nothing that can be sent: what the user is told.
    std::optional<std::string> refusal;
    // What the editor's shown pages hold that the rows above leave out.
    std::vector<SkippedParameter> skipped;
    // Rows a write of only what changed leaves out because the device held their values at
    // its read: the read-back checks that it still does (another master, or the front
    // panel, may have changed one since).
    std::vector<WriteRow> held;

    int rowCount() const;
    // Why the write leaves the parameter shown by `control` alone, or nothing when a row
    // sends it. A control neither sent nor skipped here is "not sent by the write".
    std::optional<std::string> notWrittenReason(const std::string& control) const;
};

// The writes for the pages the editor's state shows, from its values and the parameter
// table alone. A value that a read could not fetch and that nobody entered since is not
// sent: the editor holds a 0 nobody chose. `deviceClock` gives the device clock's value at
// the moment its row is sent.
WritePlan planWrite(const model::EditorState& state, std::function<std::uint64_t()> deviceClock);
// The same for the editor of `form`; the clock row shows the PC's time it sends in the
// device clock's picker while that follows the PC.
WritePlan planWrite(forms::TDorvelForm& form);

}  // namespace tessaline::device
