/*
 * Guards device operations by comparing the serial number on the bus with the one the form
 * remembers. A result of Same leaves the window disabled, so the caller must enable it again when
 * its operation ends.
 */
#include "device/SerialCheck.h"

#include "device/Device.h"
#include "device/DeviceRegisters.h"
#include "device/RegisterEncoding.h"

namespace tessaline::device {

SerialCheck checkSerialNumber(forms::TDorvelForm& form, DeviceLink& link,
                              const std::string& title) {
    form.setEnabled(false);
    std::uint64_t serial = 0;
    if (link.read(kSerialNumberRegister, kSerialNumberBytes, serial) != 0) {
        form.setEnabled(true);
        return SerialCheck::NoAnswer;
    }
    // The link delivers an unsigned value; the cast makes the comparison with the remembered
    // number a signed one.
    if (static_cast<std::int64_t>(serial) == form.ReadSerialNumber) return SerialCheck::Same;
    form.ui().messageBox("Found a device with a different serialnumber!\r\nExpected: " +
                             std::to_string(form.ReadSerialNumber) +
                             " Found: " + sevenDigitText(serial) +
                             "\r\nPlease go to the configuration page to identify this new device.",
                         title, MsgIcon::Error, MsgButtons::Ok);
    form.setEnabled(true);
    return SerialCheck::Different;
}

bool refreshSerialCheck(forms::TDorvelForm& form, DeviceLink& link, const std::string& title) {
    // Returns before the window is disabled or the link is used.
    if (form.ReadSerialNumber == kNoDevice) return false;
    const SerialCheck check = checkSerialNumber(form, link, title);
    // Different has already shown its box in checkSerialNumber, so only silence is reported here.
    if (check == SerialCheck::NoAnswer) {
        form.ui().messageBox("Unable to communicate with device.", title, MsgIcon::Error,
                             MsgButtons::Ok);
    }
    return check == SerialCheck::Same;
}

}  // namespace tessaline::device
