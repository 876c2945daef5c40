/*
 * Lets the user pick a log list, read it into the readout memo, save it and chart it. FormShow
 * prepares the link and fills the list box, a click on the read button hands over to LogReadout,
 * and FormClose gives the link its tries back. The readout runs inside the click handler, so other
 * clicks and closing can arrive while it is under way: Reading tells them so, and CancelRequested
 * is how they ask it to end. Unsaved guards the memo's lines until they are written to a file.
 */
#include "logreader/TLogdataForm.h"

#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/Panel.h"
#include "forms/pages/FrameBuilders.h"
#include "forms/pages/PageBuilders.h"
#include "ini/AtomicFile.h"
#include "logreader/LogReadout.h"
#include "logreader/LogReadoutText.h"
#include "logreader/LogRegisters.h"
#include "logreader/LogWindowControls.h"
#include "model/DeviceRegisters.h"

namespace tessaline::logreader {

namespace {

using forms::at;

constexpr const char* kSaveTitle = "Logdata - save to file...";

std::vector<forms::ControlDesc> describe() {
    // Index -1 means no list is chosen yet, which readOrCancelReadout tests for; the caption is
    // only a prompt.
    forms::ControlDesc lists = forms::comboBox(kListBox, kLogPanel, {}, -1, at(0, 0));
    lists.caption = "<< select >>";
    forms::ControlDesc speed = forms::button(kSpeedButton, kLogPanel, "Modbus", at(0, 3));
    speed.hint = "Show / Hide Modbus Setup";
    std::vector<forms::ControlDesc> controls{
        forms::panel(kLogPanel, "", at(0, 0)),
        lists,
        forms::button(kReadButton, kLogPanel, "Read data", at(0, 1)),
        forms::button(kSaveButton, kLogPanel, "&Save log data", at(0, 2)),
        speed,
        forms::disabled(forms::button(kChartButton, kLogPanel, "Chart", at(0, 4))),
        forms::readOnly(forms::textEdit(kHeaderField, kLogPanel, "", 0, at(1, 0, 1, 5))),
        forms::label(kProgressLabel, kLogPanel, "", at(2, 0, 1, 5)),
        readOnlyMemo(kReadoutMemo, kLogPanel, at(4, 0, 1, 5)),
        forms::panel(kRawPanel, "", at(0, 1)),
    };
    // The raw fields are disabled for the user, but the readout still drives them from code.
    for (forms::ControlDesc& c : rawReaderControls(kRawPanel)) {
        controls.push_back(forms::disabled(std::move(c)));
    }
    return controls;
}

// For example "Record 12 of 300, errors: 2". Records that could not be read are not in the first
// number, so it can lag behind the memo's line numbers.
std::string progressText(const LogProgress& p) {
    return "Record " + std::to_string(p.records) + " of " + std::to_string(p.recordCount) +
           ", errors: " + std::to_string(p.errors);
}

}  // namespace

// The base class builds the controls from describe() first; reader_ needs them, as its constructor
// attaches a handler to the receive button.
TLogdataForm::TLogdataForm(TModbus& link, Ui& ui)
    : Form(describe()), link_(link), ui_(ui), reader_(*this, *link.ModThread(), ui) {
    setCaption(kCaption);
    SaveDialog1.defaultExt = "csv";
    SaveDialog1.fileName = "*.csv";
    SaveDialog1.filter = "Comma separated|*.csv|Any file|*.*";
    SaveDialog1.title = kSaveTitle;
    button(kReadButton).OnClick = [this](forms::Button&) { readOrCancelReadout(); };
    button(kSaveButton).OnClick = [this](forms::Button&) { saveLogData(); };
    button(kSpeedButton).OnClick = [this](forms::Button&) { togglePortSetup(); };
    button(kChartButton).OnClick = [this](forms::Button&) { showLogChart(); };
}

// When the setup form exists, the number of tries is taken from it, otherwise from the link
// thread. setTries must make the same choice, or a saved value would go back to the wrong place.
int TLogdataForm::tries() const {
    if (TModConfigForm* setup = link_.ConfigForm()) return setup->GetRetries();
    return link_.ModThread()->Tries();
}

void TLogdataForm::setTries(int tries) {
    if (TModConfigForm* setup = link_.ConfigForm()) return setup->SetRetries(tries);
    link_.ModThread()->SetTries(tries);
}

void TLogdataForm::FormShow() {
    panel(kRawPanel).setVisible(false);
    // The lists and the readout are read from the slave the link addresses.
    edit(kSlaveEdit).setText(std::to_string(link_.GetBusAddress()));
    // Must be taken before the next line overwrites it; FormClose puts it back.
    SavedTries = tries();
    // With a single try a failure comes back at once, and LogReadout does the repeating and
    // counting itself.
    setTries(1);
    open_ = true;
    fillListBox();
    CancelRequested = false;
    Reading = false;
}

// Selecting is a write to the device, so this loop leaves the last list selected; a readout
// therefore selects its own list again. If the count cannot be read, the box stays empty.
void TLogdataForm::fillListBox() {
    LogRegisters device(*this, *link_.ModThread());
    const unsigned count = device.listCount();
    std::vector<std::string> names;
    for (unsigned i = 0; i < count; ++i) {
        std::string name;
        // A list that cannot be selected keeps its place with an empty name, so that each
        // list's place in the box stays its index.
        if (device.selectList(i)) {
            // Every name is read from the same register: the selection just made decides whose
            // name it gives.
            reader_.setRegister(model::kLogListNameRegister, model::kLogTextRegisters);
            if (reader_.ReadRawRegisters()) name = listNameText(reader_.text());
        }
        names.push_back(name);
    }
    forms::ComboBox& box = comboBox(kListBox);
    box.setItems(std::move(names));
    box.setText("<< select >>");
}

void TLogdataForm::readOrCancelReadout() {
    const forms::ComboBox& lists = comboBox(kListBox);
    if (lists.itemIndex() < 0) {
        ui_.messageBox("Please select a list to read.", "Please select a list", MsgIcon::None,
                       MsgButtons::Ok);
        return;
    }
    // A second click during a readout lands here while the first is still inside ReadLogList. It
    // only sets the flag, which the record loop looks at after each record, so the readout ends
    // there and not at once.
    if (Reading) {
        if (ui_.messageBox("Still reading log data, would you like to abort?", "Still reading",
                           MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes)
            CancelRequested = true;
        return;
    }
    // Yes saves and stops here, so the user has to click again for the new readout. No goes on,
    // and the readout then clears the old lines.
    if (!memo(kReadoutMemo).lines().empty() && Unsaved &&
        ui_.messageBox("You have not saved your data, would you like to do this now?",
                       "Data not exported", MsgIcon::Error, MsgButtons::YesNo) == MsgResult::Yes) {
        saveLogData();
        return;
    }
    // A request left over from an earlier readout would end this one in its record loop.
    CancelRequested = false;
    // The readout sets the caption back to "Read data" when it ends.
    button(kReadButton).setCaption("Cancel");
    ReadLogList(lists.text(), lists.itemIndex());
    // A list that was never selected left nothing of its own to save.
    Unsaved = !outcome_.notSelected;
}

// Leaves Unsaved alone; saveLogData clears it once the write has succeeded.
bool TLogdataForm::SaveLines(const std::filesystem::path& path, std::string* error) {
    return ini::replaceFile(path, fileText(memo(kReadoutMemo).lines()), error);
}

void TLogdataForm::saveLogData() {
    const std::optional<std::string> path = ui_.saveFileDialog(SaveDialog1);
    if (!path) return;
    // Remembered even if the write fails: the next readout proposes its file name in this folder.
    SaveDialog1.fileName = *path;
    std::string error;
    if (!SaveLines(*path, &error)) {
        ui_.messageBox("Unable to save log data to " + *path + ".\r\n" + error, kSaveTitle,
                       MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    Unsaved = false;
}

void TLogdataForm::togglePortSetup() {
    TModConfigForm* setup = link_.ConfigForm();
    if (setup != nullptr && setup->visible())
        setup->setVisible(false);
    else
        link_.showPortSetup();
}

// False keeps the window open. During a readout only the cancel question is asked, not the one
// about saving, since the lines are still incomplete.
bool TLogdataForm::FormClose() {
    if (Reading) {
        if (ui_.messageBox("This will cancel the reading operation. Do you wish to proceed?",
                           "Cancel reading", MsgIcon::Question,
                           MsgButtons::YesNo) != MsgResult::Yes)
            return false;
        CancelRequested = true;
    } else if (Unsaved &&
               ui_.messageBox("You have not saved your data, would you like to do this now?",
                              "Data not exported", MsgIcon::Error,
                              MsgButtons::YesNo) == MsgResult::Yes) {
        saveLogData();
    }
    // The readout noted its tries after FormShow had set them to 1. With SavedTries at 3, a
    // cancelled readout still unwinding would put 1 back over it, so it checks open_ first, which
    // is cleared here.
    setTries(SavedTries);
    open_ = false;
    // Ends the waiting loop in openLogWindow, which then destroys the window.
    setVisible(false);
    return true;
}

// A new LogReadout for each run starts with no errors, no stop and record number 1.
void TLogdataForm::ReadLogList(const std::string& name, int index) {
    LogReadout(*this).run(name, index);
}

void TLogdataForm::showProgress() {
    label(kProgressLabel).setCaption(progressText(progress_));
    if (OnProgress) OnProgress(progress_);
}

// Worked out from the memo's lines on each call, so it follows whatever the memo shows; the
// readout enables the chart button by whether there is a result.
std::optional<LogChartData> TLogdataForm::ChartData() const {
    return chartOf(memo(kReadoutMemo).lines());
}

void TLogdataForm::showLogChart() {
    const std::optional<LogChartData> chart = ChartData();
    if (chart && OnShowChart) OnShowChart(*chart);
}

}  // namespace tessaline::logreader
