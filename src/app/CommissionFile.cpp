/*
 * Reads a configuration file and describes it by path, model, content hash and whether a password
 * is set. The write check, the model, the password and the hash all use the one text read at the
 * start, so they speak of the same content even if the file changes meanwhile.
 */
#include "app/CommissionFile.h"

#include "files/ConfigurationSnapshot.h"
#include "files/ContentHash.h"
#include "files/WholeFile.h"
#include "ini/AtomicFile.h"
#include "ini/IniFile.h"

namespace tessaline::app {

namespace {

// What the password key of a file holds when nobody set it.
constexpr const char* kPasswordNotSet = "Not set";

}  // namespace

std::optional<CommissionFile> readCommissionFile(const std::filesystem::path& file,
                                                 std::string& error) {
    std::string text;
    std::string why;
    if (ini::readWholeFile(file, text, &why) != ini::ReadStatus::Ok) {
        error = "cannot read " + file.string() + (why.empty() ? "" : ": " + why);
        return std::nullopt;
    }
    if (auto refusal = files::refusalToWrite(file, text)) {
        error = std::move(*refusal);
        return std::nullopt;
    }
    const ini::IniFile ini = ini::IniFile::parse(text);
    const std::string model = files::modelOfId(ini.valueOr("MODEL", "ID", ""));
    if (model.empty()) {
        error = file.string() + " names no model (its [MODEL] ID is missing)";
        return std::nullopt;
    }
    const std::string password = ini.valueOr("OTHERS", "PASSWORD", "");
    // A missing key, an empty value and the "Not set" text all count as no password; the password
    // itself is not passed on.
    return CommissionFile{file, model, files::contentHash(text),
                          !password.empty() && password != kPasswordNotSet};
}

}  // namespace tessaline::app
