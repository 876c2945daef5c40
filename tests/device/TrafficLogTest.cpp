// The link's per-attempt event and the traffic log made of it, against the simulated
// device on a virtual line.

#include "device/TrafficLog.h"
#include "support/SimLineFixture.h"

namespace tessaline::test {
namespace {

using modbus::TransactionEvent;

// Each test drives the simulated device through read() and then looks at what the observer put in
// events, in order: events[i] is the i-th attempt on the line, not the i-th read.
class TrafficLogTest : public SimLineFixture {
protected:
    void listen() {
        thread.SetTransactionObserver([this](const TransactionEvent& e) { events.push_back(e); });
    }
    // Returns the link's result as a number: 0 is success, and 2 can be either a timeout or
    // exception code 2, so tests tell those apart by the row's text. The buffer limits bytes to 8.
    int read(int reg, int bytes, std::uint8_t slave = 1) {
        std::uint8_t value[8] = {};
        return modbus::resultNumber(thread.ReadHoldingRegisters(
            value, slave, static_cast<std::uint16_t>(reg), static_cast<std::uint8_t>(bytes)));
    }
    // at() throws when an expected event never arrived, so the test fails instead of reading past
    // the end.
    std::vector<std::string> cells(std::size_t i) const {
        return device::trafficCells(events.at(i));
    }

    std::vector<TransactionEvent> events;
};

TEST_F(TrafficLogTest, SuccessGivesOneRowWithBothFrames) {
    startDevice();
    listen();
    ASSERT_EQ(read(165, 3), 0);
    ASSERT_EQ(events.size(), 1u);
    const std::vector<std::string> row = cells(0);
    EXPECT_EQ(row[1], "1");
    EXPECT_EQ(row[2], "3");
    EXPECT_EQ(row[3], "165");
    // The count is in registers of two bytes each, so the 3 bytes asked for become 2 registers.
    EXPECT_EQ(row[4], "2");
    EXPECT_EQ(row[5], "1");
    EXPECT_EQ(row[6], "Success");
    // Slave 01, function 03, register 00 A5 (165), count 00 02, then the two CRC bytes.
    EXPECT_EQ(row[8], "01 03 00 A5 00 02 D4 28");
    EXPECT_EQ(row[9].substr(0, 9), "01 03 04 ");
    EXPECT_FALSE(device::isError(events[0]));
    // The time column fills the first 12 characters, so the tab after it is at index 12.
    EXPECT_EQ(device::trafficLine(events[0]).find("\t1\t3\t165\t2\t1\tSuccess\t"), 12u);
}

TEST_F(TrafficLogTest, EachAttemptOfATimedOutReadIsARow) {
    startDevice();
    thread.SetTries(3);
    listen();
    // The device answers at address 1, so a read from slave 9 uses up all three tries.
    EXPECT_EQ(read(165, 3, 9), 2);
    ASSERT_EQ(events.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cells(i)[5], std::to_string(i + 1));
        EXPECT_EQ(cells(i)[6], "Response Timed Out");
        EXPECT_EQ(cells(i)[9], "");
        EXPECT_TRUE(device::isError(events[i]));
        EXPECT_GE(events[i].duration, std::chrono::milliseconds(100));
    }
}

TEST_F(TrafficLogTest, ChecksumErrorAndExceptionStandOut) {
    sim::SimulatorOptions device;
    device.server.faults.corrupt.every = 2;  // the second transaction's reply is spoilt
    startDevice(device);
    listen();
    EXPECT_EQ(read(165, 3), 0);
    // Three reads give three events in all, so the spoilt reply is not retried. The third
    // transaction is not spoilt and its exception arrives intact.
    EXPECT_NE(read(165, 3), 0);
    EXPECT_EQ(read(60000, 2), 2);  // no such register: an exception reply
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(cells(1)[6], "Corrupted Structure");
    EXPECT_NE(cells(1)[9], "");
    EXPECT_EQ(cells(2)[6], "Reading not possible (ErrorCode: 2)");
    // An exception reply repeats the function code with its high bit set: 03 becomes 83.
    EXPECT_EQ(cells(2)[9].substr(0, 6), "01 83 ");
    EXPECT_TRUE(device::isError(events[1]));
    EXPECT_TRUE(device::isError(events[2]));
    EXPECT_EQ(device::trafficCsvHeader(),
              "Time;Slave;Function;Register;Count;Attempt;Result;Duration (ms);Request;Reply");
    EXPECT_EQ(device::trafficCsvLine(events[2]).substr(12, 21), ";1;3;60000;1;1;Readin");
}

TEST_F(TrafficLogTest, NothingIsCollectedWithoutAnObserver) {
    startDevice();
    EXPECT_FALSE(thread.HasTransactionObserver());
    listen();
    EXPECT_TRUE(thread.HasTransactionObserver());
    thread.SetTransactionObserver(nullptr);
    EXPECT_FALSE(thread.HasTransactionObserver());
    ASSERT_EQ(read(165, 3), 0);
    EXPECT_TRUE(events.empty());
}

// ASCII frames are text on the line and are shown as such; RTU frames as hex bytes.
TEST(TrafficFrameTextTest, AsciiFramesShowAsTextWithTheLineEndNamed) {
    const std::string request = ":010300A50002B5\r\n";
    TransactionEvent event;
    event.framing = modbus::Framing::Ascii;
    event.request.assign(request.begin(), request.end());
    // The zero byte in the middle must show as <00> and not cut the text short.
    event.reply = {':', '0', '1', 0x00, '\r', '\n'};
    std::vector<std::string> row = device::trafficCells(event);
    EXPECT_EQ(row[8], ":010300A50002B5<CR><LF>");
    EXPECT_EQ(row[9], ":01<00><CR><LF>");
    // The same event is reused, so only the framing decides between text and hex.
    event.framing = modbus::Framing::Rtu;
    event.request = {0x01, 0x03};
    row = device::trafficCells(event);
    EXPECT_EQ(row[8], "01 03");
}

TEST(TrafficLogCapTest, KeepsTheLastTenThousandRows) {
    device::TrafficLog log;
    TransactionEvent event;
    for (int i = 0; i < 10000; ++i) {
        event.startRegister = i;
        EXPECT_FALSE(log.add(event));
    }
    event.startRegister = 10000;
    // The 10001st row pushes out the oldest, register 0, and add() reports that by returning true;
    // the front row is then register 1.
    EXPECT_TRUE(log.add(event));
    ASSERT_EQ(log.rows().size(), 10000u);
    EXPECT_EQ(log.rows().front().startRegister, 1);
    EXPECT_EQ(log.rows().back().startRegister, 10000);
    log.clear();
    EXPECT_TRUE(log.rows().empty());
}

}  // namespace
}  // namespace tessaline::test
