// Requests, envelopes, checksums and trace dumps, from bytes in memory.

#include <gtest/gtest.h>

#include <string>

#include "link/ModbusChecksum.h"
#include "link/ModbusFrame.h"
#include "link/TraceDump.h"

namespace tessaline::modbus {
namespace {

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(Checksum, Crc16AndLrcOfKnownFrames) {
    const Bytes read{0x01, 0x03, 0x00, 0x02, 0x00, 0x02};
    // The CRC travels low byte first, so 0xCB65 appears as 65 CB at the end of the framed read
    // request further down.
    EXPECT_EQ(Crc16(read.data(), read.size()), 0xCB65);
    // The LRC is the two's complement of the byte sum: 1 + 3 + 2 + 2 = 8, and 0x100 - 8 = 0xF8.
    EXPECT_EQ(Lrc(read.data(), read.size()), 0xF8);
    const Bytes withCrc{0x01, 0x03, 0x04, 0x00, 0x00, 0x00, 0x05, 0x3A, 0x30};
    // Running the CRC over a frame that includes its own CRC, low byte first, leaves 0 when the
    // frame is intact.
    EXPECT_EQ(Crc16(withCrc.data(), withCrc.size()), 0);
}

TEST(Request, WriteOfOneByteIsPaddedBeforeOrAfterTheValue) {
    // One byte still fills a whole register, so the request says 1 register and 2 data bytes. The
    // last argument decides the side of the zero pad: false puts it before the value, true after
    // it.
    const std::uint8_t value = 0x55;
    EXPECT_EQ(frameRequest(writeRequest(1, 0x0020, &value, 1, false), Framing::Rtu),
              (Bytes{0x01, 0x10, 0x00, 0x20, 0x00, 0x01, 0x02, 0x00, 0x55, 0x61, 0x0F}));
    const Bytes qv7 = writeRequest(1, 0x0020, &value, 1, true);
    EXPECT_EQ(qv7, (Bytes{0x01, 0x10, 0x00, 0x20, 0x00, 0x01, 0x02, 0x55, 0x00}));
}

TEST(Request, MultiByteValuesAreBigEndianOnTheWire) {
    // The value is held least significant byte first and reversed for the wire. A length of 3
    // drops 0x11, the most significant byte, and pads the two registers to 4 bytes.
    const std::uint8_t value[4] = {0x44, 0x33, 0x22, 0x11};  // 0x11223344
    EXPECT_EQ(writeRequest(7, 0x1234, value, 4, false),
              (Bytes{0x07, 0x10, 0x12, 0x34, 0x00, 0x02, 0x04, 0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(writeRequest(7, 0x1234, value, 3, false),
              (Bytes{0x07, 0x10, 0x12, 0x34, 0x00, 0x02, 0x04, 0x00, 0x22, 0x33, 0x44}));
    EXPECT_EQ(writeRequest(7, 0x1234, value, 3, true),
              (Bytes{0x07, 0x10, 0x12, 0x34, 0x00, 0x02, 0x04, 0x22, 0x33, 0x44, 0x00}));
}

TEST(Request, ReadFramesInBothEnvelopes) {
    EXPECT_EQ(frameRequest(readRequest(1, 2, 4), Framing::Rtu),
              (Bytes{0x01, 0x03, 0x00, 0x02, 0x00, 0x02, 0x65, 0xCB}));
    EXPECT_EQ(frameRequest(readRequest(1, 2, 4), Framing::Ascii), bytesOf(":010300020002F8\r\n"));
    // Byte 5 is the low byte of the register count, which rounds up: (3 + 1) / 2 = 2.
    EXPECT_EQ(readRequest(1, 2, 3)[5], 2) << "3 bytes need two registers";
}

TEST(Request, WriteFramesFitTheirBuffersUpToTheLargestWrite) {
    Bytes value(kMaxWriteBytes, 0xAB);
    const auto ascii =
        frameRequest(writeRequest(1, 0, value.data(), kMaxWriteBytes, false), Framing::Ascii);
    // 7 header bytes, 246 data bytes and the LRC make 254 bytes, or 508 hex digits; the colon, CR
    // and LF bring it to 511 = 2 * 246 + 19.
    EXPECT_EQ(ascii.size(), 2u * kMaxWriteBytes + 19);
    // Characters 9 to 14 are binary bytes 4 to 6, after the colon and four bytes of two digits
    // each: 007B is 123 and F6 is 246.
    EXPECT_EQ(std::string(ascii.begin() + 9, ascii.begin() + 15), "007BF6")
        << "123 registers, 246 bytes";
}

TEST(Reply, RtuFrameCheck) {
    const Bytes good{0x01, 0x03, 0x04, 0x00, 0x00, 0x00, 0x05, 0x3A, 0x30};
    // The opened reply still carries its CRC; the later reply checks expect the checksum at the
    // end.
    EXPECT_EQ(*openReply(good.data(), good.size(), Framing::Rtu), good);
    Bytes bad = good;
    // One flipped data bit with the old CRC kept must be enough to reject the frame.
    bad[4] ^= 1;
    EXPECT_FALSE(openReply(bad.data(), bad.size(), Framing::Rtu));
    EXPECT_FALSE(openReply(good.data(), 4, Framing::Rtu)) << "shorter than 5 bytes";
}

TEST(Reply, AsciiFrameCheck) {
    struct Row {
        std::string frame;
        bool good;
    };
    // A valid frame has an odd length: a colon, digit pairs, CR and LF, here 1 + 16 + 2 = 19. The
    // LRC of 01 03 04 00 00 00 0A is EE, since the sum is 0x12. In the 9-character row the
    // checksum of zeros would match, so length alone rejects it.
    const Row rows[] = {
        {":0103040000000AEE\r\n", true},
        {":0103040000000aee\r\n", true},   // lower-case digits pass
        {":0103040000000AEF\r\n", false},  // LRC wrong
        {":0103040000000AE\r\n", false},   // even length
        {"01030400000AEE\r\n", false},     // no colon
        {":0103040000000AEE\n\r", false},  // CR LF swapped
        {":01030400G0000AEE\r\n", false},  // not a hex digit
        {":000000\r\n", false},            // 9 characters, shorter than any reply
        {":0000000\r\n", false},           // 10 characters
    };
    for (const Row& row : rows) {
        const Bytes raw = bytesOf(row.frame);
        EXPECT_EQ(openReply(raw.data(), raw.size(), Framing::Ascii).has_value(), row.good)
            << row.frame;
    }
    const Bytes raw = bytesOf(":0103040000000AEE\r\n");
    EXPECT_EQ(*openReply(raw.data(), raw.size(), Framing::Ascii),
              (Bytes{0x01, 0x03, 0x04, 0x00, 0x00, 0x00, 0x0A, 0xEE}));
}

TEST(TraceDump, RtuAndAsciiFrames) {
    const Bytes rtu{0x01, 0x03, 0x00, 0x02, 0x00, 0x02, 0x65, 0xCB};
    EXPECT_EQ(dumpFrame(rtu.data(), rtu.size(), Framing::Rtu), "01 03 00 02 00 02 65 CB ");
    const Bytes ascii = bytesOf(":010300020002F8\r\n");
    EXPECT_EQ(dumpFrame(ascii.data(), ascii.size(), Framing::Ascii),
              ": 01 03 00 02 00 02 F8  \\r \\n");
    // A digit left without a partner before CR is printed alone, and pairing starts afresh after
    // LF.
    const Bytes odd = bytesOf(":ABC\r\nDE");
    EXPECT_EQ(dumpFrame(odd.data(), odd.size(), Framing::Ascii), ": AB C \\r \\nDE ");
}

}  // namespace
}  // namespace tessaline::modbus
