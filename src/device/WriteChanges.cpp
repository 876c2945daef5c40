/*
 * Reduces a write plan to the rows that differ from the register values remembered for the device,
 * and keeps that memory current after a write. plannedWrite does the reduction before sending;
 * rememberWritten must follow the write, or the next comparison would use outdated values. Values
 * are looked up by register and point together, so the entries of a table behind one register stay
 * apart.
 */
#include "device/WriteChanges.h"

#include <algorithm>

namespace tessaline::device {

namespace {

// A register without a remembered value counts as not held, so its row is sent.
bool holds(const model::RegisterValues& device, const WriteRow& row) {
    const auto found = device.values.find({row.reg, row.point});
    return found != device.values.end() && found->second == row.value();
}

// The rows of one list to send, each marked.
std::vector<bool> rowsToSend(const std::vector<WriteRow>& rows,
                             const model::RegisterValues& device) {
    std::vector<bool> send(rows.size(), false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WriteRow& row = rows[i];
        if (row.control == "pickTime") {
            send[i] = true;
        } else if (row.placeholder()) {
            // Up to the K-factor itself, on the placeholder's register.
            std::size_t end = i + 1;
            while (end < rows.size() && rows[end].reg != row.reg) ++end;
            // Takes in the closing row, but stays within the list when no later row has the
            // placeholder's register. With a placeholder at 4, decimals at 5 and the value at 6,
            // the search stops at 6 and end becomes 7.
            end = std::min(end + 1, rows.size());
            // The placeholder itself is not compared, as its value is not the one meant to stay;
            // rows 5 and 6 of the example decide for all three.
            const bool changed = std::any_of(rows.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                             rows.begin() + static_cast<std::ptrdiff_t>(end),
                                             [&](const WriteRow& r) { return !holds(device, r); });
            std::fill(send.begin() + static_cast<std::ptrdiff_t>(i),
                      send.begin() + static_cast<std::ptrdiff_t>(end), changed);
            // The loop's own increment then moves on to the first row after the set.
            i = end - 1;
        } else {
            send[i] = !holds(device, row);
        }
    }
    return send;
}

void keepChanged(std::vector<WriteRow>& rows, const model::RegisterValues& device,
                 WritePlan& plan) {
    const std::vector<bool> send = rowsToSend(rows, device);
    std::vector<WriteRow> kept;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (send[i]) {
            kept.push_back(std::move(rows[i]));
            continue;
        }
        if (!rows[i].control.empty()) plan.skipped.push_back({rows[i].control, kUnchangedReason});
        // Rows to be verified move to plan.held, so the write can report them as Held without
        // sending them. The move comes last because the line above still needs the control's name.
        if (rows[i].verify) plan.held.push_back(std::move(rows[i]));
    }
    rows = std::move(kept);
}

}  // namespace

void leaveOutUnchanged(WritePlan& plan, const model::RegisterValues& device) {
    keepChanged(plan.leading, device, plan);
    for (WriteGroup& group : plan.groups) keepChanged(group.rows, device, plan);
    // An emptied group would otherwise still have its page activated during the write.
    std::erase_if(plan.groups, [](const WriteGroup& group) { return group.rows.empty(); });
}

WritePlan plannedWrite(forms::TDorvelForm& form, bool changedOnly) {
    WritePlan plan = planWrite(form);
    const model::DeviceSession& session = form.session();
    const auto& device = session.LastReadRegisters;
    // Without remembered values, or when they carry another serial number than the device read
    // last, the full plan stands.
    if (changedOnly && !plan.refusal && device &&
        device->serialNumber == session.ReadSerialNumber) {
        leaveOutUnchanged(plan, *device);
    }
    return plan;
}

void rememberWritten(model::DeviceSession& session, const WriteReport& report) {
    if (!session.LastReadRegisters) return;
    auto& values = session.LastReadRegisters->values;
    // Where two parameters share a register and point, as a placeholder and its K-factor can, the
    // later one in the report decides.
    for (const WrittenParameter& w : report.parameters) {
        const std::pair<int, int> key{w.reg, w.point};
        switch (w.status) {
            case WriteStatus::Written:
            case WriteStatus::Verified:
            case WriteStatus::Held:
                values[key] = w.sent;
                break;
            case WriteStatus::Failed:
            case WriteStatus::NotVerified:
                // With the value forgotten, holds() fails for this row and the next write of
                // changes sends it again.
                values.erase(key);
                break;
            case WriteStatus::NotSent:  // the device holds what the read found
                break;
        }
    }
}

}  // namespace tessaline::device
