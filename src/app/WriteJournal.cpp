#include "app/WriteJournal.h"

#include "app/ConfigurationCompare.h"
#include "editor/ConfigurationCollect.h"
#include "files/ConfigurationWriter.h"
#include "model/Device.h"

namespace tessaline::app {

namespace {

const char* resultText(device::WriteStatus status) {
    switch (status) {
        case device::WriteStatus::Written:
            return "written";
        case device::WriteStatus::Failed:
            return "failed";
        case device::WriteStatus::Verified:
            return "verified";
        case device::WriteStatus::NotVerified:
            return "not verified";
        case device::WriteStatus::NotSent:
            return "not sent";
        case device::WriteStatus::Held:
            return "held";
    }
    return "";
}

// The last attempt at the parameter's register (and entry): the K-factor register takes
// the placeholder first and the K-factor last.
const device::WrittenParameter* attemptFor(const device::WriteReport& report,
                                           const model::Parameter& p) {
    const device::WrittenParameter* last = nullptr;
    for (const device::WrittenParameter& w : report.parameters) {
        if (w.reg == p.reg && w.point == p.point && w.verify) last = &w;
    }
    return last;
}

// The configuration last read, when it was read from the device written (same serial
// number and model); the values it could not read are not known either.
const forms::TDorvelForm::ConfigurationSnapshot* readFromDevice(const forms::TDorvelForm& form,
                                                                std::int32_t serialNumber,
                                                                const std::string& modelId) {
    const auto& before = form.session().LastReadConfiguration;
    if (!before || before->values.serialNumber != serialNumber || before->values.modelId != modelId)
        return nullptr;
    return &*before;
}

}  // namespace

std::vector<files::JournalEntry> journalEntries(const forms::TDorvelForm& form,
                                                const device::WriteReport& report) {
    if (report.parameters.empty()) return {};
    const std::int32_t serialNumber = form.session().CurrentDevice.serialNumber();
    const std::string modelId = form.session().CurrentDevice.modelId();
    const auto* before = readFromDevice(form, serialNumber, modelId);
    // Both sides in editors of their own, so that each is presented by the same rules
    // whatever the main window's editor has refreshed.
    ScratchEditor read(form.ui(), form);
    ScratchEditor sent(form.ui(), form);
    const model::ConfigurationValues sentValues = editor::configurationValues(form);
    if (sent.show(sentValues) || read.show(before ? before->values : sentValues)) return {};
    const auto now = form.ui().now();
    std::vector<files::JournalEntry> entries;
    for (const model::Parameter* p : comparedParameters(sent.form())) {
        const device::WrittenParameter* attempt = attemptFor(report, *p);
        if (!attempt) continue;
        const bool known = before && !before->values.unread.contains(p->control);
        const std::string oldValue = known ? presentedValue(read.form(), *p) : "";
        const std::string newValue = presentedValue(sent.form(), *p);
        // A value the device held at the read but not at the read-back is no change of
        // this write, yet it is one the device does not hold as the file sets it.
        const bool notVerified = attempt->status == device::WriteStatus::NotVerified;
        if (known && oldValue == newValue && !notVerified) continue;
        entries.push_back({now, serialNumber, modelId, p->label, oldValue, newValue,
                           resultText(attempt->status)});
    }
    return entries;
}

std::optional<std::string> WriteChangeJournal(const forms::TDorvelForm& form,
                                              const device::WriteReport& report) {
    std::string error;
    if (files::appendToJournal(files::journalFile(form.IniFileName), journalEntries(form, report),
                               error))
        return std::nullopt;
    return error;
}

std::vector<std::string> unverifiedLines(const device::WriteReport& report) {
    std::vector<std::string> lines;
    for (const device::WrittenParameter& w : report.parameters) {
        if (w.status != device::WriteStatus::NotVerified) continue;
        const std::string what = w.held ? ": not sent, the device held " : ": sent ";
        lines.push_back(w.label + what + std::to_string(w.sent) + "; " + w.readBack);
    }
    return lines;
}

}  // namespace tessaline::app
