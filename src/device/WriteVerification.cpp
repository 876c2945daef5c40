/*
 * Reads back what a write sent, or left out as held, and records in the report whether the device
 * has those values. verifyWrite() picks the rows to check, plans their reads for one BlockReader,
 * then compares each value with the one sent. Differences and failed reads go to the write's log
 * and do not stop the loop. It has to run after the write has filled the report, whose entries it
 * updates in place.
 */
#include "device/WriteVerification.h"

#include <algorithm>
#include <filesystem>

#include "device/BlockReader.h"
#include "device/OperationLog.h"
#include "device/OperationSteps.h"
#include "forms/TabSheet.h"
#include "model/DeviceRegisters.h"
#include "model/RegisterMap.h"

namespace tessaline::device {

namespace {

// Points into report.parameters, so that vector must not grow or be reordered while these are in
// use.
struct ReadBack {
    WrittenParameter* written;
    const model::Parameter* parameter;
};

// The configuration read's row for a written parameter: same register and point, on a
// page the model shows. Rows that the read does not know are not read back.
const model::Parameter* readRowFor(const forms::TDorvelForm& form,
                                   const WrittenParameter& written) {
    for (const model::Parameter& p : model::parameterTable()) {
        if (p.reg == written.reg && p.point == written.point && form.tabSheet(p.page).visible())
            return &p;
    }
    return nullptr;
}

// The last write of each register and point counts: the K-factor register gets the
// placeholder first and the K-factor afterwards.
std::vector<ReadBack> readBackOrder(const forms::TDorvelForm& form, WriteReport& report) {
    std::vector<ReadBack> order;
    for (WrittenParameter& w : report.parameters) {
        const bool toCheck = w.status == WriteStatus::Written || w.status == WriteStatus::Held;
        if (!w.verify || !toCheck) continue;
        const model::Parameter* p = readRowFor(form, w);
        // Such a row stays Written, which counts() takes as not verified, though
        // parametersNotVerified does not include it.
        if (!p) continue;
        std::erase_if(order, [&](const ReadBack& r) { return r.parameter == p; });
        order.push_back({&w, p});
    }
    // Back to table order, since the write order differs from it, for example with the Modbus page
    // last.
    std::stable_sort(order.begin(), order.end(), [](const ReadBack& a, const ReadBack& b) {
        return a.parameter->row < b.parameter->row;
    });
    return order;
}

std::vector<PlannedRead> plannedReads(const std::vector<ReadBack>& order) {
    std::vector<const model::Parameter*> parameters;
    for (const ReadBack& r : order) parameters.push_back(r.parameter);
    return parameterReads(parameters);
}

modbus::TransactionResult readValue(DeviceLink& link, BlockReader& reader,
                                    const model::Parameter& p, std::uint64_t& value) {
    if (p.point < 0) return reader.read(p.reg, p.bytes, value);
    // The register gives the entry last selected, so the index goes first, and a failed selection
    // ends as "Not read back".
    const modbus::TransactionResult selected = link.write(
        model::kPointSelectRegister, model::kPointSelectBytes, static_cast<std::uint64_t>(p.point));
    if (!modbus::succeeded(selected)) return selected;
    return link.read(p.reg, p.bytes, value);
}

void logFinding(forms::TDorvelForm& form, const WriteReport& report, bool& headerWritten,
                const WrittenParameter& w) {
    if (!headerWritten) {
        WriteLogHeader(report.logFileName, form.session().LogModelId, form.VersionText,
                       form.ui().now());
        headerWritten = true;
    }
    WriteLogLine(report.logFileName, w.label,
                 w.held ? "not sent, held " + std::to_string(w.sent) : std::to_string(w.sent),
                 w.readBack);
}

}  // namespace

std::string verifyProgressText(int done, int total) {
    return progressText(" Status: reading back the values written...", done, total);
}

void verifyWrite(forms::TDorvelForm& form, DeviceLink& link, WriteReport& report) {
    const std::vector<ReadBack> order = readBackOrder(form, report);
    BlockReader reader(link, plannedReads(order), &form.session().RefusedBlocks);
    // Starts from the session's flag, so the header is not repeated when the write has already
    // logged a failure.
    bool headerWritten = form.session().LogHeaderWritten;
    int done = 0;
    for (const ReadBack& r : order) {
        std::uint64_t value = 0;
        const modbus::TransactionResult result = readValue(link, reader, *r.parameter, value);
        WrittenParameter& w = *r.written;
        if (modbus::succeeded(result)) w.readValue = value;
        if (modbus::succeeded(result) && value == w.sent) {
            // A held row that still matches keeps Held and stays out of the counts.
            if (!w.held) w.status = WriteStatus::Verified;
        } else {
            w.status = WriteStatus::NotVerified;
            // If 250 was sent and 200 comes back, this says "Read back: 200" and readValue keeps
            // the 200.
            w.readBack = modbus::succeeded(result) ? "Read back: " + std::to_string(value)
                                                   : "Not read back: " + link.failureText(result);
            ++report.parametersNotVerified;
            logFinding(form, report, headerWritten, w);
        }
        form.setStatusPanel(forms::TDorvelForm::kStatusPanel,
                            verifyProgressText(++done, static_cast<int>(order.size())));
    }
    // Means that the read-back ran to its end, even when some values differed.
    report.verified = true;
}

}  // namespace tessaline::device
