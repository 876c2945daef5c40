/*
 * Compares the serial number on the link with the session's and builds the shared box and progress
 * texts; the session is only read here, so callers act on the result themselves.
 */
#include "device/OperationSteps.h"

#include "model/DeviceRegisters.h"
#include "model/RegisterEncoding.h"

namespace tessaline::device {

SerialCheck checkSerialNumber(forms::TDorvelForm& form, DeviceLink& link,
                              const std::string& noAnswerTitle, const std::string& title) {
    Ui& ui = form.ui();
    std::uint64_t serial = 0;
    // Only a successful read gets as far as the comparison, so the 0 that `serial` starts with is
    // never taken for a device's number.
    if (!modbus::succeeded(
            link.read(model::kSerialNumberRegister, model::kSerialNumberBytes, serial))) {
        // A lost port and a silent device both return NoAnswer; only the box differs, so a caller
        // must ask the link to tell them apart.
        if (!link.thread.PortLost())  // else the link has told why
            ui.messageBox("Unable to communicate with device.", noAnswerTitle, MsgIcon::Error,
                          MsgButtons::Ok);
        return SerialCheck::NoAnswer;
    }
    if (static_cast<std::int64_t>(serial) == form.session().ReadSerialNumber)
        return SerialCheck::Same;
    ui.messageBox("Found a device with a different serialnumber!\r\nExpected: " +
                      std::to_string(form.session().ReadSerialNumber) +
                      " Found: " + model::sevenDigitText(serial) +
                      "\r\nPlease go to the configuration page to identify this new device.",
                  title, MsgIcon::Error, MsgButtons::Ok);
    return SerialCheck::OtherDevice;
}

void communicationFailureBox(forms::TDorvelForm& form, const DeviceLink& link,
                             const std::string& title) {
    if (link.thread.PortLost()) return;
    form.ui().messageBox("Error during communication. Please retry the operation.", title,
                         MsgIcon::Error, MsgButtons::Ok);
}

// With status " Status: reading...", 3 and 120 this gives " Status: reading... 3 of 120
// parameters".
std::string progressText(std::string_view status, int done, int total) {
    return std::string(status) + " " + std::to_string(done) + " of " + std::to_string(total) +
           " parameters";
}

}  // namespace tessaline::device
