// Where the running program's file is: the system tells it (Linux through /proc, Windows
// through the module's file name).
#ifdef _WIN32
#include <windows.h>
#endif

#include "app/SettingsFile.h"

namespace tessaline::app {

namespace {

std::filesystem::path systemProgramPath() {
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) return std::filesystem::path(name.substr(0, length));
        if (name.size() >= 32768) return {};
        name.resize(name.size() * 2);
    }
#else
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program;
#endif
}

}  // namespace

std::filesystem::path ProgramFilePath() {
    std::filesystem::path program = systemProgramPath();
    std::error_code error;
    if (program.empty()) return std::filesystem::current_path(error) / "tessaline";
    return program;
}

}  // namespace tessaline::app
