/*
 * Runs a commissioning batch from a window: the entries become a CommissionRequest, makeBatch_
 * turns that into a batch, and run() takes it through one device after another. The work is done
 * inside the click handler, and pumping window events between devices keeps the window alive.
 * Clicks can therefore come in while run() is still on the stack; running_ and cancelled_ carry
 * them to the loop. finish() saves the summary, words the outcome and gives the buttons back.
 */
#include "app/TCommissionForm.h"

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/pages/FrameBuilders.h"
#include "forms/pages/PageBuilders.h"
#include "link/AddressList.h"
#include "logreader/RawRegisterReader.h"

namespace tessaline::app {

namespace {

using forms::at;

// The controls lie on a grid of rows and columns, four columns wide. The table's memo and panel
// share the same cell in row 7, so they have to be moved together.
std::vector<forms::ControlDesc> describe() {
    return {
        forms::label("FileCaption", "", "Configuration file", at(0, 0)),
        forms::textEdit(kCommissionFileEdit, "", "", 0, at(0, 1, 1, 2)),
        forms::button(kCommissionBrowseButton, "", "&Browse\u2026", at(0, 3)),
        forms::label("AddressesCaption", "", "Slave addresses (such as 1-32,40; empty: the plan's)",
                     at(1, 0)),
        forms::textEdit(kCommissionAddressesEdit, "", "1", 0, at(1, 1, 1, 2)),
        forms::label("PlanCaption", "", "Bus plan (Address;Tag number), optional", at(2, 0)),
        forms::textEdit(kCommissionPlanEdit, "", "", 0, at(2, 1, 1, 2)),
        forms::button(kCommissionPlanBrowseButton, "", "B&rowse\u2026", at(2, 3)),
        forms::checkBox(kCommissionDryRunCheck, "",
                        "Dry run: read every device and list what would change", at(3, 0, 1, 4)),
        forms::checkBox(kCommissionSkipDoneCheck, "",
                        "Skip devices that hold the file's values already", at(4, 0, 1, 4)),
        forms::checkBox(kCommissionLinkCheck, "",
                        "Also write the file's speed, parity, data bits and mode (each device "
                        "keeps its slave address)",
                        at(5, 0, 1, 4)),
        forms::checkBox(kCommissionFullWriteCheck, "",
                        "Send every parameter of the file, not only what differs from each "
                        "device",
                        at(6, 0, 1, 4)),
        logreader::readOnlyMemo(kCommissionTableMemo, "", at(7, 0, 1, 4)),
        forms::panel(kCommissionTablePanel, "", at(7, 0, 1, 4)),
        forms::label(kCommissionStatusLabel, "", "", at(8, 0, 1, 4)),
        forms::button(kCommissionStartButton, "", "&Start", at(9, 0)),
        forms::button(kCommissionSortButton, "", "Sort by &address", at(9, 1)),
        forms::button(kCommissionSummaryButton, "", "Open &summary", at(9, 2)),
        forms::button(kCommissionReportsButton, "", "Open &reports", at(9, 3)),
        forms::button(kCommissionCloseButton, "", "&Close", at(10, 3)),
    };
}

}  // namespace

// `mainWindow` may be null; otherwise it is disabled during a batch and has to outlive this
// window, as only the pointer is kept.
TCommissionForm::TCommissionForm(Ui& ui, BatchMaker makeBatch, std::filesystem::path reportFolder,
                                 forms::Form* mainWindow)
    : Form(describe()),
      ui_(ui),
      makeBatch_(std::move(makeBatch)),
      reportFolder_(std::move(reportFolder)),
      mainWindow_(mainWindow) {
    setCaption(std::string("Tessaline - ") + kTitle);
    button(kCommissionStartButton).OnClick = [this](forms::Button&) { StartButtonClick(); };
    button(kCommissionBrowseButton).OnClick = [this](forms::Button&) { BrowseButtonClick(); };
    button(kCommissionPlanBrowseButton).OnClick = [this](forms::Button&) {
        PlanBrowseButtonClick();
    };
    button(kCommissionSortButton).OnClick = [this](forms::Button&) { SortButtonClick(); };
    button(kCommissionSummaryButton).OnClick = [this](forms::Button&) { SummaryButtonClick(); };
    button(kCommissionReportsButton).OnClick = [this](forms::Button&) { ReportsButtonClick(); };
    button(kCommissionCloseButton).OnClick = [this](forms::Button&) { FormClose(); };
    // There is no summary to open until a batch has saved one.
    button(kCommissionSummaryButton).setEnabled(false);
}

void TCommissionForm::BrowseButtonClick() {
    browseInto(kCommissionFileEdit, {.title = "Configuration file to commission",
                                     .filter = "Configuration files (*.cvc)|*.cvc|All files "
                                               "(*.*)|*.*",
                                     .defaultExt = "cvc",
                                     .initialDir = "",
                                     .fileName = ""});
}

// A plan chosen names its bus: the addresses are emptied for it (any typed afterwards go).
void TCommissionForm::PlanBrowseButtonClick() {
    if (browseInto(kCommissionPlanEdit, {.title = "Bus plan",
                                         .filter = "Bus plans (*.csv)|*.csv|All files (*.*)|*.*",
                                         .defaultExt = "csv",
                                         .initialDir = "",
                                         .fileName = ""}))
        edit(kCommissionAddressesEdit).setText("");
}

// When the dialog is cancelled the entry keeps its text, and false tells the caller that nothing
// was chosen.
bool TCommissionForm::browseInto(const char* editName, const FileDialogOptions& options) {
    const auto file = ui_.openFileDialog(options);
    if (file) edit(editName).setText(*file);
    return file.has_value();
}

// The request the window's entries make, or nothing (with a message) when they make none.
// With a plan and no addresses typed, the plan's addresses are the bus.
std::optional<CommissionRequest> TCommissionForm::request() {
    const std::string plan = edit(kCommissionPlanEdit).text();
    const std::string typed = edit(kCommissionAddressesEdit).text();
    const modbus::AddressList list = modbus::parseAddressList(typed);
    // An empty list passes only with a plan and a completely empty address field. A plan with ""
    // is accepted, while "" without a plan is refused, as is text that yields no addresses even
    // when a plan is given.
    if (list.addresses.empty() && !(plan.size() > 0 && typed.empty())) {
        ui_.messageBox("Slave addresses: " + list.error, kTitle, MsgIcon::Error, MsgButtons::Ok);
        return std::nullopt;
    }
    // Only the addresses have been checked here; the batch's start() can still refuse the request.
    return CommissionRequest{edit(kCommissionFileEdit).text(),
                             list.addresses,
                             reportFolder_,
                             checkBox(kCommissionDryRunCheck).checked(),
                             checkBox(kCommissionSkipDoneCheck).checked(),
                             checkBox(kCommissionLinkCheck).checked(),
                             plan,
                             checkBox(kCommissionFullWriteCheck).checked()};
}

void TCommissionForm::showTable() {
    // The memo holds the table as text; OnTableChanged lets another view of it follow. Call this
    // after each change to table_, or both go stale.
    memo(kCommissionTableMemo).setLines(table_.textLines());
    if (OnTableChanged) OnTableChanged();
}

void TCommissionForm::SortButtonClick() {
    table_.sortByAddress();
    showTable();
}

void TCommissionForm::StartButtonClick() {
    // The same button cancels while a batch runs. The click arrives during the batch, so it only
    // sets the flag, and the loop in run() ends by itself.
    if (running_) {
        cancelled_ = true;
        label(kCommissionStatusLabel).setCaption("Stopping after the device under way\u2026");
        return;
    }
    const std::optional<CommissionRequest> wanted = request();
    if (!wanted) return;
    std::unique_ptr<Commissioning> batch = makeBatch_(*wanted);
    std::string error;
    if (!batch->start(error)) {
        ui_.messageBox(error, kTitle, MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    // run() returns only when the batch is over, so the batch can be owned by this function.
    run(*batch);
}

// Start stays enabled because it now serves as Cancel, and sorting and closing remain possible
// too. The main window is locked so that it cannot be used during the batch.
void TCommissionForm::setRunning(bool running) {
    running_ = running;
    button(kCommissionStartButton).setCaption(running ? "Cancel" : "&Start");
    for (const char* name : {kCommissionBrowseButton, kCommissionPlanBrowseButton,
                             kCommissionSummaryButton, kCommissionReportsButton})
        button(name).setEnabled(!running);
    if (mainWindow_ != nullptr) mainWindow_->setEnabled(!running);
}

void TCommissionForm::run(Commissioning& batch) {
    outcomes_.clear();
    summary_.reset();
    // Cleared for each batch, or a cancel from the last one would end this one before its first
    // device.
    cancelled_ = false;
    table_.clear();
    showTable();
    setRunning(true);
    // The flag is looked at between devices only, so a cancel lets the device under way be
    // completed.
    while (!batch.finished() && !cancelled_) {
        label(kCommissionStatusLabel)
            .setCaption("Commissioning the device at address " +
                        std::to_string(batch.nextAddress()) + "\u2026");
        // Lets the new status be drawn before the work on the device begins.
        ui_.pump();
        const DeviceOutcome& outcome = batch.commissionNext();
        outcomes_.push_back(outcome);
        table_.add(outcome);
        showTable();
        // Shows the new row and handles waiting clicks, so that a cancel counts before the next
        // device is begun.
        ui_.pump();
    }
    finish(batch);
}

void TCommissionForm::finish(Commissioning& batch) {
    int done = 0;
    // The total is the devices tried, not the addresses asked for. With 10 addresses, cancelled
    // after 3 of which 2 went well, the status begins "2 of 3 devices commissioned".
    for (const DeviceOutcome& o : outcomes_) done += commissioned(o.result) ? 1 : 0;
    std::string error;
    // The summary is saved for a batch cut short as well, so the devices already done are on
    // record.
    summary_ = batch.saveSummary(error);
    std::string status =
        std::to_string(done) + " of " + std::to_string(outcomes_.size()) + " devices commissioned";
    // A refusal replaces the count altogether, while the other two endings are added to it. Only
    // the first that applies is told: a lost port hides a cancel.
    if (batch.refusal()) {
        status = *batch.refusal();
    } else if (batch.portLost()) {
        status += "; the port was lost: the batch stopped, the devices after it were not done";
    } else if (cancelled_) {
        status += "; cancelled, the remaining addresses were not tried";
    }
    if (!summary_) status += "; the summary could not be saved: " + error;
    label(kCommissionStatusLabel).setCaption(status);
    table_.finishBatch();
    showTable();
    setRunning(false);
    // This must follow setRunning(false), which enables the summary button whether or not there is
    // a summary.
    button(kCommissionSummaryButton).setEnabled(summary_.has_value());
}

// Where nothing can open the file (no desktop program, the browser page), the user is told
// where it lies, to fetch it another way.
void TCommissionForm::open(const std::string& path, const std::string& what) {
    // OpenDocument may be unset; that is handled like a failure to open, and the message gives the
    // path.
    if (OpenDocument && OpenDocument(path)) return;
    ui_.messageBox(what + " " + path + "\r\n\r\nThere is no program here to open it.", kTitle,
                   MsgIcon::Information, MsgButtons::Ok);
}

void TCommissionForm::SummaryButtonClick() {
    if (summary_) open(summary_->string(), "The summary is saved as");
}

void TCommissionForm::ReportsButtonClick() { open(reportFolder_.string(), "The reports are in"); }

// Closing only hides the window and asks the batch to stop. run() may still be on the stack and
// goes on using the members, so the form must not be destroyed before it returns.
void TCommissionForm::FormClose() {
    if (running_) cancelled_ = true;
    setVisible(false);
}

}  // namespace tessaline::app
