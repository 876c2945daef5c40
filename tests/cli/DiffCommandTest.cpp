// tessaline-cli diff, backups and write-config --dry-run against a simulated device.

#include <gmock/gmock.h>

#include <set>

#include "cli/DiffCommand.h"
#include "cli/WriteConfigCommand.h"
#include "support/CliOnDevice.h"
#include "support/MatchesLine.h"

namespace tessaline::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using DiffCommand = CliOnDevice;

// Compares configuration files with a simulated device and with each other, and holds the dry run
// of write-config to what the real write does. Files are first saved from a running device with
// some keys edited; diff or write-config then runs on them and its printed lines are compared. To
// show that nothing was written, a test marks the number of requests sent so far and looks for
// write functions after the mark. The backups command needs no device and works from the files in
// the backups folder.
TEST_F(DiffCommand, ExitStatusesAgainstTheDeviceAndBetweenFiles) {
    startDevice("T054-P-QD");
    saveConfiguration("same.cvc", {});
    saveConfiguration("tag.cvc", {{"TAG", "4711"}});
    // The unit type comes first in the file's Flowmeter section: the units after it are
    // shown as that type names them.
    saveConfiguration("type.cvc", {{"UNITCONVERSION", "2"}});
    // Another model is started just to save a file from it; the first model has to be running
    // again before the comparisons, which depend on the connected device.
    startDevice("T052-A");
    saveConfiguration("analog.cvc", {});
    startDevice("T054-P-QD");

    EXPECT_EQ(run("diff", {"same.cvc"}), cli::kExitSame) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(run("diff", {"tag.cvc"}), cli::kExitDifferent) << err.str();
    // The device's value stands on the left and the file's on the right.
    EXPECT_THAT(outLines(), ElementsAre("Others - Tagnumber: 0 -> 4711"));
    EXPECT_EQ(runWithoutDevice({"diff", "same.cvc", "type.cvc"}), cli::kExitDifferent);
    // A new unit type renames the units of several parameters, so the test names three of the
    // lines and allows more.
    EXPECT_THAT(outLines(),
                ::testing::IsSupersetOf({"Flowmeter - Conversion: Auto volume -> Auto mass",
                                         "Total - Unit: L -> kg", "Flowrate - Unit: L -> kg"}));
    EXPECT_EQ(runWithoutDevice({"diff", "same.cvc", "same.cvc"}), cli::kExitSame);

    EXPECT_EQ(run("diff", {"missing.cvc"}), cli::kExitDiffTrouble);
    EXPECT_THAT(err.str(), HasSubstr("cannot read missing.cvc"));
    EXPECT_EQ(run("diff", {"analog.cvc"}), cli::kExitDiffTrouble);
    EXPECT_THAT(err.str(), HasSubstr("not valid for this model (T054-P-QD)"));
    EXPECT_EQ(runWithoutDevice({"diff", "same.cvc", "analog.cvc"}), cli::kExitDiffTrouble);
    // With no device, a single file has nothing to be compared with: that is a wrong call, unlike
    // a file that cannot be read or used.
    EXPECT_EQ(runWithoutDevice({"diff", "same.cvc"}), cli::kExitUsage);
    faults->fail(kReadFunction, 165, 0);  // nothing answers the identification
    EXPECT_EQ(run("diff", {"same.cvc"}), cli::kExitDiffTrouble);
}

TEST_F(DiffCommand, DryRunPrintsTheChangesAndWritesNothing) {
    startDevice("T052-P");
    saveConfiguration("tag.cvc", {{"TAG", "4711"}});
    const std::size_t before = faults->sent().size();
    EXPECT_EQ(run("write-config", {"--in", "tag.cvc", "--dry-run"}), 0) << err.str();
    EXPECT_THAT(outLines(),
                ElementsAre(HasSubstr("Device: serial number"), "Others - Tagnumber: 0 -> 4711"));
    // The mark separates the requests of the dry run from those sent earlier while the file was
    // being saved. Reads are expected after it, writes are not.
    const std::vector<SentRequest> sent = faults->sent();
    for (auto r = sent.begin() + static_cast<long>(before); r != sent.end(); ++r)
        EXPECT_NE(r->function, kWriteFunction) << r->reg;
}

// The label of each line that the dry run or diff prints; the dry run's lines for what the
// write leaves alone are kept apart.
struct ListedChanges {
    // A set of labels, so that the plan and the later diff compare equal whatever order and values
    // they print.
    std::set<std::string> written;
    std::vector<std::string> notWritten;
};

// Cuts each line at its first ": ", so "Others - Tagnumber: 0 -> 4711" is kept as "Others -
// Tagnumber". Lines with "not written" are kept whole, because their reason is checked too.
ListedChanges listedChanges(const std::vector<std::string>& lines) {
    ListedChanges listed;
    for (const std::string& line : lines) {
        if (line.starts_with("Device: ")) continue;
        if (line.find("not written") != std::string::npos)
            listed.notWritten.push_back(line);
        else
            listed.written.insert(line.substr(0, line.find(": ")));
    }
    return listed;
}

// The dry run is the write's own plan: the parameters it lists as written are those the
// write then changes in the device, and what the write leaves alone carries the reason.
TEST_F(DiffCommand, TheDryRunListsWhatTheWriteThenChanges) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> edits;
        std::vector<std::string> notWritten;  // the beginnings of the lines expected
    };
    // KFACTOR stands in three sections: in an automatic unit mode only the flowmeter's
    // K-factor is shown, and sent.
    const Case cases[] = {
        {{{"TAG", "4711"}, {"WIDTH", "25"}}, {}},
        {{{"KFACTOR", "2500"}}, {"Total - K-Factor: ", "Flowrate - K-Factor: "}},
        {{{"TUNEMIN", "77"}, {"CALIBLO", "0"}},
         {"Analog Output - Tune Min: 0 -> 77 (not written: set by its calibration button)"}},
    };
    // One device serves all cases and keeps what earlier ones wrote, which is why each case reads
    // device.cvc anew as its starting point.
    startDevice("T052-P");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edits.front().first);
        saveConfiguration("edited.cvc", c.edits);
        ASSERT_EQ(run("read-config", {"--out", "device.cvc"}), 0) << err.str();
        ASSERT_EQ(run("write-config", {"--in", "edited.cvc", "--dry-run"}), 0) << err.str();
        const ListedChanges planned = listedChanges(outLines());
        for (const std::string& expected : c.notWritten)
            EXPECT_THAT(planned.notWritten, ::testing::Contains(::testing::StartsWith(expected)));
        // Together with the search above, the count rules out lines left alone that the case does
        // not expect.
        EXPECT_EQ(planned.notWritten.size(), c.notWritten.size());
        // A case that expects nothing to be left alone has to list at least one written parameter;
        // otherwise two empty sets would agree below and prove nothing.
        EXPECT_FALSE(planned.written.empty() && c.notWritten.empty());

        ASSERT_EQ(run("write-config", {"--in", "edited.cvc", "--no-verify"}), 0) << err.str();
        // The file now holds the state before the write, so the differences are what the write
        // changed. They print as new -> old, which does no harm as only labels are compared. The
        // status is not checked, since a case may change nothing.
        run("diff", {"device.cvc"});
        EXPECT_EQ(listedChanges(outLines()).written, planned.written);
    }
}

TEST_F(DiffCommand, TheDryRunRefusesWhatTheWriteRefusesAlike) {
    startDevice("T052-P");
    // 300 is above the 255 that the width allows, so the file has to be refused before anything is
    // sent.
    saveConfiguration("wide.cvc", {{"WIDTH", "300"}});
    const std::size_t before = faults->sent().size();
    EXPECT_EQ(run("write-config", {"--in", "wide.cvc", "--dry-run"}), cli::kExitConfigNotWritten);
    EXPECT_EQ(outLines().size(), 1u) << out.str();
    // Copied because the next run replaces the text in err.
    const std::string refusal = err.str();
    EXPECT_THAT(refusal, HasSubstr("Pulse Output - Width must hold a whole number from 0 to 255."));
    EXPECT_EQ(run("write-config", {"--in", "wide.cvc"}), cli::kExitConfigNotWritten);
    EXPECT_EQ(err.str(), refusal);
    // The mark was set before both runs, so this covers the refused real write as well as the dry
    // run.
    const std::vector<SentRequest> sent = faults->sent();
    for (auto r = sent.begin() + static_cast<long>(before); r != sent.end(); ++r)
        EXPECT_NE(r->function, kWriteFunction) << r->reg;
}

TEST_F(DiffCommand, BackupsListsTheSavedConfigurationsNewestFirst) {
    startDevice("T052-P", 12345);
    saveConfiguration("tag.cvc", {{"TAG", "4711"}});
    ASSERT_EQ(runWithoutDevice({"backups"}), 0);
    EXPECT_EQ(out.str(), "");
    // The write saves the device's configuration first, and that backup is the newer of the two
    // entries expected.
    ASSERT_EQ(run("write-config", {"--in", "tag.cvc", "--no-verify"}), 0) << err.str();
    std::filesystem::create_directories("backups");
    // The content is no configuration, so the entry can only be listed by its name:
    // 20000101-000000 becomes 2000-01-01 00:00:00.
    std::ofstream("backups/T052-P_010203_0012345_20000101-000000.cvc") << "older";
    std::ofstream("backups/notes.txt") << "not a backup";
    ASSERT_EQ(runWithoutDevice({"backups"}), 0);
    EXPECT_THAT(outLines(),
                ElementsAre(MatchesLine("[0-9-]+ [0-9:]+\tT052-P_010203\t0012345\t.*\\.cvc"),
                            "2000-01-01 00:00:00\tT052-P_010203\t0012345\t" +
                                (std::filesystem::current_path() / "backups" /
                                 "T052-P_010203_0012345_20000101-000000.cvc")
                                    .string()));
    ASSERT_EQ(runWithoutDevice({"backups", "--serial", "54321"}), 0);
    EXPECT_THAT(outLines(), IsEmpty());
    // Every 32-bit serial number is one a device can have.
    EXPECT_EQ(runWithoutDevice({"backups", "--serial", "12345678"}), 0);
    EXPECT_EQ(runWithoutDevice({"backups", "--serial", "4294967295"}), 0);
    // 4294967295 is 2^32 - 1 and passes; one more no longer fits 32 bits and must be refused, not
    // wrapped round to 0.
    EXPECT_EQ(runWithoutDevice({"backups", "--serial", "4294967296"}), cli::kExitUsage);
}

}  // namespace
}  // namespace tessaline::test
