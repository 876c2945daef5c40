#pragma once
// Adding to the end of a text file that is never rewritten (a journal): earlier lines stay
// exactly as they are, whatever happens to this append.

#include <filesystem>
#include <string>
#include <string_view>

namespace tessaline::ini {

// Appends `text` to `path`, creating the file when it is missing (its folder must exist).
// False with `error` on failure.
bool appendToFile(const std::filesystem::path& path, std::string_view text,
                  std::string* error = nullptr);

}  // namespace tessaline::ini
