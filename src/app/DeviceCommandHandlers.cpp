// The runtime page's and the HOME page's device commands wired to the main window, and
// the monitor kept off the link while any other device operation runs.

#include "app/MainWindowModel.h"
#include "app/UnsavedEdits.h"
#include "device/Calibration.h"
#include "device/DeviceRestart.h"
#include "device/PortSetup.h"
#include "device/RuntimeCommands.h"
#include "editor/ClockButtons.h"
#include "forms/Button.h"

namespace tessaline::app {

namespace {

// The buttons whose handlers talk to the device (or forget it). "Clear Total" is not
// among them: it keeps the monitor running (see connectDeviceCommands).
constexpr const char* kDeviceOperations[] = {
    "ConnectButton", "DownloadButton",     "UploadButton",  "RefeshButton",
    "RestartButton", "FactoryResetButton", "CalTuneMin",    "CalTuneMax",
    "LogdataButton", "OfflineButton",      "CompareButton",
};

}  // namespace

void MainWindowModel::connectDeviceCommands() {
    forms::TDorvelForm& form = form_;
    const auto onClick = [&form](const char* name, std::function<void()> handler) {
        form.button(name).OnClick = [handler = std::move(handler)](forms::Button&) { handler(); };
    };
    onClick("RefeshButton", [this] { device::refreshRuntimeValues(form_, link_); });
    // A clear in the middle of a recording is part of its story: the monitor goes on, and
    // the recording gets a line for the clear.
    onClick("ClearTotalButton", [this] {
        monitor_->runAlongside([this] {
            if (device::clearResettableTotal(form_, link_))
                monitor_->noteInRecording("Total cleared");
        });
    });
    // Both end with a new identification, which puts the device's configuration in the
    // editor: edits not yet written or saved are asked about first.
    onClick("RestartButton", [this] {
        if (!app::ConfirmDiscardEdits(form_, files_)) return;
        device::DialogPortSetup port(*modbus_.ConfigForm());
        device::restartDevice(form_, link_, port, commandCodes_);
    });
    onClick("FactoryResetButton", [this] {
        if (!app::ConfirmDiscardEdits(form_, files_)) return;
        device::DialogPortSetup port(*modbus_.ConfigForm());
        device::resetDeviceToFactory(form_, link_, port, commandCodes_, writeOptions_.backup);
    });
    onClick("CalTuneMin", [this] { device::tuneAnalogMin(form_, link_); });
    onClick("CalTuneMax", [this] { device::tuneAnalogMax(form_, link_); });
    onClick("btnUpdateTime", [&form] { editor::toggleClockSetting(form); });
    onClick("btnUpdateDate", [&form] { editor::useTodaysDate(form); });
}

// Runs last, over the handlers already attached: each device operation stops the monitor
// first, and the monitor follows the connection state.
void MainWindowModel::guardDeviceOperations() {
    for (const char* name : kDeviceOperations) {
        forms::Button& button = form_.button(name);
        auto handler = button.OnClick.handler();
        if (!handler) continue;
        button.OnClick = [this, handler](forms::Button& sender) {
            monitor_->runExclusive([handler, &sender] { handler(sender); });
        };
    }
}

}  // namespace tessaline::app
