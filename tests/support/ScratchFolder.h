#pragma once
// Scratch folders for tests: every file a test makes goes under the system's temporary
// folder, never into the checkout.

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace tessaline::test {

// A new, empty folder under the system's temporary folder, named after `stem`.
inline std::filesystem::path makeScratchFolder(const std::string& stem) {
    std::random_device random;
    for (;;) {
        const auto folder =
            std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) return folder;
    }
}

// A fresh folder for one test, removed afterwards (even when the test took its owner's
// rights away), with small helpers to write and read files in it.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& stem = "tessaline-test")
        : path_(makeScratchFolder(stem)) {}
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path path_;
};

}  // namespace tessaline::test
