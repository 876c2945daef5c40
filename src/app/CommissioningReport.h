#pragma once
// The commissioning report a technician hands over after configuring a device: which device
// and firmware, every setting it holds (as the editor shows it), what the last write changed
// and whether the device confirmed it, with signature lines. The content is plain data;
// the HTML and PDF renderers only lay it out.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "device/WriteDevice.h"
#include "files/ChangeJournal.h"
#include "forms/TDorvelForm.h"
#include "model/ConfigurationValues.h"

namespace tessaline::app {

// The free fields the technician fills in before making the report; an empty one is left
// out of it.
struct ReportFields {
    std::string technician;
    std::string site;
    std::string tag;  // empty: the device's tag number, if it has one
    // The attached configuration carries the device's password; the report's text only
    // ever says whether one is set.
    bool includePassword = false;
};

struct ReportField {
    std::string name;
    std::string value;
};

struct ReportTable {
    std::string caption;  // empty: the section's own table
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
};

struct ReportSection {
    std::string heading;
    std::vector<ReportField> fields;
    std::vector<ReportTable> tables;
    std::vector<std::string> sentences;
};

// A file that travels with the report (in a PDF as an attachment).
struct ReportAttachment {
    std::string name;
    std::string description;
    std::string mimeType;
    std::string content;
};

struct CommissioningReport {
    std::string title = "Commissioning report";
    std::string pageHeader;  // on every page: model and serial number
    std::string dateText;    // on every page's footer, "2024-03-05 14:07"
    std::vector<ReportSection> sections;
    std::vector<ReportAttachment> attachments;
};

// The last write to the device: its changes as the journal records them, and its report.
struct ReportWrite {
    std::chrono::system_clock::time_point at;
    std::vector<files::JournalEntry> changes;
    device::WriteReport report;
    // The configuration the write sent (the editor's at the time); empty model id: the
    // editor's now.
    model::ConfigurationValues sent = {};
};

// Shown for a parameter the read could not fetch, in place of the editor's value.
inline constexpr const char* kNotReadText = "not read";

// The report of the device last read into `form`: its identity, `linkText` ("/dev/ttyUSB0,
// 9600,N,8,1 RTU, slave 1"), the configuration of the read and the changes of `write`
// (the last write to this device, if any). Nothing when no configuration was read.
std::optional<CommissioningReport> deviceReport(const forms::TDorvelForm& form,
                                                const std::string& linkText,
                                                const std::optional<ReportWrite>& write,
                                                const ReportFields& fields);

// The report of a configuration held offline (a loaded file named `fileName`), shown by
// `editor` (an editor of the file's model holding the configuration): no device, no write.
CommissioningReport offlineReport(const forms::TDorvelForm& editor, const std::string& fileName,
                                  const ReportFields& fields);

// The report of a configuration file without a device (the command line's offline report).
// Nothing, with `error`, when the file cannot be read or is no configuration file.
std::optional<CommissioningReport> fileReport(Ui& ui, const std::string& file,
                                              const std::string& toolVersion,
                                              const ReportFields& fields, std::string& error);

// The tag number a configuration holds, as a report's "Tag"; empty when it is 0 or was
// not read.
std::string tagNumber(const model::ConfigurationValues& values);

// The changes of a write as the journal's lines, heading first (the report's attachment).
std::string changesCsv(const std::vector<files::JournalEntry>& changes);

}  // namespace tessaline::app
