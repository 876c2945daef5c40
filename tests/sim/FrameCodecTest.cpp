/*
 * Pins down the bytes of Modbus messages at two layers. The framing tests compare encodeFrame with
 * literal frames and check that decodeFrame gives back the message without its checksum, or
 * nothing for a damaged frame. The request tests start from that checksum-free form and check the
 * parsed fields, the refusal code and the reply bytes.
 */
#include <gtest/gtest.h>

#include "sim/FrameCodec.h"
#include "sim/ModbusPdu.h"

namespace tessaline::sim {
namespace {

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(FrameCodec, RtuFramesCarryTheCrcLowByteFirst) {
    EXPECT_EQ(encodeFrame(Framing::Rtu, {0x01, 0x03, 0x00, 0x02, 0x00, 0x02}),
              (Bytes{0x01, 0x03, 0x00, 0x02, 0x00, 0x02, 0x65, 0xCB}));
    EXPECT_EQ(encodeFrame(Framing::Rtu, {0x01, 0x10, 0x00, 0x20, 0x00, 0x01, 0x02, 0x00, 0x55}),
              (Bytes{0x01, 0x10, 0x00, 0x20, 0x00, 0x01, 0x02, 0x00, 0x55, 0x61, 0x0F}));
}

TEST(FrameCodec, AsciiFramesAreUpperCaseHexWithLrc) {
    // The LRC is the two's complement of the byte sum: 1 + 3 + 0 + 2 + 0 + 2 = 8, giving 0xF8.
    EXPECT_EQ(encodeFrame(Framing::Ascii, {0x01, 0x03, 0x00, 0x02, 0x00, 0x02}),
              text(":010300020002F8\r\n"));
}

TEST(FrameCodec, DecodesGoodFramesAndRefusesBrokenOnes) {
    const Bytes adu{0x01, 0x03, 0x00, 0x02, 0x00, 0x02};
    EXPECT_EQ(decodeFrame(Framing::Rtu, encodeFrame(Framing::Rtu, adu)), adu);
    // Lower-case digits are accepted on input, although encodeFrame writes upper case.
    EXPECT_EQ(decodeFrame(Framing::Ascii, text(":010300020002f8\r\n")), adu);

    // The three-byte RTU row cannot hold an address, a function code and a two-byte CRC.
    const struct {
        Framing framing;
        Bytes frame;
    } broken[] = {
        {Framing::Rtu, encodeFrame(Framing::Rtu, adu, true)},
        {Framing::Rtu, {0x01, 0x03, 0x65}},
        {Framing::Ascii, encodeFrame(Framing::Ascii, adu, true)},
        {Framing::Ascii, text(":010300020002F8\r")},    // no LF
        {Framing::Ascii, text(":010300020002F\r\n")},   // odd number of digits
        {Framing::Ascii, text(":01030002000GF8\r\n")},  // not a hex digit
        {Framing::Ascii, text("010300020002F8\r\n")},   // no colon
    };
    for (const auto& b : broken) {
        EXPECT_FALSE(decodeFrame(b.framing, b.frame).has_value());
    }
}

TEST(ModbusPdu, ParsesRequestsAndNamesTheRefusalOfBadOnes) {
    const auto read = parseRequest({0x07, 0x03, 0x00, 0xA5, 0x00, 0x02});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->address, 7);
    EXPECT_EQ(read->start, 165);
    EXPECT_EQ(read->count, 2);
    EXPECT_EQ(read->refusal, 0);

    const auto write = parseRequest({0x01, 0x10, 0x00, 0x20, 0x00, 0x01, 0x02, 0x00, 0x05});
    ASSERT_TRUE(write.has_value());
    EXPECT_EQ(write->data, (Bytes{0x00, 0x05}));
    EXPECT_EQ(writeReply(*write), (Bytes{0x01, 0x10, 0x00, 0x20, 0x00, 0x01}));

    // A request that is readable but unacceptable still yields a value, with the exception code in
    // refusal.
    EXPECT_EQ(parseRequest({0x01, 0x04, 0x00, 0x00, 0x00, 0x01})->refusal, kIllegalFunction);
    EXPECT_EQ(parseRequest({0x01, 0x03, 0x00, 0x00, 0x00, 0x00})->refusal, kIllegalDataValue);
    // 0x7E is 126 registers, one above Modbus's limit of 125 for a read.
    EXPECT_EQ(parseRequest({0x01, 0x03, 0x00, 0x00, 0x00, 0x7E})->refusal, kIllegalDataValue);
    // One register needs two data bytes, but the byte count says four.
    EXPECT_EQ(parseRequest({0x01, 0x10, 0x00, 0x20, 0x00, 0x01, 0x04, 0x00, 0x05})->refusal,
              kIllegalDataValue);
    EXPECT_FALSE(parseRequest({0x01}).has_value());
    // An exception reply sets the top bit of the function code: 0x03 becomes 0x83.
    EXPECT_EQ(exceptionReply(1, 0x03, 2), (Bytes{0x01, 0x83, 0x02}));
}

}  // namespace
}  // namespace tessaline::sim
