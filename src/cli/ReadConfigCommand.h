#pragma once
// tessaline-cli read-config: identifies the device and reads its whole configuration as the
// main window does with pop-ups off (failed parameters are logged and the read goes on),
// then writes it as a configuration file or a text or CSV export.

#include <filesystem>
#include <string>

#include "cli/SessionCommand.h"

namespace tessaline::cli {

// Exit statuses of read-config: everything read and written; some values could not be
// read (the file is written only with --partial); no file (no device, no port, the read or the file
// failed); usage error (kExitUsage).
constexpr int kExitConfigRead = 0;
constexpr int kExitConfigIncomplete = 3;
constexpr int kExitConfigNotRead = 2;

class ReadConfigCommand : public SessionCommand {
public:
    // The model's default configuration file is taken from, or made in, `programFolder`.
    explicit ReadConfigCommand(app::FileLocations files) : SessionCommand(std::move(files)) {}

    std::string name() const override { return "read-config"; }

protected:
    std::string ownSynopsis() const override {
        return "--out FILE [--format cvc|txt|csv] [--partial]";
    }
    std::string description() const override;
    std::string exitStatuses() const override;
    void addOwnOptions(CLI::App& command) override;
    int act(ConsoleSession& session, std::ostream& out) override;

private:
    std::string outFile_;
    int format_ = 0;  // index in the format table: cvc, txt, csv
    bool partial_ = false;
};

}  // namespace tessaline::cli
