/*
 * Keeps the rows of a batch and gives them out as cells or aligned text. Reordering moves the
 * stored rows themselves, so a row index holds only until the next sort, finishBatch or clear. The
 * last two also reset the sort direction, so that the next sort by address rises again.
 */
#include "app/CommissionTable.h"

#include <algorithm>

namespace tessaline::app {

namespace {

std::string orDash(const std::string& text) { return text.empty() ? std::string("-") : text; }

// The cells must keep the order of columns(). The time is "-" only for an unanswered device with
// zero time; a port lost midway still shows its seconds.
std::vector<std::string> cellsOf(const DeviceOutcome& o) {
    return {std::to_string(o.address),
            serialNumberText(o.serialNumber),
            orDash(o.model),
            orDash(o.tag),
            resultText(o.result),
            unanswered(o.result) && o.time.count() == 0 ? "-" : secondsText(o.time) + " s",
            o.reason};
}

}  // namespace

bool needsAttention(CommissionResult result) {
    switch (result) {
        case CommissionResult::PartlyWritten:
        case CommissionResult::NotVerified:
        case CommissionResult::Failed:
        case CommissionResult::PortLost:
            return true;
        default:
            return false;
    }
}

const std::vector<std::string>& CommissionTable::columns() {
    static const std::vector<std::string> names{"Address", "Serial number", "Model", "Tag number",
                                                "Result",  "Time",          "Reason"};
    return names;
}

void CommissionTable::clear() {
    rows_.clear();
    risingByAddress_ = false;
}

void CommissionTable::add(const DeviceOutcome& outcome) { rows_.push_back(outcome); }

void CommissionTable::finishBatch() {
    // The app:: is needed, since the member of the same name hides the free function here.
    std::stable_partition(rows_.begin(), rows_.end(),
                          [](const DeviceOutcome& o) { return app::needsAttention(o.result); });
    risingByAddress_ = false;
}

void CommissionTable::sortByAddress() {
    const bool rising = !risingByAddress_;
    // Stable, so that rows with equal addresses keep their order in either direction.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [rising](const DeviceOutcome& a, const DeviceOutcome& b) {
                         return rising ? a.address < b.address : a.address > b.address;
                     });
    risingByAddress_ = rising;
}

std::vector<std::string> CommissionTable::cells(std::size_t row) const {
    // A row out of range throws std::out_of_range.
    return cellsOf(rows_.at(row));
}

bool CommissionTable::needsAttention(std::size_t row) const {
    return app::needsAttention(rows_.at(row).result);
}

std::vector<std::string> CommissionTable::textLines() const {
    std::vector<std::vector<std::string>> all{columns()};
    for (const DeviceOutcome& o : rows_) all.push_back(cellsOf(o));
    return alignedLines(all);
}

}  // namespace tessaline::app
