// Backup names carry the whole serial number, and backups saved under the older names,
// which kept only its last seven digits, are still found for the right device.

#include <gmock/gmock.h>

#include "FilesFixture.h"
#include "files/Backups.h"

namespace tessaline::files::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixed at 14:25:03 on 31 January 2024, which the expected names show as 20240131-142503.
const auto kNow = std::chrono::sys_days{std::chrono::year{2024} / 1 / 31} + std::chrono::hours(14) +
                  std::chrono::minutes(25) + std::chrono::seconds(3);

std::string configurationText(const std::string& serialno) {
    return "[MODEL]\r\nID=T052-P_010203\r\nSERIALNO=" + serialno + "\r\n";
}

// Saves a backup for the serial number at the fixed time. A failed save is reported with its error
// text and gives an empty path, so the caller's name check fails instead of reading an empty
// optional.
fs::path save(const fs::path& folder, std::uint32_t serial) {
    forms::TDorvelForm::ConfigurationSnapshot snapshot;
    snapshot.values.modelId = "T052-P_010203";
    // The snapshot holds a signed number: 3000000000 becomes -1294967296, and the name must still
    // show the unsigned value.
    snapshot.values.serialNumber = static_cast<std::int32_t>(serial);
    std::string error;
    const auto path = saveBackup(folder, snapshot, kNow, error);
    EXPECT_TRUE(path) << error;
    return path ? *path : fs::path();
}

std::vector<std::string> namesOf(const std::vector<BackupFile>& backups) {
    std::vector<std::string> names;
    for (const BackupFile& b : backups) names.push_back(b.path.filename().string());
    return names;
}

TEST(Backups, NamesCarryTheWholeSerialNumberAndFilterByIt) {
    ScratchFolder scratch;
    const struct {
        std::uint32_t serial;
        const char* name;
    } cases[] = {
        {12345, "T052-P_010203_0012345_20240131-142503.cvc"},
        {12345678, "T052-P_010203_12345678_20240131-142503.cvc"},
        {22345678, "T052-P_010203_22345678_20240131-142503.cvc"},
        // Held by the device as a negative 32-bit number.
        {3000000000u, "T052-P_010203_3000000000_20240131-142503.cvc"},
    };
    // All four are saved before the first listing, so each listing has to pick one file out of
    // four. 12345678 and 22345678 share their last seven digits.
    for (const auto& c : cases) EXPECT_EQ(save(scratch.path(), c.serial).filename(), c.name);
    for (const auto& c : cases) {
        const std::vector<BackupFile> found = listBackups(scratch.path(), c.serial);
        EXPECT_THAT(namesOf(found), ElementsAre(c.name)) << c.serial;
        // A failed EXPECT_THAT does not end the test, so an empty list must not be indexed.
        if (!found.empty()) {
            EXPECT_EQ(found[0].serialNumber, c.serial);
        }
    }
    // This is the common tail of two saved numbers; a match on the last digits alone would find
    // both.
    EXPECT_THAT(listBackups(scratch.path(), 2345678u), IsEmpty());
    EXPECT_EQ(backupSerialText(4294967295u), "4294967295");
}

TEST(Backups, OlderNamesWithSevenDigitsAreFoundByTheSerialNumberTheyRecord) {
    ScratchFolder scratch;
    // Two devices whose serial numbers end alike got the same name digits.
    writeBytes(scratch.path() / "T052-P_010203_2345678_20200101-000000.cvc",
               configurationText("12345678"));
    writeBytes(scratch.path() / "T052-P_010203_2345678_20200101-000001.cvc",
               configurationText("22345678"));
    writeBytes(scratch.path() / "T052-P_010203_0012345_20200101-000002.cvc",
               configurationText("12345"));
    // No serial number recorded, or one that does not end in the name's digits.
    writeBytes(scratch.path() / "T052-P_010203_0054321_20200101-000003.cvc", "broken");
    writeBytes(scratch.path() / "T052-P_010203_0054321_20200101-000004.cvc",
               configurationText("99999999"));
    // The same device as the first older file, now under a name with the whole number, so one
    // listing has to bring both kinds of name together.
    save(scratch.path(), 12345678);

    // The newest backup comes first: 20240131 stands before 20200101.
    EXPECT_THAT(namesOf(listBackups(scratch.path(), 12345678u)),
                ElementsAre("T052-P_010203_12345678_20240131-142503.cvc",
                            "T052-P_010203_2345678_20200101-000000.cvc"));
    EXPECT_THAT(namesOf(listBackups(scratch.path(), 22345678u)),
                ElementsAre("T052-P_010203_2345678_20200101-000001.cvc"));
    EXPECT_THAT(namesOf(listBackups(scratch.path(), 12345u)),
                ElementsAre("T052-P_010203_0012345_20200101-000002.cvc"));
    // With no usable recorded number the digits in the name decide, so both files count for 54321,
    // again the later one first.
    EXPECT_THAT(namesOf(listBackups(scratch.path(), 54321u)),
                ElementsAre("T052-P_010203_0054321_20200101-000004.cvc",
                            "T052-P_010203_0054321_20200101-000003.cvc"));
    // Two older names carry exactly these digits, but their recorded numbers end in them and so
    // assign the files to 12345678 and 22345678.
    EXPECT_THAT(listBackups(scratch.path(), 2345678u), IsEmpty());
}

}  // namespace
}  // namespace tessaline::files::test
