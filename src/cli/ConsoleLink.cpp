#include "cli/ConsoleLink.h"

#include "device/TrafficLog.h"

namespace tessaline::cli {

ConsoleLink::ConsoleLink(std::ostream& err) : err_(err) {
    thread_.SetSystemErrorHandler([this](const std::string& text, const std::string& caption) {
        std::lock_guard lock(errMutex_);
        err_ << "tessaline-cli: " << caption << ": " << text << '\n';
    });
}

// The dialog takes the settings first, so that it knows what the link runs with: its
// setters change nothing that is already current.
bool ConsoleLink::open(const LinkOptions& options) {
    portSetup_.ApplySettings(options.settings);
    portSetup_.SetSlaveAddress(options.slave);
    portSetup_.SetBlockReads(options.blocks);
    if (options.monitor) {
        thread_.SetTransactionObserver([this](const modbus::TransactionEvent& event) {
            std::lock_guard lock(errMutex_);
            err_ << device::trafficLine(event) << '\n';
        });
    }
    return openLink(thread_, options, err_);
}

std::string ConsoleLink::settingsText() {
    // Through a gateway the line settings are the gateway's: the address it is reached at.
    const std::string where = thread_.IsNetwork() ? thread_.PortText() : thread_.SettingsText();
    return where + " " + modbus::framingName(portSetup_.GetFraming()) + ", slave " +
           std::to_string(portSetup_.GetSlaveAddress());
}

}  // namespace tessaline::cli
