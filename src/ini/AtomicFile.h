#pragma once
// Whole-file reading and replacing. A file is replaced by writing a temporary file in
// the same folder and renaming it over the target, so a failed save leaves the previous
// file as it was.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tessaline::ini {

// Larger files are refused rather than read into memory. A configuration file is a few
// kilobytes; the settings file about as much.
constexpr std::uintmax_t kMaxFileSize = 256u * 1024;

enum class ReadStatus { Ok, Missing, Failed };

// Reads the whole file into `text`. Missing: there is no such file (nor its folder).
// Failed: it exists but cannot be read, is not a regular file (a folder, a named pipe, a
// device node: refused without opening it for reading, so nothing blocks), or is larger
// than kMaxFileSize; `error` then says why.
ReadStatus readWholeFile(const std::filesystem::path& path, std::string& text,
                         std::string* error = nullptr);

// Replaces (or creates) the file with `contents`. The previous file keeps its content
// and is not touched unless the new one was written completely; an existing file's
// permission bits carry over, and a symbolic link is followed to the file it names. An
// existing file that the user may not write (read-only, or another user's) is refused and
// left as it is, although the folder would allow replacing it.
// False with `error` on any failure, and no temporary file is left behind.
bool replaceFile(const std::filesystem::path& path, std::string_view contents,
                 std::string* error = nullptr);

}  // namespace tessaline::ini
