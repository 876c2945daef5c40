/*
 * Folds the bytes one by one into a 64-bit state and prints it as hex; empty input gives the start
 * value.
 */
#include "files/ContentHash.h"

#include <cstdint>

namespace tessaline::files {

std::string contentHash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : bytes) {
        // The cast keeps bytes from 0x80 up from being sign-extended into the upper bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    constexpr const char* kDigits = "0123456789abcdef";
    std::string text(16, '0');
    for (std::size_t i = text.size(); i-- > 0; hash >>= 4) text[i] = kDigits[hash & 0xF];
    return text;
}

}  // namespace tessaline::files
