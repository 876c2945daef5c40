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

// Without a port setup dialog, the factory line settings go to the link thread itself.
class ThreadPortSetup : public device::PortSetup {
public:
    explicit ThreadPortSetup(TModThread& thread) : thread_(thread) {}
    int GetPortNumber() override { return thread_.PortNumber(); }
    void SetSpeedIndex(int index) override { thread_.ApplySpeed(index); }
    void SetDataBitsIndex(int index) override { thread_.ApplyDataBits(index); }
    void SetParityIndex(int index) override { thread_.ApplyParity(index); }
    void SetStopBitsIndex(int index) override { thread_.ApplyStopBits(index); }
    void SetFraming(modbus::Framing framing) override {
        thread_.SetFraming(framing);
        thread_.ApplyTimeouts();
    }

private:
    TModThread& thread_;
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
    if (factoryReset_ && !yes_) {
        return "factory-reset loses the device's configuration: confirm it with --yes";
    }
    return std::nullopt;
}

int RestartCommand::act(ConsoleSession& session, std::ostream& out) {
    const app::CommandCodeSettings codes =
        app::ReadCommandCodes(app::SettingsFileFor(app::ProgramFilePath()));
    if (!codes.problem.empty())
        session.ui().messageBox(codes.problem, "tessaline-cli", MsgIcon::Warning, MsgButtons::Ok);
    ThreadPortSetup port(session.link().thread);
    const bool done =
        factoryReset_
            ? device::FactoryResetButtonClick(session.form(), session.link(), port, codes.codes)
            : device::RestartButtonClick(session.form(), session.link(), port, codes.codes);
    if (!done) return kExitNotDone;
    out << session.identityLine() << '\n';
    return kExitDone;
}

}  // namespace tessaline::cli
