#pragma once
// tessaline-cli runtime and clear-total: the "Refresh" and "Clear Total" of the "Runtime
// Values" page. runtime prints the five operator values as the page shows them, one per
// line; clear-total clears the resettable total and prints the total shown after it.

#include "cli/SessionCommand.h"

namespace tessaline::cli {

class RuntimeCommand : public SessionCommand {
public:
    RuntimeCommand(bool clearTotal, app::FileLocations files)
        : SessionCommand(std::move(files)), clearTotal_(clearTotal) {}
    std::string name() const override { return clearTotal_ ? "clear-total" : "runtime"; }

    // "Flow rate = 1.500 L / Sec", ... as the page shows them.
    static std::vector<std::string> runtimeLines(const forms::TDorvelForm& form);

protected:
    std::string description() const override;
    int act(ConsoleSession& session, std::ostream& out) override;

private:
    bool clearTotal_;
};

}  // namespace tessaline::cli
