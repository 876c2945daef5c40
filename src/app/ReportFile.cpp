/*
 * Writes a finished report in the format its file extension names, and keeps the technician and
 * site in the settings file between runs. PDF output is handed to the function the caller
 * supplies, while HTML is rendered and written here. A returned text is the reason for failure,
 * and an empty optional means success.
 */
#include "app/ReportFile.h"

#include <algorithm>
#include <cctype>

#include "app/ReportHtml.h"
#include "ini/AtomicFile.h"
#include "ini/IniFile.h"

namespace tessaline::app {

namespace {

constexpr const char* kSection = "Report";

std::string lowerExtension(const std::string& file) {
    std::string extension = std::filesystem::path(file).extension().string();
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which non-ASCII letters can have where char is signed.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

std::optional<ReportFormat> reportFormatOf(const std::string& file) {
    const std::string extension = lowerExtension(file);
    if (extension == ".pdf") return ReportFormat::Pdf;
    if (extension == ".html" || extension == ".htm") return ReportFormat::Html;
    return std::nullopt;
}

std::optional<std::string> writeReportFile(const CommissioningReport& report,
                                           const std::string& file, const PdfReportWriter& pdf) {
    const std::optional<ReportFormat> format = reportFormatOf(file);
    if (!format) return "a report is written as .pdf or .html, not as " + file;
    if (*format == ReportFormat::Pdf) {
        if (!pdf) return "this build writes reports as HTML only (.html)";
        return pdf(report, file);
    }
    std::string error;
    if (!ini::replaceFile(file, reportHtml(report, RunningTexts::InDocument), &error))
        return "cannot write " + file + ": " + error;
    return std::nullopt;
}

std::string fileNameOf(const std::string& path) {
    // Both "C:\out\a.pdf" and "/out/a.pdf" give "a.pdf"; a path ending in a separator gives an
    // empty name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

ReportFields ReadReportFields(const std::filesystem::path& settingsFile) {
    // A settings file that cannot be loaded counts as an empty one, so the fields come back blank.
    // The password choice is not stored and starts off each time.
    const ini::IniFile file = ini::IniFile::load(settingsFile).value_or(ini::IniFile());
    return {file.valueOr(kSection, "Technician", ""), file.valueOr(kSection, "Site", ""), "",
            false};
}

bool SaveReportFields(const std::filesystem::path& settingsFile, const ReportFields& fields) {
    return ini::IniFile::update(settingsFile, [&fields](ini::IniFile& file) {
        file.setValue(kSection, "Technician", fields.technician);
        file.setValue(kSection, "Site", fields.site);
    });
}

}  // namespace tessaline::app
