/*
 * Runs the log window's whole life inside one blocking call. The session's serial number is
 * compared with the one the device reports, and only a match creates the window, which then lives
 * on the stack while a loop pumps events until it is hidden. The main form is disabled for that
 * time and enabled again on either outcome.
 */
#include "logreader/LogWindowOpening.h"

#include <chrono>
#include <thread>

#include "device/DeviceLink.h"
#include "forms/PageControl.h"
#include "forms/TabSheet.h"
#include "logreader/TLogdataForm.h"
#include "model/Device.h"
#include "model/DeviceRegisters.h"
#include "model/RegisterEncoding.h"

namespace tessaline::logreader {

namespace {

constexpr const char* kTitle = "Write Device";
// How often the wait for the log window looks whether it has been closed.
constexpr auto kWaitSlice = std::chrono::milliseconds(10);

void error(Ui& ui, const std::string& text) {
    ui.messageBox(text, kTitle, MsgIcon::Error, MsgButtons::Ok);
}

// False, with the user told, when the identified device does not answer as itself.
bool identifiedDeviceAnswers(forms::TDorvelForm& form, TModbus& link) {
    const std::int32_t expected = form.session().CurrentDevice.serialNumber();
    device::DeviceLink device{*link.ModThread(), [&link] { return link.GetBusAddress(); }};
    std::uint64_t serial = 0;
    if (!modbus::succeeded(
            device.read(model::kSerialNumberRegister, model::kSerialNumberBytes, serial))) {
        error(form.ui(), "Unable to communicate with device.");
        return false;
    }
    // Compared as 64-bit numbers: narrowing the answer to 32 bits would turn 4294967295 into -1
    // and could let a different device match.
    if (static_cast<std::int64_t>(serial) != expected) {
        error(form.ui(), "Found a device with a different serialnumber!\r\nExpected: " +
                             std::to_string(expected) + " Found: " + model::sevenDigitText(serial) +
                             "\r\nPlease go to the configuration page to identify this new "
                             "device.");
        form.pageControl("PageControl1").setActivePage(form.tabSheet("ConfigurationSheet"));
        return false;
    }
    return true;
}

}  // namespace

void openLogWindow(forms::TDorvelForm& form, TModbus& link) {
    Ui& ui = form.ui();
    if (form.session().CurrentDevice.serialNumber() == model::kNoDevice) {
        error(ui, "No device found.");
        return;
    }
    form.setEnabled(false);
    if (identifiedDeviceAnswers(form, link)) {
        TLogdataForm window(link, ui);
        // Goes before showForm, so the list box is filled and the link's tries are set by the time
        // the window appears.
        window.FormShow();
        ui.showForm(window, false);
        // FormClose hides the window, which ends this loop; leaving the block then destroys it
        // before the main form is enabled.
        while (window.visible()) {
            ui.pump();
            std::this_thread::sleep_for(kWaitSlice);
        }
    }
    form.setEnabled(true);
}

}  // namespace tessaline::logreader
