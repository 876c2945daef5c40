/*
 * Runs a commissioning batch from a window, on the thread that also handles the window's events.
 * Start turns the entries into a request, has the batch made and started, and loops over its
 * devices; finish then saves the summary and gives the controls back. Clicks arrive while that
 * loop is still on the stack, so Cancel and Close only set cancelled_, which the loop tests
 * between devices. The form object must therefore stay alive until the loop has returned, even
 * when its window is already hidden.
 */
#include "app/TCommissionForm.h"

#include <cstdio>

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/pages/PageBuilders.h"
#include "link/AddressList.h"
#include "logreader/RawRegisterReader.h"
#include "model/RegisterEncoding.h"

namespace tessaline::app {

namespace {

using forms::at;

// at() takes the row and column, then the rows and columns spanned: at(1, 1, 1, 2) puts the
// addresses entry into columns 1 and 2 of row 1.
std::vector<forms::ControlDesc> describe() {
    return {
        forms::label("FileCaption", "", "Configuration file", at(0, 0)),
        forms::textEdit(kCommissionFileEdit, "", "", 0, at(0, 1, 1, 2)),
        forms::button(kCommissionBrowseButton, "", "&Browse\u2026", at(0, 3)),
        forms::label("AddressesCaption", "", "Slave addresses (such as 1-32,40)", at(1, 0)),
        forms::textEdit(kCommissionAddressesEdit, "", "1", 0, at(1, 1, 1, 2)),
        forms::checkBox(kCommissionDryRunCheck, "",
                        "Dry run: read every device and list what would change", at(2, 0, 1, 4)),
        forms::checkBox(kCommissionSkipDoneCheck, "",
                        "Skip devices already commissioned with this file", at(3, 0, 1, 4)),
        forms::checkBox(kCommissionLinkCheck, "",
                        "Also write the file's speed, parity, data bits and mode (each device "
                        "keeps its slave address)",
                        at(4, 0, 1, 4)),
        logreader::readOnlyMemo(kCommissionTableMemo, "", at(5, 0, 1, 4)),
        forms::label(kCommissionStatusLabel, "", "", at(6, 0, 1, 4)),
        forms::button(kCommissionStartButton, "", "&Start", at(7, 0)),
        forms::button(kCommissionSummaryButton, "", "Open &summary", at(7, 1)),
        forms::button(kCommissionReportsButton, "", "Open &reports", at(7, 2)),
        forms::button(kCommissionCloseButton, "", "&Close", at(7, 3)),
    };
}

// Fills up but never cuts: "-" at width 9 gets eight blanks, while a text of 12 characters in a
// column of 11 pushes the rest of its line one place to the right.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

// The widths 9, 9, 11 and 24 must match those in commissionTableLine; together they put the time
// after 53 characters.
std::string commissionTableHeading() {
    return padded("Address", 9) + padded("Serial", 9) + padded("Model", 11) + padded("Result", 24) +
           "Time";
}

std::string commissionTableLine(const DeviceOutcome& o) {
    // A negative serial number means that none is known and shows as a dash; zero is still printed
    // as a number.
    const std::string serial =
        o.serialNumber < 0 ? "-"
                           : model::sevenDigitText(static_cast<std::uint64_t>(o.serialNumber));
    char seconds[32];
    // The time is counted in milliseconds: 12340 becomes "12.3 s".
    std::snprintf(seconds, sizeof seconds, "%.1f s", static_cast<double>(o.time.count()) / 1000.0);
    std::string line = padded(std::to_string(o.address), 9) + padded(serial, 9) +
                       padded(o.model.empty() ? "-" : o.model, 11) +
                       padded(resultText(o.result), 24) + seconds;
    // The reason comes last, without a heading, because its length is open and nothing has to line
    // up after it.
    if (!o.reason.empty()) line += "  " + o.reason;
    return line;
}

TCommissionForm::TCommissionForm(Ui& ui, BatchMaker makeBatch, std::filesystem::path reportFolder,
                                 forms::Form* mainWindow)
    : Form(describe()),
      ui_(ui),
      makeBatch_(std::move(makeBatch)),
      reportFolder_(std::move(reportFolder)),
      mainWindow_(mainWindow) {
    // The controls exist from here on, since the base class was built from describe(). The
    // handlers below capture this, so the form must stay at its address.
    setCaption(std::string("Tessaline - ") + kTitle);
    button(kCommissionStartButton).OnClick = [this](forms::Button&) { StartButtonClick(); };
    button(kCommissionBrowseButton).OnClick = [this](forms::Button&) { BrowseButtonClick(); };
    button(kCommissionSummaryButton).OnClick = [this](forms::Button&) { SummaryButtonClick(); };
    button(kCommissionReportsButton).OnClick = [this](forms::Button&) { ReportsButtonClick(); };
    button(kCommissionCloseButton).OnClick = [this](forms::Button&) { FormClose(); };
    // Nothing can be opened until finish has saved a summary.
    button(kCommissionSummaryButton).setEnabled(false);
}

void TCommissionForm::BrowseButtonClick() {
    FileDialogOptions options;
    options.title = "Configuration file to commission";
    options.filter = "Configuration files (*.cvc)|*.cvc|All files (*.*)|*.*";
    options.defaultExt = "cvc";
    // A dialog closed without a file leaves the entry as it was.
    if (const auto file = ui_.openFileDialog(options)) edit(kCommissionFileEdit).setText(*file);
}

// The request the window's entries make, or nothing (with a message) when they make none.
std::optional<CommissionRequest> TCommissionForm::request() {
    const modbus::AddressList list =
        modbus::parseAddressList(edit(kCommissionAddressesEdit).text());
    // An empty list is what counts as unusable, and the parser's error says why. The file name is
    // not checked here but goes into the request as typed.
    if (list.addresses.empty()) {
        ui_.messageBox("Slave addresses: " + list.error, kTitle, MsgIcon::Error, MsgButtons::Ok);
        return std::nullopt;
    }
    return CommissionRequest{edit(kCommissionFileEdit).text(),
                             list.addresses,
                             reportFolder_,
                             checkBox(kCommissionDryRunCheck).checked(),
                             checkBox(kCommissionSkipDoneCheck).checked(),
                             checkBox(kCommissionLinkCheck).checked()};
}

void TCommissionForm::StartButtonClick() {
    // This branch is reached from inside run, when its event handling delivers a second click on
    // the same button. The device under way is finished first, since stopping in its middle could
    // leave it partly written.
    if (running_) {
        cancelled_ = true;
        label(kCommissionStatusLabel).setCaption("Stopping after the device under way\u2026");
        return;
    }
    const std::optional<CommissionRequest> wanted = request();
    if (!wanted) return;
    // The batch is owned here and only lent to run, so it lives until finish has saved its
    // summary.
    std::unique_ptr<Commissioning> batch = makeBatch_(*wanted);
    std::string error;
    // A batch that refuses to start leaves the previous run's table and summary in place, because
    // run is what clears them.
    if (!batch->start(error)) {
        ui_.messageBox(error, kTitle, MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    run(*batch);
}

// Start stays enabled as the way to cancel, and Close stays usable too. The entries can still be
// edited, but the request was built before the run and does not follow them.
void TCommissionForm::setRunning(bool running) {
    running_ = running;
    button(kCommissionStartButton).setCaption(running ? "Cancel" : "&Start");
    for (const char* name :
         {kCommissionBrowseButton, kCommissionSummaryButton, kCommissionReportsButton})
        button(name).setEnabled(!running);
    if (mainWindow_ != nullptr) mainWindow_->setEnabled(!running);
}

void TCommissionForm::run(Commissioning& batch) {
    outcomes_.clear();
    summary_.reset();
    // A cancel left over from the previous run would otherwise end the loop before its first
    // device.
    cancelled_ = false;
    memo(kCommissionTableMemo).setLines({commissionTableHeading()});
    setRunning(true);
    // Cancelled during the second of five devices, the loop still records that device and then
    // ends with two outcomes.
    while (!batch.finished() && !cancelled_) {
        label(kCommissionStatusLabel)
            .setCaption("Commissioning the device at address " +
                        std::to_string(batch.nextAddress()) + "\u2026");
        // Lets the status line appear before the device is started. A Cancel handled here comes
        // too late for the device just announced, as cancelled_ is not tested again before it.
        ui_.pump();
        const DeviceOutcome& outcome = batch.commissionNext();
        outcomes_.push_back(outcome);
        memo(kCommissionTableMemo).addLine(commissionTableLine(outcome));
        // Shows the new line and takes in waiting clicks before the loop condition looks at
        // cancelled_.
        ui_.pump();
    }
    finish(batch);
}

// Also runs after a cancel, so the devices already tried still get their summary. The total counts
// the outcomes, not the addresses asked for: two successes among three tried out of ten read "2 of
// 3 devices commissioned".
void TCommissionForm::finish(Commissioning& batch) {
    int done = 0;
    for (const DeviceOutcome& o : outcomes_) done += commissioned(o.result) ? 1 : 0;
    std::string error;
    summary_ = batch.saveSummary(error);
    std::string status =
        std::to_string(done) + " of " + std::to_string(outcomes_.size()) + " devices commissioned";
    if (cancelled_) status += "; cancelled, the remaining addresses were not tried";
    if (!summary_) status += "; the summary could not be saved: " + error;
    label(kCommissionStatusLabel).setCaption(status);
    setRunning(false);
    // Must follow setRunning(false), which enables this button along with the others even when no
    // summary was saved.
    button(kCommissionSummaryButton).setEnabled(summary_.has_value());
}

void TCommissionForm::SummaryButtonClick() {
    if (summary_ && OpenDocument) OpenDocument(summary_->string());
}

void TCommissionForm::ReportsButtonClick() {
    if (OpenDocument) OpenDocument(reportFolder_.string());
}

// Hides the window at once while a running loop goes on to the end of its current device, still
// using this form's controls and members.
void TCommissionForm::FormClose() {
    if (running_) cancelled_ = true;
    setVisible(false);
}

}  // namespace tessaline::app
