/*
 * Runs the commissioning report from the main form. A write is remembered together with the serial
 * number and model id it went to, and it joins a later report only while the current device
 * matches both. The report click checks availability, shows the fields window, saves the fields,
 * asks for a file, and then builds and writes the report. Cancelling either window ends it without
 * a message.
 */
#include "app/ReportCommands.h"

#include "app/CommandStates.h"
#include "app/ReportForm.h"
#include "app/SafeWriting.h"
#include "app/WriteJournal.h"
#include "editor/ConfigurationCollect.h"
#include "files/ConfigurationWriter.h"
#include "model/Device.h"
#include "model/RegisterEncoding.h"

namespace tessaline::app {

namespace {

constexpr const char* kTitle = "Commissioning report";

}  // namespace

bool reportAvailable(const forms::TDorvelForm& form) {
    switch (connectionState(form.session().CurrentDevice.serialNumber())) {
        case ConnectionState::Identified:
            return form.session().LastReadConfiguration.has_value();
        case ConnectionState::Offline:
            return !form.LoadedConfigurationFile.empty();
        case ConnectionState::NoDevice:
            break;
    }
    return false;
}

ReportCommands::ReportCommands(forms::TDorvelForm& form, std::function<std::string()> linkText,
                               PdfReportWriter pdf)
    : form_(form), linkText_(std::move(linkText)), pdf_(std::move(pdf)) {
    // Lets the write's confirmation offer a report; the answer comes back as reportAsked in the
    // write's result.
    form_.OfferReportAfterWrite = true;
}

device::WriteReport ReportCommands::WriteButtonClick(device::DeviceLink& link,
                                                     const device::WriteOptions& options) {
    const device::WriteReport report = device::askAndWriteConfiguration(form_, link, options);
    // A write that did not start leaves the previously kept one in place.
    if (report.started) {
        // Counted against the read before the write's values become the last read.
        lastWrite_ = ReportWrite{form_.ui().now(), journalEntries(form_, report), report,
                                 editor::configurationValues(form_)};
        // Stored beside the write because the current device can change before the next report is
        // made.
        lastWriteSerial_ = form_.session().CurrentDevice.serialNumber();
        lastWriteModelId_ = form_.session().CurrentDevice.modelId();
    }
    AfterWrite(form_, report, true);
    // Runs after the write is kept and AfterWrite has finished, so the report can include this
    // write and sees the session as AfterWrite left it.
    if (report.reportAsked) ReportButtonClick();
    return report;
}

// A mismatch hides the kept write but does not discard it: after a write to device A and a switch
// to device B it gives nothing, and with A current again it gives the write.
std::optional<ReportWrite> ReportCommands::writeOfThisDevice() const {
    const model::Device& device = form_.session().CurrentDevice;
    if (!lastWrite_ || device.serialNumber() != lastWriteSerial_ ||
        device.modelId() != lastWriteModelId_)
        return std::nullopt;
    return lastWrite_;
}

std::optional<CommissioningReport> ReportCommands::makeReport(const ReportFields& fields) const {
    if (form_.session().CurrentDevice.serialNumber() == model::kOfflineDevice)
        return offlineReport(form_, form_.LoadedConfigurationFile, fields);
    // Calling an empty std::function throws, so a missing link description is replaced by an empty
    // text.
    return deviceReport(form_, linkText_ ? linkText_() : "", writeOfThisDevice(), fields);
}

// The configuration the report shows: the device's as read, or offline the editor's.
model::ConfigurationValues ReportCommands::reportedValues() const {
    // A read from an earlier device can still be held while offline, so the serial number is
    // tested as well. Without any read the editor's values are used.
    const auto& read = form_.session().LastReadConfiguration;
    if (form_.session().CurrentDevice.serialNumber() != model::kOfflineDevice && read)
        return read->values;
    return editor::configurationValues(form_);
}

std::optional<std::string> ReportCommands::chooseFile(ReportFormat format) const {
    const model::Device& device = form_.session().CurrentDevice;
    // Model "T054-U" offline suggests "T054-U_offline_report.pdf", or ".html" for HTML. The test
    // for a positive number also keeps a negative one from turning into a huge value in the
    // unsigned cast.
    const std::string name =
        device.model() + "_" +
        (device.serialNumber() > 0
             ? model::sevenDigitText(static_cast<std::uint64_t>(device.serialNumber()))
             : std::string("offline")) +
        "_report";
    const bool pdf = format == ReportFormat::Pdf;
    // The PDF choice still lists HTML, because the extension of the name returned here, not the
    // format picked in the window, decides what is written.
    return form_.ui().saveFileDialog(
        {.title = kTitle,
         .filter = pdf ? "PDF (*.pdf)|*.pdf|HTML (*.html)|*.html" : "HTML (*.html)|*.html",
         .defaultExt = pdf ? "pdf" : "html",
         .initialDir = "",
         .fileName = name + (pdf ? ".pdf" : ".html")});
}

void ReportCommands::ReportButtonClick() {
    if (!reportAvailable(form_)) {
        form_.ui().messageBox("Read the device, or load a configuration file offline, first.",
                              kTitle, MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    ReportFields remembered = ReadReportFields(form_.IniFileName);
    // Saved fields carry no tag, so it is filled from the configuration about to be reported.
    remembered.tag = tagNumber(reportedValues());
    ReportForm fieldsWindow(remembered, static_cast<bool>(pdf_));
    // The window's answers are read straight after this call, so it must not return before the
    // window is closed.
    form_.ui().showForm(fieldsWindow, true);
    if (!fieldsWindow.accepted()) return;
    const ReportFields fields = fieldsWindow.fields();
    // Failing to save the fields is only a warning; the report is still made with them.
    if (!SaveReportFields(form_.IniFileName, fields))
        form_.ui().messageBox("The fields could not be saved in " + form_.IniFileName, kTitle,
                              MsgIcon::Warning, MsgButtons::Ok);
    const std::optional<std::string> file = chooseFile(fieldsWindow.format());
    if (!file) return;
    const std::optional<CommissioningReport> report = makeReport(fields);
    // A report that could not be made becomes an error text too, so both kinds of failure reach
    // the same message box.
    std::optional<std::string> error = report ? writeReportFile(*report, *file, pdf_)
                                              : std::optional<std::string>("nothing to report");
    if (error)
        form_.ui().messageBox("The report was not written: " + *error, kTitle, MsgIcon::Error,
                              MsgButtons::Ok);
    else if (form_.ShowPopups)
        // By its name: in the browser the file is a download, its folder the server's own.
        form_.ui().messageBox("Report written to " + fileNameOf(*file), kTitle,
                              MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace tessaline::app
