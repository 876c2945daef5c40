#pragma once
// The configuration file a batch writes to every device: its model, its fingerprint (so a
// later run can tell that a device already holds this very file) and whether it sets a
// password.

#include <filesystem>
#include <optional>
#include <string>

namespace tessaline::app {

struct CommissionFile {
    std::filesystem::path path;
    std::string model;  // "T054-P-QD", from the file's model id
    std::string hash;
    bool setsPassword = false;
};

// The file read; nothing, with `error` for the user, when it cannot be read, is cut short
// or lacks parameters of its model (files::refusalToWrite), or names no model.
std::optional<CommissionFile> readCommissionFile(const std::filesystem::path& file,
                                                 std::string& error);

}  // namespace tessaline::app
