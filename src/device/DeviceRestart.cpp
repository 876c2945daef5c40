#include "device/DeviceRestart.h"

#include <optional>
#include <string>

#include "device/Identification.h"

namespace tessaline::device {

namespace {

// The line settings of a device fresh from the factory, as indexes of the port setup.
constexpr modbus::LineIndexes kFactoryLine{.speed = 3, .dataBits = 0, .parity = 0, .stopBits = 0};
constexpr modbus::Framing kFactoryFraming = modbus::Framing::Rtu;

// Writes the command and waits for the device to come back. False, with the window
// enabled and the user told `failure`, when the device did not take the command.
bool sendCommand(forms::TDorvelForm& form, DeviceLink& link, std::uint16_t code,
                 const std::string& status, const std::string& title, const std::string& failure) {
    form.setEnabled(false);
    form.setStatusPanel(forms::TDorvelForm::kStatusPanel, status);
    if (!modbus::succeeded(link.write(model::kCommandRegister, model::kCommandBytes, code))) {
        form.setEnabled(true);
        form.ui().messageBox(failure, title, MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
    form.ui().pause(kRestartWait);
    form.setEnabled(true);
    return true;
}

// The reset throws the device's configuration away: what the last read found is kept as
// a backup first, as before a write. False, with the user told why, when it could not be.
bool backUpBeforeReset(forms::TDorvelForm& form, const BackupStep& backup,
                       const std::string& title) {
    if (!backup) return true;
    std::string backupFile;
    const std::optional<std::string> refusal = backup(backupFile);
    if (refusal) form.ui().messageBox(*refusal, title, MsgIcon::Error, MsgButtons::Ok);
    return !refusal;
}

}  // namespace

bool restartDevice(forms::TDorvelForm& form, DeviceLink& link, PortSetup& port,
                   const model::CommandCodes& codes) {
    if (port.GetPortNumber() == 0) return false;
    const bool sent = sendCommand(form, link, codes.restart, " Status: restarting device...",
                                  "Restart device", "Unable to send restart command to device.");
    return identifyDevice(form, link) && sent;
}

bool resetDeviceToFactory(forms::TDorvelForm& form, DeviceLink& link, PortSetup& port,
                          const model::CommandCodes& codes, const BackupStep& backup) {
    constexpr const char* kTitle = "Factory reset";
    if (form.ShowPopups &&
        form.ui().messageBoxDefault(
            "Are you sure you wish to reset your device?\r\nYour current configuration will be "
            "lost.",
            kTitle, MsgIcon::Warning, MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes) {
        return false;
    }
    if (port.GetPortNumber() == 0 || !backUpBeforeReset(form, backup, kTitle)) return false;
    const bool sent = sendCommand(form, link, codes.factoryReset, " Status: resetting device...",
                                  kTitle, "Unable to send factory reset command to device.");
    // Whatever the device held is gone, or may be: a write of only what changed has
    // nothing to compare against until it is read again.
    form.session().LastReadRegisters.reset();
    if (sent) {
        port.ApplyLine(kFactoryLine, kFactoryFraming);
    }
    return identifyDevice(form, link) && sent;
}

}  // namespace tessaline::device
