// The checks of a reply in their order, and how a read reply's data becomes the value.

#include <gtest/gtest.h>

#include <vector>

#include "link/ModbusChecksum.h"
#include "link/ModbusFrame.h"
#include "link/RegisterMapping.h"
#include "link/ReplyCheck.h"

namespace tessaline::modbus {
namespace {

// The opened reply as the link sees it: binary bytes followed by their checksum.
Bytes withChecksum(Bytes binary, Framing protocol) {
    // ASCII takes one LRC byte. RTU takes two CRC bytes, low byte first as on the wire.
    if (protocol == Framing::Ascii) {
        binary.push_back(Lrc(binary.data(), binary.size()));
    } else {
        const std::uint16_t crc = Crc16(binary.data(), binary.size());
        binary.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        binary.push_back(static_cast<std::uint8_t>(crc >> 8));
    }
    return binary;
}

struct ReadRow {
    const char* what;
    Bytes binary;
    // The number of bytes the request asked for, which may differ from the count inside the reply.
    int byteCount;
    bool qv7;
    int result;
    const char* trace;
};

TEST(ReplyCheck, ReadRepliesInBothProtocols) {
    // The rows pin the order of the checks. An exception from slave 2 gives 6 and not 8, so the
    // address is tested before the exception bit. Three bytes may come as 3, or as 4 when padded
    // to whole registers, but 5 is a count error. With qv7 set, neither a differing count nor a
    // short reply is an error.
    const std::vector<ReadRow> rows = {
        {"good, 4 bytes", {1, 3, 4, 0, 0, 0, 5}, 4, false, 0, ""},
        {"good, 3 bytes as 4", {1, 3, 4, 0, 1, 2, 3}, 3, false, 0, ""},
        {"good, 3 bytes as 3", {1, 3, 3, 1, 2, 3}, 3, false, 0, ""},
        {"other slave", {2, 3, 4, 0, 0, 0, 5}, 4, false, 6, "\r\nAddress Error"},
        {"other slave's exception", {2, 0x83, 2}, 4, false, 6, "\r\nAddress Error"},
        {"exception", {1, 0x83, 2}, 4, false, 8, "\r\nError"},
        {"other function", {1, 4, 4, 0, 0, 0, 5}, 4, false, 9, "\r\nFunction Error"},
        {"3 bytes as 5", {1, 3, 5, 0, 0, 0, 0, 5}, 3, false, 11, "\r\nNumber of Bytes Error"},
        {"3 bytes as 5, QV7", {1, 3, 5, 0, 0, 0, 0, 5}, 3, true, 0, ""},
        {"count says 4, 3 came", {1, 3, 4, 0, 0, 5}, 4, false, 12, "\r\nWrong Length"},
        {"count says 4, 3 came, QV7", {1, 3, 4, 0, 0, 5}, 4, true, 0, ""},
    };
    for (Framing protocol : {Framing::Rtu, Framing::Ascii}) {
        for (const ReadRow& row : rows) {
            const ReplyVerdict v = checkReadReply(withChecksum(row.binary, protocol), protocol, 1,
                                                  row.byteCount, row.qv7);
            EXPECT_EQ(v.result, row.result) << row.what << " protocol " << framingName(protocol);
            EXPECT_EQ(v.trace, row.trace) << row.what;
            // Of the read results, the exception alone is final; the mismatches leave final unset.
            EXPECT_EQ(v.final, row.result == 8) << row.what;
        }
    }
    // The exception code is the byte after the function, 2 here.
    EXPECT_EQ(checkReadReply(withChecksum({1, 0x83, 2}, Framing::Rtu), Framing::Rtu, 1, 4, false)
                  .exceptionCode,
              2);
}

struct WriteRow {
    const char* what;
    Bytes binary;
    // 0 for a good reply, otherwise the number of the first check that failed.
    int result;
    const char* trace;
};

// A write reply echoes the register and the register count, without the data. A reply cut before
// its count gives 11 and not 12, so the count is judged before the overall length, and a surplus
// byte is the last thing noticed.
TEST(ReplyCheck, WriteRepliesInBothProtocols) {
    // A 4-byte write to register 0x0102 of slave 1.
    const std::vector<WriteRow> rows = {
        {"good", {1, 0x10, 1, 2, 0, 2}, 0, ""},
        {"other slave", {9, 0x10, 1, 2, 0, 2}, 6, "\r\nAddress Error"},
        {"exception", {1, 0x90, 3}, 7, "\r\nError"},
        {"other function", {1, 0x06, 1, 2, 0, 2}, 9, "\r\nFunction Error"},
        {"other register", {1, 0x10, 1, 3, 0, 2}, 10, "\rVariable Number Error"},
        {"other register count", {1, 0x10, 1, 2, 0, 1}, 11, "\r\nNumber of Bytes Error"},
        {"too short for its counts", {1, 0x10, 1, 2}, 11, "\r\nNumber of Bytes Error"},
        {"a byte too many", {1, 0x10, 1, 2, 0, 2, 0}, 12, "\r\nWrong Length"},
    };
    for (Framing protocol : {Framing::Rtu, Framing::Ascii}) {
        for (const WriteRow& row : rows) {
            // The 4 bytes become 2 registers, so the good echo is 1, 2 for register 0x0102
            // followed by 0, 2.
            const ReplyVerdict v =
                checkWriteReply(withChecksum(row.binary, protocol), protocol, 1, 0x0102, 4);
            EXPECT_EQ(v.result, row.result) << row.what << " protocol " << framingName(protocol);
            EXPECT_EQ(v.trace, row.trace) << row.what;
        }
    }
}

struct StoreRow {
    const char* what;
    Bytes data;
    int byteCount;
    bool qv7;
    // Reversed against data, which arrives most significant byte first.
    Bytes value;  // least significant first
};

TEST(RegisterMapping, StoringReadData) {
    // Which end of the data is kept depends on the case. Three bytes in 4 skip the leading pad,
    // while 2 bytes in 3 take the first two, 22 33, and store 33 22. With qv7 set the last bytes
    // count: 2 of 1 2 3 4 gives 4 3, and a value longer than the data is filled with zeros.
    const std::vector<StoreRow> rows = {
        {"4 bytes", {0x11, 0x22, 0x33, 0x44}, 4, false, {0x44, 0x33, 0x22, 0x11}},
        {"3 bytes in 4 drop the pad", {0x00, 0x22, 0x33, 0x44}, 3, false, {0x44, 0x33, 0x22}},
        {"3 bytes in 3", {0x22, 0x33, 0x44}, 3, false, {0x44, 0x33, 0x22}},
        {"2 bytes in 3 ignore the last", {0x22, 0x33, 0x44}, 2, false, {0x33, 0x22}},
        {"QV7, 1 byte in 1", {0x55}, 1, true, {0x55}},
        {"QV7, 2 bytes in 1 clear the rest", {0x55}, 2, true, {0x55, 0x00}},
        {"QV7, 2 bytes in 4 keep the least significant", {1, 2, 3, 4}, 2, true, {4, 3}},
    };
    for (const StoreRow& row : rows) {
        // 0xEE marks bytes the call leaves unwritten; with a zero fill, the row that expects a
        // cleared byte would prove nothing.
        Bytes value(static_cast<std::size_t>(row.byteCount), 0xEE);
        // The size goes in twice, as the bytes present and as the count the reply announces. The
        // two agree here and differ in the next test.
        storeReadValue(row.data.data(), row.data.size(), static_cast<int>(row.data.size()),
                       value.data(), row.byteCount, row.qv7);
        EXPECT_EQ(value, row.value) << row.what;
    }
}

TEST(RegisterMapping, QV7CountBeyondTheReplyReadsOnlyWhatCame) {
    const Bytes data{0x12, 0x34};
    Bytes value(4, 0xEE);
    // The reply announces 200 bytes but 2 are present. Reading must stop at those 2, store them
    // reversed and clear the other two bytes of the value.
    storeReadValue(data.data(), data.size(), 200, value.data(), 4, true);
    EXPECT_EQ(value, (Bytes{0x34, 0x12, 0, 0}));
}

}  // namespace
}  // namespace tessaline::modbus
