#pragma once
// tessaline-cli backups: the configuration backups that writes have saved beside the
// program, newest first: time, model id, serial number and file, separated by TABs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/CliCommand.h"

namespace tessaline::cli {

class BackupsCommand : public CliCommand {
public:
    explicit BackupsCommand(std::filesystem::path settingsFolder)
        : settingsFolder_(std::move(settingsFolder)) {}

    std::string name() const override { return "backups"; }
    std::string synopsis() const override;
    std::string usage() const override;
    void addOptions(CLI::App& command) override;
    std::optional<std::string> check(const CLI::App& command) override;
    int run(std::ostream& out, std::ostream& err) override;

private:
    std::filesystem::path settingsFolder_;
    std::optional<std::uint32_t> serial_;
    std::string modelId_;
};

}  // namespace tessaline::cli
