#pragma once
// The commissioning report as a PDF: its HTML laid out by Qt's text document on A4 pages,
// each page with the report's page header and a footer "Page N of M" and the date, tables
// repeating their headings on each page, and the report's files attached.

#include <optional>
#include <string>

#include "app/CommissioningReport.h"

namespace tessaline::pdf {

// The PDF's bytes, or nothing with `error`. Needs a QGuiApplication (see ensureGuiApplication).
std::optional<std::string> reportPdf(const app::CommissioningReport& report, std::string& error);

// Writes the PDF to `file`; why it could not, or nothing. Makes an off-screen
// QGuiApplication first when the program has none (the command line).
std::optional<std::string> writeReportPdf(const app::CommissioningReport& report,
                                          const std::string& file);

}  // namespace tessaline::pdf
