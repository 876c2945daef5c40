/*
 * Gathers the contents of a commissioning report as sections of fields, tables and sentences plus
 * attached files; laying them out is left to others. deviceReport describes a connected device
 * from its last read configuration and, if there was one, its last write. offlineReport describes
 * what an editor holds, and fileReport loads a file into a scratch editor and hands that on to it.
 * Both kinds build their configuration pages with configurationSections, which takes the texts
 * from an editor and the marks for unread values from a separate set of values, so the two must
 * belong to the same configuration.
 */
#include "app/CommissioningReport.h"

#include <algorithm>
#include <map>

#include "app/ConfigurationCompare.h"
#include "files/ConfigurationSnapshot.h"
#include "files/ConfigurationWriter.h"
#include "forms/TabSheet.h"
#include "model/Device.h"
#include "model/RegisterEncoding.h"
#include "model/RegisterMap.h"

namespace tessaline::app {

namespace {

using Clock = std::chrono::system_clock;

// "2024-01-31 14:25:03", local time.
std::string timeText(Clock::time_point moment) { return files::fileDateText(moment); }

// A negative number, as when no device is known, is shown as zero; cast to unsigned as it is, it
// would become a huge one.
std::string serialText(std::int32_t serial) {
    return model::sevenDigitText(static_cast<std::uint64_t>(std::max(serial, 0)));
}

// The report's own section: who made it, where, for which tag, with which tool and when.
ReportSection reportSection(const ReportFields& fields, const std::string& toolVersion,
                            Clock::time_point madeAt) {
    return {"Report",
            {{"Technician", fields.technician},
             {"Site", fields.site},
             {"Tag", fields.tag},
             {"Tool version", toolVersion},
             {"Made", timeText(madeAt)}},
            {},
            {}};
}

// A parameter with a factor is held in two controls, and one of them missing is enough to call it
// unread.
bool isUnread(const model::ConfigurationValues& values, const model::Parameter& p) {
    return values.unread.contains(p.control) ||
           (!p.factorControl.empty() && values.unread.contains(p.factorControl));
}

// Judged per control, unlike isUnread: in a linearisation row the value can be shown while its
// factor is marked as not read.
std::string shownValue(const forms::TDorvelForm& editor, const model::ConfigurationValues& values,
                       const std::string& control) {
    return values.unread.contains(control) ? kNotReadText : presentedControlValue(editor, control);
}

// "Linearization - Frequencies 3" is entry 3 of the table "Linearization - Frequencies".
std::string tableOf(const model::Parameter& p) { return p.label.substr(0, p.label.rfind(' ')); }

// Finds the table by its caption or adds it at the end. The reference holds only until another
// table is added to the section, so callers use it at once.
ReportTable& linearisationTable(ReportSection& section, const model::Parameter& p) {
    const std::string caption = tableOf(p);
    for (ReportTable& table : section.tables)
        if (table.caption == caption) return table;
    // "Frequencies" or "Percentage": what the entry's position is.
    const std::string position = caption.substr(caption.rfind(' ') + 1);
    // The caption "Linearization - Frequencies" gives the headings "Point", "Frequencies" and
    // "Factor".
    section.tables.push_back({caption, {"Point", position, "Factor"}, {}});
    return section.tables.back();
}

void addParameter(ReportSection& section, const forms::TDorvelForm& editor,
                  const model::ConfigurationValues& values, const model::Parameter& p) {
    if (p.encoding == model::Encoding::Point) {
        // The label's last word is the point's number: "Linearization - Frequencies 3" adds the
        // row "3", value, factor.
        linearisationTable(section, p)
            .rows.push_back({p.label.substr(p.label.rfind(' ') + 1),
                             shownValue(editor, values, p.control),
                             shownValue(editor, values, p.factorControl)});
        return;
    }
    // The table without a caption holds the ordinary parameters and always stands first. It is put
    // in front even when linearisation tables are there already, because the line below writes to
    // front().
    if (section.tables.empty() || !section.tables.front().caption.empty())
        section.tables.insert(section.tables.begin(), ReportTable{"", {"Parameter", "Value"}, {}});
    section.tables.front().rows.push_back(
        {p.label, isUnread(values, p) ? kNotReadText : presentedValue(editor, p)});
}

// One section per page the editor shows, in the order of its tabs, each parameter in read
// order with its value as the editor shows it.
std::vector<ReportSection> configurationSections(const forms::TDorvelForm& editor,
                                                 const model::ConfigurationValues& values) {
    // The key is the tab's position, so the map puts the sections in tab order whatever order the
    // parameters come in. Pages without a compared parameter get no section.
    std::map<int, ReportSection> pages;
    for (const model::Parameter* p : comparedParameters(editor)) {
        const forms::TabSheet& sheet = editor.tabSheet(p->page);
        ReportSection& section = pages[sheet.pageIndex()];
        section.heading = "Configuration: " + sheet.caption();
        addParameter(section, editor, values, *p);
    }
    std::vector<ReportSection> sections;
    for (auto& [index, section] : pages) sections.push_back(std::move(section));
    return sections;
}

// How the device confirmed the write, in one sentence.
std::string verificationSentence(const device::WriteReport& report) {
    const int sent = static_cast<int>(report.parameters.size());
    // Failures are looked at first, since both sentences below speak of all parameters. With 12
    // parameters, 2 failed and 1 not verified, it says "2 of 12 parameters failed and 1 were not
    // verified."
    if (report.parametersFailed > 0 || report.parametersNotVerified > 0)
        return "The device did not confirm the write: " + std::to_string(report.parametersFailed) +
               " of " + std::to_string(sent) + " parameters failed and " +
               std::to_string(report.parametersNotVerified) + " were not verified.";
    if (!report.verified)
        return "All " + std::to_string(sent) +
               " parameters were written; they were not read back for verification.";
    return "The device confirmed all " + std::to_string(sent) +
           " parameters written: each was read back and verified.";
}

// Tells three cases apart: no write in this session gives one sentence and nothing else; a write
// that changed nothing gives a sentence in place of the table; otherwise the changes are listed.
// The last two also say when it was written, which backup there is and how the write was
// confirmed.
ReportSection writeSection(const std::optional<ReportWrite>& write) {
    ReportSection section{"Changes of the last write", {}, {}, {}};
    if (!write) {
        section.sentences.push_back("No configuration was written to this device in this session.");
        return section;
    }
    section.fields = {
        {"Written", timeText(write->at)},
        {"Backup file", write->report.backupFile.empty() ? "none" : write->report.backupFile}};
    ReportTable table{"", {"Parameter", "Old value", "New value", "Result"}, {}};
    // An empty old value is shown as "not known", so that it is not taken for an empty setting.
    for (const files::JournalEntry& change : write->changes)
        table.rows.push_back({change.label, change.oldValue.empty() ? "not known" : change.oldValue,
                              change.newValue, change.result});
    if (table.rows.empty())
        section.sentences.push_back("The write changed no parameter.");
    else
        section.tables.push_back(std::move(table));
    section.sentences.push_back(verificationSentence(write->report));
    return section;
}

// Looks for both kinds of slash, so Windows paths are cut as well; a name without a folder comes
// back whole.
std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Uses the change journal's own heading and line format; without changes only the heading is left.
std::string changesCsv(const std::vector<files::JournalEntry>& changes) {
    std::string text = files::journalHeading() + "\r\n";
    for (const files::JournalEntry& change : changes) text += files::journalLine(change) + "\r\n";
    return text;
}

// Gives nothing when no configuration has been read in the session or the scratch editor refuses
// the values.
std::optional<CommissioningReport> deviceReport(const forms::TDorvelForm& form,
                                                const std::string& linkText,
                                                const std::optional<ReportWrite>& write,
                                                const ReportFields& fields) {
    const auto& snapshot = form.session().LastReadConfiguration;
    if (!snapshot) return std::nullopt;
    // The values read are shown in an editor of their own, because `form` may hold edits that the
    // device does not have. The form itself is only read.
    ScratchEditor editor(form.ui(), form);
    if (editor.show(snapshot->values)) return std::nullopt;
    const model::Device& device = form.session().CurrentDevice;
    const std::string serial = serialText(snapshot->values.serialNumber);
    CommissioningReport report;
    report.pageHeader = device.model() + ", serial number " + serial;
    const Clock::time_point now = form.ui().now();
    // The first 16 characters leave out the seconds: "2024-01-31 14:25:03" gives "2024-01-31
    // 14:25".
    report.dateText = timeText(now).substr(0, 16);
    report.sections.push_back(reportSection(fields, form.VersionText, now));
    report.sections.push_back({"Device",
                               {{"Model", device.model()},
                                {"Model ID", snapshot->values.modelId},
                                {"Serial number", serial},
                                {"Firmware version", model::versionText(static_cast<std::uint64_t>(
                                                         std::max(device.revision(), 0)))},
                                {"Variant", form.session().VariantText},
                                {"Revision", model::revisionText(device.revision())},
                                {"Link", linkText},
                                {"Read", timeText(snapshot->readAt)},
                                {"Written", write ? timeText(write->at) : "not written"}},
                               {},
                               {}});
    for (ReportSection& section : configurationSections(editor.form(), snapshot->values))
        report.sections.push_back(std::move(section));
    report.sections.push_back(writeSection(write));
    // The configuration that was read is attached along with its presentation, named after model
    // id and serial number; the changes join it only when there was a write.
    report.attachments.push_back({snapshot->values.modelId + "_" + serial + ".cvc",
                                  "The device's configuration as read", "text/plain",
                                  files::snapshotText(*snapshot)});
    if (write)
        report.attachments.push_back({"changes.csv", "The changes of the last write", "text/csv",
                                      changesCsv(write->changes)});
    return report;
}

// There is no device here, so the report has neither a device section nor one about a write; the
// file name and model id join the report's own section instead.
CommissioningReport offlineReport(const forms::TDorvelForm& editor, const std::string& fileName,
                                  const ReportFields& fields) {
    const model::ConfigurationValues values = files::configurationValues(editor);
    CommissioningReport report;
    report.pageHeader = editor.session().CurrentDevice.model() + ", configuration file";
    const Clock::time_point now = editor.ui().now();
    report.dateText = timeText(now).substr(0, 16);
    ReportSection own = reportSection(fields, editor.VersionText, now);
    own.fields.push_back({"Configuration file", fileName});
    own.fields.push_back({"Model ID", values.modelId});
    report.sections.push_back(std::move(own));
    for (ReportSection& section : configurationSections(editor, values))
        report.sections.push_back(std::move(section));
    // Without a file name the attachment is named after the model id; otherwise the folder is
    // dropped from its name.
    const std::string name = fileName.empty() ? values.modelId + ".cvc" : baseName(fileName);
    report.attachments.push_back(
        {name, "The configuration", "text/plain",
         files::configurationText(editor, {values.modelId, "=", false, "", ""})});
    return report;
}

std::optional<CommissioningReport> fileReport(Ui& ui, const std::string& file,
                                              const std::string& toolVersion,
                                              const ReportFields& fields, std::string& error) {
    // The model id comes first, because the scratch editor must be set up for that model before
    // the file is loaded into it. Both ways out without a report set `error`.
    const std::string modelId = fileModelId(file);
    if (modelId.empty()) {
        error = file + " is no configuration file";
        return std::nullopt;
    }
    ScratchEditor editor(ui, offlineDeviceOf(modelId));
    if (const auto refusal = editor.loadFile(file)) {
        error = *refusal;
        return std::nullopt;
    }
    // offlineReport takes the tool version from the editor it is given, so it has to be set on the
    // scratch form first.
    editor.form().VersionText = toolVersion;
    return offlineReport(editor.form(), file, fields);
}

}  // namespace tessaline::app
