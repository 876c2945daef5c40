/*
 * Derives the settings file's path from the program's and reads single settings from it, loading
 * the file at every call; a file that cannot be loaded acts as an empty one, which leaves the
 * defaults.
 */
#include "app/SettingsFile.h"

#include "ini/IniFile.h"
#include "link/SettingRules.h"

namespace tessaline::app {

std::filesystem::path SettingsFileFor(const std::filesystem::path& programFile) {
    std::filesystem::path settings = programFile;
    // "tessaline.exe" gives "tessaline.ini"; a name without an extension gains one.
    settings.replace_extension(".ini");
    return settings;
}

bool ReadShowPopups(const std::filesystem::path& settingsFile) {
    const ini::IniFile file = ini::IniFile::load(settingsFile).value_or(ini::IniFile());
    return modbus::numberSetting(file.valueOr("Popups", "Show", "1"), 1) != 0;
}

std::string ReadLogFolder(const std::filesystem::path& settingsFile,
                          const std::filesystem::path& otherwise) {
    const ini::IniFile file = ini::IniFile::load(settingsFile).value_or(ini::IniFile());
    return file.valueOr("Logs", "Folder", otherwise.string());
}

}  // namespace tessaline::app
