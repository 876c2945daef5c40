#pragma once
// The main window's commissioning reports: "Report…" on the HOME page (for the device last
// read, or offline for the configuration file loaded), the last write to the device kept
// for its report, and "Report…" offered in the confirmation of a verified write.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/CommissioningReport.h"
#include "app/ReportFile.h"
#include "device/DeviceLink.h"
#include "device/WriteDevice.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

// A report can be made: a device was read, or offline a configuration file was loaded.
bool reportAvailable(const forms::TDorvelForm& form);

class ReportCommands {
public:
    // `linkText` describes the link the device is reached on; `pdf` makes PDF reports
    // (empty: HTML only).
    ReportCommands(forms::TDorvelForm& form, std::function<std::string()> linkText,
                   PdfReportWriter pdf);

    // "Write to device" with its journal; the write is kept for the device's report, and
    // "Report…" chosen in its confirmation makes the report at once.
    device::WriteReport WriteButtonClick(device::DeviceLink& link,
                                         const device::WriteOptions& options);
    // "Report…": the free fields, then the file (PDF or HTML by its type).
    void ReportButtonClick();

private:
    std::optional<CommissioningReport> makeReport(const ReportFields& fields) const;
    std::optional<ReportWrite> writeOfThisDevice() const;
    model::ConfigurationValues reportedValues() const;
    std::optional<std::string> chooseFile(ReportFormat format) const;

    forms::TDorvelForm& form_;
    std::function<std::string()> linkText_;
    PdfReportWriter pdf_;
    std::optional<ReportWrite> lastWrite_;
    std::int32_t lastWriteSerial_ = 0;
    std::string lastWriteModelId_;
};

}  // namespace tessaline::app
