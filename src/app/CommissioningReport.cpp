/*
 * Builds the plain data of a commissioning report from a form's last read, an offline editor or a
 * configuration file. Device and offline reports share one path: an editor holds the values,
 * configurationSections asks it for each parameter's text, and the pages go behind the report's
 * own section. fileReport loads its file into a scratch editor and continues as an offline report.
 * For a device, a started write replaces the values of the read by those held afterwards, and the
 * marks are put into the finished rows by label, so row labels must not be changed before that
 * step.
 */
#include "app/CommissioningReport.h"

#include <algorithm>
#include <map>

#include "app/ConfigurationCompare.h"
#include "app/EditorFiles.h"
#include "app/ReportAfterWrite.h"
#include "app/ReportFile.h"
#include "editor/ConfigurationCollect.h"
#include "files/ConfigurationSnapshot.h"
#include "files/ConfigurationWriter.h"
#include "forms/Edit.h"
#include "forms/TabSheet.h"
#include "model/Device.h"
#include "model/RegisterEncoding.h"
#include "model/RegisterMap.h"

namespace tessaline::app {

namespace {

using Clock = std::chrono::system_clock;

// "2024-01-31 14:25:03", local time.
std::string timeText(Clock::time_point moment) { return files::fileDateText(moment); }

// A negative serial number is raised to 0 before the cast: -1 cast straight to 64 bits unsigned
// would print as a twenty-digit number.
std::string serialText(std::int32_t serial) {
    return model::sevenDigitText(static_cast<std::uint64_t>(std::max(serial, 0)));
}

// Both helpers pass on a reference into what keptParameter returns, so that object has to outlive
// the call.
const std::string& tagControl() { return model::keptParameter(model::Kept::Tag).control; }
const std::string& passwordControl() { return model::keptParameter(model::Kept::Password).control; }

// The report's own section: who made it, where, for which tag, with which tool and when.
ReportSection reportSection(const ReportFields& fields, const model::ConfigurationValues& values,
                            const std::string& toolVersion, Clock::time_point madeAt) {
    ReportSection section{"Report", {}, {}, {}};
    // Leaves out a field without a value, which is how an unfilled site or a tag number of 0
    // disappears from the section.
    const auto add = [&section](const char* name, const std::string& value) {
        if (!value.empty()) section.fields.push_back({name, value});
    };
    add("Technician", fields.technician);
    add("Site", fields.site);
    // A tag typed by the technician wins over the configuration's own.
    add("Tag", fields.tag.empty() ? tagNumber(values) : fields.tag);
    // As the About box names the program.
    add("Tool", toolVersion.empty() ? "" : "Tessaline " + toolVersion);
    // The caller hands in the moment, so this field and the footer date come from one reading of
    // the clock and cannot differ.
    add("Made", timeText(madeAt));
    return section;
}

files::PasswordKey passwordKey(const ReportFields& fields) {
    return fields.includePassword ? files::PasswordKey::Written : files::PasswordKey::LeftOut;
}

// A parameter with a factor counts as unread when either half is missing. This serves the
// parameters shown in one cell; points check value and factor separately through shownValue, so a
// point whose factor alone is missing still shows its value.
bool isUnread(const model::ConfigurationValues& values, const model::Parameter& p) {
    return values.unread.contains(p.control) ||
           (!p.factorControl.empty() && values.unread.contains(p.factorControl));
}

std::string shownValue(const forms::TDorvelForm& editor, const model::ConfigurationValues& values,
                       const std::string& control) {
    return values.unread.contains(control) ? kNotReadText : presentedControlValue(editor, control);
}

// "Linearization - Frequencies 3" is entry 3 of the table "Linearization - Frequencies".
std::string tableOf(const model::Parameter& p) { return p.label.substr(0, p.label.rfind(' ')); }

// Finds the table a point belongs to, or adds it at the first point. "Linearization - Frequencies
// 3" gives the caption "Linearization - Frequencies", whose last word heads the middle column. The
// reference returned points into section.tables and is good only until another table is added, so
// use it at once.
ReportTable& linearisationTable(ReportSection& section, const model::Parameter& p) {
    const std::string caption = tableOf(p);
    for (ReportTable& table : section.tables)
        if (table.caption == caption) return table;
    // "Frequencies" or "Percentage": what the entry's position is.
    const std::string position = caption.substr(caption.rfind(' ') + 1);
    section.tables.push_back({caption, {"Point", position, "Factor"}, {}});
    return section.tables.back();
}

// The password is not printed: the report goes to people who are not to change the device.
std::string passwordState(const std::string& password) {
    return password.empty() || password == "Not set" ? "not set" : "set";
}

std::string passwordText(const forms::TDorvelForm& editor) {
    return passwordState(editor.edit(passwordControl()).text());
}

// A change of the password as whether one was set before and after (an old value not
// known stays empty).
std::vector<files::JournalEntry> passwordsHidden(std::vector<files::JournalEntry> changes) {
    // The list is taken by value, so the caller's entries keep their texts; deviceReport still
    // needs them for changes.csv when the password is to be included.
    for (files::JournalEntry& change : changes) {
        if (change.label != model::keptParameter(model::Kept::Password).labelWritten()) continue;
        // An empty old value means not known and has to stay empty: passwordState would turn it
        // into "not set", while writeSection prints an empty one as "not known".
        if (!change.oldValue.empty()) change.oldValue = passwordState(change.oldValue);
        change.newValue = passwordState(change.newValue);
    }
    return changes;
}

// The table of a linearisation page counts only while linearisation is enabled there.
bool linearisationDisabled(const model::ConfigurationValues& values, const std::string& page) {
    // Only a switch that was read and holds "0" counts as disabled. When the switch is unread, has
    // no value or does not exist on the page, the answer is false and the table is shown, so
    // missing knowledge does not hide points.
    for (const model::Parameter& p : model::parameterTable())
        if (p.page == page && p.label == "Linearization - Enabled")
            return !values.unread.contains(p.control) && values.valueOf(p.control) == "0";
    return false;
}

void addPoint(ReportSection& section, const forms::TDorvelForm& editor,
              const model::ConfigurationValues& values, const model::Parameter& p) {
    if (linearisationDisabled(values, p.page)) {
        // Each point of a disabled table comes through here, but the sentence is wanted once.
        // Nothing else adds sentences to a configuration page, so an empty list means this is the
        // first point.
        if (section.sentences.empty())
            section.sentences.push_back("Linearization is disabled: its table is not used.");
        return;
    }
    // The number at the end of the label becomes the first cell: "Linearization - Frequencies 3"
    // gives the row "3", value, factor. markAfterWrite joins caption and number again to find the
    // parameter.
    linearisationTable(section, p)
        .rows.push_back({p.label.substr(p.label.rfind(' ') + 1),
                         shownValue(editor, values, p.control),
                         shownValue(editor, values, p.factorControl)});
}

void addParameter(ReportSection& section, const forms::TDorvelForm& editor,
                  const model::ConfigurationValues& values, const model::Parameter& p) {
    if (p.encoding == model::Encoding::Point) {
        addPoint(section, editor, values, p);
        return;
    }
    // The table without a caption holds the ordinary parameters and must stand first, because the
    // row below goes to front(). If a page begins with points, its linearisation table is already
    // there; without this insertion a two-cell row would land in that three-column table.
    if (section.tables.empty() || !section.tables.front().caption.empty())
        section.tables.insert(section.tables.begin(), ReportTable{"", {"Parameter", "Value"}, {}});
    std::string value = kNotReadText;
    // The password takes a branch of its own, so that its state is printed and not its text.
    if (!isUnread(values, p))
        value = p.control == passwordControl() ? passwordText(editor) : presentedValue(editor, p);
    section.tables.front().rows.push_back({p.label, value});
}

// One section per page the editor shows, in the order of its tabs, each parameter in read
// order with its value as the editor shows it.
std::vector<ReportSection> configurationSections(const forms::TDorvelForm& editor,
                                                 const model::ConfigurationValues& values) {
    // Keyed by tab index: the map hands the pages back in ascending order, whatever order the
    // parameters come in. Parameters of one page meet in the same section, and a page without
    // compared parameters gets none.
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

// How the device confirmed the write, in one sentence: every parameter of the write counted
// once, as the summary and the journal count it.
std::string verificationSentence(const device::WriteReport& report) {
    const device::WriteCounts c = report.counts();
    const std::string total = std::to_string(c.total());
    // Any doubt rules out the confirming sentence, parametersFailed included, even if the other
    // counts are clean. Leaving out the read-back is worded as such only when nothing failed and
    // nothing was left unsent. With 40 parameters, 39 verified and 1 failed, the reader gets the
    // full breakdown instead.
    if (c.failed > 0 || c.notSent > 0 || c.notVerified > 0 || report.parametersFailed > 0) {
        if (!report.verified && c.failed == 0 && c.notSent == 0)
            return "All " + total +
                   " parameters were written; they were not read back for verification.";
        return "The device did not confirm the write: of " + total + " parameters " +
               std::to_string(c.verified) + " were verified, " + std::to_string(c.notVerified) +
               " were not verified, " + std::to_string(c.failed) + " failed and " +
               std::to_string(c.notSent) + " were not sent.";
    }
    return "The device confirmed all " + total +
           " parameters written: each was read back and verified.";
}

// "Not sent: Modbus - Mode, Modbus - Speed."
std::optional<std::string> notSentSentence(const device::WriteReport& report) {
    const std::vector<std::string> labels = report.notSentLabels();
    // Without this an empty list would end up in the report as "Not sent: .".
    if (labels.empty()) return std::nullopt;
    std::string text = "Not sent: ";
    for (std::size_t i = 0; i < labels.size(); ++i) text += (i > 0 ? ", " : "") + labels[i];
    return text + ".";
}

ReportSection writeSection(const std::optional<ReportWrite>& write) {
    ReportSection section{"Changes of the last write", {}, {}, {}};
    // The section appears even without a write, so the reader is told that none took place and
    // need not infer it from a gap.
    if (!write) {
        section.sentences.push_back("No configuration was written to this device in this session.");
        return section;
    }
    section.fields = {
        {"Written", timeText(write->at)},
        {"Backup file",
         write->report.backupFile.empty() ? "none" : fileNameOf(write->report.backupFile)}};
    ReportTable table{"", {"Parameter", "Old value", "New value", "Result"}, {}};
    // The password is hidden here whatever includePassword says; that choice concerns the
    // attachments.
    for (const files::JournalEntry& change : passwordsHidden(write->changes))
        table.rows.push_back({change.label, change.oldValue.empty() ? "not known" : change.oldValue,
                              change.newValue, change.result});
    // A write without changes still gets the verification sentence below, since parameters can be
    // sent and confirmed without their values differing.
    if (table.rows.empty())
        section.sentences.push_back("The write changed no parameter.");
    else
        section.tables.push_back(std::move(table));
    section.sentences.push_back(verificationSentence(write->report));
    if (const auto notSent = notSentSentence(write->report)) section.sentences.push_back(*notSent);
    return section;
}

// The marked values in their rows (a linearisation entry's mark goes after its factor).
void markAfterWrite(std::vector<ReportSection>& pages, const HeldAfterWrite& held) {
    // Notes are looked up by full parameter label. In the table without a caption that is the
    // first cell; elsewhere it is put together from caption and point number, "Linearization -
    // Frequencies" and "3". A note without a matching row, such as one for a point of a disabled
    // table, is passed over.
    for (ReportSection& section : pages) {
        for (ReportTable& table : section.tables) {
            for (std::vector<std::string>& row : table.rows) {
                const std::string label =
                    table.caption.empty() ? row[0] : table.caption + " " + row[0];
                const auto note = held.notes.find(label);
                if (note == held.notes.end()) continue;
                // An ordinary row has its value replaced by the note, while a point keeps its
                // cells and gets the note behind the factor.
                if (table.caption.empty())
                    row[1] = note->second;
                else
                    row.back() += " - " + note->second;
            }
        }
    }
}

// What the marks of the pages after a write mean, as a section ahead of them.
std::optional<ReportSection> afterWriteSection(const HeldAfterWrite& held) {
    ReportSection section{"Configuration after the write", {}, {}, {}};
    // The missing read-back is tested first, because it explains the marks on its own. When values
    // were read back and none is marked, the pages need no explanation and the section is left
    // out.
    if (!held.readBack) {
        section.sentences.push_back(
            "Nothing could be read back after the write: the configuration pages show the "
            "values sent, marked as not read back.");
    } else if (!held.notes.empty()) {
        section.sentences.push_back(
            "The configuration pages show the values read back after the write; a marked value "
            "is not what the configuration sets.");
    } else {
        return std::nullopt;
    }
    return section;
}

}  // namespace

// An unread tag is ruled out before its value is looked at. A text of zeros and blanks, such as
// "0000", counts as no tag; "0012" is returned as it stands, leading zeros included.
std::string tagNumber(const model::ConfigurationValues& values) {
    if (values.unread.contains(tagControl())) return "";
    const std::string tag = values.valueOf(tagControl()).value_or("");
    return tag.find_first_not_of("0 ") == std::string::npos ? "" : tag;
}

// Lines end in CR LF, the last one too; an empty list gives the heading alone.
std::string changesCsv(const std::vector<files::JournalEntry>& changes) {
    std::string text = files::journalHeading() + "\r\n";
    for (const files::JournalEntry& change : changes) text += files::journalLine(change) + "\r\n";
    return text;
}

std::optional<CommissioningReport> deviceReport(const forms::TDorvelForm& form,
                                                const std::string& linkText,
                                                const std::optional<ReportWrite>& write,
                                                const ReportFields& fields) {
    const auto& snapshot = form.session().LastReadConfiguration;
    if (!snapshot) return std::nullopt;
    // After a write the pages show what the device holds then, as its read-back tells it.
    std::optional<HeldAfterWrite> held;
    // A write that never started left the device as it was read, so the values of the read stay in
    // use.
    if (write && write->report.started) {
        // Without a kept copy of what was sent, the form's present values stand in for it. A
        // caller whose editor may be changed between the write and the report must therefore fill
        // `sent`.
        held = heldAfterWrite(
            form, write->sent.modelId.empty() ? editor::configurationValues(form) : write->sent,
            snapshot->values, write->report);
    }
    const model::ConfigurationValues& shown = held ? held->values : snapshot->values;
    // The values are shown in a scratch editor, so the user's own form keeps its entries. If the
    // editor refuses them, there is no report.
    ScratchEditor editor(form.ui(), form);
    if (editor.show(shown)) return std::nullopt;
    const model::Device& device = form.session().CurrentDevice;
    const std::string serial = serialText(snapshot->values.serialNumber);
    CommissioningReport report;
    report.pageHeader = device.model() + ", serial number " + serial;
    const Clock::time_point now = form.ui().now();
    // Sixteen characters drop the seconds: "2024-01-31 14:25:03" becomes "2024-01-31 14:25".
    report.dateText = timeText(now).substr(0, 16);
    report.sections.push_back(reportSection(fields, snapshot->values, form.VersionText, now));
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
    // Editor and values must be the same set: the texts come from the editor, the decision on what
    // is unread from the values.
    std::vector<ReportSection> pages = configurationSections(editor.form(), shown);
    if (held) {
        // Marking needs the finished rows, so it comes before the pages are moved into the report.
        // The explaining section is added first to stand ahead of them.
        markAfterWrite(pages, *held);
        if (auto note = afterWriteSection(*held)) report.sections.push_back(std::move(*note));
    }
    for (ReportSection& section : pages) report.sections.push_back(std::move(section));
    report.sections.push_back(writeSection(write));
    // Works on a copy, so the session's snapshot stays that of the read while the attached file
    // agrees with the pages.
    model::ConfigurationSnapshot attached = *snapshot;
    attached.values = shown;
    report.attachments.push_back(
        {snapshot->values.modelId + "_" + serial + ".cvc",
         held ? "The device's configuration after the write" : "The device's configuration as read",
         "text/plain",
         files::snapshotText(attached, files::kConfigurationSeparator, passwordKey(fields))});
    // Unlike the printed table, this attachment can carry the password in plain text when the
    // fields ask for it.
    if (write)
        report.attachments.push_back(
            {"changes.csv", "The changes of the last write", "text/csv",
             changesCsv(fields.includePassword ? write->changes
                                               : passwordsHidden(write->changes))});
    return report;
}

// Reads the values from the editor it is given, so pages and attachment describe what that editor
// holds now, later edits included.
CommissioningReport offlineReport(const forms::TDorvelForm& editor, const std::string& fileName,
                                  const ReportFields& fields) {
    const model::ConfigurationValues values = editor::configurationValues(editor);
    CommissioningReport report;
    report.pageHeader = editor.session().CurrentDevice.model() + ", configuration file";
    const Clock::time_point now = editor.ui().now();
    report.dateText = timeText(now).substr(0, 16);
    ReportSection own = reportSection(fields, values, editor.VersionText, now);
    if (!fileName.empty()) own.fields.push_back({"Configuration file", fileNameOf(fileName)});
    own.fields.push_back({"Model ID", values.modelId});
    report.sections.push_back(std::move(own));
    for (ReportSection& section : configurationSections(editor, values))
        report.sections.push_back(std::move(section));
    // The attachment takes the file's name, but its text is written anew from the editor and need
    // not match the file byte for byte. Without a file name it is called after the model ID.
    const std::string name = fileName.empty() ? values.modelId + ".cvc" : fileNameOf(fileName);
    report.attachments.push_back({name, "The configuration", "text/plain",
                                  app::configurationText(editor, {values.modelId, "=", false, "",
                                                                  "", passwordKey(fields)})});
    return report;
}

std::optional<CommissioningReport> fileReport(Ui& ui, const std::string& file,
                                              const std::string& toolVersion,
                                              const ReportFields& fields, std::string& error) {
    // The model comes first, because the scratch editor has to be set up for a device of that
    // model before the file can be loaded into it.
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
    // offlineReport takes the tool version from the form, so it has to be set before the call.
    editor.form().VersionText = toolVersion;
    return offlineReport(editor.form(), file, fields);
}

}  // namespace tessaline::app
