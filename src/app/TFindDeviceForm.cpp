/*
 * Searches the line for a device and, when one is found, moves the link to its settings and has it
 * identified. runSearch owns the sweep, search fills found_ with the preferred device first, and
 * report turns that list into text and applies its front entry. search_ points at the sweep only
 * while it runs, which is how a click handled in the meantime knows to cancel instead of starting
 * a second search. The main window is disabled for that time, as both would use the same link.
 */
#include "app/TFindDeviceForm.h"

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/pages/FrameBuilders.h"
#include "forms/pages/PageBuilders.h"
#include "link/ComPortTable.h"
#include "linkui/TModConfigForm.h"
#include "logreader/RawRegisterReader.h"

namespace tessaline::app {

namespace {

using forms::at;

// The addresses a single Modbus slave can have; 0 is the broadcast address, which no slave
// answers.
constexpr int kFirstAddress = 1;
constexpr int kLastAddress = 247;

std::vector<forms::ControlDesc> describe() {
    return {
        forms::label("IntroLabel", "",
                     "Searches the line for the device at every framing (RTU, ASCII), speed "
                     "(1200 to 38400 baud), parity and data-bit count, the link's settings "
                     "first.",
                     at(0, 0, 1, 3)),
        forms::checkBox(kAddressesCheck, "", "Also search the slave addresses 1-247",
                        at(1, 0, 1, 3)),
        forms::label(kTryingLabel, "", "", at(2, 0, 1, 3)),
        forms::panel(kSearchProgressPanel, "", at(3, 0, 1, 2)),
        forms::label(kSearchProgressLabel, "", "", at(3, 2)),
        logreader::readOnlyMemo(kResultMemo, "", at(4, 0, 1, 3)),
        forms::button(kSearchButton, "", "&Search", at(5, 0)),
        forms::button(kFindCloseButton, "", "&Close", at(5, 2)),
    };
}

const char* const kChecks[] = {
    "No device answered. Please check:",
    "- the slave address: tick \"Also search the slave addresses 1-247\" and search again",
    "- the port: is the device connected to the one selected in Port Setup?",
    "- the wiring, and the RS-485 polarity (swap A and B)",
    "- the device's Modbus mode: \"Off\" does not answer",
    "- the device's power (battery)",
};

}  // namespace

TFindDeviceForm::TFindDeviceForm(TModbus& link, Ui& ui, std::function<void()> identify,
                                 forms::Form* mainWindow)
    : Form(describe()),
      link_(link),
      ui_(ui),
      identify_(std::move(identify)),
      mainWindow_(mainWindow) {
    setCaption(std::string("Tessaline - ") + kTitle);
    button(kSearchButton).OnClick = [this](forms::Button&) { SearchButtonClick(); };
    button(kFindCloseButton).OnClick = [this](forms::Button&) { FormClose(); };
}

void TFindDeviceForm::SearchButtonClick() {
    // A click during the search comes in through the event handling of the running sweep. It only
    // asks for the stop; runSearch restores the button and reports once the sweep has returned.
    if (search_ != nullptr) {
        search_->cancel();
        return;
    }
    runSearch();
}

void TFindDeviceForm::FormClose() {
    // The window hides at once, but the sweep still has to unwind through runSearch, so the form
    // must outlive this call.
    if (search_ != nullptr) search_->cancel();
    setVisible(false);
}

// Also tells OnProgress of the emptied progress, so that whatever draws it does not keep the last
// search's position.
void TFindDeviceForm::Clear() {
    memo(kResultMemo).clear();
    label(kTryingLabel).setCaption("");
    label(kSearchProgressLabel).setCaption("");
    found_.clear();
    applied_ = false;
    progress_ = {};
    if (OnProgress) OnProgress(progress_);
}

void TFindDeviceForm::addLine(const std::string& line) { memo(kResultMemo).addLine(line); }

void TFindDeviceForm::showStep(const device::SearchStep& step) {
    label(kTryingLabel)
        .setCaption("Trying " + device::lineChoiceText(step.line) + ", slave " +
                    std::to_string(step.address));
    // The index counts from 0 and the display from 1: index 0 of 40 shows "1 of 40".
    progress_ = {step.index + 1, step.total};
    label(kSearchProgressLabel)
        .setCaption(std::to_string(progress_.done) + " of " + std::to_string(progress_.total));
    if (OnProgress) OnProgress(progress_);
}

void TFindDeviceForm::runSearch() {
    // The link must have its ModThread by now: the sweep works on it directly.
    TModThread& thread = *link_.ModThread();
    Clear();
    button(kSearchButton).setCaption("Cancel");
    checkBox(kAddressesCheck).setEnabled(false);
    if (mainWindow_ != nullptr) mainWindow_->setEnabled(false);
    Outcome outcome = Outcome::Ended;
    {
        // The sweep is confined to this block so that it is gone before report changes the link's
        // settings or identifies the device.
        device::DeviceSearch sweep(thread);
        search_ = &sweep;
        sweep.OnProbe = [this](const device::SearchStep& step) { showStep(step); };
        search(sweep);
        if (sweep.cancelled()) outcome = Outcome::Cancelled;
        // Tested after the cancel so that it wins when both are true: with the port gone, the
        // message about unchanged settings would miss the point.
        if (sweep.portGone()) outcome = Outcome::PortGone;
        if (sweep.refused()) addLine("The port is not open: choose it in Port Setup.");
        // Cleared while the sweep still exists; a later click would otherwise cancel through a
        // dangling pointer.
        search_ = nullptr;
    }
    button(kSearchButton).setCaption("&Search");
    checkBox(kAddressesCheck).setEnabled(true);
    // Enabled again before the report, because that may ask a question and run the identification.
    if (mainWindow_ != nullptr) mainWindow_->setEnabled(true);
    label(kTryingLabel).setCaption("");
    report(outcome);
}

// The link's slave address at every setting; then, when asked, every address at the
// setting found (or the link's); when nothing answered, the common addresses at every
// setting if the user agrees.
void TFindDeviceForm::search(device::DeviceSearch& sweep) {
    const int address = link_.GetBusAddress();
    // Noted before the first probe, so it is the link's own setting and not one the sweep has
    // tried.
    const device::LineChoice current = device::currentLine(*link_.ModThread());
    const std::vector<device::LineChoice> order = device::searchOrderFor(*link_.ModThread());
    if (auto device = sweep.findSettings(address, order)) found_.push_back(*device);
    const bool allAddresses = checkBox(kAddressesCheck).checked();
    if (allAddresses && !sweep.stopping()) {
        // A device found at one setting fixes the line for the whole address range, so the
        // addresses are not multiplied by every setting.
        const device::LineChoice line = found_.empty() ? current : found_.front().line;
        for (const device::FoundDevice& device :
             sweep.findAddresses(line, kFirstAddress, kLastAddress))
            if (found_.empty() || device.address != found_.front().address)
                found_.push_back(device);
    }
    // The long search is offered only when nothing was found and the user has not cancelled, nor
    // the sweep stopped for another reason.
    if (!found_.empty() || sweep.stopping()) return;
    std::vector<int> addresses = device::commonAddresses(address);
    std::erase(addresses, address);  // tried at every setting already
    if (!offerAddresses(addresses)) return;
    if (auto device = sweep.findAtAddresses(order, addresses)) found_.push_back(*device);
}

// Joins the addresses as a sentence would: 1, 2 and 247 give "1, 2 and 247". The first position is
// tested before the last, so a single address gets no "and".
bool TFindDeviceForm::offerAddresses(const std::vector<int>& addresses) {
    std::string list;
    for (std::size_t i = 0; i < addresses.size(); ++i)
        list += (i == 0                      ? ""
                 : i + 1 == addresses.size() ? " and "
                                             : ", ") +
                std::to_string(addresses[i]);
    return ui_.messageBox("No device answered at slave address " +
                              std::to_string(link_.GetBusAddress()) + " on " +
                              link_.ModThread()->PortText() + ".\r\nSearch the slave addresses " +
                              list + " at every speed, framing and parity?",
                          kTitle, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
}

void TFindDeviceForm::report(Outcome outcome) {
    // Devices found before a cancel or a lost port are still listed, but the returns below keep
    // their settings from being applied.
    for (const device::FoundDevice& device : found_)
        addLine("Found: " + device::foundDeviceText(device));
    if (outcome == Outcome::Cancelled) {
        addLine("Search cancelled; the link's settings are as they were.");
        return;
    }
    if (outcome == Outcome::PortGone) {
        addLine("Search stopped: the port is gone (" + link_.ModThread()->PortText() + ").");
        return;
    }
    if (found_.empty()) {
        for (const char* line : kChecks) addLine(line);
        return;
    }
    // With several devices found only the first is applied; a refusal ends here, leaving applied_
    // false and the device unidentified.
    if (!applyFound(found_.front())) return;
    applied_ = true;
    addLine("Settings applied; identifying the device.");
    if (identify_) identify_();
}

// Through the port setup dialog's guarded setters, as the tool changes the link anywhere
// else; locked settings are unlocked for this only when the user agrees.
bool TFindDeviceForm::applyFound(const device::FoundDevice& found) {
    TModConfigForm* setup = link_.ConfigForm();
    // Without the setup dialog there are no setters to go through, so nothing is applied.
    if (setup == nullptr) return false;
    forms::CheckBox& lock = setup->checkBox("LockCheckBox");
    const bool locked = lock.checked();
    if (locked && ui_.messageBox("The port settings are locked.\r\nApply the settings found (" +
                                     device::lineChoiceText(found.line) + ", slave " +
                                     std::to_string(found.address) + ") anyway?",
                                 kTitle, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes) {
        addLine("Not applied: the port settings are locked.");
        return false;
    }
    // The lock has to be off while the setters run, as they would hold to it; it returns to its
    // earlier state once the line and the address are both set.
    lock.setChecked(false);
    setup->ApplyLine({found.line.speedIndex, found.line.dataBitsIndex, found.line.parityIndex, 0},
                     found.line.protocol);
    // Slave addresses end at 247, so the narrowing to one byte loses nothing.
    link_.SetBusAddress(static_cast<std::uint8_t>(found.address));
    lock.setChecked(locked);
    return true;
}

}  // namespace tessaline::app
