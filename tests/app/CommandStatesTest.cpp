// Captions and enabled commands of the main window in each connection state.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "app/CommandStates.h"
#include "forms/Button.h"

namespace tessaline::test {
namespace {

// The serial number alone selects the connection state; hasDatalog matters for the log data button
// only.
struct StateCase {
    const char* name;
    int serialNumber;
    bool hasDatalog;
};

struct CommandRow {
    const char* control;
    // The rows below fill these by position, so a change of order here would silently swap their
    // meaning.
    bool noDevice, identified, offline;
};

// On = enabled, per connection state.
const CommandRow kCommands[] = {
    {"ModelBox", true, false, false},
    {"RevisionBox", false, false, false},
    {"LoadDefaultButton", false, true, true},
    {"LoadConfigButton", false, true, true},
    {"SaveConfigButtonNew", false, true, true},
    {"UploadButton", false, true, false},
    {"DownloadButton", false, true, false},
    {"ConnectButton", true, true, false},
    {"RestartButton", false, true, false},
    {"FactoryResetButton", false, true, false},
    {"OfflineButton", true, false, true},
    {"FactoryConfigButton", false, false, true},
    {"SaveDefaultButton", false, false, true},
    {"RefeshButton", false, true, false},
    {"ClearTotalButton", false, true, false},
    {"CalTuneMin", false, true, false},
    {"CalTuneMax", false, true, false},
    {"CompareButton", false, true, false},
    {"CompareFileButton", false, true, true},
    {"RestoreBackupButton", false, true, true},
    // Always available.
    {"ModbusButton", true, true, true},
    {"btnNextTotal", true, true, true},
    {"btnPrevFlowrate", true, true, true},
    {"btnLastPage", true, true, true},
};

class CommandStatesTest : public ShellFixture, public ::testing::WithParamInterface<StateCase> {
protected:
    // Each case starts the program anew, so no enabled state carries over from another case.
    void SetUp() override { start(); }
};

TEST_P(CommandStatesTest, FollowTheConnectionState) {
    const StateCase& c = GetParam();
    // The state is set straight in the session, without a connection, and UpdateCommandStates()
    // then has to derive all controls from it.
    form().session().CurrentDevice.setSerialNumber(c.serialNumber);
    form().session().CurrentDevice.setHasDatalog(c.hasDatalog);
    app::UpdateCommandStates(form());

    // The expected column is picked with the program's own function, so a mistake in it would go
    // unnoticed here; the ConnectionState test at the end pins it to fixed values.
    const app::ConnectionState state = app::connectionState(c.serialNumber);
    for (const CommandRow& row : kCommands) {
        const bool expected = state == app::ConnectionState::NoDevice     ? row.noDevice
                              : state == app::ConnectionState::Identified ? row.identified
                                                                          : row.offline;
        EXPECT_EQ(form().control(row.control).enabled(), expected) << row.control;
    }
    // Kept out of the table because it depends on two things: an identified device and its data
    // log.
    EXPECT_EQ(form().button("LogdataButton").enabled(),
              state == app::ConnectionState::Identified && c.hasDatalog);
    EXPECT_EQ(form().button("ConnectButton").caption(),
              state == app::ConnectionState::Identified ? "Release device" : "Connect device");
    EXPECT_EQ(form().button("OfflineButton").caption(), state == app::ConnectionState::Offline
                                                            ? "Leave offline configuration"
                                                            : "Enter offline configuration");
}

// The first two cases have a data log but no identified device, which shows that the log alone
// does not enable its button. Serial number -7 must act like 42. The last argument turns the name
// into the test's suffix, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(States, CommandStatesTest,
                         ::testing::Values(StateCase{"NoDevice", -1, true},
                                           StateCase{"Offline", 0, true},
                                           StateCase{"IdentifiedWithDatalog", 1234567, true},
                                           StateCase{"IdentifiedWithoutDatalog", 42, false},
                                           StateCase{"NegativeSerialIsADevice", -7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only -1 means no device and only 0 means offline. -2 counts as a device, so a test for "below
// zero" in connectionState() would fail here.
TEST(ConnectionState, FromTheSerialNumber) {
    EXPECT_EQ(app::connectionState(-1), app::ConnectionState::NoDevice);
    EXPECT_EQ(app::connectionState(0), app::ConnectionState::Offline);
    EXPECT_EQ(app::connectionState(1), app::ConnectionState::Identified);
    EXPECT_EQ(app::connectionState(-2), app::ConnectionState::Identified);
}

}  // namespace
}  // namespace tessaline::test
