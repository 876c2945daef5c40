// tessaline-cli runtime, clear-total, restart, factory-reset and monitor against a
// simulated device: the window's handlers after the identification and read.

#include <gmock/gmock.h>

#include <fstream>

#include "model/DeviceCommands.h"
#include "model/DeviceRegisters.h"
#include "support/CliOnDevice.h"
#include "support/MatchesLine.h"

namespace tessaline::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using CliDeviceCommands = CliOnDevice;

// Patterns stand in for the measured values and units, while the two status lines are fixed text.
// Standard error must stay empty on success, so that a script can read the values from standard
// output alone. The fault is set only after the good run, and the same command then has to end
// with exit code 2 and the window's own error text.
TEST_F(CliDeviceCommands, RuntimePrintsTheFiveValuesAsThePageShowsThem) {
    startDevice("T054-P-QD");
    ASSERT_EQ(run("runtime"), 0) << err.str();
    EXPECT_THAT(
        outLines(),
        ElementsAre(MatchesLine("Flow rate = [0-9.]+ .+ / .+"), MatchesLine("Total = [0-9.]+ .+"),
                    MatchesLine("Acc. Total = [0-9.]+ .+"),
                    "Battery status = 1 - Battery power normal", "Error status = 0"));
    EXPECT_EQ(err.str(), "");

    faults->fail(kReadFunction, model::kFlowRateRegister, 0, -1);
    EXPECT_EQ(run("runtime"), 2);
    EXPECT_THAT(err.str(), HasSubstr("Refresh: Error during communication."));
}

TEST_F(CliDeviceCommands, ClearTotal) {
    startDevice("T052-P");
    ASSERT_EQ(run("clear-total"), 0) << err.str();
    // Accepts a zero with or without decimals and unit, since both depend on the device's
    // settings: "Total = 0" fits as well as "Total = 0.00 l".
    EXPECT_THAT(outLines(), ElementsAre(MatchesLine("Total = 0[0-9.]*( .+)?")));
    faults->fail(kWriteFunction, model::kTotalRegister, 4, -1);
    EXPECT_EQ(run("clear-total"), 2);
}

TEST_F(CliDeviceCommands, RestartAndFactoryReset) {
    sim::SimulatorOptions options;
    options.profile.model = *sim::parseModelName("T054-P-QD");
    // Zero, so that the command after a restart is not met by a silent device.
    options.server.restartSilence = std::chrono::milliseconds(0);
    startDevice(options);
    EXPECT_EQ(run("factory-reset"), 64);
    EXPECT_THAT(err.str(), HasSubstr("--yes"));
    // The refusal without --yes has to come before anything reaches the device; an exit code alone
    // would not show that.
    EXPECT_EQ(served(kWriteFunction, model::kCommandRegister), 0u);

    ASSERT_EQ(run("restart"), 0) << err.str();
    EXPECT_THAT(out.str(), HasSubstr("Device: serial number 1234567, model T054-P-QD"));
    ASSERT_EQ(run("factory-reset", {"--yes"}), 0) << err.str();
    // One write each for the restart and the confirmed reset. The refused reset added none.
    EXPECT_EQ(served(kWriteFunction, model::kCommandRegister), 2u);

    faults->fail(kWriteFunction, model::kCommandRegister, 3, -1);
    EXPECT_EQ(run("restart"), 2);
    EXPECT_THAT(err.str(), HasSubstr("Unable to send restart command to device."));
}

TEST_F(CliDeviceCommands, MonitorPrintsAndRecordsEachSample) {
    startDevice("T054-P-QD");
    ASSERT_EQ(run("monitor", {"--interval", "0.5", "--count", "3", "--out", "values.csv"}), 0)
        << err.str();
    const std::vector<std::string> lines = outLines();
    // The header and three samples. The check stops the test because lines[0] and lines[3] are
    // used below.
    ASSERT_EQ(lines.size(), 4u);
    // The header names the units and decimals the values are in.
    EXPECT_THAT(lines[0], MatchesLine("Time;Flow rate \\(.+ / .+, [0-9] decimals?\\);Total "
                                      "\\(.+, [0-9] decimals?\\);Accumulated total \\(.+, [0-9] "
                                      "decimals?\\);Battery status;Error status"));
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_THAT(lines[i],
                    MatchesLine("[-0-9]+T[0-9:.]+[-+][0-9:]+;[0-9.]+;[0-9.]+;[0-9.]+;1;0"));
    const std::string file = fileText("values.csv");
    // The file holds the same four lines as the output, each ended by "\r\n", so counting the line
    // feeds counts header and samples together.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 4);
    EXPECT_THAT(file, HasSubstr(lines[3] + "\r\n"));

    faults->fail(kReadFunction, model::kFlowRateRegister, 0, -1);
    // Without --count only the failures end the run. A single failed sample is not enough: monitor
    // gives up at the third in a row.
    EXPECT_EQ(run("monitor", {"--interval", "0.5"}), 2);  // three failures in a row
    EXPECT_THAT(err.str(), HasSubstr("three times in a row"));
}

}  // namespace
}  // namespace tessaline::test
