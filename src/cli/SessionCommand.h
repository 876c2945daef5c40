#pragma once
// A subcommand that connects to the device as "Connect device" does with pop-ups off (the
// device is identified and its configuration read, so that values are presented as the
// window presents them and the serial check has the serial number read), then runs one of
// the window's handlers.

#include <filesystem>
#include <ostream>
#include <string>

#include "app/FileLocations.h"
#include "cli/CliCommand.h"
#include "cli/ConsoleSession.h"
#include "cli/LinkOptions.h"

namespace tessaline::cli {

// Exit statuses of the device commands beside kExitUsage: done; failed (no port, no device
// identified, or the device did not do it).
constexpr int kExitDone = 0;
constexpr int kExitNotDone = 2;

class SessionCommand : public CliCommand {
public:
    // Applying the device's model loads its default configuration file from, or makes it
    // in, the folder of `files`, as the window does beside its program (or in the user's
    // folder when installed).
    explicit SessionCommand(app::FileLocations files) : files_(std::move(files)) {}

    std::string synopsis() const override;
    std::string usage() const override;
    void addOptions(CLI::App& command) override;
    std::optional<std::string> check(const CLI::App& command) override;
    int run(std::ostream& out, std::ostream& err) override;

protected:
    // What follows the link options in the synopsis, and what the command does.
    virtual std::string ownSynopsis() const { return ""; }
    virtual std::string description() const = 0;
    virtual void addOwnOptions(CLI::App& command) { (void)command; }
    virtual std::optional<std::string> checkOwnOptions(const CLI::App& command) {
        (void)command;
        return std::nullopt;
    }
    // The exit statuses of the usage.
    virtual std::string exitStatuses() const;
    // The exit status when the port cannot be opened.
    virtual int noPortStatus() const { return kExitNotDone; }
    // Why the command must not go on, said before the port is opened (nothing is sent);
    // nothing to go on.
    virtual std::optional<std::string> refusalBeforeConnecting() const { return std::nullopt; }
    // Runs once the device is identified and read; returns the exit status.
    virtual int act(ConsoleSession& session, std::ostream& out) = 0;

    const std::filesystem::path& programFolder() const { return files_.folder; }

    LinkOptions link_;
    // How the read of the connection went.
    device::ReadReport read_;

private:
    app::FileLocations files_;
    // --log-folder: where the operation logs go, in place of the settings' folder.
    std::string logFolder_;
};

}  // namespace tessaline::cli
