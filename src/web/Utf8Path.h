#pragma once
// File names travel to and from the page as UTF-8, whatever the platform's own encoding.

#include <filesystem>
#include <string>

namespace tessaline::web {

inline std::filesystem::path utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8Name(const std::filesystem::path& file) {
    const std::u8string name = file.filename().u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace tessaline::web
