#include "app/WriteJournal.h"

#include "app/ConfigurationCompare.h"
#include "device/Device.h"
#include "files/ConfigurationSnapshot.h"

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
    }
    return "";
}

// The last attempt at the parameter's register (and entry): the K-factor register takes
// the placeholder first and the K-factor last.
const device::WrittenParameter* attemptFor(const device::WriteReport& report,
                                           const device::Parameter& p) {
    const device::WrittenParameter* last = nullptr;
    for (const device::WrittenParameter& w : report.parameters) {
        if (w.reg == p.reg && w.point == p.point && w.verify) last = &w;
    }
    return last;
}

}  // namespace

std::vector<files::JournalEntry> journalEntries(const forms::TDorvelForm& form,
                                                const device::WriteReport& report) {
    if (!form.LastReadConfiguration || report.parameters.empty()) return {};
    const forms::TDorvelForm::ConfigurationSnapshot& before = *form.LastReadConfiguration;
    // Both sides in editors of their own, so that each is presented by the same rules
    // whatever the main window's editor has refreshed.
    ScratchEditor read(form.ui(), form);
    ScratchEditor sent(form.ui(), form);
    if (read.load(before.text) || sent.load(files::takeSnapshot(form).text)) return {};
    const auto now = form.ui().now();
    std::vector<files::JournalEntry> entries;
    for (const ChangedParameter& change : compareConfigurations(read.form(), sent.form())) {
        const device::WrittenParameter* attempt = attemptFor(report, *change.parameter);
        if (!attempt) continue;
        entries.push_back({now, before.serialNumber, before.modelId, change.label, change.left,
                           change.right, resultText(attempt->status)});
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
        if (w.status == device::WriteStatus::NotVerified)
            lines.push_back(w.label + ": sent " + std::to_string(w.sent) + "; " + w.readBack);
    }
    return lines;
}

}  // namespace tessaline::app
