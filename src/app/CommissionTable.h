#pragma once
// The table of the commissioning window, as data: one row per device with its address,
// serial number, model, tag number, result, time and reason. Rows come in as the batch
// reaches the devices; once the batch is over the devices that need attention (a failed,
// partial or unverified write, a device the lost port left undone) go first, each group in
// the order it came; the user may sort by address at any time, a second time downwards.
// The window binds it to a table widget and the page shows its text lines; both drive it
// through the same calls.

#include <string>
#include <vector>

#include "app/CommissionOutcome.h"

namespace tessaline::app {

class CommissionTable {
public:
    static const std::vector<std::string>& columns();

    void clear();
    void add(const DeviceOutcome& outcome);
    // The batch is over: the rows that need attention first.
    void finishBatch();
    // By address, rising; called again, falling.
    void sortByAddress();

    std::size_t rowCount() const { return rows_.size(); }
    // The cells of row `row`, one per column.
    std::vector<std::string> cells(std::size_t row) const;
    // The device needs attention: its write failed, went part way or did not verify, or
    // it was left undone.
    bool needsAttention(std::size_t row) const;
    // The table as aligned text lines, the heading first.
    std::vector<std::string> textLines() const;

private:
    std::vector<DeviceOutcome> rows_;
    bool risingByAddress_ = false;  // the last sort was by address, rising
};

// The outcome needs the technician's attention (see CommissionTable::needsAttention).
bool needsAttention(CommissionResult result);

}  // namespace tessaline::app
