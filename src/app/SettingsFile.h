#pragma once
// The program's settings file: the program's own path with the extension ".ini". Its
// section "Popups" switches the confirmation and information pop-ups; the section
// "Modbus" holds the link settings (read and written by the port setup dialog); the
// section "Logs" names the folder of the operation logs.

#include <filesystem>
#include <string>

namespace tessaline::app {

// The running program's file; "tessaline" in the current folder when the system cannot
// tell.
std::filesystem::path ProgramFilePath();

std::filesystem::path SettingsFileFor(const std::filesystem::path& programFile);

// "Popups"/"Show" as a number, nonzero meaning on; on when the file, the key or a number
// is missing.
bool ReadShowPopups(const std::filesystem::path& settingsFile);

// "Logs"/"Folder": where the logs of "Read device" and "Write to device" go; `otherwise`
// when the file or the key is missing (empty: the current folder).
std::string ReadLogFolder(const std::filesystem::path& settingsFile,
                          const std::filesystem::path& otherwise = {});

}  // namespace tessaline::app
