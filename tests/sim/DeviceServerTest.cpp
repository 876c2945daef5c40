// The device served on a virtual line, spoken to with raw frames.

#include <gtest/gtest.h>

#include <thread>

#include "model/DeviceCommands.h"
#include "sim/DeviceServer.h"
#include "sim/Simulator.h"
#include "sim/VirtualSerialPort.h"

namespace tessaline::sim {
namespace {

using namespace std::chrono_literals;

// It must also stay below the 300 ms restart silence and the 400 ms late reply used below, or
// those tests would catch the answer while they expect silence.
constexpr int kSilentWaitMs = 200;   // long enough to be sure nothing is coming
constexpr int kAnswerWaitMs = 3000;  // generous, for a reply that should come

// The high byte of the count is fixed at 0, so a count above 255 would be cut to its low byte.
Bytes readFrame(std::uint8_t address, std::uint16_t start, std::uint16_t count,
                Framing framing = Framing::Rtu) {
    return encodeFrame(framing,
                       {address, 0x03, static_cast<std::uint8_t>(start >> 8),
                        static_cast<std::uint8_t>(start), 0, static_cast<std::uint8_t>(count)});
}

// Writes one register with the function for several: a count of 1, 2 bytes of data, then the value
// with its high byte first.
Bytes writeFrame(std::uint8_t address, std::uint16_t start, std::uint16_t value,
                 Framing framing = Framing::Rtu) {
    return encodeFrame(
        framing,
        {address, 0x10, static_cast<std::uint8_t>(start >> 8), static_cast<std::uint8_t>(start), 0,
         1, 2, static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

// Runs a simulator on a virtual line and plays the master at the other end. Each test calls
// start() first, since the simulator and the port do not exist before it.
class DeviceServerTest : public ::testing::Test {
protected:
    void start(const SimulatorOptions& options = {}) {
        simulator_ = Simulator::onVirtualLine(options, "server-test");
        std::string error;
        port_ = openVirtualPort(simulator_->portPath(), error);
        ASSERT_TRUE(port_) << error;
        // The port gets the default line settings whatever the options say, so a test that changes
        // the device's line must set the port to match.
        port_->applyLineSettings(LineSettings{});
    }
    // Sends a frame and returns what came back within `totalMs`.
    Bytes exchange(const Bytes& frame, int totalMs = kAnswerWaitMs) {
        // Drops what is left from an earlier exchange, so that an old reply is not taken for the
        // answer to this frame.
        port_->discardInput();
        port_->write(frame.data(), frame.size());
        return receive(totalMs);
    }
    // Unlike exchange(), this does not discard input first, so it can collect a reply that is
    // already waiting.
    Bytes receive(int totalMs) {
        port_->setReadTimeouts(30, totalMs);
        std::uint8_t buffer[512];
        const long n = port_->read(buffer, sizeof buffer, {});
        // A negative result from read() becomes an empty reply instead of a pointer before the
        // buffer.
        return Bytes(buffer, buffer + std::max(n, 0L));
    }
    // Returns the reply without its framing, so expected bytes start with address and function and
    // carry no checksum. Silence and a damaged reply both give no value; tests that must tell them
    // apart use exchange().
    std::optional<Bytes> answer(const Bytes& frame, Framing framing = Framing::Rtu) {
        return decodeFrame(framing, exchange(frame));
    }

    // Members are destroyed in reverse order, so the port closes before the simulator goes.
    std::unique_ptr<Simulator> simulator_;
    std::unique_ptr<SerialPort> port_;
};

TEST_F(DeviceServerTest, AnswersGoodFramesForItsAddressOnly) {
    SimulatorOptions options;
    options.profile.serialNumber = 0x12D687;
    start(options);
    // The serial number takes three bytes in two registers, with a zero in front: 0x12D687 is read
    // as 00 12 D6 87.
    EXPECT_EQ(answer(readFrame(1, 165, 2)), (Bytes{0x01, 0x03, 0x04, 0x00, 0x12, 0xD6, 0x87}));
    EXPECT_TRUE(exchange(readFrame(2, 165, 2), kSilentWaitMs).empty());
    EXPECT_TRUE(
        exchange(encodeFrame(Framing::Rtu, {1, 3, 0, 165, 0, 2}, true), kSilentWaitMs).empty());
    // A register that does not exist still gets a reply: function 3 with the exception bit, 0x83,
    // and code 2 for an illegal address. It therefore counts as served, and the ignored two are
    // the wrong address and the frame encoded with true.
    EXPECT_EQ(answer(readFrame(1, 9999, 1)), (Bytes{0x01, 0x83, 0x02}));
    EXPECT_EQ(simulator_->counters().served(0x03, 165), 1u);
    EXPECT_EQ(simulator_->counters().served(0x03, 9999), 1u);
    EXPECT_EQ(simulator_->counters().ignored(), 2u);
}

TEST_F(DeviceServerTest, SpeaksAsciiWhenSetTo) {
    SimulatorOptions options;
    options.profile.framing = Framing::Ascii;
    start(options);
    EXPECT_EQ(answer(readFrame(1, 160, 1, Framing::Ascii), Framing::Ascii),
              (Bytes{0x01, 0x03, 0x02, 0x00, 0x36}));
    // Noise before a colon, and a frame that a colon starts over, are both passed by.
    Bytes noisy{'x', ':', '0', '1'};
    const Bytes frame = readFrame(1, 160, 1, Framing::Ascii);
    noisy.insert(noisy.end(), frame.begin(), frame.end());
    EXPECT_TRUE(answer(noisy, Framing::Ascii).has_value());
}

TEST_F(DeviceServerTest, IgnoresAMasterWhoseLineSettingsDiffer) {
    start();
    // Each entry differs from 9600 8N1 in one setting only: speed, data bits, parity, stop bits.
    // All four must match for the device to listen.
    const LineSettings differing[] = {
        {19200, 8, 'N', 1}, {9600, 7, 'N', 1}, {9600, 8, 'E', 1}, {9600, 8, 'N', 2}};
    for (const LineSettings& master : differing) {
        port_->applyLineSettings(master);
        EXPECT_TRUE(exchange(readFrame(1, 160, 1), kSilentWaitMs).empty()) << master.baud;
    }
    // Going back to the matching settings shows that the device was still running and that the
    // silence came from the mismatch.
    port_->applyLineSettings(LineSettings{});
    EXPECT_TRUE(answer(readFrame(1, 160, 1)).has_value());
}

TEST_F(DeviceServerTest, TakesOnNewModbusSettingsAfterAnsweringTheWrite) {
    start();
    // The reply arrives at the old speed, and only then does the device change over. The value 6
    // stands for 38400 baud, as the next exchanges show: silence at the old speed, an answer at
    // the new one.
    EXPECT_EQ(answer(writeFrame(1, 144, 6)), (Bytes{0x01, 0x10, 0x00, 0x90, 0x00, 0x01}));
    EXPECT_TRUE(exchange(readFrame(1, 160, 1), kSilentWaitMs).empty());
    port_->applyLineSettings({38400, 8, 'N', 1});
    EXPECT_TRUE(answer(readFrame(1, 160, 1)).has_value());

    EXPECT_TRUE(answer(writeFrame(1, 146, 2)).has_value());  // to ASCII, answered in RTU
    EXPECT_TRUE(answer(readFrame(1, 160, 1, Framing::Ascii), Framing::Ascii).has_value());
    // The address changes to 9 in the same way: this write is still sent to 1, after which 1 is
    // silent and 9 answers.
    EXPECT_TRUE(answer(writeFrame(1, 145, 9, Framing::Ascii), Framing::Ascii).has_value());
    EXPECT_TRUE(exchange(readFrame(1, 160, 1, Framing::Ascii), kSilentWaitMs).empty());
    EXPECT_TRUE(answer(readFrame(9, 160, 1, Framing::Ascii), Framing::Ascii).has_value());
}

TEST_F(DeviceServerTest, BroadcastWriteIsCarriedOutWithoutReply) {
    start();
    EXPECT_TRUE(exchange(writeFrame(0, 32, 4), kSilentWaitMs).empty());
    // A broadcast has no reply, so reading the register back is the only sign that the write was
    // carried out.
    EXPECT_EQ(answer(readFrame(1, 32, 1)), (Bytes{0x01, 0x03, 0x02, 0x00, 0x04}));
}

TEST_F(DeviceServerTest, OnABusOnlyTheAddressedDeviceAnswersFromItsOwnRegisters) {
    SimulatorOptions options;
    for (std::uint8_t address : {3, 7}) {
        BusDevice device;
        device.profile.address = address;
        // Serial numbers 3000 and 7000 appear in the replies below as 0x0BB8 and 0x1B58, which
        // tells whose registers were read.
        device.profile.serialNumber = address * 1000u;
        options.bus.push_back(device);
    }
    // Faults belong to one device of the bus; this one is at address 7.
    options.bus[1].faults.stopAfterWrites = 1;
    start(options);
    EXPECT_EQ(answer(readFrame(3, 165, 2)), (Bytes{3, 0x03, 0x04, 0x00, 0x00, 0x0B, 0xB8}));
    EXPECT_EQ(answer(readFrame(7, 165, 2)), (Bytes{7, 0x03, 0x04, 0x00, 0x00, 0x1B, 0x58}));
    // With a bus given, nothing answers at address 1, which a single device has by default.
    EXPECT_TRUE(exchange(readFrame(1, 165, 2), kSilentWaitMs).empty());

    // Read before the write to device 3, so that the comparison does not depend on the register's
    // starting value.
    const std::optional<Bytes> before = answer(readFrame(7, 32, 1));
    EXPECT_TRUE(answer(writeFrame(3, 32, 4)).has_value());
    EXPECT_EQ(answer(readFrame(3, 32, 1)), (Bytes{3, 0x03, 0x02, 0x00, 0x04}));
    EXPECT_EQ(answer(readFrame(7, 32, 1)), before) << "the other device keeps its value";

    // The second device falls silent after its first write; the first goes on answering.
    EXPECT_TRUE(answer(writeFrame(7, 32, 4)).has_value());
    EXPECT_TRUE(exchange(readFrame(7, 165, 2), kSilentWaitMs).empty());
    EXPECT_TRUE(answer(readFrame(3, 165, 2)).has_value());
}

TEST_F(DeviceServerTest, RestartingDeviceIsDeafForAWhile) {
    SimulatorOptions options;
    options.server.restartSilence = 300ms;
    start(options);
    EXPECT_TRUE(answer(writeFrame(1, 25, model::kRestartCommand)).has_value());
    EXPECT_TRUE(exchange(readFrame(1, 160, 1), kSilentWaitMs).empty());
    // Longer than the whole 300 ms silence, so the wait suffices without counting the time already
    // spent above.
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(answer(readFrame(1, 160, 1)).has_value());
}

// A fault and what it makes of the first reply. The address and length are looked at only when
// first is Decoded.
struct FaultCase {
    const char* name;
    FaultPlan plan;
    // What the first reply looks like: nothing, undecodable, or decoded and then checked.
    enum { Nothing, Undecodable, Decoded } first;
    std::uint8_t address = 1;
    // Five bytes are address, function, byte count and the two bytes of one register.
    std::size_t length = 5;  // decoded length of the reply to a one-register read
};

// googletest finds this overload by its name and prints the case's name instead of its raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

// The member pointer picks which fault to set, and a rate of every 1 makes it hit from the first
// reply on.
FaultPlan planWith(FaultRate FaultPlan::*rate) {
    FaultPlan plan;
    (plan.*rate).every = 1;
    return plan;
}

class FaultTest : public DeviceServerTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTest, FirstReplyShowsTheFault) {
    SimulatorOptions options;
    options.server.faults = GetParam().plan;
    start(options);
    const Bytes raw = exchange(readFrame(1, 160, 1), kSilentWaitMs);
    // The raw bytes are kept beside the decoded ones, because a missing reply and a corrupt one
    // both decode to nothing.
    const std::optional<Bytes> decoded = decodeFrame(Framing::Rtu, raw);
    switch (GetParam().first) {
        case FaultCase::Nothing:
            EXPECT_TRUE(raw.empty());
            break;
        case FaultCase::Undecodable:
            EXPECT_FALSE(raw.empty());
            EXPECT_FALSE(decoded.has_value());
            break;
        case FaultCase::Decoded:
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(decoded->at(0), GetParam().address);
            EXPECT_EQ(decoded->size(), GetParam().length);
            break;
    }
}

// A late reply counts as nothing here because the silent wait ends before it comes. The extra
// bytes make 5 into 7, and the frame still decodes, so only its length gives the fault away.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    ::testing::Values(
        FaultCase{"Lost", planWith(&FaultPlan::lost), FaultCase::Nothing},
        FaultCase{"Late", planWith(&FaultPlan::late), FaultCase::Nothing},
        FaultCase{"Corrupt", planWith(&FaultPlan::corrupt), FaultCase::Undecodable},
        FaultCase{"OtherAddress", planWith(&FaultPlan::otherAddress), FaultCase::Decoded, 2},
        FaultCase{"ExtraBytes", planWith(&FaultPlan::extraBytes), FaultCase::Decoded, 1, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceServerTest, LateReplyStillComes) {
    SimulatorOptions options;
    options.server.faults.late.every = 1;
    options.server.faults.lateBy = 400ms;
    start(options);
    EXPECT_TRUE(exchange(readFrame(1, 160, 1), kSilentWaitMs).empty());
    // Waits until the simulator has counted the reply as sent. The read after it must be
    // receive(), since exchange() would discard that reply and send another request.
    ASSERT_TRUE(simulator_->counters().waitForReplies(1, std::chrono::milliseconds(kAnswerWaitMs)));
    EXPECT_TRUE(decodeFrame(Framing::Rtu, receive(kAnswerWaitMs)).has_value());
}

// Requests 1 and 3 are answered and 2 is lost, though it still counts as served. The fourth would
// be lost by the every-second rule too, so it is the count staying at 3 that shows the stop.
TEST_F(DeviceServerTest, EveryNthFaultAndStopAfter) {
    SimulatorOptions options;
    options.server.faults.lost.every = 2;
    options.server.faults.stopAfter = 3;
    start(options);
    EXPECT_TRUE(answer(readFrame(1, 160, 1)).has_value());
    EXPECT_TRUE(exchange(readFrame(1, 160, 1), kSilentWaitMs).empty());
    EXPECT_TRUE(answer(readFrame(1, 160, 1)).has_value());
    EXPECT_TRUE(exchange(readFrame(1, 160, 1), kSilentWaitMs).empty());  // stopped
    EXPECT_EQ(simulator_->counters().served(), 3u);
}

// Two injectors with the same plan must agree on each request. About 100 of 200 are expected at a
// fraction of 0.5; the wide limits of 50 and 150 only rule out a rate that is ignored or far off.
TEST(FaultInjector, OneSeedGivesOneSequence) {
    FaultPlan plan;
    plan.lost.fraction = 0.5;
    plan.seed = 7;
    FaultInjector first(plan), second(plan);
    int lost = 0;
    for (std::uint64_t n = 1; n <= 200; ++n) {
        const bool hit = first.faultsFor(n).lost;
        EXPECT_EQ(hit, second.faultsFor(n).lost);
        lost += hit;
    }
    EXPECT_GT(lost, 50);
    EXPECT_LT(lost, 150);
}

// Bytes cannot arrive sooner than the line carries them: at 1200 baud the request of 8
// bytes and the reply of 7 take 125 ms.
// A pause within a request (longer than the 3.5-character silence) does not cut it, and
// two requests that come together are answered one after the other.
TEST_F(DeviceServerTest, RequestsAreFramedByTheirLength) {
    start();
    const Bytes request = readFrame(1, 165, 2);
    port_->discardInput();
    port_->write(request.data(), 3);
    // At 9600 baud, 3.5 characters of ten bits last under 4 ms, so a receiver that ended frames by
    // silence would cut the request here.
    std::this_thread::sleep_for(30ms);
    port_->write(request.data() + 3, request.size() - 3);
    EXPECT_EQ(decodeFrame(Framing::Rtu, receive(kAnswerWaitMs)),
              (Bytes{0x01, 0x03, 0x04, 0x00, 0x12, 0xD6, 0x87}));

    Bytes two = request;
    two.insert(two.end(), request.begin(), request.end());
    const Bytes replies = exchange(two);
    // Each reply is 9 bytes: address, function, byte count, four of data and two of checksum.
    ASSERT_EQ(replies.size(), 18u);
    EXPECT_EQ(Bytes(replies.begin(), replies.begin() + 9),
              Bytes(replies.begin() + 9, replies.end()));
    // The split request and the two sent together make three, and none ignored means that no piece
    // was taken for a bad frame.
    EXPECT_EQ(simulator_->counters().served(0x03, 165), 3u);
    EXPECT_EQ(simulator_->counters().ignored(), 0u);
}

TEST_F(DeviceServerTest, WireTimeHoldsTheReplyToTheLineSpeed) {
    SimulatorOptions options;
    options.profile.line.baud = 1200;
    options.server.wireTime = true;
    start(options);
    port_->applyLineSettings({1200, 8, 'N', 1});
    const auto began = std::chrono::steady_clock::now();
    EXPECT_TRUE(answer(readFrame(1, 160, 1)).has_value());
    // Ten bits a character make 150 bits for the 15 bytes, which is 125 ms at 1200 baud. Only the
    // lower limit is checked, since a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - began, 125ms);
}

}  // namespace
}  // namespace tessaline::sim
