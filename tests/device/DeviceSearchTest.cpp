// Searching the line for a device at every framing, speed, parity and data-bit count, and
// at every slave address, against the simulated device on a virtual line.

#include <algorithm>
#include <thread>

#include "device/DeviceSearch.h"
#include "link/LineTiming.h"
#include "support/FaultyPort.h"
#include "support/SimLineFixture.h"

namespace tessaline::test {
namespace {

using device::DeviceSearch;
using device::LineChoice;
using sim::Framing;

// Snapshot of the link, taken before a search and compared after it. The search also changes the
// tries and the response time-out, so both belong here; a setting missing from this struct could
// stay changed without a test noticing.
struct LinkSettings {
    int speed, dataBits, parity, stopBits;
    modbus::Framing protocol;
    int tries, responseTimeout;
    bool operator==(const LinkSettings&) const = default;
};

LinkSettings settingsOf(const TModThread& t) {
    return {t.SpeedIndex(), t.DataBitsIndex(), t.ParityIndex(),    t.StopBitsIndex(),
            t.framing(),    t.Tries(),         t.ResponseTimeout()};
}

class DeviceSearchTest : public SimLineFixture {};

TEST(SearchOrderTest, StartsWithTheCurrentSettingsThenTheCommonOnes) {
    const LineChoice current{modbus::Framing::Ascii, 5, 1, 1};  // 19200,E,7,1 ASCII
    const std::vector<LineChoice> order = device::searchOrder(current);
    // RTU gives 6 speeds by 3 parities, 18 choices; ASCII doubles that with 7 or 8 data bits, 36
    // more. The current setting moves to the front instead of being added, so the total stays 54.
    ASSERT_EQ(order.size(), 6u * 3 + 6u * 3 * 2);
    EXPECT_EQ(order[0], current);
    EXPECT_EQ(device::lineChoiceText(order[1]), "9600,N,8,1 RTU");
    EXPECT_EQ(device::lineChoiceText(order[2]), "9600,E,8,1 RTU");
    EXPECT_EQ(std::count(order.begin(), order.end(), current), 1);
    // RTU with 7 data bits cannot be, so such a current setting is not tried first.
    EXPECT_EQ(device::searchOrder({modbus::Framing::Rtu, 3, 0, 1})[0],
              (LineChoice{modbus::Framing::Rtu, 3, 0, 0}));

    // The current line is ASCII and the scope admits RTU only, so it is not put in front: 2 speeds
    // by 3 parities leave 6 choices, not 7.
    device::SearchScope scope;
    scope.protocols = {modbus::Framing::Rtu};
    scope.speedIndexes = {5, 6};
    EXPECT_EQ(device::searchOrder(current, scope).size(), 6u);
}

TEST(SearchOrderTest, ProbeTimeOutFollowsTheSpeedAndStaysShort) {
    const LineChoice slowest{modbus::Framing::Ascii, 0, 1,
                             0};  // 1200,E,8,1 ASCII: 36 characters of 11 bits
    const LineChoice fast{modbus::Framing::Rtu, 6, 0, 0};  // 38400,N,8,1 RTU
    // 36 characters of 11 bits are 396 bits, which take 330 ms at 1200 baud.
    EXPECT_EQ(device::probeTimeout(slowest, 0), 330 + 50 + 50);
    EXPECT_LT(device::probeTimeout(fast, 0), 60);
    // The second argument comes on top in milliseconds: below 60 with 0 passed, 75 with 20.
    EXPECT_EQ(device::probeTimeout(fast, 20), 5 + 50 + 20);
    int sweep = 0;
    for (const LineChoice& line : device::searchOrder({})) sweep += device::probeTimeout(line, 20);
    EXPECT_LT(sweep, 30000);
}

// The name is also the expected text of the line found, so it must match lineChoiceText exactly.
// The framing is the simulator's enum and has to be converted for the search.
struct Hidden {
    const char* name;
    Framing framing;
    int baud;
    char parity;
    int dataBits;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Hidden;
// without it a failing case is printed as raw bytes.
void PrintTo(const Hidden& hidden, std::ostream* out) { *out << hidden.name; }

class FindsSettings : public DeviceSearchTest, public ::testing::WithParamInterface<Hidden> {};

TEST_P(FindsSettings, AndPutsTheLinkBack) {
    const Hidden& hidden = GetParam();
    startDevice(deviceAt(hidden.framing, hidden.baud, hidden.parity, hidden.dataBits));
    const LinkSettings before = settingsOf(thread);
    // Protocol and speed are fixed, which leaves parity and, for ASCII, the data bits to find: at
    // most 3 candidates for RTU and 6 for ASCII.
    device::SearchScope scope;
    scope.protocols = {hidden.framing == Framing::Rtu ? modbus::Framing::Rtu
                                                      : modbus::Framing::Ascii};
    scope.speedIndexes = {modbus::speedIndexOf(hidden.baud)};
    std::optional<device::FoundDevice> found;
    {
        // The link is put back when the search object is destroyed, so the settings are compared
        // only after this block. The result is declared outside to outlive it.
        DeviceSearch search(thread);
        found = search.findSettings(1, device::searchOrder(device::currentLine(thread), scope));
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(device::lineChoiceText(found->line), hidden.name);
    EXPECT_EQ(found->serialNumber, kSerial);
    EXPECT_EQ(settingsOf(thread), before);
}

INSTANTIATE_TEST_SUITE_P(
    DeviceSearchTest, FindsSettings,
    ::testing::Values(Hidden{"9600,N,8,1 RTU", Framing::Rtu, 9600, 'N', 8},
                      Hidden{"38400,O,8,1 RTU", Framing::Rtu, 38400, 'O', 8},
                      Hidden{"19200,E,7,1 ASCII", Framing::Ascii, 19200, 'E', 7},
                      Hidden{"4800,N,8,1 ASCII", Framing::Ascii, 4800, 'N', 8}));

TEST_F(DeviceSearchTest, FindsTheAddressAtTheSettingsFound) {
    startDevice(deviceAt(Framing::Ascii, 19200, 'E', 7, 17));
    DeviceSearch search(thread);
    const LineChoice line{modbus::Framing::Ascii, 5, 1, 1};
    EXPECT_FALSE(search.findSettings(1, {line}));
    const std::vector<device::FoundDevice> found = search.findAddresses(line, 15, 18);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(device::foundDeviceText(found[0]),
              "19200,E,7,1 ASCII, slave 17, serial number 1234567");
    // One probe went to slave 1, where nobody answers although the line settings are right. Four
    // more went to 15, 16, 17 and 18: both ends of the range are asked, and the scan goes on past
    // the hit at 17.
    EXPECT_EQ(search.probes(), 5);
}

TEST_F(DeviceSearchTest, ASilentLineGivesNothingAndTheLinkIsPutBack) {
    startDevice(deviceAt(Framing::Rtu, 9600, 'N', 8, 5));
    thread.SetTries(3);
    thread.ApplyResponseTimeout(2000);
    const LinkSettings before = settingsOf(thread);
    device::SearchScope scope;
    scope.speedIndexes = {3};
    int probes = 0;
    {
        DeviceSearch search(thread);
        search.OnProbe = [&](const device::SearchStep& step) {
            EXPECT_EQ(step.index, probes++);
            // One speed with both protocols: 3 parities for RTU and 3 by 2 data-bit counts for
            // ASCII.
            EXPECT_EQ(step.total, 9);
            // Each probe is tried once, with its own short time-out.
            if (step.index > 0) {
                EXPECT_EQ(thread.Tries(), 1);
            }
        };
        EXPECT_FALSE(
            search.findSettings(1, device::searchOrder(device::currentLine(thread), scope)));
        EXPECT_EQ(search.probes(), 9);
        // The search still exists here, so the link holds the short time-out of a probe and not
        // the 2000 set above.
        EXPECT_LT(thread.ResponseTimeout(), 200);
    }
    EXPECT_EQ(probes, 9);
    EXPECT_EQ(settingsOf(thread), before);
    // The device is slave 5 and the probes ask slave 1, so even the one with matching settings
    // goes unanswered.
    EXPECT_EQ(simulator->counters().served(), 0u);
}

TEST_F(DeviceSearchTest, CancelTakesEffectWithinOneProbe) {
    startDevice(deviceAt(Framing::Rtu, 9600, 'N', 8, 5));
    const LinkSettings before = settingsOf(thread);
    {
        DeviceSearch search(thread);
        ui.onPump = [&search] { search.cancel(); };  // pressed while the first probe waits
        EXPECT_FALSE(search.findSettings(1, device::searchOrder(device::currentLine(thread))));
        EXPECT_TRUE(search.cancelled());
        EXPECT_EQ(search.probes(), 1);
        // Cancelling lasts: the same search object gives no address scan either, and the probe
        // count stays at 1.
        EXPECT_TRUE(search.findAddresses({}, 1, 247).empty());
        EXPECT_EQ(search.probes(), 1);
        // The callback holds a reference to the search, which ends at the next brace; left in
        // place, a later pump would use a dead object.
        ui.onPump = nullptr;
    }
    EXPECT_EQ(settingsOf(thread), before);
}

// An adapter that cannot do 7 data bits and never hears an answer.
class EightBitsOnlyPort : public SerialPort {
public:
    bool applyLineSettings(const LineSettings& settings) override { return settings.dataBits == 8; }
    bool setReadTimeouts(int, int total) override {
        total_ = total;
        return true;
    }
    long write(const std::uint8_t*, std::size_t length) override {
        return static_cast<long>(length);
    }
    void drain() override {}
    long read(std::uint8_t*, std::size_t, const ReadJudge&) override {
        // Waits as a silent line would, but 5 ms at most so that the probes stay quick; zero bytes
        // means nothing came.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(total_, 5)));
        return 0;
    }
    void discardInput() override {}
    std::string lastError() const override { return "Invalid argument"; }

private:
    int total_ = 0;
};

TEST(DeviceSearchPortTest, ARefusedSettingIsReportedOnceForTheWholeSearch) {
    registerPortScheme("eight-bits:", [](const std::string&, std::string&) {
        return std::unique_ptr<SerialPort>(std::make_unique<EightBitsOnlyPort>());
    });
    TModThread thread(nullptr, false, ComPortTable("/nonexistent-root"));
    int shown = 0;
    thread.SetSystemErrorHandler([&shown](const std::string&, const std::string&) { ++shown; });
    thread.Ports().setPortPath(3, "eight-bits:line");
    ASSERT_TRUE(thread.OpenPort(3, 3, 0, 0, 0));
    device::SearchScope scope;
    scope.protocols = {modbus::Framing::Ascii};
    scope.speedIndexes = {6};
    {
        DeviceSearch search(thread);
        EXPECT_FALSE(search.findSettings(1, device::searchOrder({}, scope)));
        // Three parities by two data-bit counts. The three choices with 7 data bits are refused by
        // the port yet still count as probes.
        EXPECT_EQ(search.probes(), 6);
    }
    EXPECT_GE(thread.SystemErrorCount(), 3u);
    EXPECT_EQ(shown, 1);
    // Index 1 asks for 7 data bits, which this port refuses.
    thread.ApplyDataBits(1);  // after the search every error shows again
    EXPECT_EQ(shown, 2);
    thread.ClosePort();
    unregisterPortScheme("eight-bits:");
}

// An adapter unplugged during the search ends it at the probe that found it gone.
TEST_F(DeviceSearchTest, StopsAtOnceWhenThePortIsGone) {
    startDevice();
    auto faults = std::make_shared<FaultRules>();
    registerFaultyScheme(faults);
    thread.Ports().setPortPath(kPort, kFaultyScheme + simulator->portPath());
    ASSERT_TRUE(thread.OpenPort(kPort, 3, 0, 0, 0));
    // Set once the port is open. The first two probes get through and the third finds the port
    // gone, hence the count of 3 below.
    faults->unplugAfter(2);
    ui.acceptOkBoxes();
    DeviceSearch search(thread);
    EXPECT_FALSE(search.findSettings(9, device::searchOrder({})));  // nobody at slave 9
    EXPECT_TRUE(search.portGone());
    EXPECT_EQ(search.probes(), 3);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "Port lost");
}

TEST_F(DeviceSearchTest, StopsWhenNoPortIsOpen) {
    startDevice();
    thread.ClosePort();
    DeviceSearch search(thread);
    EXPECT_FALSE(search.findSettings(1, device::searchOrder({})));
    EXPECT_TRUE(search.refused());
    // The probe that meets the closed port is counted, then the search ends instead of going
    // through the rest of the order.
    EXPECT_EQ(search.probes(), 1);
}

}  // namespace
}  // namespace tessaline::test
