/*
 * Appends text byte for byte in binary append mode, after turning away an existing path that is
 * not a regular file.
 */
#include "ini/AppendFile.h"

#include <fstream>

namespace tessaline::ini {

bool appendToFile(const std::filesystem::path& path, std::string_view text, std::string* error) {
    std::error_code code;
    if (std::filesystem::exists(path, code) && !std::filesystem::is_regular_file(path, code)) {
        if (error) *error = path.string() + " is not a regular file";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes out buffered bytes, so a write error shows before success is reported.
    if (out) out.flush();
    if (!out) {
        if (error) *error = "cannot append to " + path.string();
        return false;
    }
    return true;
}

}  // namespace tessaline::ini
