// Modbus TCP frames in memory: the MBAP header of a request, where a reply ends and which
// replies are discarded, and the gateway addresses the options take.

#include <gtest/gtest.h>

#include "link/LinkTexts.h"
#include "link/ModbusFrame.h"
#include "link/NetworkEndpoint.h"
#include "link/ReplyEnd.h"

namespace tessaline::modbus {
namespace {

Bytes mbap(const Bytes& binary, std::uint16_t transaction) {
    return frameRequest(binary, Framing::Tcp, transaction);
}

TEST(ModbusTcpFrame, RequestCarriesTransactionProtocolLengthAndUnit) {
    // The length field counts what follows it, from the unit on: 07 03 00 A5 00 02 is 6 bytes.
    // Four bytes of data make the register count 2.
    EXPECT_EQ(mbap(readRequest(7, 0x00A5, 4), 0x1234),
              (Bytes{0x12, 0x34, 0, 0, 0, 6, 7, 0x03, 0x00, 0xA5, 0x00, 0x02}));
}

TEST(ModbusTcpFrame, OpeningChecksProtocolAndLength) {
    // Opening removes the 6 bytes up to the length field and leaves unit, function and data. No
    // checksum follows, unlike in the serial framings.
    const Bytes good = mbap({7, 0x03, 2, 0xAB, 0xCD}, 1);
    ASSERT_TRUE(openReply(good.data(), good.size(), Framing::Tcp));
    EXPECT_EQ(*openReply(good.data(), good.size(), Framing::Tcp), (Bytes{7, 0x03, 2, 0xAB, 0xCD}));
    Bytes otherProtocol = good;
    // Byte 3 is the low byte of the protocol identifier, which is 0 for Modbus.
    otherProtocol[3] = 1;
    EXPECT_FALSE(openReply(otherProtocol.data(), otherProtocol.size(), Framing::Tcp));
    // The header announces 5 bytes and 4 are there, so a cut frame does not open.
    EXPECT_FALSE(openReply(good.data(), good.size() - 1, Framing::Tcp));
}

TEST(ModbusTcpFrame, ReplyEndsOnItsLengthAndForeignRepliesAreDiscarded) {
    // A read of one register, sent as transaction 0x0102 to unit 7. The frames below differ from a
    // matching reply in one respect each.
    const ReplyExpectation expected{Framing::Tcp, false, 1, 0x0102, 7};
    const Bytes reply = mbap({7, 0x03, 2, 0xAB, 0xCD}, 0x0102);
    const Bytes exception = mbap({7, 0x83, 0x0B}, 0x0102);
    const Bytes stale = mbap({7, 0x03, 2, 0xAB, 0xCD}, 0x0101);
    const Bytes otherUnit = mbap({8, 0x03, 2, 0xAB, 0xCD}, 0x0102);
    Bytes garbage = reply;
    // A wrong protocol identifier shows within the first 6 bytes. The progress then reports those
    // bytes as whole instead of waiting for a length that means nothing, which leaves the
    // rejection to openReply.
    garbage[2] = 0x55;
    const struct {
        const char* name;
        Bytes bytes;
        std::size_t count;
        std::size_t whole;
        // A nonzero discard with whole at 0 means that these bytes are dropped and the wait goes
        // on, so a late answer to transaction 0x0101 cannot pass for the current one.
        std::size_t discard;
    } cases[] = {
        {"header only", reply, 6, 0, 0},
        {"one byte short", reply, reply.size() - 1, 0, 0},
        {"complete", reply, reply.size(), reply.size(), 0},
        {"exception", exception, exception.size(), exception.size(), 0},
        {"another transaction", stale, stale.size(), 0, stale.size()},
        {"another unit", otherUnit, otherUnit.size(), 0, otherUnit.size()},
        {"not Modbus TCP", garbage, 6, 6, 0},
    };
    for (const auto& c : cases) {
        const ReadProgress progress = replyProgress(expected, c.bytes.data(), c.count);
        EXPECT_EQ(progress.whole, c.whole) << c.name;
        EXPECT_EQ(progress.discard, c.discard) << c.name;
        // On TCP a pause says nothing about the end of a frame, so silence must not end a reply.
        EXPECT_FALSE(progress.silenceEnds) << c.name;
    }
}

TEST(ModbusTcpFrame, GatewayExceptionCodesAreNamed) {
    EXPECT_EQ(resultText(8, 11),
              "Last Result: Reading not possible (ErrorCode: 11, gateway target device failed to "
              "respond)");
    EXPECT_EQ(resultText(7, 10),
              "Last Result: Writing not possible (ErrorCode: 10, gateway path unavailable)");
    EXPECT_EQ(resultText(8, 2), "Last Result: Reading not possible (ErrorCode: 2)");
}

TEST(NetworkEndpoint, ParsesHostAndPort) {
    // Without a port the default is 502. Brackets set an IPv6 address apart from its port, which
    // is why a bare ::1 is among the bad texts below.
    const struct {
        const char* text;
        const char* host;
        int port;
    } good[] = {
        {"gateway.plant", "gateway.plant", 502},
        {"10.0.0.7:5020", "10.0.0.7", 5020},
        {"[fe80::1]", "fe80::1", 502},
        {"[::1]:1502", "::1", 1502},
    };
    for (const auto& c : good) {
        std::string error;
        const std::optional<NetworkEndpoint> endpoint = parseEndpoint(c.text, error);
        // ASSERT stops here on a failed parse, since the next lines dereference the endpoint.
        ASSERT_TRUE(endpoint) << c.text << ": " << error;
        EXPECT_EQ(*endpoint, (NetworkEndpoint{c.host, c.port})) << c.text;
        // Turning the endpoint into a path and back must give the same endpoint.
        EXPECT_EQ(endpointOfPath(networkPath(*endpoint)), endpoint) << c.text;
    }
    for (const char* bad : {"", ":502", "host:", "host:0", "host:65536", "host:5x", "::1", "[::1",
                            "[::1]502", "a b"}) {
        std::string error;
        EXPECT_FALSE(parseEndpoint(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // The text form puts the brackets back and writes the port even when it is the default.
    EXPECT_EQ(endpointText({"::1", 502}), "[::1]:502");
    EXPECT_FALSE(endpointOfPath("/dev/ttyS0"));
}

}  // namespace
}  // namespace tessaline::modbus
