// The raw register reader: its texts from register bytes, its field checks and a read.

#include <gtest/gtest.h>

#include "LogBench.h"
#include "forms/Edit.h"
#include "forms/Memo.h"
#include "logreader/RawRegisterText.h"
#include "model/DeviceRegisters.h"

namespace tessaline::test {
namespace {

using logreader::describeRegisters;
using Bytes = std::vector<std::uint8_t>;

// Checks the raw register reader in two layers. The first tests pass bytes straight to
// describeRegisters and wireOrder and compare the number, text and dump they give; textBytes
// supplies text padded with zero bytes, and the text must not be longer than the size asked for.
// The later tests type a slave, register and length into the window's fields, call
// ReadRawRegisters and look at the result fields.
Bytes textBytes(const std::string& text, std::size_t size) {
    Bytes bytes(size, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
}

TEST(RawRegisterText, NumbersTakeAtMostTheFirstEightBytes) {
    struct Case {
        Bytes wire;
        const char* decimal;
        const char* hex;
    };
    // Ten bytes are cut to the first eight, 00 00 00 00 00 01 02 03, which is 66051; the 04 and 05
    // are left out. Eight FF bytes read as signed in decimal, hence -1, but not in hexadecimal,
    // which is padded to at least eight digits.
    const Case cases[] = {
        {{0x00, 0x01, 0x23, 0x45}, "74565", "0x00012345"},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05}, "66051", "0x00010203"},
        {Bytes(8, 0xFF), "-1", "0xFFFFFFFFFFFFFFFF"},
        {{0x12, 0x34, 0x56, 0x78, 0x9A}, "78187493530", "0x123456789A"},
    };
    for (const Case& c : cases) {
        const auto texts = describeRegisters(c.wire);
        EXPECT_EQ(texts.decimal, c.decimal);
        EXPECT_EQ(texts.hexadecimal, c.hex);
    }
}

TEST(RawRegisterText, TextEndsAtTheFirstZeroAndSwapsEachRegister) {
    const auto flow = describeRegisters(textBytes("Flow", 64));
    EXPECT_EQ(flow.text, "Flow");
    // The two bytes of each register change places: Fl and ow become lF and wo.
    EXPECT_EQ(flow.swappedText, "lFwo");
    // An odd text: the swap brings the last character behind its register's zero byte.
    const auto odd = describeRegisters(textBytes("abc", 4));
    EXPECT_EQ(odd.text, "abc");
    // The bytes a b, c 0 become b a, 0 c, so the text ends before the c.
    EXPECT_EQ(odd.swappedText, "ba");
    EXPECT_EQ(describeRegisters(Bytes(4, 0)).text, "");
}

TEST(RawRegisterText, DumpShowsEveryByteSixteenToALine) {
    EXPECT_EQ(describeRegisters(Bytes{0x41, 0x0D}).dump, std::vector<std::string>{"'A' \\0D "});
    Bytes ten = textBytes("ABCDEFGH", 10);
    const auto five = describeRegisters(ten);
    EXPECT_EQ(five.dump.front(), "'A' 'B' 'C' 'D' 'E' 'F' 'G' 'H' \\00 \\00 ");
    const auto lines = describeRegisters(Bytes(33, 0x20)).dump;
    ASSERT_EQ(lines.size(), 3u);
    // A printable byte such as ' ' and an escaped one such as \0D both take four characters with
    // the space behind them, so a full line has 64. The 33rd byte starts a third line.
    EXPECT_EQ(lines[0].size(), 16u * 4);
    EXPECT_EQ(lines[2], "' ' ");
}

TEST(RawRegisterText, WireOrderUndoesTheStoredOrder) {
    const Bytes stored{0x45, 0x23, 0x01, 0x00, 0x99, 0x99};
    // Two registers are four bytes, and these are reversed as a whole; the 99 99 behind them are
    // outside the length and ignored.
    EXPECT_EQ(logreader::wireOrder(stored, 2), (Bytes{0x00, 0x01, 0x23, 0x45}));
}

class RawReaderTest : public LogBench {
protected:
    void SetUp() override {
        // 74565 is 0x00012345, so the serial number's two registers hold four different bytes and
        // a wrong order would show.
        startDevice({listR(2)}, 74565);
        showWindow();
        ui.clearRecords();
    }
    void setFields(const std::string& slave, const std::string& reg, const std::string& length) {
        window->edit("Edit1").setText(slave);
        window->edit("Edit2").setText(reg);
        window->edit("Edit3").setText(length);
    }
    std::string field(const char* name) const { return window->edit(name).text(); }
};

TEST_F(RawReaderTest, ReadsTheRegistersAndShowsEveryResult) {
    setFields("1", "2", "2");
    ASSERT_TRUE(window->Reader().ReadRawRegisters());
    EXPECT_EQ(field("Edit4"), "74565");
    EXPECT_EQ(field("Edit7"), "0x00012345");
    EXPECT_EQ(window->memo("Memo2").lines(), std::vector<std::string>{"\\00 \\01 '#' 'E' "});

    setFields("1", "8198", "32");
    ASSERT_TRUE(window->Reader().ReadRawRegisters());
    EXPECT_EQ(field("Edit5"), "R");
    // 32 registers are 64 bytes, four dump lines of sixteen.
    EXPECT_EQ(window->memo("Memo2").lines().size(), 4u);
}

TEST_F(RawReaderTest, FieldsThatAreNoValidNumberSendNothing) {
    struct Case {
        const char* slave;
        const char* reg;
        const char* length;
        const char* message;
    };
    // 257 and 1026 would turn into the valid 1 and 2 if cut to one byte, so the range has to be
    // checked on the full number.
    const Case cases[] = {
        {"255", "2", "2", "Invalid slave address."}, {"", "2", "2", "Invalid slave address."},
        {"257", "2", "2", "Invalid slave address."}, {"1", "65535", "2", "Invalid register."},
        {"1", "x", "2", "Invalid register."},        {"1", "2", "128", "Invalid length."},
        {"1", "2", "1026", "Invalid length."},
    };
    ui.acceptOkBoxes();
    // Compared again after the loop: an unchanged count proves that no refused entry reached the
    // device.
    const std::uint64_t before = simulator->counters().served();
    for (const Case& c : cases) {
        ui.clearRecords();
        setFields(c.slave, c.reg, c.length);
        EXPECT_FALSE(window->Reader().ReadRawRegisters()) << c.message;
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, c.message);
        EXPECT_EQ(ui.messages()[0].title, "Tessaline");
    }
    EXPECT_EQ(simulator->counters().served(), before);
}

TEST_F(RawReaderTest, FailedReadShowsErrorAndEmptiesTheResults) {
    setFields("1", "8198", "32");
    // A good read comes first so that the fields hold results which the failed one has to clear.
    ASSERT_TRUE(window->Reader().ReadRawRegisters());
    faults->fail(kReadFunction, 8198, 2);
    EXPECT_FALSE(window->Reader().ReadRawRegisters());
    EXPECT_EQ(field("Edit4"), "ERROR! 2, Illegal data address");
    for (const char* name : {"Edit5", "Edit6", "Edit7"}) EXPECT_EQ(field(name), "") << name;
    EXPECT_TRUE(window->memo("Memo2").lines().empty());
}

}  // namespace
}  // namespace tessaline::test
