#include "cli/BackupsCommand.h"

#include <CLI/CLI.hpp>

#include "app/SettingsFile.h"
#include "cli/OptionParsers.h"
#include "device/RegisterEncoding.h"
#include "files/Backups.h"

namespace tessaline::cli {

std::string BackupsCommand::synopsis() const {
    return "  tessaline-cli backups [--serial N] [--model-id ID]\n";
}

std::string BackupsCommand::usage() const {
    return "usage:\n" + synopsis() +
           "Lists the configuration backups that write-config saved in backups/ beside\n"
           "tessaline-cli, newest first (time, model id, serial number, file, TAB-separated);\n"
           "only those of serial number N or model id ID when given.\n"
           "Exit status: 0, 64 usage error.\n";
}

void BackupsCommand::addOptions(CLI::App& command) {
    addNumber(command, "--serial", serial_, 0, 9999999);
    addText(command, "--model-id", modelId_);
}

std::optional<std::string> BackupsCommand::check(const CLI::App& command) {
    (void)command;
    return std::nullopt;
}

int BackupsCommand::run(std::ostream& out, std::ostream& err) {
    (void)err;
    const std::filesystem::path settings = app::SettingsFileFor(programFolder_ / "tessaline-cli");
    const auto serial = serial_ >= 0 ? std::optional<std::int32_t>(serial_) : std::nullopt;
    for (const files::BackupFile& b :
         files::listBackups(files::backupFolder(settings), serial, modelId_)) {
        out << b.timeText << '\t' << b.modelId << '\t'
            << device::sevenDigitText(static_cast<std::uint64_t>(b.serialNumber)) << '\t'
            << b.path.string() << '\n';
    }
    return 0;
}

}  // namespace tessaline::cli
