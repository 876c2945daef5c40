#pragma once
// Where the program keeps the files it writes: the settings file, the default configuration
// files, backups/, changes.csv and, unless the settings name a folder, the operation logs.
//
// A portable copy (a folder the user unpacked and may write to) keeps them beside the
// program, as it always has. An installed copy (a program folder the user may not write to,
// or a bin/ folder of an installed prefix) keeps them in the user's own folders: on Linux
// the settings, default files, backups and journal under $XDG_CONFIG_HOME/tessaline and the
// operation logs under $XDG_DATA_HOME/tessaline/logs; on Windows both under
// %APPDATA%\Tessaline.

#include <filesystem>
#include <functional>
#include <string>

namespace tessaline::app {

enum class InstallKind { Portable, Installed };

struct FileLocations {
    InstallKind kind = InstallKind::Portable;
    // The settings file, the default configuration files, backups/ and changes.csv.
    std::filesystem::path folder;
    // The operation logs when the settings file names no folder; empty: the current folder.
    std::filesystem::path logFolder;

    // The settings file of the program `programFile` ("tessaline.ini", "tessaline-cli.ini").
    std::filesystem::path settingsFile(const std::filesystem::path& programFile) const;
    // "portable: <folder>" or "installed: <folder>".
    std::string description() const;
};

// What the decision asks of the system, injectable for tests.
struct FolderProbe {
    std::function<bool(const std::filesystem::path&)> writable;
    std::function<bool(const std::filesystem::path&)> exists;
    // An environment variable's value; empty when it is not set.
    std::function<std::string(const std::string&)> environment;
    bool windows = false;
};

// The running system's answers.
FolderProbe systemFolderProbe();

// Decides for the program `programFile`. An installed copy whose user folders cannot be
// named (no HOME, no APPDATA) falls back to the program's folder.
FileLocations locateFiles(const std::filesystem::path& programFile, const FolderProbe& probe);

// Creates the folders of an installed copy; a portable copy's folder exists already.
// False with `error` set when one cannot be made.
bool makeFolders(const FileLocations& locations, std::string& error);

}  // namespace tessaline::app
