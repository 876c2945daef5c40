#pragma once
// tessaline-cli restart and factory-reset: the HOME page's "Restart device" and "Factory
// reset", with the command codes of the settings file beside the program. The factory
// reset loses the device's configuration and is refused without --yes.

#include "cli/SessionCommand.h"

namespace tessaline::cli {

class RestartCommand : public SessionCommand {
public:
    RestartCommand(bool factoryReset, app::FileLocations files)
        : SessionCommand(std::move(files)), factoryReset_(factoryReset) {}
    std::string name() const override { return factoryReset_ ? "factory-reset" : "restart"; }

protected:
    std::string ownSynopsis() const override { return factoryReset_ ? "--yes" : ""; }
    std::string description() const override;
    void addOwnOptions(CLI::App& command) override;
    std::optional<std::string> checkOwnOptions(const CLI::App& command) override;
    int act(ConsoleSession& session, std::ostream& out) override;

private:
    bool factoryReset_;
    bool yes_ = false;
};

}  // namespace tessaline::cli
