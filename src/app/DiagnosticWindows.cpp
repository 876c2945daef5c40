// The diagnostic windows of the link's status bar menu: "Find device", the traffic
// monitor and the register reader, and "Connect device" offering the search when nothing
// answered.

#include "app/MainWindowModel.h"
#include "app/UnsavedEdits.h"
#include "device/Identification.h"
#include "forms/Button.h"
#include "model/Device.h"

namespace tessaline::app {

// With no port chosen there is no line to search: the box says where to choose one.
void MainWindowModel::offerDeviceSearch() {
    const TModThread& thread = *modbus_.ModThread();
    if (thread.PortNumber() == 0) {
        ui_.messageBox(
            "No port is chosen.\r\nChoose the port the device is wired to in Port Setup.",
            "Connect Device", MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    if (ui_.messageBox("No device answered at " + thread.SettingsText() + " on " +
                           thread.PortText() +
                           ".\r\nSearch the line for it at every speed, framing and parity?",
                       "Connect Device", MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes)
        FindDeviceClick(true);
}

// As "Connect device" does; a device still identified is released first (asking about
// unsaved changes of its configuration).
void MainWindowModel::identifyFoundDevice() {
    if (form_.session().CurrentDevice.serialNumber() > model::kOfflineDevice) {
        if (!app::ConfirmDiscardEdits(form_, files_)) return;
        device::connectDevice(form_, link_);
    }
    device::connectDevice(form_, link_);
}

// The runtime monitor stops while a window's operation runs, as for any device operation;
// the same button cancels a running one at once.
void MainWindowModel::stopMonitorForStart(forms::Button& start, std::function<bool()> running) {
    auto handler = start.OnClick.handler();
    start.OnClick = [this, handler, running](forms::Button& sender) {
        if (running())
            handler(sender);
        else
            monitor_->runExclusive([handler, &sender] { handler(sender); });
    };
}

void MainWindowModel::FindDeviceClick(bool search) {
    if (!findDevice_) {
        findDevice_ = std::make_unique<TFindDeviceForm>(
            modbus_, ui_, [this] { identifyFoundDevice(); }, &form_);
        stopMonitorForStart(findDevice_->button(kSearchButton),
                            [this] { return findDevice_->Searching(); });
    }
    // A window opened again starts clean; one still shown keeps what it found.
    if (!findDevice_->visible() && !findDevice_->Searching()) findDevice_->Clear();
    ui_.showForm(*findDevice_, false);
    if (search && !findDevice_->Searching()) findDevice_->button(kSearchButton).click();
}

void MainWindowModel::TrafficMonitorClick() {
    if (!traffic_) traffic_ = std::make_unique<TTrafficMonitorForm>(*modbus_.ModThread(), ui_);
    traffic_->FormShow();
    ui_.showForm(*traffic_, false);
}

void MainWindowModel::RegisterReaderClick() {
    if (!registerReader_)
        registerReader_ = std::make_unique<logreader::TRegisterReaderForm>(modbus_, ui_);
    registerReader_->FormShow();
    ui_.showForm(*registerReader_, false);
}

}  // namespace tessaline::app
