// The system's answers for where the program keeps its files: whether a folder takes a new
// file (tried with a real file, because permissions, read-only mounts and access lists all
// decide it), and the environment.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/FileLocations.h"

namespace tessaline::app {

namespace {

bool folderTakesFiles(const std::filesystem::path& folder) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path probe = folder / (".tessaline-write-test-" + std::to_string(stamp) +
                                                  "-" + std::to_string(counter.fetch_add(1)));
    bool written = false;
    {
        std::ofstream file(probe, std::ios::binary);
        written = static_cast<bool>(file);
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return written;
}

std::string environmentValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

}  // namespace

FolderProbe systemFolderProbe() {
    FolderProbe probe;
    probe.writable = folderTakesFiles;
    probe.exists = [](const std::filesystem::path& path) {
        std::error_code ignored;
        return std::filesystem::exists(path, ignored);
    };
    probe.environment = environmentValue;
#ifdef _WIN32
    probe.windows = true;
#endif
    return probe;
}

}  // namespace tessaline::app
