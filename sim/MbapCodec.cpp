/*
 * Cuts Modbus TCP frames out of a byte stream and converts between them and data units.
 * mbapFrameLength finds where the first frame ends, decodeMbap takes exactly that many bytes, and
 * encodeMbap builds the reply under the given transaction id.
 */
#include "sim/MbapCodec.h"

namespace tessaline::sim {

namespace {

constexpr std::size_t kBeforeLength = 6;  // transaction id, protocol id, length
constexpr std::size_t kLongestFollowing = 254;

unsigned wordAt(const Bytes& bytes, std::size_t index) {
    return static_cast<unsigned>(bytes[index] << 8 | bytes[index + 1]);
}

void putWord(Bytes& out, unsigned word) {
    out.push_back(static_cast<std::uint8_t>(word >> 8));
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
}

}  // namespace

std::optional<std::size_t> mbapFrameLength(const Bytes& bytes) {
    if (bytes.size() < kBeforeLength) return std::nullopt;
    // A length field of 6 gives a frame of 12 bytes. The result can exceed what has arrived, so
    // the caller must compare it with the bytes it holds.
    const unsigned following = wordAt(bytes, 4);
    if (wordAt(bytes, 2) != 0 || following < 2 || following > kLongestFollowing)
        return bytes.size();
    return kBeforeLength + following;
}

std::optional<MbapFrame> decodeMbap(const Bytes& frame) {
    // The size test comes first because wordAt does not check its bounds.
    if (frame.size() < kBeforeLength + 2 || wordAt(frame, 2) != 0 ||
        wordAt(frame, 4) != frame.size() - kBeforeLength) {
        return std::nullopt;
    }
    return MbapFrame{static_cast<std::uint16_t>(wordAt(frame, 0)),
                     Bytes(frame.begin() + kBeforeLength, frame.end())};
}

Bytes encodeMbap(std::uint16_t transaction, const Bytes& adu) {
    Bytes frame;
    putWord(frame, transaction);
    putWord(frame, 0);
    putWord(frame, static_cast<unsigned>(adu.size()));
    frame.insert(frame.end(), adu.begin(), adu.end());
    return frame;
}

}  // namespace tessaline::sim
