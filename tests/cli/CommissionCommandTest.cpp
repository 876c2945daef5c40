// tessaline-cli commission against a simulated bus: one file written to several devices,
// each identified, read, written, verified, journalled and reported, with a summary of how
// each went.

#include <gmock/gmock.h>

#include <algorithm>
#include <regex>

#include "cli/CommissionCommand.h"
#include "cli/WriteConfigCommand.h"
#include "files/ChangeJournal.h"
#include "support/CliOnDevice.h"
#include "support/DeviceRegisterValue.h"

namespace tessaline::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Runs the commission command against a bus of simulated devices and checks its exit code, the
// summary, the journal, the reports and the registers the devices hold afterwards. A test starts
// the bus, saves a file made from the first device with some keys changed, and then runs the
// batch. Faults set on a device make it keep an old value or fall silent, while faults on the line
// count the requests sent and can cut the port. Files lie in the current folder, so a test with
// several runs clears the reports between them.
constexpr std::uint16_t kTagRegister = 170;
constexpr std::uint16_t kPulsesRegister = 55;
constexpr std::uint16_t kBusAddressRegister = 145;
constexpr std::uint16_t kParityRegister = 1272;
constexpr std::uint16_t kPointSelectRegister = 13;
constexpr std::uint16_t kBrightnessRegister = 67;
constexpr std::uint16_t kKeylockRegister = 139;

// Fields of a summary row.
constexpr std::size_t kTagField = 3;
// Counted from 0. The tests also use 0 for the address, 1 for the serial number, 2 for the model
// and 6, written as kResultField + 2, for the number of parameters not verified.
constexpr std::size_t kResultField = 4;
constexpr std::size_t kReasonField = 8;

// The model has to be a name that parseModelName accepts, since its result is dereferenced at
// once. Faults are left at their defaults for the caller to set before the device goes on the bus.
sim::BusDevice busDevice(std::uint8_t address, const std::string& model, std::uint32_t serial) {
    sim::BusDevice device;
    device.profile.model = *sim::parseModelName(model);
    device.profile.address = address;
    device.profile.serialNumber = serial;
    return device;
}

class CommissionCommand : public CliOnDevice {
protected:
    // The position in this list is the index that deviceValue and setDeviceValue take, which is
    // not the address: with devices at 1, 2, 4, 5 and 6, index 2 is address 4.
    void startBus(std::vector<sim::BusDevice> devices) {
        sim::SimulatorOptions options;
        options.bus = std::move(devices);
        startDevice(options);
    }

    // The file of the tests: the first device's configuration with these keys changed.
    void saveFile(const std::string& file,
                  const std::vector<std::pair<std::string, std::string>>& changes) {
        // This reads the first device, so it needs a started bus and its requests count as sent.
        // Tests therefore note the number of requests after the call, not before it.
        saveConfiguration(file, changes);
    }

    int commission(const std::string& file, const std::string& addresses,
                   std::vector<std::string> more = {}) {
        // The addresses are passed each time, so a test with a plan, or one without addresses,
        // calls run itself.
        std::vector<std::string> options{file, "--addresses", addresses, "--report-dir", "reports"};
        options.insert(options.end(), more.begin(), more.end());
        return run("commission", options);
    }

    // A register value of the bus device at `index`, most significant byte first.
    std::uint64_t deviceValue(std::size_t index, std::uint16_t reg, std::uint16_t count = 1) {
        // The value comes straight from the simulated device and not through the command, so it
        // shows what a write really left there.
        return simulator->server().withDeviceAt(
            index, [&](sim::SimulatedDevice& device) { return registerValue(device, reg, count); });
    }

    // Sets one register of the bus device at `index`, as its front panel would.
    void setDeviceValue(std::size_t index, std::uint16_t reg, std::uint64_t value,
                        std::uint16_t count = 1) {
        simulator->server().withDeviceAt(index, [&](sim::SimulatedDevice& device) {
            sim::ModbusRequest write;
            // The request carries the address the device answers to at present, so it is taken as
            // meant for this device.
            write.address = device.activeSettings().address;
            write.function = 16;
            write.start = reg;
            write.count = count;
            // The first shift brings the top byte of the highest register down. With count 2 and
            // value 7001, which is 0x1B59, the shifts are 24, 16, 8 and 0 and the bytes 00 00 1B
            // 59.
            for (int shift = count * 16 - 8; shift >= 0; shift -= 8)
                write.data.push_back(static_cast<std::uint8_t>(value >> shift));
            device.serve(write);
            return 0;
        });
    }

    // The summary file's lines after its heading, in summary order.
    std::vector<std::string> summaryRows() {
        std::vector<std::string> rows;
        // The rows of all .csv files in the folder are joined, in whatever order the folder lists
        // them. A test that looks at one run therefore removes the reports of earlier runs first.
        // A missing folder makes the iterator throw.
        for (const auto& entry : std::filesystem::directory_iterator("reports")) {
            if (entry.path().extension() != ".csv") continue;
            std::istringstream in(fileText(entry.path().string()));
            std::string line;
            // This takes the heading, so that the first row returned is the first device.
            std::getline(in, line);
            while (std::getline(in, line)) {
                // getline splits at '\n' only, so the '\r' of a line end would otherwise stay in
                // the last field.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                rows.push_back(line);
            }
        }
        return rows;
    }

    // Writes sent after the first `from` requests, other than the entry selections that
    // reads make too.
    std::size_t writesSince(std::size_t from) const {
        // A write counts as 1 and anything else as 0. Selecting a linearisation entry is a write
        // too, but reads need it, so counting it would make a plain read look like a change.
        const std::vector<SentRequest> sent = faults->sent();
        std::size_t writes = 0;
        for (std::size_t i = from; i < sent.size(); ++i)
            writes += sent[i].function == kWriteFunction && sent[i].reg != kPointSelectRegister;
        return writes;
    }
};

// Field `index` of a ";" line.
std::string field(const std::string& line, std::size_t index) {
    std::istringstream in(line);
    std::string f;
    // A field that is empty after the last ';' comes back empty. An index beyond the fields gives
    // the last one again, since getline leaves f as it was once the stream has ended.
    for (std::size_t i = 0; i <= index; ++i) std::getline(in, f, ';');
    return f;
}

TEST_F(CommissionCommand, TheSummaryNamesEachOutcomeAndTheOthersAreCommissioned) {
    sim::BusDevice keepsOld = busDevice(4, "T054-P-QD", 1004);
    // The device does not take over the new pulses value, which the read-back finds; the expected
    // result is therefore "not verified" and not a failed write.
    keepsOld.faults.keepOldValueAt = kPulsesRegister;
    sim::BusDevice vanishes = busDevice(5, "T054-P-QD", 1005);
    // The read selects each of the 15 linearisation entries with a write; five writes of
    // the configuration follow before the device falls silent.
    vanishes.faults.stopAfterWrites = 15 + 5;
    startBus({busDevice(1, "T054-P-QD", 1001), busDevice(2, "T052-P", 1002), keepsOld, vanishes,
              busDevice(6, "T054-P-QD", 1006)});
    // The address and parity in the file differ from those of the devices on purpose: the checks
    // at the end show that neither was written.
    saveFile("fleet.cvc", {{"PULSES", "42"}, {"ADDRESS", "9"}, {"PARITY", "2"}});

    // The full write is what gives the device at address 5 enough writes to fall silent part way.
    // If only differences went, its single pulses write would be done well before the limit.
    EXPECT_EQ(commission("fleet.cvc", "1-6", {"--full-write"}), cli::kExitSomeNotCommissioned)
        << err.str();

    struct Expected {
        std::string address, serial, model, result, reason;
    };
    // The partly written device is expected ahead of all others, which follow by address. Nothing
    // is on the bus at address 3, so its serial number and model are dashes.
    const std::vector<Expected> expected{
        {"5", "0001005", "T054-P-QD", "partly written", "not sent"},
        {"1", "0001001", "T054-P-QD", "commissioned", ""},
        {"2", "0001002", "T052-P", "skipped (other model)",
         "model T052-P found, file is for T054-P-QD"},
        {"3", "-", "-", "skipped (absent)", "no answer at address 3"},
        {"4", "0001004", "T054-P-QD", "not verified", "1 parameter not verified"},
        {"6", "0001006", "T054-P-QD", "commissioned", ""},
    };
    const std::vector<std::string> rows = summaryRows();
    ASSERT_EQ(rows.size(), expected.size()) << out.str();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        EXPECT_EQ(field(rows[i], 0), expected[i].address);
        EXPECT_EQ(field(rows[i], 1), expected[i].serial);
        EXPECT_EQ(field(rows[i], 2), expected[i].model);
        EXPECT_EQ(field(rows[i], kResultField), expected[i].result);
        EXPECT_THAT(field(rows[i], kReasonField), HasSubstr(expected[i].reason));
    }
    EXPECT_THAT(out.str(), HasSubstr("Address  Serial number  Model"));

    // Index on the bus: 0 = address 1, 1 = 2, 2 = 4, 3 = 5, 4 = 6.
    const std::uint64_t ownAddresses[] = {1, 2, 4, 5, 6};
    // Writing the file's address 9 to even one device would show here, as would its parity 2 in
    // place of 0.
    for (std::size_t index = 0; index < 5; ++index) {
        EXPECT_EQ(deviceValue(index, kBusAddressRegister), ownAddresses[index]);
        EXPECT_EQ(deviceValue(index, kParityRegister), 0u) << "the line settings stay the device's";
    }
}

TEST_F(CommissionCommand, BackupsJournalAndReportsCarryEachDevicesOwnSerialNumber) {
    startBus({busDevice(1, "T054-P-QD", 1001), busDevice(2, "T054-P-QD", 1002)});
    saveFile("fleet.cvc", {{"PULSES", "42"}});
    ASSERT_EQ(commission("fleet.cvc", "1,2"), cli::kExitAllCommissioned) << err.str();

    std::vector<std::string> backups;
    // The first 24 characters are the model (9), six digits and the serial number padded to seven,
    // with two underscores between them: 9 + 1 + 6 + 1 + 7. What follows in the name is not
    // compared.
    for (const auto& entry : std::filesystem::directory_iterator("backups"))
        backups.push_back(entry.path().filename().string().substr(0, 24));
    // A folder is listed in no fixed order, so the names are sorted before they are compared as a
    // list.
    std::sort(backups.begin(), backups.end());
    EXPECT_THAT(backups, ElementsAre("T054-P-QD_010203_0001001", "T054-P-QD_010203_0001002"));

    std::vector<std::pair<std::int32_t, std::string>> journal;
    // Each entry becomes one text such as "Flowrate - Pulses=42 verified", with the new value cut
    // to four characters, paired with its serial number so that a line under the wrong device is
    // noticed.
    for (const files::JournalEntry& e : files::readJournal("changes.csv"))
        journal.emplace_back(e.serialNumber,
                             e.label + "=" + e.newValue.substr(0, 4) + " " + e.result);
    for (std::int32_t serial : {1001, 1002}) {
        EXPECT_THAT(journal,
                    Contains(std::pair(serial, std::string("Flowrate - Pulses=42 verified"))));
        EXPECT_THAT(journal, Contains(::testing::Pair(serial, StartsWith("Configuration file="))));
    }
    // The folder also holds the summary, so only the .html files are counted, one for each device.
    std::size_t reports = 0;
    for (const auto& entry : std::filesystem::directory_iterator("reports"))
        reports += entry.path().extension() == ".html";
    EXPECT_EQ(reports, 2u);
}

TEST_F(CommissionCommand, ADryRunListsTheChangesAndSendsNoWrite) {
    startBus({busDevice(1, "T054-P-QD", 1001), busDevice(2, "T054-P-QD", 1002)});
    saveFile("fleet.cvc", {{"PULSES", "42"}, {"ADDRESS", "9"}});
    // Taken after saveFile, whose own reading of the first device would otherwise be counted.
    const std::size_t before = faults->sent().size();

    EXPECT_EQ(commission("fleet.cvc", "1-2", {"--dry-run"}), cli::kExitAllCommissioned)
        << err.str();
    EXPECT_EQ(writesSince(before), 0u);
    EXPECT_THAT(out.str(), HasSubstr("Address 2: dry run, serial number 0001002"));
    EXPECT_THAT(out.str(), HasSubstr("  Flowrate - Pulses: "));
    EXPECT_THAT(out.str(), HasSubstr(" -> 42\n"));
    EXPECT_THAT(out.str(), ::testing::Not(HasSubstr("Modbus - Address")))
        << "the device's own address is no change";
    // A backup belongs to a real write, so a dry run leaves no folder behind.
    EXPECT_FALSE(std::filesystem::exists("backups"));
}

// Each device's own read is what its changes are counted against: only the tag goes.
TEST_F(CommissionCommand, ChangedOnlySendsEachDeviceWhatDiffers) {
    startBus({busDevice(1, "T054-P-QD", 1001), busDevice(2, "T054-P-QD", 1002)});
    saveFile("fleet.cvc", {{"PULSES", "42"}});
    const std::size_t before = faults->sent().size();
    ASSERT_EQ(commission("fleet.cvc", "1-2", {"--changed-only"}), cli::kExitAllCommissioned)
        << err.str();
    EXPECT_EQ(writesSince(before), 2u) << "one pulses write per device";
    for (std::size_t index : {0u, 1u}) EXPECT_EQ(deviceValue(index, kPulsesRegister), 42u);
}

// The device held the file's brightness at its read, so only the tag is sent; another
// master changes the brightness before the write, and the read-back of every parameter the
// file sets finds it.
TEST_F(CommissionCommand, AValueChangedBetweenTheReadAndTheWriteIsNotVerified) {
    sim::BusDevice changed = busDevice(1, "T054-P-QD", 1001);
    changed.faults.otherMasterWriteAt = kBrightnessRegister;
    changed.faults.otherMasterValue = 2;
    startBus({changed, busDevice(2, "T054-P-QD", 1002)});
    // The device must not hold 2 from the start, or the other master's write would change nothing
    // and there would be nothing to find.
    ASSERT_NE(deviceValue(0, kBrightnessRegister), 2u);
    // This turns 0 into 1 and 1 into 0, so the file is certain to differ from the device in this
    // parameter.
    const std::uint64_t keylock = (deviceValue(0, kKeylockRegister) + 1) % 2;
    saveFile("fleet.cvc", {{"KEYLOCK", std::to_string(keylock)}});
    const std::size_t before = faults->sent().size();

    EXPECT_EQ(commission("fleet.cvc", "1-2"), cli::kExitSomeNotCommissioned) << err.str();
    EXPECT_EQ(writesSince(before), 2u) << "only what differs goes, one keylock per device";
    const std::vector<std::string> rows = summaryRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(field(rows[0], kResultField), "not verified");
    // The one parameter is the brightness, which this command never sent; the keylock it did send
    // was verified.
    EXPECT_EQ(field(rows[0], kResultField + 2), "1") << "parameters not verified";
    EXPECT_EQ(field(rows[0], kReasonField), "1 parameter not verified");
    EXPECT_EQ(field(rows[1], kResultField), "commissioned");
    EXPECT_EQ(deviceValue(0, kBrightnessRegister), 2u);
    EXPECT_EQ(deviceValue(0, kKeylockRegister), keylock);

    std::vector<std::string> journal;
    // Only the first device's lines are kept, since the second one has a verified keylock as well.
    for (const files::JournalEntry& e : files::readJournal("changes.csv"))
        if (e.serialNumber == 1001) journal.push_back(e.label + " " + e.result);
    // The journal names a parameter that was not sent, because the read-back covers what the file
    // sets and not just what went out.
    EXPECT_THAT(journal, Contains("Display - Brightness not verified"));
    EXPECT_THAT(journal, Contains("Others - Keylock verified"));
}

// A device that stops answering part way: each of the five changes is counted once, alike
// in the summary, the journal and the report.
TEST_F(CommissionCommand, ADeviceThatStopsPartWayHasEveryChangeAccountedOnce) {
    sim::BusDevice stops = busDevice(1, "T054-P-QD", 1001);
    // Two reads select the 15 linearisation entries each (the file's and the batch's), then
    // one change goes.
    stops.faults.stopAfterWrites = 2 * 15 + 1;
    startBus({stops});
    std::vector<std::pair<std::string, std::string>> changes;
    const std::pair<const char*, std::uint16_t> indexes[] = {
        {"FUNCTION", 64}, {"LCDNEW", 80}, {"BRIGHTNESS", 67}, {"BARGRAPH", 58}, {"KEYLOCK", 139}};
    // As with the keylock above, each value is switched between 0 and 1, so all five differ from
    // what the device holds. They have to be read before the file is saved from them.
    for (const auto& [key, reg] : indexes)
        changes.emplace_back(key, std::to_string((deviceValue(0, reg) + 1) % 2));
    saveFile("fleet.cvc", changes);

    EXPECT_EQ(commission("fleet.cvc", "1"), cli::kExitSomeNotCommissioned) << err.str();
    const std::vector<std::string> rows = summaryRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(field(rows[0], kResultField), "partly written");
    // How the other four divide between failed and not sent is left open, for example 1 failed and
    // 3 not sent. The numbers are taken from the summary and then required of the journal and the
    // report.
    std::smatch counted;
    const std::string reason = field(rows[0], kReasonField);
    ASSERT_TRUE(std::regex_match(reason, counted,
                                 std::regex("([0-9]+) of 5 parameters failed, ([0-9]+) not sent")))
        << reason;

    std::map<std::string, int> results;
    // The line for the file as a whole is no parameter and would make the sum too high. A result
    // that does not occur reads as 0 below, since the map creates missing entries with that value.
    for (const files::JournalEntry& e : files::readJournal("changes.csv"))
        if (!e.label.starts_with("Configuration file")) ++results[e.result];
    EXPECT_EQ(results["written"], 1);
    EXPECT_EQ(results["failed"], std::stoi(counted[1]));
    EXPECT_EQ(results["not sent"], std::stoi(counted[2]));
    EXPECT_EQ(results["written"] + results["failed"] + results["not sent"], 5);

    std::string report;
    for (const auto& entry : std::filesystem::directory_iterator("reports"))
        if (entry.path().extension() == ".html") report = fileText(entry.path().string());
    // The one change that was written counts as not verified, since the device no longer answered
    // when it was to be read back.
    EXPECT_THAT(report, HasSubstr("of 5 parameters 0 were verified, 1 were not verified, " +
                                  counted[1].str() + " failed and " + counted[2].str() +
                                  " were not sent."));
    EXPECT_THAT(report, HasSubstr("Not sent: "));
}

// What a device holds decides, not the journal: a device that holds the file is skipped,
// one whose values changed since (another file, a reset, the front panel) is written again.
TEST_F(CommissionCommand, SkipDoneSkipsExactlyTheDevicesThatHoldTheFile) {
    // After the first run the devices at addresses 1, 3 and 4 hold the file and the one at 2 does
    // not. Two of the three are then changed, so that the last run meets one device of each kind.
    sim::BusDevice keepsOld = busDevice(2, "T054-P-QD", 1002);
    keepsOld.faults.keepOldValueAt = kPulsesRegister;
    startBus({busDevice(1, "T054-P-QD", 1001), keepsOld, busDevice(3, "T054-P-QD", 1003),
              busDevice(4, "T054-P-QD", 1004)});
    saveFile("fleet.cvc", {{"PULSES", "42"}});
    saveFile("other.cvc", {{"PULSES", "43"}});
    ASSERT_EQ(commission("fleet.cvc", "1-4"), cli::kExitSomeNotCommissioned) << err.str();
    // Device 3 gets another file since, device 4 is set back by hand: the journal still
    // has their verified lines for fleet.cvc.
    std::filesystem::remove_all("reports");
    ASSERT_EQ(commission("other.cvc", "3"), cli::kExitAllCommissioned) << err.str();
    // Index 3 is address 4. The value 10 is what these devices hold before any file is written, so
    // it stands for a device set back.
    setDeviceValue(3, kPulsesRegister, 10);
    // The summary of the run with the other file has to go too, or its row would be added to the
    // four expected below.
    std::filesystem::remove_all("reports");

    // The exit code still tells of a failure, because the device at address 2 is written again and
    // keeps its old value again.
    EXPECT_EQ(commission("fleet.cvc", "1-4", {"--skip-done"}), cli::kExitSomeNotCommissioned);
    const std::vector<std::string> rows = summaryRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(field(rows[0], kResultField), "skipped (done before)");
    EXPECT_THAT(field(rows[0], kReasonField), HasSubstr("holds the file's values already"));
    EXPECT_EQ(field(rows[1], kResultField), "not verified") << "it still holds the old value";
    EXPECT_EQ(field(rows[2], kResultField), "commissioned");
    EXPECT_EQ(field(rows[3], kResultField), "commissioned");
    for (std::size_t index : {0u, 2u, 3u}) EXPECT_EQ(deviceValue(index, kPulsesRegister), 42u);
    // The journal records what was done: a line for each device written and verified, none
    // for the one skipped.
    std::map<std::int32_t, int> records;
    // The single line of the first device dates from the first run. The one at address 2 was
    // written twice but verified neither time, so it has none.
    for (const files::JournalEntry& e : files::readJournal("changes.csv"))
        records[e.serialNumber] += e.label == "Configuration file";
    EXPECT_EQ(records[1001], 1);
    EXPECT_EQ(records[1002], 0);
    EXPECT_EQ(records[1003], 3) << "fleet, other, fleet";
    EXPECT_EQ(records[1004], 2);
}

TEST_F(CommissionCommand, NothingCanBeDoneWithoutAReadableFileOrAnAnsweringDevice) {
    startBus({busDevice(1, "T054-P-QD", 1001)});
    // Three different refusals follow: a file that is not there, addresses where nothing answers,
    // and a range with address 0, which Modbus keeps for broadcasts and which is therefore a usage
    // error.
    EXPECT_EQ(commission("missing.cvc", "1"), cli::kExitNothingCommissioned);
    EXPECT_THAT(err.str(), HasSubstr("cannot read missing.cvc"));
    saveFile("fleet.cvc", {});
    EXPECT_EQ(commission("fleet.cvc", "7-8"), cli::kExitNothingCommissioned);
    EXPECT_EQ(run("commission", {"fleet.cvc", "--addresses", "0-3"}), cli::kExitUsage);
}

// Without a plan each device keeps its tag number, and its summary row and report name it;
// a plan gives each device its own, and its addresses are the bus.
TEST_F(CommissionCommand, EachDeviceKeepsItsOwnTagOrGetsThePlans) {
    startBus({busDevice(1, "T054-P-QD", 1001), busDevice(2, "T054-P-QD", 1002)});
    // The tag takes two registers, hence the count of 2 here and in the checks. Both tags differ
    // from the 4711 in the file, so a file tag written by mistake would show.
    setDeviceValue(0, kTagRegister, 7001, 2);
    setDeviceValue(1, kTagRegister, 7002, 2);
    saveFile("fleet.cvc", {{"TAG", "4711"}, {"PULSES", "42"}});

    ASSERT_EQ(commission("fleet.cvc", "1-2"), cli::kExitAllCommissioned) << err.str();
    EXPECT_EQ(deviceValue(0, kTagRegister, 2), 7001u);
    EXPECT_EQ(deviceValue(1, kTagRegister, 2), 7002u);
    std::vector<std::string> rows = summaryRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(field(rows[0], kTagField), "7001");
    EXPECT_EQ(field(rows[1], kTagField), "7002");
    EXPECT_THAT(out.str(), HasSubstr("Address 2: commissioned, serial number 0001002, "
                                     "T054-P-QD, tag number 7002"));
    for (const auto& entry : std::filesystem::directory_iterator("reports")) {
        if (entry.path().extension() != ".html") continue;
        // A report's file name begins with the address and an underscore, so "2_" picks the device
        // at address 2, whose report must name 7002.
        const bool second = entry.path().filename().string().starts_with("2_");
        EXPECT_THAT(fileText(entry.path().string()), HasSubstr(second ? "7002" : "7001"));
    }

    std::filesystem::remove_all("reports");
    // The rows are in reverse order of address, with a blank line between them, to show that the
    // order of the plan is kept and that blank lines are passed over.
    std::ofstream("plan.csv", std::ios::binary) << "Address;Tag number\r\n2;4712\r\n\r\n1;4713\r\n";
    // No addresses are given, so the two devices can only come from the plan.
    ASSERT_EQ(run("commission", {"fleet.cvc", "--plan", "plan.csv", "--report-dir", "reports"}),
              cli::kExitAllCommissioned)
        << err.str();
    EXPECT_EQ(deviceValue(0, kTagRegister, 2), 4713u);
    EXPECT_EQ(deviceValue(1, kTagRegister, 2), 4712u);
    rows = summaryRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(field(rows[0], 0) + "=" + field(rows[0], kTagField), "2=4712") << "the plan's order";
    EXPECT_EQ(field(rows[1], 0) + "=" + field(rows[1], kTagField), "1=4713");
}

TEST_F(CommissionCommand, ABadPlanIsRefusedBeforeAnythingIsSent) {
    startBus({busDevice(1, "T054-P-QD", 1001)});
    saveFile("fleet.cvc", {});
    const struct {
        const char* plan;
        const char* message;
    } cases[] = {
        {"Address;Tag;Site\r\n1;5\r\n", "plan.csv line 1: unknown column \"Tag\""},
        {"Address;Tag number\r\n1;5\r\n1;6\r\n",
         "plan.csv line 3: address 1 is given twice (also line 2)"},
        {"Address;Tag number\r\n248;5\r\n", "plan.csv line 2: \"248\" is no slave address"},
        {"Address;Tag number\r\n1;12345678\r\n",
         "plan.csv line 2: the tag number \"12345678\" does not fit"},
        {"Address;Tag number\r\n1;-4\r\n", "plan.csv line 2: the tag number \"-4\""},
        {"Address;Tag number\r\n1\r\n", "plan.csv line 2: 1 fields for 2 columns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        // Each pass replaces the file of the one before. The stream is a temporary and closes at
        // the end of the statement, so the plan is complete when the command reads it.
        std::ofstream("plan.csv", std::ios::binary) << c.plan;
        const std::size_t before = faults->sent().size();
        EXPECT_EQ(run("commission", {"fleet.cvc", "--plan", "plan.csv"}),
                  cli::kExitNothingCommissioned);
        EXPECT_THAT(err.str(), HasSubstr(c.message));
        // Not even the request that identifies a device has gone out: the whole plan is checked
        // first.
        EXPECT_EQ(faults->sent().size(), before);
    }
    EXPECT_EQ(run("commission", {"fleet.cvc"}), cli::kExitUsage) << "no addresses, no plan";
}

// A file cut inside its last value, or short of a parameter, is written nowhere.
TEST_F(CommissionCommand, AFileCutShortOrShortOfValuesIsRefused) {
    startBus({busDevice(1, "T054-P-QD", 1001)});
    saveFile("fleet.cvc", {});
    const std::string whole = fileText("fleet.cvc");
    // The serial number is the last line of the file, and its text is kept to build the expected
    // message.
    const std::string serial = whole.substr(whole.rfind("SERIAL"));
    // Four characters are the closing "\r\n" and the last two of the value, so what remains still
    // looks like a value and only the missing line end gives it away.
    std::ofstream("cut.cvc", std::ios::binary) << whole.substr(0, whole.size() - 4);
    std::string lacking = whole;
    // The whole line goes, including its "\r\n", which is what the 2 adds, so no blank line is
    // left. The space in the search text keeps it from matching a longer key.
    lacking.erase(lacking.find("PULSES "),
                  lacking.find("\r\n", lacking.find("PULSES ")) + 2 - lacking.find("PULSES "));
    std::ofstream("lacking.cvc", std::ios::binary) << lacking;

    const std::size_t before = faults->sent().size();
    EXPECT_EQ(commission("cut.cvc", "1"), cli::kExitNothingCommissioned);
    EXPECT_THAT(err.str(), HasSubstr("cut.cvc is cut short: its last line \"" +
                                     serial.substr(0, serial.size() - 4) + "\" has no line end"));
    EXPECT_EQ(commission("lacking.cvc", "1"), cli::kExitNothingCommissioned);
    EXPECT_THAT(err.str(),
                HasSubstr("lacking.cvc lacks parameters of its model: Flowrate - Pulses"));
    // Writing to a single device refuses the same two files, in a dry run as well as in earnest.
    for (const char* file : {"cut.cvc", "lacking.cvc"}) {
        EXPECT_EQ(run("write-config", {"--in", file, "--dry-run"}), cli::kExitConfigNotWritten)
            << file;
        EXPECT_THAT(err.str(), HasSubstr(file));
        EXPECT_EQ(run("write-config", {"--in", file}), cli::kExitConfigNotWritten) << file;
    }
    EXPECT_EQ(faults->sent().size(), before) << "nothing sent";
}

// A lost port stops the batch: the devices after it are recorded as not done.
TEST_F(CommissionCommand, ALostPortStopsTheBatch) {
    startBus({busDevice(1, "T054-P-QD", 1001), busDevice(2, "T054-P-QD", 1002),
              busDevice(3, "T054-P-QD", 1003)});
    saveFile("fleet.cvc", {{"PULSES", "42"}});
    std::size_t before = faults->sent().size();
    ASSERT_EQ(commission("fleet.cvc", "1"), cli::kExitAllCommissioned) << err.str();
    // A complete run for one device gives the number of requests it takes. The run below also
    // changes just the pulses value, so its first device needs as many.
    const auto perDevice = static_cast<int>(faults->sent().size() - before);
    saveFile("other.cvc", {{"PULSES", "43"}});
    std::filesystem::remove_all("reports");

    // Two requests more than the first device needs: it is finished, and the port goes while the
    // second is being handled. The limit is set after the file was saved, so that reading is not
    // counted.
    faults->unplugAfter(perDevice + 2);
    EXPECT_EQ(commission("other.cvc", "1-3"), cli::kExitSomeNotCommissioned) << err.str();
    const std::vector<std::string> rows = summaryRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(field(rows[0], kResultField), "commissioned");
    for (std::size_t i : {1u, 2u}) {
        // The device being handled when the port went and the one not reached yet get the same
        // result.
        EXPECT_EQ(field(rows[i], kResultField), "not done: the port was lost") << i;
        EXPECT_EQ(field(rows[i], 0), std::to_string(i + 1));
    }
    EXPECT_EQ(deviceValue(1, kPulsesRegister), 10u) << "address 2 was not written";

    faults->plugIn();
    // With the port gone after a single request not even the first device can be finished, so the
    // exit code is the one for nothing done.
    faults->unplugAfter(1);
    std::filesystem::remove_all("reports");
    EXPECT_EQ(commission("fleet.cvc", "1-3"), cli::kExitNothingCommissioned);
    for (const std::string& row : summaryRows())
        EXPECT_EQ(field(row, kResultField), "not done: the port was lost");
}

TEST_F(CommissionCommand, AnUnknownModelCodeIsRecordedWithTheCode) {
    // The simulator can take on this model, but the command does not know it. The serial number
    // was read all the same, so the row names it together with the code.
    startBus({busDevice(1, "T054-P-QD", 1001), busDevice(2, "T077-P", 1002)});
    saveFile("fleet.cvc", {});
    EXPECT_EQ(commission("fleet.cvc", "1-2"), cli::kExitSomeNotCommissioned) << err.str();
    const std::vector<std::string> rows = summaryRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(field(rows[1], kResultField), "skipped (unknown model)");
    EXPECT_EQ(field(rows[1], 1), "0001002");
    EXPECT_THAT(field(rows[1], kReasonField), HasSubstr("model code 77"));
}

}  // namespace
}  // namespace tessaline::test
