#pragma once
// Reads a fuzzer's input front to back: single bytes for choices, then chunks of bytes,
// so that seed files stay close to the files and frames they stand for.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    // The next byte, 0 once the input is used up.
    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    // A chunk with a length byte in front (shorter when the input ends first).
    std::vector<std::uint8_t> chunk() {
        const std::size_t length = std::min<std::size_t>(byte(), size_ - at_);
        std::vector<std::uint8_t> bytes(data_ + at_, data_ + at_ + length);
        at_ += length;
        return bytes;
    }
    // Everything not yet read, as text.
    std::string_view rest() {
        const std::string_view text(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
        at_ = size_;
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Stops the run as a crash, so that libFuzzer keeps the input, when a property fails.
inline void require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace tessaline::fuzz
