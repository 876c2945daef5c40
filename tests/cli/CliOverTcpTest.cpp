// tessaline-cli through a network connection to the simulated device's TCP server, in each
// framing a gateway or serial device server passes on: identify and read the configuration,
// write it back with verification, and read a data log.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>

#include "cli/CliRunner.h"
#include "sim/Simulator.h"
#include "support/Platform.h"
#include "support/ScratchFolder.h"

namespace tessaline::test {
namespace {

using ::testing::HasSubstr;

// Pairs the name given to the command with the way the simulated device is set up, since both ends
// have to speak the same framing. For "tcp" the mbap flag makes the difference; the device's own
// framing is then the same as for "rtu".
struct Wire {
    const char* framing;  // as --framing names it
    bool mbap;
    sim::Framing device;
};

// GoogleTest finds this through the namespace of Wire and prints the framing's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Wire& wire, std::ostream* out) { *out << wire.framing; }

class CliOverTcp : public ::testing::TestWithParam<Wire> {
protected:
    void SetUp() override {
        TESSALINE_SKIP_ON_WINDOWS("the simulated device serves TCP on Linux only");
        sim::SimulatorOptions options;
        options.profile.model = *sim::parseModelName("T054-P-QD");
        options.profile.framing = GetParam().device;
        options.server.mbap = GetParam().mbap;
        std::string error;
        simulator_ = sim::Simulator::onTcp(options, "127.0.0.1", 0, error);
        ASSERT_TRUE(simulator_) << error;
    }
    int run(const std::string& command, std::vector<std::string> options = {}) {
        const std::string endpoint = simulator_->portPath().substr(4);  // after "tcp:"
        std::vector<std::string> args{
            command, "--tcp", endpoint, "--framing", GetParam().framing, "--timeout", "500"};
        args.insert(args.end(), options.begin(), options.end());
        out.str("");
        err.str("");
        return cli::runCli(args, out, err, {folder.path()});
    }
    std::string file(const std::string& name) const { return (folder / name).string(); }
    static std::string fileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    ScratchFolder folder;
    std::unique_ptr<sim::Simulator> simulator_;
    std::ostringstream out, err;
};

TEST_P(CliOverTcp, ReadsWritesWithVerifyAndReadsALog) {
    ASSERT_EQ(run("read-config", {"--out", file("device.cvc")}), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("serial number 1234567, model T054-P-QD"));

    // Writes back the file that the read above produced, so the steps depend on their order. The
    // values are the device's own, and no parameter may fail or stay unverified.
    ASSERT_EQ(run("write-config", {"--in", file("device.cvc")}), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("Parameters failed: 0\nParameters not verified: 0\n"));

    ASSERT_EQ(run("read-log", {"--index", "0", "--out", file("log.csv")}), 0) << err.str();
    EXPECT_TRUE(std::filesystem::file_size(file("log.csv")) > 0);
}

// Behind a gateway every device answers at the gateway's serial side: a file that would
// change its line settings is refused before any device is written, also in a dry run.
TEST_P(CliOverTcp, CommissioningLineSettingsThroughAGatewayIsRefusedBeforeAnyWrite) {
    ASSERT_EQ(run("read-config", {"--out", file("device.cvc")}), 0) << err.str();
    const std::string original = fileText(file("device.cvc"));
    std::string text = std::regex_replace(original, std::regex("\nPARITY *=[^\r]*"), "\nPARITY=2");
    text = std::regex_replace(text, std::regex("\nTAG *=[^\r]*"), "\nTAG=4711");
    std::ofstream(file("fleet.cvc"), std::ios::binary) << text;
    for (const bool dryRun : {false, true}) {
        SCOPED_TRACE(dryRun ? "dry run" : "commission");
        std::vector<std::string> options{file("fleet.cvc"),       "--addresses",  "1",
                                         "--apply-link-settings", "--report-dir", file("reports")};
        if (dryRun) options.emplace_back("--dry-run");
        EXPECT_EQ(run("commission", options), 2) << out.str();
        EXPECT_THAT(err.str(), HasSubstr("(parity Odd: the gateway's serial side must be changed): "
                                         "change line settings over a direct serial link, or one "
                                         "setting at a time."));
    }
    ASSERT_EQ(run("read-config", {"--out", file("after.cvc")}), 0) << err.str();
    const auto body = [](const std::string& cvc) { return cvc.substr(cvc.find('[')); };
    EXPECT_EQ(body(fileText(file("after.cvc"))), body(original)) << "nothing was written";
}

// A new speed leaves the gateway's serial side after its own write: the Modbus settings after
// it are not sent, and the write says which (exit 3, with the way back as its message).
TEST_P(CliOverTcp, AWriteThatLeavesTheGatewayPartWayTellsWhatWasNotSent) {
    ASSERT_EQ(run("read-config", {"--out", file("device.cvc")}), 0) << err.str();
    std::string text = std::regex_replace(fileText(file("device.cvc")),
                                          std::regex("\nSPEED *=[^\r]*"), "\nSPEED=5");
    std::ofstream(file("fast.cvc"), std::ios::binary) << text;
    EXPECT_EQ(run("write-config", {"--in", file("fast.cvc"), "--report", file("fast.html")}), 3);
    EXPECT_THAT(out.str(), ::testing::MatchesRegex("(.|\n)*Parameters not sent: [1-9](.|\n)*"));
    EXPECT_THAT(out.str(), HasSubstr("Not sent: Modbus - Parity\n"));
    EXPECT_THAT(err.str(), HasSubstr("could not be sent"));
    EXPECT_THAT(fileText(file("fast.html")), HasSubstr("Not sent: Modbus - Bus Address"));
}

// Behind a gateway only the unit ids are searched: the line's settings are the gateway's.
TEST_P(CliOverTcp, ScanSearchesUnitIdsOnly) {
    ASSERT_EQ(run("scan", {"--addresses", "1-3"}), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("1234567"));
    EXPECT_THAT(err.str(), HasSubstr("slave 1 (1 of 1)"));
    // Three ids make three tries. Trying several speeds or parities for each id would give a
    // higher count.
    EXPECT_THAT(err.str(), HasSubstr("slave 3 (3 of 3)"));
}

// The last argument names each case after its framing, as in
// Framings/CliOverTcp.ScanSearchesUnitIdsOnly/ascii. These names must be unique and may hold only
// letters, digits and underscores, so a new framing with a hyphen would need another name here.
INSTANTIATE_TEST_SUITE_P(Framings, CliOverTcp,
                         ::testing::Values(Wire{"tcp", true, sim::Framing::Rtu},
                                           Wire{"rtu", false, sim::Framing::Rtu},
                                           Wire{"ascii", false, sim::Framing::Ascii}),
                         [](const auto& info) { return std::string(info.param.framing); });

TEST(CliTcpOptions, RefuseWhatCannotWork) {
    // Two connections at once, a framing that needs a network connection without one, a port
    // number above 65535, and an unknown framing. No simulator is started: each has to be refused
    // as a usage error, with a message that points at the option concerned.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"list-logs", "--tcp", "127.0.0.1", "--port", "COM1"}, "give one of"},
        {{"list-logs", "--device", "/dev/null", "--framing", "tcp"}, "needs --tcp"},
        {{"list-logs", "--tcp", "127.0.0.1:70000"}, "from 1 to 65535"},
        {{"list-logs", "--tcp", "127.0.0.1", "--framing", "udp"}, "--framing"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(cli::runCli(c.args, out, err), cli::kExitUsage) << c.args.back();
        EXPECT_THAT(err.str(), HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace tessaline::test
