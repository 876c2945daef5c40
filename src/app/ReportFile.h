#pragma once
// Where a commissioning report goes: a PDF or an HTML file, by the file's extension, and
// the free fields the technician filled in last time, kept in the settings file (section
// "Report": "Technician", "Site"). The tag belongs to a device, so it is not kept: each
// report takes its device's tag number unless one is entered.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/CommissioningReport.h"

namespace tessaline::app {

enum class ReportFormat { Html, Pdf };

// By the extension, ".pdf" or ".html"/".htm" in any case; nothing for another.
std::optional<ReportFormat> reportFormatOf(const std::string& file);

// Makes the PDF and writes it to the file; why it could not, or nothing. Empty where the
// program is built without Qt (the Windows command line).
using PdfReportWriter =
    std::function<std::optional<std::string>(const CommissioningReport&, const std::string&)>;

// Writes the report in the format its extension names; why it could not, or nothing.
std::optional<std::string> writeReportFile(const CommissioningReport& report,
                                           const std::string& file, const PdfReportWriter& pdf);

// The name of a file without its folder (by either separator): what a report says of the
// files it names, never the folders they were kept in.
std::string fileNameOf(const std::string& path);

ReportFields ReadReportFields(const std::filesystem::path& settingsFile);
bool SaveReportFields(const std::filesystem::path& settingsFile, const ReportFields& fields);

}  // namespace tessaline::app
