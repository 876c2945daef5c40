/*
 * Makes one uniquely named folder on first use and writes raw fuzz bytes into files for targets
 * that load from a path.
 */
#pragma once
// A folder of the fuzz run's own under the system's temporary folder, removed at exit.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzInput.h"

namespace tessaline::fuzz {

inline const std::filesystem::path& scratchFolder() {
    struct Folder {
        Folder() {
            std::string name =
                (std::filesystem::temp_directory_path() / "tessaline-fuzz-XXXXXX").string();
            // mkdtemp fills in the X's within name itself, so the path is copied only afterwards.
            require(::mkdtemp(name.data()) != nullptr);
            path = name;
        }
        ~Folder() {
            // With an error code, a failed removal cannot throw out of the destructor.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    };
    static const Folder folder;
    return folder.path;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

}  // namespace tessaline::fuzz
