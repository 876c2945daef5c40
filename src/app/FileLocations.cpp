/*
 * Chooses whether the program's files live beside the executable or in the user's own folders, and
 * creates the latter on request. locateFiles tests the program's folder through the probe first
 * and turns to the environment variables only if that folder is refused. The result is a plain
 * value that the other functions read: settingsFile and description derive texts from it, and
 * makeFolders acts on it. No folder is created before makeFolders is called.
 */
#include "app/FileLocations.h"

#include <optional>

namespace tessaline::app {

namespace {

// A program in <prefix>/bin beside <prefix>/share/doc/tessaline was installed by the
// package or by `cmake --install`, even when the user running it (root) could write there.
bool insideInstalledPrefix(const std::filesystem::path& folder, const FolderProbe& probe) {
    // For /usr/bin this looks for /usr/share/doc/tessaline. Both conditions must hold, so a
    // portable copy unpacked into a folder that happens to be called bin still counts as portable.
    return folder.filename() == "bin" &&
           probe.exists(folder.parent_path() / "share" / "doc" / "tessaline");
}

// The XDG base folder `variable`, else `fallback` under HOME; empty when neither is set.
std::filesystem::path xdgFolder(const FolderProbe& probe, const std::string& variable,
                                const std::filesystem::path& fallback) {
    const std::string value = probe.environment(variable);
    // The base directory specification ignores relative paths ("/..." is absolute there).
    if (std::filesystem::path(value).has_root_directory()) return value;
    const std::string home = probe.environment("HOME");
    // Without this test an empty HOME would give the relative path ".config", which depends on the
    // current folder. The empty result tells userLocations to give up.
    return home.empty() ? std::filesystem::path() : std::filesystem::path(home) / fallback;
}

std::optional<FileLocations> userLocations(const FolderProbe& probe) {
    FileLocations user{InstallKind::Installed, {}, {}};
    if (probe.windows) {
        const std::string appData = probe.environment("APPDATA");
        if (appData.empty()) return std::nullopt;
        user.folder = std::filesystem::path(appData) / "Tessaline";
        user.logFolder = user.folder / "logs";
        return user;
    }
    const std::filesystem::path config = xdgFolder(probe, "XDG_CONFIG_HOME", ".config");
    const std::filesystem::path data =
        xdgFolder(probe, "XDG_DATA_HOME", std::filesystem::path(".local") / "share");
    // One missing folder rejects both, so settings and logs are never placed by different rules.
    if (config.empty() || data.empty()) return std::nullopt;
    user.folder = config / "tessaline";
    user.logFolder = data / "tessaline" / "logs";
    return user;
}

}  // namespace

std::filesystem::path FileLocations::settingsFile(const std::filesystem::path& programFile) const {
    std::filesystem::path name = programFile.filename();
    name.replace_extension(".ini");
    return folder / name;
}

std::string FileLocations::description() const {
    return (kind == InstallKind::Portable ? "portable: " : "installed: ") + folder.string();
}

FileLocations locateFiles(const std::filesystem::path& programFile, const FolderProbe& probe) {
    const std::filesystem::path programFolder = programFile.parent_path();
    const FileLocations portable{InstallKind::Portable, programFolder, {}};
    if (probe.writable(programFolder) && !insideInstalledPrefix(programFolder, probe))
        return portable;
    // The fallback keeps the kind Portable, so description reports it as portable and makeFolders
    // leaves it alone.
    return userLocations(probe).value_or(portable);
}

bool makeFolders(const FileLocations& locations, std::string& error) {
    if (locations.kind == InstallKind::Portable) return true;
    for (const std::filesystem::path& folder : {locations.folder, locations.logFolder}) {
        // The overload with an error code reports failures without throwing, and a folder that
        // exists already is no error. After a failure on the log folder, the first folder stays.
        std::error_code code;
        std::filesystem::create_directories(folder, code);
        if (code) {
            error = "cannot create the folder " + folder.string() + ": " + code.message();
            return false;
        }
    }
    return true;
}

}  // namespace tessaline::app
