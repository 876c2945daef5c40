#pragma once
// Backups of a device's configuration, saved before every write: the configuration as last
// read from that device, as a configuration file in the folder "backups" beside the
// settings file, named from the model id, the serial number and the time:
// "T054-P-QD_010203_0012345_20240131-142503.cvc". The serial number is the device's whole
// 32-bit number, with zeros in front up to seven digits.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/ConfigurationValues.h"

namespace tessaline::files {

// A serial number as backup names and listings show it: "0012345", "123456789".
std::string backupSerialText(std::uint32_t serial);

std::filesystem::path backupFolder(const std::filesystem::path& settingsFile);

struct BackupFile {
    std::filesystem::path path;
    std::string modelId;
    std::uint32_t serialNumber = 0;
    std::string timeText;  // "yyyy-MM-dd HH:mm:ss" from the name
};

// Saves `snapshot` in `folder` (made when missing) at `now`. A name taken within the same
// second gets "-2", "-3" ... The file saved, or nothing with `error`.
std::optional<std::filesystem::path> saveBackup(const std::filesystem::path& folder,
                                                const model::ConfigurationSnapshot& snapshot,
                                                std::chrono::system_clock::time_point now,
                                                std::string& error);

// The backups in `folder`, newest first; only those of `serialNumber` and `modelId` when
// given. Files whose names are not a backup's are left out.
std::vector<BackupFile> listBackups(const std::filesystem::path& folder,
                                    std::optional<std::uint32_t> serialNumber = std::nullopt,
                                    const std::string& modelId = {});

}  // namespace tessaline::files
