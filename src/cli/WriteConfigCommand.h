#pragma once
// tessaline-cli write-config: identifies the device and reads its configuration as the main
// window does with pop-ups off, loads a configuration file into the editor over it (a file
// for another model is refused), and writes the whole configuration to the device with the
// window's own "Write to device".

#include <filesystem>
#include <string>

#include "cli/CliCommand.h"
#include "cli/LinkOptions.h"

namespace tessaline::cli {

// Exit statuses of write-config: everything written and the closing runtime read done;
// written, but some parameters failed (they are in the write log); nothing written or the
// write ended early (no device, another device, a refused file, a failed closing read);
// the port could not be opened (kExitNoPort); usage error (kExitUsage).
constexpr int kExitConfigWritten = 0;
constexpr int kExitConfigPartlyWritten = 3;
constexpr int kExitConfigNotWritten = 2;

class WriteConfigCommand : public CliCommand {
public:
    // The model's default configuration file is taken from, or made in, `programFolder`.
    explicit WriteConfigCommand(std::filesystem::path programFolder)
        : programFolder_(std::move(programFolder)) {}

    std::string name() const override { return "write-config"; }
    std::string synopsis() const override;
    std::string usage() const override;
    void addOptions(CLI::App& command) override;
    std::optional<std::string> check(const CLI::App& command) override;
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::filesystem::path programFolder_;
    LinkOptions link_;
    std::string inFile_;
};

}  // namespace tessaline::cli
