// tessaline-cli write-config against a simulated device: the window's identification, read
// and write with pop-ups off, a configuration file loaded in between, and the summary and
// exit status.

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "cli/ReadConfigCommand.h"
#include "cli/WriteConfigCommand.h"
#include "support/CliOnDevice.h"
#include "support/MatchesLine.h"

namespace tessaline::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

using WriteConfigCommand = CliOnDevice;

// The serial number 12345 is printed padded to seven digits, in the summary as well as in the
// backup's file name, which also carries the version 01:02:03 as 010203.
TEST_F(WriteConfigCommand, WritesTheFileAndSaysSo) {
    startDevice("T052-P", 12345);
    saveConfiguration("device.cvc", {{"TAG", "4711"}});
    EXPECT_EQ(run("write-config", {"--in", "device.cvc"}), cli::kExitConfigWritten) << err.str();
    // The backup's date and time are matched by their digits alone and both path separators are
    // accepted, so the pattern holds for a run at another time or on another platform.
    EXPECT_THAT(
        out.str(),
        MatchesLine("Device: serial number 0012345, model T052-P, version 01:02:03\n"
                    "Parameters written: 35\nParameters failed: 0\nParameters not verified: 0\n"
                    "Backup: .*[/\\\\]backups[/\\\\]T052-P_010203_0012345_[0-9]{8}-[0-9]{6}\\.cvc\n"
                    "Log file: none\n"));
    EXPECT_EQ(err.str(), "");
    // The summary alone would not prove that the file's value arrived: the tag 4711 has to be
    // among the requests, as a write to register 170.
    EXPECT_TRUE(wrote(170, 4711));
}

// A parameter the device does not take is counted and logged, and the remaining ones are still
// sent: 34 written and 1 failed make up the 35 of a complete write to this model.
TEST_F(WriteConfigCommand, LogsFailedParametersAndGoesOn) {
    startDevice("T052-P");
    saveConfiguration("device.cvc", {});
    faults->fail(kWriteFunction, 48, 2);  // Flowrate - Unit
    EXPECT_EQ(run("write-config", {"--in", "device.cvc"}), cli::kExitConfigPartlyWritten);
    EXPECT_THAT(out.str(), HasSubstr("Parameters written: 34\nParameters failed: 1\n"));
    // Only the start of the path is compared, so the test does not depend on how the log's name
    // ends.
    EXPECT_THAT(out.str(),
                HasSubstr("Log file: " + (std::filesystem::current_path() / "WriteLog").string()));
    EXPECT_TRUE(wrote(1272, 0)) << "the write went on to the end";
}

// The address and parity change the very link the command is using. The exit status for a complete
// write is reached only if the command changes its own side too and goes on talking to slave 7
// with the new parity; PARITY 2 shows up as the O in the link settings.
TEST_F(WriteConfigCommand, TheLinkFollowsANewAddressAndParity) {
    startDevice("T052-P");
    saveConfiguration("device.cvc", {{"ADDRESS", "7"}, {"PARITY", "2"}});
    EXPECT_EQ(run("write-config", {"--in", "device.cvc"}), cli::kExitConfigWritten) << err.str();
    EXPECT_THAT(out.str(),
                HasSubstr("Log file: none\nLink settings now: 9600,O,8,1 RTU, slave 7\n"));
}

// Nothing answers after Mode "Off": no runtime read, no read-back (so nothing verified),
// and a way back.
TEST_F(WriteConfigCommand, SwitchingModbusOffSaysHowToReachTheDeviceAgain) {
    startDevice("T052-P");
    saveConfiguration("off.cvc", {{"PROTOCOL", "0"}});
    EXPECT_EQ(run("write-config", {"--in", "off.cvc"}), cli::kExitConfigPartlyWritten) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("Runtime values: not read, the device no longer answers on "
                                     "this link (Modbus off)\n"));
    EXPECT_THAT(err.str(), HasSubstr("To reach it again, switch Modbus on at the device itself"));
    // The write of 0 to register 146 has to be the very last request: anything sent after it would
    // go unanswered, and any parameter still waiting to be written would be lost.
    EXPECT_EQ(faults->sent().back(), (SentRequest{kWriteFunction, 146, 0}));
}

// The line lost at the end of a write: the exit status says the write did not finish,
// the backup is there, and once the line is back the same command works.
TEST_F(WriteConfigCommand, TheLineLostAtTheClosingReadEndsTheWriteUnfinished) {
    startDevice("T052-P");
    saveConfiguration("device.cvc", {{"TAG", "4711"}});
    // The list of requests also holds what was sent before this point, so the length of one run is
    // a difference of two sizes.
    const std::size_t before = faults->sent().size();
    // This first run only measures how many requests a complete write takes. It has to use the
    // same options as the run that is cut short, because a verification would add requests and
    // move the closing read. A failure here stops the test, since the count would mean nothing.
    ASSERT_EQ(run("write-config", {"--in", "device.cvc", "--no-verify"}), 0) << err.str();
    const auto requests = static_cast<int>(faults->sent().size() - before);
    faults->silenceAfter(requests - 1);  // the last runtime read goes unanswered
    EXPECT_EQ(run("write-config", {"--in", "device.cvc", "--no-verify"}),
              cli::kExitConfigNotWritten);
    // No parameter failed, and still the exit status is the one for a write that did not finish:
    // the count of failures alone does not decide it.
    EXPECT_THAT(out.str(), HasSubstr("Parameters failed: 0\nRuntime values: not read\n"));
    EXPECT_THAT(out.str(), HasSubstr("Backup: "));
    faults->clear();
    EXPECT_EQ(run("write-config", {"--in", "device.cvc", "--no-verify"}), 0) << err.str();
}

// --changed-only sends what differs from the read, and its dry run lists the same plan as
// a full write's; --block-read reads the same configuration in fewer requests.
TEST_F(WriteConfigCommand, ChangedOnlySendsWhatDiffersAndBlockReadsReadTheSame) {
    startDevice("T052-P", 12345);
    saveConfiguration("device.cvc", {{"TAG", "4711"}});
    ASSERT_EQ(run("write-config", {"--in", "device.cvc", "--dry-run"}), 0) << err.str();
    // Kept as a copy, because the next run replaces what out holds.
    const std::string fullPlan = out.str();
    ASSERT_EQ(run("write-config", {"--in", "device.cvc", "--dry-run", "--changed-only"}), 0);
    EXPECT_EQ(out.str(), fullPlan);

    // Taken after the two dry runs, so that only the requests of the real write are looked at.
    std::size_t before = faults->sent().size();
    EXPECT_EQ(run("write-config", {"--in", "device.cvc", "--changed-only", "--block-read"}),
              cli::kExitConfigWritten)
        << err.str();
    std::vector<SentRequest> sent = faults->sent();
    std::vector<std::uint16_t> writes;
    for (auto r = sent.begin() + static_cast<long>(before); r != sent.end(); ++r) {
        if (r->function == kWriteFunction) writes.push_back(r->reg);
    }
    // The tag is the one value that differs from the device, so a single write to register 170
    // goes out, against 35 parameters in a full write.
    EXPECT_THAT(writes, ::testing::ElementsAre(170));
    EXPECT_THAT(out.str(), HasSubstr("Parameters written: 1\n"));

    // Runs read-config with the given options and returns the file's text together with the number
    // of requests the run took.
    const auto readRequests = [&](std::vector<std::string> options) {
        const std::size_t start = faults->sent().size();
        options.insert(options.begin(), {"--out", "read.cvc"});
        EXPECT_EQ(run("read-config", options), 0) << err.str();
        std::ifstream in("read.cvc", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The comparison starts at the first '[', so whatever the file has before it does not
        // count. A file without one makes substr throw, which fails the test too.
        return std::make_pair(text.substr(text.find('[')), faults->sent().size() - start);
    };
    const auto plain = readRequests({});
    const auto blocks = readRequests({"--block-read", "--block-max", "8"});
    EXPECT_EQ(blocks.first, plain.first);
    // Equal files alone would also come out if the option were ignored; the smaller number of
    // requests shows that blocks were really read.
    EXPECT_LT(blocks.second, plain.second);
}

// The file is saved while the T054-A is on the line, which makes it a file for that model.
// Starting the T052-P afterwards creates the mismatch, so the order of these steps matters.
TEST_F(WriteConfigCommand, WritesNothingForAnotherModelOrWithoutADevice) {
    startDevice("T054-A");
    saveConfiguration("analog.cvc", {});
    startDevice("T052-P");
    const std::size_t before = faults->sent().size();
    EXPECT_EQ(run("write-config", {"--in", "analog.cvc"}), cli::kExitConfigNotWritten);
    EXPECT_EQ(err.str(), "tessaline-cli: analog.cvc is not valid for this model (T052-P)\n");
    const std::vector<SentRequest> sent = faults->sent();
    // Reads are allowed here, as the model has to be identified before the file can be refused.
    // What must not appear after the second device was started is a write.
    EXPECT_THAT(std::vector<SentRequest>(sent.begin() + static_cast<long>(before), sent.end()),
                Not(Contains(::testing::Field(&SentRequest::function, kWriteFunction))));

    EXPECT_EQ(run("write-config", {"--in", "missing.cvc"}), cli::kExitConfigNotWritten);
    EXPECT_EQ(err.str(), "tessaline-cli: cannot read missing.cvc\n");

    faults->fail(kReadFunction, 165, 0);  // no identification
    EXPECT_EQ(run("write-config", {"--in", "analog.cvc"}), cli::kExitConfigNotWritten);
    EXPECT_THAT(err.str(), HasSubstr("no device identified"));
}

TEST_F(WriteConfigCommand, RefusesAPortThatDoesNotOpenAndWrongOptions) {
    std::ostringstream o, e;
    // The device path does not exist and the test creates no x.cvc, yet the port is what gets
    // reported.
    EXPECT_EQ(cli::runCli({"write-config", "--device", "/nonexistent/tty", "--in", "x.cvc"}, o, e),
              cli::kExitNoPort);
    EXPECT_THAT(e.str(), HasSubstr("cannot open /nonexistent/tty"));
    // A missing option is reported as wrong usage although this port could not be opened either,
    // so the options are checked first.
    EXPECT_EQ(cli::runCli({"write-config", "--device", "/nonexistent/tty"}, o, e), cli::kExitUsage);
    EXPECT_EQ(cli::runCli({"write-config", "--in", "x.cvc"}, o, e), cli::kExitUsage);
}

}  // namespace
}  // namespace tessaline::test
