// mbpoll, a Modbus master written by others, reads and writes the simulated device over
// its pseudo-terminal in RTU and through its Modbus TCP server: the device's framing is
// checked by a master it shares no code with.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "sim/Simulator.h"
#include "support/Platform.h"

namespace tessaline::sim {
namespace {

// Runs the mbpoll command through a shell and judges the device by searching the printed text for
// expected pieces. The fixture starts a fresh simulator on a pseudo-terminal for each test, and
// its helper turns arguments into a command line and returns what the command printed. Tests that
// write also ask the simulator's counters which function and start register reached it, since the
// printed text alone would not show that. The last test starts a second simulator on a TCP port
// and has its own helper for it.
bool haveMbpoll() { return std::system("command -v mbpoll >/dev/null 2>&1") == 0; }

class MbpollTest : public ::testing::Test {
protected:
    void SetUp() override {
        TESSALINE_SKIP_ON_WINDOWS("mbpoll and the device's pseudo-terminal are Linux programs");
        if (!haveMbpoll()) GTEST_SKIP() << "mbpoll is not installed";
        SimulatorOptions options;
        options.profile.model = *parseModelName("T054-P-QD");
        options.profile.serialNumber = 1234567;  // 0x12D687
        std::string error;
        simulator_ = Simulator::onPty(options, error);
        // A fatal failure or a skip in SetUp keeps the test body from running, so the tests may
        // use the pointer unchecked.
        ASSERT_TRUE(simulator_) << error;
    }
    // mbpoll at the device's settings, registers numbered from 0, one poll; its output.
    std::string mbpoll(const std::string& arguments, const std::string& speed = "9600") {
        // Standard error is folded in so that messages are searched as well as values. Values to
        // write follow the device path in the arguments.
        const std::string command =
            "mbpoll -m rtu -b " + speed + " -P none -a 1 -0 -1 -o 1 " + arguments + " 2>&1";
        // The exit status is dropped by the deleter. If popen fails the loop is passed over and
        // the output stays empty, which then fails the caller's search.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string output;
        char buffer[256];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
        return output;
    }
    std::string device() const { return simulator_->portPath(); }

    std::unique_ptr<Simulator> simulator_;
};

void expectHas(const std::string& output, const std::string& piece) {
    EXPECT_NE(output.find(piece), std::string::npos) << "missing \"" << piece << "\" in\n"
                                                     << output;
}

TEST_F(MbpollTest, ReadsIdentityValuesOfOddWidths) {
    // 0x12D687 is padded in front to 00 12 D6 87, so the registers read 0x0012 = 18 and 0xD687 =
    // 54919.
    const std::string serial = mbpoll("-r 165 -c 2 " + device());  // 3 bytes on 2 registers
    expectHas(serial, "[165]: \t18");
    expectHas(serial, "[166]: \t54919");
    expectHas(mbpoll("-r 173 " + device()), "[173]: \t80");  // 'P', one byte
    expectHas(mbpoll("-r 160 " + device()), "[160]: \t54");
}

TEST_F(MbpollTest, WritesValuesAndReadsThemBack) {
    expectHas(mbpoll("-r 32 " + device() + " 3 2"), "Written 2 references");    // two 1-byte values
    // 1 and 515 are 0x0001 and 0x0203, the bytes 01 02 03 behind a zero pad. They all differ, so a
    // swapped order would show in the values read back.
    expectHas(mbpoll("-r 34 " + device() + " 1 515"), "Written 2 references");  // one 3-byte value
    expectHas(mbpoll("-r 47 " + device() + " 2"), "Written 1 references");      // function 6
    const std::string back = mbpoll("-r 32 -c 4 " + device());
    expectHas(back, "[32]: \t3");
    expectHas(back, "[33]: \t2");
    expectHas(back, "[34]: \t1");
    expectHas(back, "[35]: \t515");
    expectHas(mbpoll("-r 47 " + device()), "[47]: \t2");
    // Counted by function and start register: the write at 34 does not add to this figure, and a
    // request sent twice would make it 2.
    EXPECT_EQ(simulator_->counters().served(0x10, 32), 1u);
    EXPECT_EQ(simulator_->counters().served(0x06, 47), 1u);
}

TEST_F(MbpollTest, GetsExceptionsForUnknownRegistersAndRefusedValues) {
    expectHas(mbpoll("-r 36 " + device()), "Illegal data address");
    expectHas(mbpoll("-r 32 " + device() + " 11"), "Illegal data value");  // 11 units only
    // Still the factory value, so the refused write left nothing behind.
    expectHas(mbpoll("-r 32 " + device()), "[32]: \t1");
}

TEST_F(MbpollTest, GetsNoAnswerAtAnotherSpeed) {
    expectHas(mbpoll("-r 160 " + device(), "19200"), "timed out");
}

TEST_F(MbpollTest, ReadsAndWritesOverModbusTcp) {
    SimulatorOptions options;
    options.profile.model = *parseModelName("T054-P-QD");
    options.profile.serialNumber = 1234567;
    options.server.mbap = true;
    std::string error;
    const auto gateway = Simulator::onTcp(options, "127.0.0.1", 0, error);
    ASSERT_TRUE(gateway) << error;
    // Port 0 lets the system choose a free port, so the real number is taken from what follows the
    // last colon of the path.
    const std::string port = gateway->portPath().substr(gateway->portPath().rfind(':') + 1);
    // Values come after the host, which is why they are a separate argument here.
    const auto tcp = [&port](const std::string& arguments, const std::string& values = "") {
        const std::string command = "mbpoll -m tcp -p " + port + " -a 1 -0 -1 " + arguments +
                                    " 127.0.0.1 " + values + " 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string output;
        char buffer[256];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
        return output;
    };
    const std::string serial = tcp("-r 165 -c 2");
    expectHas(serial, "[165]: \t18");
    expectHas(serial, "[166]: \t54919");
    expectHas(tcp("-r 32", "3 2"), "Written 2 references");
    expectHas(tcp("-r 32"), "[32]: \t3");
    expectHas(tcp("-r 36"), "Illegal data address");
    EXPECT_EQ(gateway->counters().served(0x10, 32), 1u);
}

}  // namespace
}  // namespace tessaline::sim
