// tessaline-cli scan and the --monitor option against the simulated device on a virtual
// line.

#include <gmock/gmock.h>

#include <sstream>

#include "cli/CliRunner.h"
#include "support/MatchesLine.h"
#include "support/SimLineFixture.h"

namespace tessaline::test {
namespace {

using sim::Framing;
using ::testing::HasSubstr;

// Drives the complete command line in-process through runCli against a device on a virtual line,
// and tells results on standard output apart from progress and monitor lines on standard error. A
// test starts its device first, since run() takes the port path from the simulator and puts it
// behind the command name. Both streams are emptied before a run, so expectations see the latest
// run alone.
class ScanCommandTest : public SimLineFixture {
protected:
    int run(std::vector<std::string> args) {
        thread.ClosePort();  // the command opens the line itself
        // The first element must be the command name: {"scan", "--slave", "17"} becomes {"scan",
        // "--device", path, "--slave", "17"}. An empty list would make begin() + 1 invalid.
        args.insert(args.begin() + 1, {"--device", simulator->portPath()});
        out.str("");
        err.str("");
        return cli::runCli(args, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(ScanCommandTest, PrintsTheDeviceFoundWithItsSettingsAndAddress) {
    startDevice(deviceAt(Framing::Ascii, 19200, 'E', 7, 17));
    // One speed, one protocol and one address still leave six attempts, which differ in character
    // format. N,7,1 comes first and fails, E,7,1 answers.
    EXPECT_EQ(run({"scan", "--slave", "17", "--speeds", "19200", "--protocols", "ascii"}), 0)
        << err.str();
    EXPECT_EQ(out.str(), "19200,E,7,1 ASCII, slave 17, serial number 1234567\n");
    EXPECT_THAT(err.str(), HasSubstr("Trying 19200,N,7,1 ASCII, slave 17 (1 of 6)\n"));

    // With the character format fixed, the addresses 16 to 18 make three attempts. Slave 18 is
    // still tried after 17 has answered, so a hit does not end the scan.
    EXPECT_EQ(run({"scan", "--protocol", "ascii", "--speed", "19200", "--parity", "even",
                   "--databits", "7", "--speeds", "19200", "--addresses", "16-18"}),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "19200,E,7,1 ASCII, slave 17, serial number 1234567\n");
    EXPECT_THAT(err.str(), HasSubstr("slave 18 (3 of 3)"));
}

TEST_F(ScanCommandTest, NoDeviceExitsTwoAndUsageErrorsSixtyFour) {
    startDevice(deviceAt(Framing::Rtu, 9600, 'N', 8, 5));
    EXPECT_EQ(run({"scan", "--speeds", "38400", "--protocols", "rtu"}), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_THAT(err.str(), HasSubstr("No device answered."));
    // The address ranges start below 1, run backwards, or pass 247, the highest Modbus slave
    // address.
    for (const char* bad : {"--addresses=0-5", "--addresses=9-3", "--addresses=1-248",
                            "--speeds=57600", "--speeds=14400", "--speeds=", "--protocols=tcp"})
        EXPECT_EQ(run({"scan", bad}), cli::kExitUsage) << bad;
}

TEST_F(ScanCommandTest, MonitorPrintsEachAttemptOnStandardError) {
    startDevice();
    EXPECT_EQ(run({"read", "--register", "165", "--bytes", "3", "--monitor"}), 0) << err.str();
    EXPECT_EQ(out.str(), "1234567\n");
    // Three bytes need two registers, so the request is slave 01, function 03, register 00 A5
    // (165), count 00 02 and the CRC; the reply announces 04 data bytes.
    EXPECT_THAT(err.str(), MatchesLine("[0-9:.]+\t1\t3\t165\t2\t1\tSuccess\t[0-9.]+\t01 03 00 A5 "
                                       "00 02 D4 28\t01 03 04 [0-9A-F ]+\n"));
    EXPECT_EQ(run({"read", "--register", "165", "--bytes", "3", "--slave", "4", "--tries", "2",
                   "--timeout", "50", "--monitor"}),
              2);
    // Two tries must give two timed-out lines, numbered 1 or 2; the tail of the pattern lets the
    // command's own error text follow.
    EXPECT_THAT(
        err.str(),
        MatchesLine("([^\n]*\t4\t3\t165\t2\t[12]\tResponse Timed Out\t[^\n]*\n){2}[\\s\\S]*"));
}

}  // namespace
}  // namespace tessaline::test
