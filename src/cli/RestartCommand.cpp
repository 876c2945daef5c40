/*
 * Restarts the device or resets it to factory state over an open session, then prints the identity
 * it has afterwards. Both commands share one class and differ by factoryReset_. The command codes
 * are read from the settings file at the time of the action, and the device functions reach the
 * port through a small adapter.
 */
#include "cli/RestartCommand.h"

#include <CLI/CLI.hpp>

#include "app/CommandCodeSettings.h"
#include "app/SettingsFile.h"
#include "cli/OptionParsers.h"
#include "device/DeviceRestart.h"
#include "device/PortSetup.h"
#include "link/TModThread.h"

namespace tessaline::cli {

namespace {

// The run opens its port through the link itself, not by a choice in the port setup
// dialog, which then shows no port; the factory line settings go through the dialog.
class ConsolePortSetup : public device::DialogPortSetup {
public:
    ConsolePortSetup(TModConfigForm& dialog, const TModThread& thread)
        : DialogPortSetup(dialog), thread_(thread) {}
    // Asked of the thread at each call, so the answer follows the link and not the dialog.
    int GetPortNumber() override { return thread_.PortNumber(); }

private:
    const TModThread& thread_;
};

}  // namespace

std::string RestartCommand::description() const {
    return std::string(factoryReset_
                           ? "Resets the device to its factory configuration (its slave address "
                             "stays) and\nidentifies it again at 9600 baud, 8N1, RTU.\n"
                           : "Restarts the device and identifies it again.\n") +
           "The command codes come from the settings file beside the program, section\n"
           "[Device], keys RestartCode and FactoryResetCode.\n";
}

void RestartCommand::addOwnOptions(CLI::App& command) {
    if (factoryReset_) addSwitch(command, "--yes", yes_);
}

std::optional<std::string> RestartCommand::checkOwnOptions(const CLI::App&) {
    // Only the reset has the --yes switch, so a plain restart passes without confirmation.
    if (factoryReset_ && !yes_) {
        return "factory-reset loses the device's configuration: confirm it with --yes";
    }
    return std::nullopt;
}

int RestartCommand::act(ConsoleSession& session, std::ostream& out) {
    const app::CommandCodeSettings codes = app::ReadCommandCodes(session.form().IniFileName);
    // A problem with the codes only brings up a warning; the command goes on with the codes as
    // they were returned.
    if (!codes.problem.empty())
        session.ui().messageBox(codes.problem, "tessaline-cli", MsgIcon::Warning, MsgButtons::Ok);
    ConsolePortSetup port(session.portSetup(), session.link().thread);
    const bool done =
        factoryReset_ ? device::resetDeviceToFactory(session.form(), session.link(), port,
                                                     codes.codes, session.writeOptions().backup)
                      : device::restartDevice(session.form(), session.link(), port, codes.codes);
    if (!done) return kExitNotDone;
    // The identity line appears only after success; otherwise the exit status is the only thing
    // said here.
    out << session.identityLine() << '\n';
    return kExitDone;
}

}  // namespace tessaline::cli
