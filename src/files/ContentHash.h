#pragma once
// A short fingerprint of a file's bytes, to tell whether two runs used the same file
// whatever it was called or where it lay: 64-bit FNV-1a, as sixteen hex digits.

#include <string>
#include <string_view>

namespace tessaline::files {

std::string contentHash(std::string_view bytes);

}  // namespace tessaline::files
