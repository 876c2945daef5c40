// tessaline-cli's interface: options, exit statuses and output, over a pseudo-terminal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "ScriptedPeer.h"
#include "cli/CliOptions.h"
#include "cli/CliRunner.h"
#include "link/ModbusFrame.h"

namespace tessaline::cli {
namespace {

using test::Bytes;
using test::ScriptedPeer;

// Drives the command in-process, with string streams in place of standard output and error, and
// compares exit status and text. Option tests hand a split line to parseCliArguments and inspect
// the result, while usage errors go through runCli, since its status and the usage text are part
// of what callers see. Transaction tests queue the peer's reply and then run a command on the
// peer's path; the run blocks until it is done, so a reply has to be queued before it. The
// splitting is at white space only: no argument can hold a blank, and an empty line gives no
// arguments at all.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(CliOptions, DefaultsAndEveryOption) {
    const CliParse plain = parseCliArguments(words("read --port COM3 --register 40 --bytes 4"));
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plain.options->port, 3);
    EXPECT_EQ(plain.options->slave, 1);
    EXPECT_EQ(plain.options->settings.framing, modbus::Framing::Rtu);
    // The line settings are held as codes, not as rates or bit counts: the default speed is 3, and
    // 14400 below gives 4.
    EXPECT_EQ(plain.options->settings.line.speed, 3);
    EXPECT_EQ(plain.options->settings.tries, 3);
    EXPECT_EQ(plain.options->settings.responseTimeout, 500);
    EXPECT_EQ(plain.options->settings.rtuTimeout, 0);
    EXPECT_TRUE(plain.options->settings.endOnLength);

    // Values at the ends of their ranges, such as register 65535 and slave 247, have to pass. Both
    // spellings of an option with a value occur, "--timeout 9999" and "--rtu-timeout=20".
    const CliParse full = parseCliArguments(
        words("write --device /dev/x --register 65535 --bytes 3 --value 0x10203 --slave 247 "
              "--protocol ascii --speed 14400 --parity odd --databits 7 --stopbits 2 --tries 10 "
              "--timeout 9999 --rtu-timeout=20 --qv7 --trace --no-end-on-length"));
    ASSERT_TRUE(full.options) << full.error;
    const CliOptions& o = *full.options;
    EXPECT_EQ(o.device, "/dev/x");
    EXPECT_EQ(o.startRegister, 65535);
    // The value is kept least significant byte first and is exactly --bytes long: 0x10203 in three
    // bytes becomes 03 02 01.
    EXPECT_EQ(o.value, (Bytes{0x03, 0x02, 0x01}));
    EXPECT_EQ(o.slave, 247);
    EXPECT_EQ(o.settings.framing, modbus::Framing::Ascii);
    EXPECT_EQ(o.settings.line.speed, 4);
    EXPECT_EQ(o.settings.line.parity, 2);
    EXPECT_EQ(o.settings.line.dataBits, 1);
    EXPECT_EQ(o.settings.line.stopBits, 1);
    EXPECT_EQ(o.settings.tries, 10);
    EXPECT_EQ(o.settings.responseTimeout, 9999);
    EXPECT_EQ(o.settings.rtuTimeout, 20);
    EXPECT_TRUE(o.settings.qv7 && o.trace);
    EXPECT_FALSE(o.settings.endOnLength);

    const CliParse decimal = parseCliArguments(
        words("write --port COM1 --register 0 --bytes 8 --value 18446744073709551615"));
    ASSERT_TRUE(decimal.options) << decimal.error;
    // 18446744073709551615 is 2^64 - 1, the largest value eight bytes hold, so a decimal has to be
    // parsed without a sign or every byte would not be FF.
    EXPECT_EQ(decimal.options->value, Bytes(8, 0xFF));
}

TEST(CliOptions, UsageErrors) {
    // Most lines spoil one thing in an otherwise complete command, so that a failure points at one
    // check. With --bytes 2 the largest value is 65535, hence 65536 and 0x10000 are both refused
    // instead of being cut to 0.
    const char* const lines[] = {
        "",
        "erase --port COM1 --register 1 --bytes 1",
        "read --register 1 --bytes 1",
        "read --port COM1 --device /dev/x --register 1 --bytes 1",
        "read --port COM0 --register 1 --bytes 1",
        "read --port COM1 --bytes 1",
        "read --port COM1 --register 65536 --bytes 1",
        "read --port COM1 --register 1 --bytes 0",
        "read --port COM1 --register 1 --bytes 256",
        "read --port COM1 --register 1 --bytes 2 --slave 0",
        "read --port COM1 --register 1 --bytes 2 --protocol tcp",
        "read --port COM1 --register 1 --bytes 2 --speed 9601",
        "read --port COM1 --register 1 --bytes 2 --parity mark",
        "read --port COM1 --register 1 --bytes 2 --databits 6",
        "read --port COM1 --register 1 --bytes 2 --stopbits 3",
        "read --port COM1 --register 1 --bytes 2 --tries 11",
        "read --port COM1 --register 1 --bytes 2 --tries 0",
        "read --port COM1 --register 1 --bytes 2 --timeout 0",
        "read --port COM1 --register 1 --bytes 2 --rtu-timeout 10000",
        "read --port COM1 --register 1 --bytes 2 --value 1",
        "read --port COM1 --register 1 --bytes 2 --slave",
        "read --port COM1 --register 1 --bytes 2 --verbose",
        "read --port COM1 --register 1 --bytes 2 --trace=yes",
        "write --port COM1 --register 1 --bytes 2",
        "write --port COM1 --register 1 --bytes 2 --value 65536",
        "write --port COM1 --register 1 --bytes 2 --value 0x10000",
        "write --port COM1 --register 1 --bytes 2 --value -1",
        "write --port COM1 --register 1 --bytes 2 --value 0x",
        "write --port COM1 --register 1 --bytes 2 --value 12a",
        "write --port COM1 --register 1 --bytes 247 --value 1",
        "serve --slave 3",
        "serve --http-port 0",
        "serve --http-port 65536",
        "serve --port COM1 --device /dev/x",
    };
    for (const char* line : lines) {
        // Fresh streams for each line keep the usage text of an earlier line from satisfying the
        // check for this one.
        std::ostringstream out, err;
        EXPECT_EQ(runCli(words(line), out, err), kExitUsage) << line;
        EXPECT_NE(err.str().find("usage:"), std::string::npos) << line;
        // Usage goes to the error stream alone, so a script that captures the output never takes
        // it for a value.
        EXPECT_TRUE(out.str().empty()) << line;
    }
}

TEST(CliOptions, HelpPrintsTheUsage) {
    std::ostringstream out, err;
    EXPECT_EQ(runCli({"--help"}, out, err), kExitSuccess);
    EXPECT_EQ(out.str(), cliUsage());
}

TEST(CliOptions, VersionSaysWhereTheFilesAre) {
    // The first case sets only the folder and so relies on the defaults of the other members,
    // which have to mean a portable installation. In the second the line names the files' folder,
    // not the log folder.
    const struct {
        CliEnvironment environment;
        const char* files;
    } cases[] = {
        {{"/opt/tessaline"}, "Files: portable: /opt/tessaline\n"},
        {{"/home/ann/.config/tessaline", app::InstallKind::Installed, "/home/ann/logs"},
         "Files: installed: /home/ann/.config/tessaline\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(runCli({"--version"}, out, err, c.environment), kExitSuccess);
        EXPECT_EQ(out.str(), "tessaline-cli 1.0.0\n" + std::string(c.files));
    }
}

TEST(CliOutput, ReadValues) {
    EXPECT_EQ(formatReadValue({0x05, 0x00, 0x00, 0x00}), "5");
    EXPECT_EQ(formatReadValue(Bytes(8, 0xFF)), "18446744073709551615");
    // Eight bytes are the most that print as a decimal number. A ninth turns the output into hex
    // bytes, most significant first, the reverse of the order they are stored in.
    EXPECT_EQ(formatReadValue({1, 2, 3, 4, 5, 6, 7, 8, 0xAB}), "AB 08 07 06 05 04 03 02 01");
}

// Runs commands against a scripted peer. The streams belong to the fixture and collect the text of
// all runs in a test, so a second run needs its stream emptied first if its text is compared
// whole.
class CliRunTest : public ::testing::Test {
protected:
    int run(const std::string& line) {
        return runCli(words(line + " --device " + peer_.path() + " --rtu-timeout 30"), out_, err_);
    }
    // Appends the RTU checksum to the given bytes. The framing is the same in both directions, so
    // the function for requests serves to build replies too.
    static Bytes rtu(const Bytes& binary) {
        return modbus::frameRequest(binary, modbus::Framing::Rtu);
    }

    ScriptedPeer peer_;
    std::ostringstream out_, err_;
};

TEST_F(CliRunTest, ReadPrintsTheValue) {
    // Registers arrive high word first here: 00 01 00 02 is 1 * 65536 + 2 = 65538.
    peer_.answer(rtu({1, 3, 4, 0x00, 0x01, 0x00, 0x02}));
    EXPECT_EQ(run("read --register 2 --bytes 4 --trace"), kExitSuccess);
    EXPECT_EQ(out_.str(), "65538\n");
    // The trace goes to the error stream and leaves the value alone on the output. Four bytes are
    // asked for as two registers, the 00 02 before the checksum.
    EXPECT_EQ(err_.str(),
              "S= 01 03 00 02 00 02 65 CB \r\nR= 01 03 04 00 01 00 02 2A 32 \r\nSuccess\n");
}

TEST_F(CliRunTest, WriteSendsTheValueAndPrintsNothing) {
    peer_.answer(":0A1000200001C5\r\n");
    EXPECT_EQ(run("write --register 32 --bytes 1 --value 0x55 --slave 10 --protocol ascii"),
              kExitSuccess);
    // Slave 10 is 0A and register 32 is 0020. The single byte 0x55 is padded to a whole register,
    // 0055, because Modbus writes registers, not bytes.
    const std::string request = ":0A10002000010200556E\r\n";
    EXPECT_EQ(peer_.requests(1)[0], Bytes(request.begin(), request.end()));
    EXPECT_TRUE(out_.str().empty());
    EXPECT_TRUE(err_.str().empty()) << err_.str();
}

TEST_F(CliRunTest, FailedTransactionGivesItsResultText) {
    // 0x83 is function 3 with the top bit set, which marks an exception reply; the 2 after it is
    // the code that the result text shows.
    peer_.answer(rtu({1, 0x83, 2}));
    EXPECT_EQ(run("read --register 2 --bytes 4"), kExitFailed);
    EXPECT_EQ(err_.str(), "Last Result: Reading not possible (ErrorCode: 2)\n");
    EXPECT_TRUE(out_.str().empty());

    // No reply is queued for this run, so it has to time out; one try of 100 ms keeps the wait
    // short.
    err_.str("");
    EXPECT_EQ(run("read --register 2 --bytes 4 --tries 1 --timeout 100"), kExitFailed);
    EXPECT_EQ(err_.str(), "Last Result: Response Timed Out\n");
}

// A reply in two parts 80 ms apart, more than the 30 ms RTU time-out: whole by default,
// cut when replies end by silence.
TEST_F(CliRunTest, RepliesEndByLengthUnlessAskedOtherwise) {
    // The reply is nine bytes long, and its third byte already tells so: 3 bytes of head, 4 of
    // data and 2 of checksum. That is how a read can wait across the gap.
    const Bytes reply = rtu({1, 3, 4, 0x00, 0x01, 0x00, 0x02});
    peer_.answerInTwoParts(reply, 4, std::chrono::milliseconds(80));
    EXPECT_EQ(run("read --register 2 --bytes 4 --tries 1"), kExitSuccess);
    EXPECT_EQ(out_.str(), "65538\n");

    peer_.answerInTwoParts(reply, 4, std::chrono::milliseconds(80));
    EXPECT_EQ(run("read --register 2 --bytes 4 --tries 1 --no-end-on-length"), kExitFailed);
    // Only the error text is compared, as out_ still holds the value printed by the first run.
    EXPECT_EQ(err_.str(), "Last Result: Corrupted Structure\n");
}

TEST(CliRun, PortThatDoesNotOpen) {
    std::ostringstream out, err;
    EXPECT_EQ(runCli(words("read --device /nonexistent/tty --register 1 --bytes 2"), out, err),
              kExitNoPort);
    // The rest is the system's own text ("No such file or directory", "Path not found").
    EXPECT_THAT(err.str(), ::testing::StartsWith("tessaline-cli: cannot open /nonexistent/tty: "));
    // Longer than the bare prefix means that some reason follows, without tying the test to one
    // system's wording.
    EXPECT_GT(err.str().size(),
              std::string("tessaline-cli: cannot open /nonexistent/tty: \n").size());
}

}  // namespace
}  // namespace tessaline::cli
