// tessaline-cli commission against a simulated bus: one file written to several devices,
// each identified, read, written, verified, journalled and reported, with a summary of how
// each went.

#include <gmock/gmock.h>

#include <algorithm>

#include "cli/CommissionCommand.h"
#include "files/ChangeJournal.h"
#include "sim/ModbusPdu.h"
#include "support/CliOnDevice.h"

namespace tessaline::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Commissions several simulated devices on one bus from one configuration file and checks what
// each ends up with. A test starts the bus, saves the file from it with a few keys changed, and
// runs the command with its reports going to a folder of the working directory. Results are then
// taken from three sides: the summary's rows, the registers of the simulated devices, and the
// requests sent on the line. The order matters, since the file is made from a running device, and
// requests are counted from a mark set after the file is saved.
constexpr std::uint16_t kTagRegister = 170;
constexpr std::uint16_t kBusAddressRegister = 145;
constexpr std::uint16_t kParityRegister = 1272;
// Reading the linearisation entries writes this register to select each one, so a write to it does
// not mean that the configuration was changed.
constexpr std::uint16_t kPointSelectRegister = 13;

// The model name has to be one that parseModelName knows, as its result is dereferenced unchecked.
// Faults keep their defaults; a test sets them on the returned device.
sim::BusDevice busDevice(std::uint8_t address, const std::string& model, std::uint32_t serial) {
    sim::BusDevice device;
    device.profile.model = *sim::parseModelName(model);
    device.profile.address = address;
    device.profile.serialNumber = serial;
    return device;
}

class CommissionCommand : public CliOnDevice {
protected:
    // The order of the devices given here is the index that deviceValue takes, which differs from
    // the address once addresses are left out.
    void startBus(std::vector<sim::BusDevice> devices) {
        sim::SimulatorOptions options;
        options.bus = std::move(devices);
        startDevice(options);
    }

    // The file of the tests: the first device's configuration with these keys changed.
    void saveFile(const std::string& file,
                  const std::vector<std::pair<std::string, std::string>>& changes) {
        saveConfiguration(file, changes);
    }

    // The report folder is fixed, as summaryRows looks there. Options in `more` come last.
    int commission(const std::string& file, const std::string& addresses,
                   std::vector<std::string> more = {}) {
        std::vector<std::string> options{file, "--addresses", addresses, "--report-dir", "reports"};
        options.insert(options.end(), more.begin(), more.end());
        return run("commission", options);
    }

    // A register value of the bus device at `index`, most significant byte first.
    std::uint64_t deviceValue(std::size_t index, std::uint16_t reg, std::uint16_t count = 1) {
        // Asks the simulated device directly and not over the serial line, so a fault on the line
        // or a device gone silent there is not in the way of the check.
        return simulator->server().withDeviceAt(index, [&](sim::SimulatedDevice& device) {
            sim::ModbusRequest read;
            // The device's own current address is used, so the request still fits if a test were
            // to change the address.
            read.address = device.activeSettings().address;
            read.function = 3;
            read.start = reg;
            read.count = count;
            const sim::Bytes reply = device.serve(read).adu;
            std::uint64_t value = 0;
            // The first three bytes are address, function and byte count. For a tag of 4711 the
            // data is 00 00 12 67, and 0x12 * 256 + 0x67 = 4711. A reply with no data gives 0.
            for (std::size_t i = 3; i < reply.size(); ++i) value = value << 8 | reply[i];
            return value;
        });
    }

    // The summary file's lines after its heading, by address: "result;changed;not verified".
    std::vector<std::string> summaryRows() {
        // Rows of every summary in the folder are gathered, so a test that runs the command twice
        // removes the folder in between to see the second run alone.
        std::vector<std::string> rows;
        for (const auto& entry : std::filesystem::directory_iterator("reports")) {
            if (entry.path().extension() != ".csv") continue;
            std::istringstream in(fileText(entry.path().string()));
            std::string line;
            std::getline(in, line);
            while (std::getline(in, line)) {
                // getline stops at the line feed and leaves the carriage return, which would
                // otherwise stick to the last field.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                rows.push_back(line);
            }
        }
        return rows;
    }

    // Writes sent after the first `from` requests, other than the entry selections that
    // reads make too.
    std::size_t writesSince(std::size_t from) const {
        const std::vector<SentRequest> sent = faults->sent();
        std::size_t writes = 0;
        // The comparison adds 1 or 0 for each request sent since the mark.
        for (std::size_t i = from; i < sent.size(); ++i)
            writes += sent[i].function == kWriteFunction && sent[i].reg != kPointSelectRegister;
        return writes;
    }
};

// Field `index` of a ";" line.
std::string field(const std::string& line, std::size_t index) {
    // Splits at each ";" without regard to quotes. An index past the end gives the last field's
    // text again, since a failed getline leaves the string as it was.
    std::istringstream in(line);
    std::string f;
    for (std::size_t i = 0; i <= index; ++i) std::getline(in, f, ';');
    return f;
}

TEST_F(CommissionCommand, TheSummaryNamesEachOutcomeAndTheOthersAreCommissioned) {
    sim::BusDevice keepsOld = busDevice(4, "T054-P-QD", 1004);
    // The device goes on holding its old tag, so the write goes through and only reading back
    // shows the difference: "not verified".
    keepsOld.faults.keepOldValueAt = kTagRegister;
    sim::BusDevice vanishes = busDevice(5, "T054-P-QD", 1005);
    // The read selects each of the 15 linearisation entries with a write; five writes of
    // the configuration follow before the device falls silent.
    vanishes.faults.stopAfterWrites = 15 + 5;
    startBus({busDevice(1, "T054-P-QD", 1001), busDevice(2, "T052-P", 1002), keepsOld, vanishes,
              busDevice(6, "T054-P-QD", 1006)});
    // Address 9 and parity 2 differ from what the devices have, so the checks at the end can tell
    // that neither was written.
    saveFile("fleet.cvc", {{"TAG", "4711"}, {"ADDRESS", "9"}, {"PARITY", "2"}});

    EXPECT_EQ(commission("fleet.cvc", "1-6"), cli::kExitSomeNotCommissioned) << err.str();

    struct Expected {
        std::string address, serial, model, result, reason;
    };
    // The partly written device comes first, ahead of its place by address; the others follow in
    // address order. Address 3 has no device, so its serial number and model are dashes.
    const std::vector<Expected> expected{
        {"5", "0001005", "T054-P-QD", "partly written", "not written"},
        {"1", "0001001", "T054-P-QD", "commissioned", ""},
        {"2", "0001002", "T052-P", "skipped (other model)",
         "model T052-P found, file is for T054-P-QD"},
        {"3", "-", "-", "skipped (absent)", "no answer at address 3"},
        {"4", "0001004", "T054-P-QD", "not verified", "1 parameter not verified"},
        {"6", "0001006", "T054-P-QD", "commissioned", ""},
    };
    const std::vector<std::string> rows = summaryRows();
    // The loop below indexes both lists by the same i, so a different count has to end the test
    // here.
    ASSERT_EQ(rows.size(), expected.size()) << out.str();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]);
        EXPECT_EQ(field(rows[i], 0), expected[i].address);
        EXPECT_EQ(field(rows[i], 1), expected[i].serial);
        EXPECT_EQ(field(rows[i], 2), expected[i].model);
        EXPECT_EQ(field(rows[i], 3), expected[i].result);
        // An empty reason matches any text; for those rows this line checks nothing.
        EXPECT_THAT(field(rows[i], 7), HasSubstr(expected[i].reason));
    }
    EXPECT_THAT(out.str(), HasSubstr("Address  Serial number  Model"));

    // Index on the bus: 0 = address 1, 1 = 2, 2 = 4, 3 = 5, 4 = 6.
    const std::map<std::size_t, std::uint64_t> tags{{0, 4711}, {1, 0}, {2, 0}, {4, 4711}};
    for (const auto& [index, tag] : tags)
        EXPECT_EQ(deviceValue(index, kTagRegister, 2), tag) << index;
    const std::uint64_t ownAddresses[] = {1, 2, 4, 5, 6};
    for (std::size_t index = 0; index < 5; ++index) {
        EXPECT_EQ(deviceValue(index, kBusAddressRegister), ownAddresses[index]);
        EXPECT_EQ(deviceValue(index, kParityRegister), 0u) << "the line settings stay the device's";
    }
}

TEST_F(CommissionCommand, BackupsJournalAndReportsCarryEachDevicesOwnSerialNumber) {
    startBus({busDevice(1, "T054-P-QD", 1001), busDevice(2, "T054-P-QD", 1002)});
    saveFile("fleet.cvc", {{"TAG", "4711"}});
    ASSERT_EQ(commission("fleet.cvc", "1,2"), cli::kExitAllCommissioned) << err.str();

    std::vector<std::string> backups;
    // The first 24 characters are model, version and serial number, 9 + 1 + 6 + 1 + 7; what
    // follows them varies with the run.
    for (const auto& entry : std::filesystem::directory_iterator("backups"))
        backups.push_back(entry.path().filename().string().substr(0, 24));
    // Directory entries come in no fixed order.
    std::sort(backups.begin(), backups.end());
    EXPECT_THAT(backups, ElementsAre("T054-P-QD_010203_0001001", "T054-P-QD_010203_0001002"));

    std::vector<std::pair<std::int32_t, std::string>> journal;
    for (const files::JournalEntry& e : files::readJournal("changes.csv"))
        journal.emplace_back(e.serialNumber,
                             e.label + "=" + e.newValue.substr(0, 4) + " " + e.result);
    for (std::int32_t serial : {1001, 1002}) {
        EXPECT_THAT(journal,
                    Contains(std::pair(serial, std::string("Others - Tagnumber=4711 verified"))));
        EXPECT_THAT(journal, Contains(::testing::Pair(serial, StartsWith("Configuration file="))));
    }
    // The folder holds the summary as well, so only the .html files are counted, one for each
    // device.
    std::size_t reports = 0;
    for (const auto& entry : std::filesystem::directory_iterator("reports"))
        reports += entry.path().extension() == ".html";
    EXPECT_EQ(reports, 2u);
}

TEST_F(CommissionCommand, ADryRunListsTheChangesAndSendsNoWrite) {
    startBus({busDevice(1, "T054-P-QD", 1001), busDevice(2, "T054-P-QD", 1002)});
    saveFile("fleet.cvc", {{"TAG", "4711"}, {"ADDRESS", "9"}});
    // Taken after saveFile, so that requests made for saving the file are not counted.
    const std::size_t before = faults->sent().size();

    EXPECT_EQ(commission("fleet.cvc", "1-2", {"--dry-run"}), cli::kExitAllCommissioned)
        << err.str();
    EXPECT_EQ(writesSince(before), 0u);
    EXPECT_THAT(out.str(), HasSubstr("Address 2: dry run, serial number 0001002"));
    EXPECT_THAT(out.str(), HasSubstr("  Others - Tagnumber: "));
    EXPECT_THAT(out.str(), HasSubstr(" -> 4711\n"));
    EXPECT_THAT(out.str(), ::testing::Not(HasSubstr("Modbus - Address")))
        << "the device's own address is no change";
    // A backup protects a configuration about to be overwritten; a dry run overwrites nothing and
    // leaves none.
    EXPECT_FALSE(std::filesystem::exists("backups"));
}

// Each device's own read is what its changes are counted against: only the tag goes.
TEST_F(CommissionCommand, ChangedOnlySendsEachDeviceWhatDiffers) {
    startBus({busDevice(1, "T054-P-QD", 1001), busDevice(2, "T054-P-QD", 1002)});
    saveFile("fleet.cvc", {{"TAG", "4711"}});
    const std::size_t before = faults->sent().size();
    ASSERT_EQ(commission("fleet.cvc", "1-2", {"--changed-only"}), cli::kExitAllCommissioned)
        << err.str();
    // The tag fills two registers but goes out in one request, hence one write for each of the two
    // devices.
    EXPECT_EQ(writesSince(before), 2u) << "one tag write per device";
    for (std::size_t index : {0u, 1u}) EXPECT_EQ(deviceValue(index, kTagRegister, 2), 4711u);
}

TEST_F(CommissionCommand, SkipDoneSkipsExactlyTheDevicesFinishedWithThisFile) {
    sim::BusDevice keepsOld = busDevice(2, "T054-P-QD", 1002);
    keepsOld.faults.keepOldValueAt = kTagRegister;
    startBus({busDevice(1, "T054-P-QD", 1001), keepsOld, busDevice(3, "T054-P-QD", 1003)});
    saveFile("fleet.cvc", {{"TAG", "4711"}});
    ASSERT_EQ(commission("fleet.cvc", "1-3"), cli::kExitSomeNotCommissioned) << err.str();
    // Only the reports go. The devices are still recognised as done afterwards, so that knowledge
    // does not come from the report folder.
    std::filesystem::remove_all("reports");

    // Device 2 is tried again and fails again, which keeps the status at "some not commissioned"
    // although the other two are merely skipped.
    EXPECT_EQ(commission("fleet.cvc", "1-3", {"--skip-done"}), cli::kExitSomeNotCommissioned);
    const std::vector<std::string> rows = summaryRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(field(rows[0], 3), "skipped (done before)");
    EXPECT_EQ(field(rows[1], 3), "not verified");
    EXPECT_EQ(field(rows[2], 3), "skipped (done before)");

    // Another file is another commissioning, whatever the devices hold.
    saveFile("other.cvc", {{"TAG", "4712"}});
    std::filesystem::remove_all("reports");
    // Address 2 is left out because its fault would spoil the status. Index 2 below is address 3.
    EXPECT_EQ(commission("other.cvc", "1,3", {"--skip-done"}), cli::kExitAllCommissioned);
    EXPECT_EQ(deviceValue(2, kTagRegister, 2), 4712u);
}

TEST_F(CommissionCommand, NothingCanBeDoneWithoutAReadableFileOrAnAnsweringDevice) {
    startBus({busDevice(1, "T054-P-QD", 1001)});
    EXPECT_EQ(commission("missing.cvc", "1"), cli::kExitNothingCommissioned);
    EXPECT_THAT(err.str(), HasSubstr("cannot read missing.cvc"));
    saveFile("fleet.cvc", {});
    EXPECT_EQ(commission("fleet.cvc", "7-8"), cli::kExitNothingCommissioned);
    // Address 0 is the Modbus broadcast address, which no single device answers at, so a range
    // that includes it is a usage error, not a device found absent.
    EXPECT_EQ(run("commission", {"fleet.cvc", "--addresses", "0-3"}), cli::kExitUsage);
}

}  // namespace
}  // namespace tessaline::test
