#pragma once
// tessaline-cli serve: the whole main window in the user's browser. The window's model runs
// here, with the page's user-interaction service, and a server on 127.0.0.1 shows it to
// one browser at a time. The address printed carries the access token; the browser is
// opened on it when one can be (never a failure when none can). Runs until Ctrl-C.

#include <filesystem>

#include "cli/CliCommand.h"
#include "cli/LinkOptions.h"

namespace tessaline::cli {

class ServeCommand : public CliCommand {
public:
    explicit ServeCommand(std::filesystem::path programFolder)
        : programFolder_(std::move(programFolder)) {}

    std::string name() const override { return "serve"; }
    std::string synopsis() const override;
    std::string usage() const override;
    void addOptions(CLI::App& command) override;
    std::optional<std::string> check(const CLI::App& command) override;
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::filesystem::path programFolder_;
    LinkOptions link_;
    bool linkGiven_ = false;
    int httpPort_ = 0;
    bool openBrowser_ = true;
};

}  // namespace tessaline::cli
