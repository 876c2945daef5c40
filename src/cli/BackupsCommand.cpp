/*
 * Prints the saved configuration backups as TAB-separated lines, optionally narrowed by serial
 * number or model id. The options are parsed into members, which run hands to the backup listing
 * as filters. Nothing is written to the device or to disk.
 */
#include "cli/BackupsCommand.h"

#include <CLI/CLI.hpp>

#include "app/SettingsFile.h"
#include "cli/OptionParsers.h"
#include "files/Backups.h"

namespace tessaline::cli {

std::string BackupsCommand::synopsis() const {
    return "  tessaline-cli backups [--serial N] [--model-id ID]\n";
}

std::string BackupsCommand::usage() const {
    return "usage:\n" + synopsis() +
           "Lists the configuration backups that write-config saved in backups/ beside\n"
           "tessaline-cli, newest first (time, model id, serial number, file, TAB-separated);\n"
           "only those of serial number N (0 to 4294967295) or model id ID when given.\n"
           "Exit status: 0, 64 usage error.\n";
}

void BackupsCommand::addOptions(CLI::App& command) {
    addSerial(command, "--serial", serial_);
    addText(command, "--model-id", modelId_);
}

std::optional<std::string> BackupsCommand::check(const CLI::App& command) {
    (void)command;
    // The two filters are optional and independent, so no combination needs refusing.
    return std::nullopt;
}

int BackupsCommand::run(std::ostream& out, std::ostream& err) {
    (void)err;
    // The backup folder is derived from the settings file's path, so both follow settingsFolder_.
    const std::filesystem::path settings = app::SettingsFileFor(settingsFolder_ / "tessaline-cli");
    for (const files::BackupFile& b :
         files::listBackups(files::backupFolder(settings), serial_, modelId_)) {
        out << b.timeText << '\t' << b.modelId << '\t' << files::backupSerialText(b.serialNumber)
            << '\t' << b.path.string() << '\n';
    }
    // An empty list prints nothing and still counts as success.
    return 0;
}

}  // namespace tessaline::cli
