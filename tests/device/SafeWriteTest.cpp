// The steps around "Write to device" against a simulated device: the read-back of what was
// written, the backup before the first transaction, restoring a backup, the change journal,
// and the compare window.

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "app/ChangeListForm.h"
#include "app/CompareCommands.h"
#include "app/ReadSnapshot.h"
#include "app/SafeWriting.h"
#include "app/WriteJournal.h"
#include "device/Identification.h"
#include "device/WriteDevice.h"
#include "editor/ConfigurationEditWatch.h"
#include "editor/EditorBinding.h"
#include "files/Backups.h"
#include "files/ConfigurationSnapshot.h"
#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"
#include "support/DeviceBench.h"

namespace tessaline::test {
namespace {

using device::WriteStatus;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Exercises a configuration write from the edit in the form to what ends up in the device, the
// backups folder and the change journal. Tests first call connect, which identifies and reads the
// device and so fills LastReadConfiguration, the source of backups and of the journal's old
// values. They then edit form fields, inject faults if needed, and write either through the
// button's handler or through the fixture's write. Results are checked in the report, in the
// files, and by reading the device over the link. Answers for windows and file dialogs must be
// queued before the call that opens them.
constexpr int kTagRegister = 170;      // "Others - Tagnumber", 3 bytes
constexpr int kKeylockRegister = 139;  // "Others - Keylock", 1 byte

// Holds the steps the tests share. The journal and the backups are real files in the working
// directory, so tests that block or move them do so by renaming.
class SafeWrite : public DeviceBench {
protected:
    // Identifies and reads the device with pop-ups off; the backups and the journal go
    // beside a settings file in the test's folder.
    void connect(const sim::SimulatorOptions& options) {
        startDevice(options);
        // The tests open "changes.csv" and "backups" by relative path, so the settings file has to
        // lie in the working directory.
        form.IniFileName = (std::filesystem::current_path() / "tessaline.ini").string();
        editor::connectEditorHandlers(form);
        // Receives writeOptions to connect the steps around a write; tests that replace or switch
        // off an option do so after connect.
        app::connectSafeWriting(form, writeOptions);
        form.ShowPopups = false;
        ASSERT_TRUE(device::identifyDevice(form, link));
        // Without a complete read there would be neither a backup nor old values, and later checks
        // would fail for a misleading reason.
        ASSERT_TRUE(form.session().LastReadConfiguration);
        // Drops what identifying recorded, so that message counts in the tests start from zero.
        ui.clearRecords();
    }
    void connect(const std::string& model) {
        sim::SimulatorOptions options;
        options.profile.model = *sim::parseModelName(model);
        options.profile.serialNumber = 1234567;
        // Appears in the model ID padded to six digits: 10203 with T052-P gives T052-P_010203.
        options.profile.firmwareVersion = 10203;
        connect(options);
    }
    // Writes without going through the button's handler. AfterWrite gets the report in every case,
    // also when the write failed or was never started.
    device::WriteReport write() {
        const device::WriteReport report = device::writeConfiguration(form, link, writeOptions);
        app::AfterWrite(form, report, false);
        return report;
    }
    // Asks the device itself over the link, so the result does not depend on what the form shows.
    std::uint64_t deviceValue(int reg, int bytes) {
        std::uint64_t value = 0;
        EXPECT_EQ(modbus::resultNumber(link.read(reg, bytes, value)), 0);
        return value;
    }
    std::vector<std::string> journal() const {
        std::vector<std::string> lines;
        // Binary mode keeps the carriage return at the end of each line, which is why expected
        // lines end in \r. A missing file gives an empty list.
        std::ifstream in("changes.csv", std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Looks for write requests addressed to exactly this register, whether or not the device
    // accepted them.
    bool wroteRegister(int reg) const {
        const std::vector<SentRequest> sent = faults->sent();
        return std::any_of(sent.begin(), sent.end(), [reg](const SentRequest& r) {
            return r.function == kWriteFunction && r.reg == reg;
        });
    }
    // The lines of the next change list window, which is then closed.
    void captureChangeList(std::vector<std::string>& lines) {
        // The window opens later, inside the call under test, so the caller's vector is captured
        // by reference and must outlive that call. The cast requires the next window to be a
        // change list.
        ui.answerForm([&lines](forms::Form& window) {
            lines = static_cast<app::ChangeListForm&>(window).lines();
            window.button("CloseButton").click();
        });
    }
};

// Builds a device that misbehaves at chosen registers: one takes a write but goes on holding its
// old value, the other refuses to be read back. Passing -1 names no register and leaves that fault
// off.
sim::SimulatorOptions t052(int keepOldValueAt, int refuseReadBackAt) {
    sim::SimulatorOptions options;
    options.profile.model = *sim::parseModelName("T052-P");
    options.profile.serialNumber = 1234567;
    options.profile.firmwareVersion = 10203;
    options.server.faults.keepOldValueAt = keepOldValueAt;
    options.server.faults.refuseReadBackAt = refuseReadBackAt;
    return options;
}

// The window tells one outcome: a failed verification is shown alone, naming the values
// the device does not hold, the editor stays changed and the status says so.
TEST_F(SafeWrite, ReadBackFindsAValueNotKeptAndOneNotGivenBack) {
    connect(t052(kTagRegister, kKeylockRegister));
    form.edit("OthersTagEdit").setText("4711");
    form.radioGroup("OthersKeylockGroup").setItemIndex(1);
    ui.acceptOkBoxes();
    // connect switched pop-ups off; they are needed here for the question and the window with the
    // failures.
    form.ShowPopups = true;
    ui.answer(MsgResult::Ok);  // the question before the write
    std::vector<std::string> failure;
    captureChangeList(failure);
    const device::WriteReport report = app::WriteButtonClick(form, link, writeOptions);

    // A value that was not kept does not make the write fail: succeeded is true although two
    // values did not verify.
    ASSERT_TRUE(report.succeeded);
    // Tells that the read-back took place, not that all values matched.
    EXPECT_TRUE(report.verified);
    // Keylock comes first although the tag number was edited first, so the order is not that of
    // the edits.
    EXPECT_THAT(app::unverifiedLines(report),
                ElementsAre("Others - Keylock: sent 1; Not read back: 2, Illegal data address",
                            "Others - Tagnumber: sent 4711; Read back: 0"));
    // The two faults must not spill over: every other parameter is Verified, or just Written where
    // it is not meant to be read back.
    for (const device::WrittenParameter& p : report.parameters) {
        if (p.reg == kTagRegister || p.reg == kKeylockRegister) continue;
        EXPECT_EQ(p.status, p.verify ? WriteStatus::Verified : WriteStatus::Written) << p.label;
    }
    EXPECT_THAT(failure, ElementsAre("Others - Keylock: sent 1; Not read back: 2, Illegal data "
                                     "address",
                                     "Others - Tagnumber: sent 4711; Read back: 0"));
    for (const auto& box : ui.messages()) EXPECT_NE(box.title, "Write Device") << box.text;
    EXPECT_TRUE(form.ConfigurationModified());
    EXPECT_THAT(form.statusBar("StatusBar1").panelText(forms::TDorvelForm::kStatusPanel),
                HasSubstr("not verified"));
    // The log holds what did not verify.
    const std::string log = fileText(report.logFileName);
    EXPECT_THAT(log, HasSubstr("Others - Tagnumber, Value: 4711, Error: Read back: 0\r\n"));
    EXPECT_THAT(log, HasSubstr("Others - Keylock, Value: 1, Error: Not read back:"));
    EXPECT_THAT(journal(),
                ::testing::Contains(HasSubstr(";Others - Tagnumber;0;4711;not verified")));
}

TEST_F(SafeWrite, WithoutVerifyingNothingIsReadBack) {
    connect(t052(kTagRegister, -1));
    writeOptions.verify = false;
    form.edit("OthersTagEdit").setText("4711");
    // Identifying has already read this register, so the count is compared with its value before
    // the write instead of with 0.
    const std::uint64_t readsBefore = served(3, kTagRegister);
    const device::WriteReport report = write();
    EXPECT_FALSE(report.verified);
    EXPECT_EQ(served(3, kTagRegister), readsBefore);
    // The device did not keep 4711, but with no read-back nobody can tell, so no line is reported
    // and the journal says "written" rather than "verified".
    EXPECT_THAT(app::unverifiedLines(report), IsEmpty());
    EXPECT_THAT(journal(),
                ElementsAre(HasSubstr("Time;"), HasSubstr(";Others - Tagnumber;0;4711;written")));
}

TEST_F(SafeWrite, TheBackupComesBeforeTheFirstTransactionAndAFailedOneSendsNothing) {
    connect("T052-P");
    // Taken before any edit, as the text the backup file must match.
    const std::string lastRead = files::snapshotText(*form.session().LastReadConfiguration);
    std::size_t sentAtBackup = 0;
    // The original step is copied first, because the replacement below records the moment and then
    // calls it.
    const auto save = writeOptions.backup;
    writeOptions.backup = [&](std::string& file) {
        sentAtBackup = faults->sent().size();
        return save(file);
    };
    form.edit("OthersTagEdit").setText("4711");
    const std::size_t before = faults->sent().size();
    const device::WriteReport report = write();
    ASSERT_TRUE(report.succeeded);
    // Equal counts mean that no request went out between the start of the write and the backup.
    EXPECT_EQ(sentAtBackup, before);
    EXPECT_EQ(fileText(report.backupFile), lastRead)
        << "the device's configuration, not the editor's";

    // A backup folder that cannot be made stops the write before anything is sent.
    std::filesystem::rename("backups", "old-backups");
    // A plain file now has the folder's name, so the folder cannot be created.
    std::ofstream("backups") << "in the way";
    const std::size_t sentBefore = faults->sent().size();
    // The refusal is shown even though pop-ups are off, and its box needs an answer.
    ui.acceptOkBoxes();
    const device::WriteReport refused = write();
    EXPECT_FALSE(refused.started);
    EXPECT_EQ(faults->sent().size(), sentBefore);
    EXPECT_THAT(ui.messages().back().text,
                HasSubstr("could not be backed up (cannot make the folder"));
    EXPECT_TRUE(form.enabled());

    // With no complete read of the device (a read stopped part way) there is nothing to
    // back up, and the write goes on.
    form.session().LastReadConfiguration.reset();
    // The file still blocks the folder, so this write can only succeed if no backup is attempted.
    const device::WriteReport unbacked = write();
    EXPECT_TRUE(unbacked.succeeded);
    EXPECT_TRUE(unbacked.backupFile.empty());
}

TEST_F(SafeWrite, RestoringABackupBringsTheOldConfigurationBackThroughAWrite) {
    connect("T052-P");
    form.edit("OthersTagEdit").setText("4711");
    ASSERT_TRUE(write().succeeded);
    ASSERT_EQ(deviceValue(kTagRegister, 3), 4711u);
    // Moves the clock on between the two writes, so that their backups differ in time and "newest
    // first" has a definite order.
    ui.setNow(ui.now() + std::chrono::seconds(5));
    form.edit("OthersTagEdit").setText("815");
    ASSERT_TRUE(write().succeeded);

    // Newest first: the backup of 4711 heads the list.
    ui.answerForm([](forms::Form& window) {
        // Each backup holds the state before its write: item 0 has tag 4711, item 1 has the
        // original 0.
        window.comboBox("BackupBox").setItemIndex(1);
        window.button("LoadButton").click();
    });
    app::RestoreBackupButtonClick(form);
    // Restoring only fills the editor. The device still holds 815 until the write below sends the
    // 0.
    EXPECT_EQ(form.edit("OthersTagEdit").text(), "0");
    EXPECT_TRUE(form.ConfigurationModified());
    ASSERT_TRUE(write().succeeded);
    EXPECT_EQ(deviceValue(kTagRegister, 3), 0u);
}

TEST_F(SafeWrite, TheJournalOfAPartialWriteAndOneThatCannotBeWritten) {
    connect("T052-P");
    // Given without a count, this fault stays until faults->clear(), so the tag number fails while
    // the pulse width goes through.
    faults->fail(kWriteFunction, kTagRegister, 2);
    form.edit("OthersTagEdit").setText("4711");
    form.edit("PulseWidthEdit").setText("25");
    write();
    EXPECT_THAT(journal(),
                ElementsAre("Time;Serial number;Model ID;Parameter;Old value;New value;Result\r",
                            HasSubstr(";1234567;T052-P_010203;Pulse Output - Pulse Width;"),
                            "2024-01-31 14:25:03;1234567;T052-P_010203;Others - Tagnumber;0;4711;"
                            "failed\r"));
    // Results are kept per parameter: the pulse width is "verified" in the same write in which the
    // tag number is "failed".
    EXPECT_THAT(journal()[1], HasSubstr(";verified\r"));

    // Earlier lines stay as they are; a journal that cannot be written is told once.
    const std::vector<std::string> before = journal();
    std::filesystem::rename("changes.csv", "kept.csv");
    // A directory with the journal's name makes opening the file for writing fail.
    std::filesystem::create_directory("changes.csv");
    faults->clear();
    ui.acceptOkBoxes();
    // A journal that cannot be written costs one message, but the write itself still counts as
    // succeeded.
    EXPECT_TRUE(write().succeeded);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_THAT(ui.messages()[0].text, HasSubstr("The change journal could not be written"));
    // The directory has to go before the kept journal can take its name back.
    std::filesystem::remove("changes.csv");
    std::filesystem::rename("kept.csv", "changes.csv");
    form.edit("OthersTagEdit").setText("99");
    write();
    const std::vector<std::string> after = journal();
    // Only the tag number changed, so one line is added, and the earlier lines must match from the
    // first on.
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
}

// Each journal line names the device written. An old value is taken only from a read of
// that device, and never a value that read could not fetch; without one it is empty.
TEST_F(SafeWrite, TheJournalNamesTheDeviceWrittenAndOnlyItsOldValues) {
    struct Case {
        const char* name;
        // Runs after the edits and just before the write, to alter what is known of the last read.
        std::function<void(forms::TDorvelForm&)> before;
        const char* tagLine;
        bool everyParameter;  // no old value known: every parameter sent is journaled
    };
    // In the expected lines ";0;4711;" has a known old value of 0, while ";;4711;" has none, which
    // is not the same as 0.
    const Case cases[] = {
        {"read of this device", [](forms::TDorvelForm&) {},
         ";1234567;T052-P_010203;Others - Tagnumber;0;4711;verified\r", false},
        {"read of another device",
         [](forms::TDorvelForm& f) {
             f.session().LastReadConfiguration->values.serialNumber = 7654321;
         },
         ";1234567;T052-P_010203;Others - Tagnumber;;4711;verified\r", true},
        {"no read kept", [](forms::TDorvelForm& f) { f.session().LastReadConfiguration.reset(); },
         ";1234567;T052-P_010203;Others - Tagnumber;;4711;verified\r", true},
        {"value not read",
         [](forms::TDorvelForm& f) {
             f.session().LastReadConfiguration->values.unread.insert("OthersTagEdit");
         },
         ";1234567;T052-P_010203;Others - Tagnumber;;4711;verified\r", false},
    };
    connect("T052-P");
    // Kept because some cases drop the last read; each pass starts by putting it back.
    const auto kept = form.session().LastReadConfiguration;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts a new journal for each case, so that the line count below covers one write.
        std::filesystem::remove("changes.csv");
        form.session().LastReadConfiguration = kept;
        // An earlier case leaves 4711 in the field; going through 0 makes entering 4711 a change
        // of text every time.
        form.edit("OthersTagEdit").setText("0");
        form.edit("OthersTagEdit").setText("4711");
        c.before(form);
        write();
        const std::vector<std::string> lines = journal();
        EXPECT_THAT(lines, ::testing::Contains(::testing::EndsWith(c.tagLine)));
        // Header and tag number make 2 lines. More than that means parameters that were not edited
        // were journaled too.
        EXPECT_EQ(lines.size() > 2, c.everyParameter) << lines.size();
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_THAT(lines[i], HasSubstr(";1234567;T052-P_010203;"));
    }
}

// A value that a read could not fetch holds a 0 nobody chose: the write leaves it out and
// "Show changes" says so, until it is entered.
TEST_F(SafeWrite, AValueNotReadIsNotWrittenUntilEntered) {
    connect("T052-P");
    // Named rather than a temporary, so the watch lasts through the whole test, including the
    // later entry of the tag number.
    const editor::ConfigurationEditWatch edits(form);
    faults->fail(kReadFunction, kTagRegister, 2);
    // One value that cannot be read does not fail the identification; it is only marked as not
    // read.
    ASSERT_TRUE(device::identifyDevice(form, link));
    // Lifted at this point so that deviceValue can read the register at the end.
    faults->clear();
    writeOptions.showChanges = [this] { app::ShowChanges(form, writeOptions.changedOnly); };
    form.edit("PulseWidthEdit").setText("25");
    std::vector<std::string> lines;
    captureChangeList(lines);
    writeOptions.showChanges();
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("Pulse Output - Pulse Width: ")));
    EXPECT_THAT(lines, ::testing::Contains("    Others - Tagnumber: not read, not written"));

    write();
    EXPECT_FALSE(wroteRegister(kTagRegister));
    // Shows that this write did send something, so the missing tag number was left out on purpose.
    EXPECT_TRUE(wroteRegister(128));
    // Entering a value makes the parameter writable again, and the next write brings it to the
    // device.
    form.edit("OthersTagEdit").setText("4711");
    write();
    EXPECT_EQ(deviceValue(kTagRegister, 3), 4711u);
}

TEST_F(SafeWrite, CompareListsExactlyWhatDiffersFromTheDeviceAndLeavesTheEditorAlone) {
    connect("T054-P-QD");
    // This edit alone accounts for more than one line: K-Factor and Pulse Amount are listed below
    // without having been edited themselves.
    form.radioGroup("TotalUnitGroup").setItemIndex(2);
    form.edit("FrequencyEdit3").setText("1234");
    forms::RadioGroup& keylock = form.radioGroup("OthersKeylockGroup");
    const std::string keylockRead = keylock.itemText();
    // Switches between the two choices, 0 to 1 or 1 to 0, so the value differs from the device
    // whatever was read. Its text was saved first for the expected line.
    keylock.setItemIndex(1 - keylock.itemIndex());
    std::vector<std::string> lines;
    captureChangeList(lines);
    app::CompareButtonClick(form, link, writeOptions.changedOnly);
    ASSERT_FALSE(lines.empty());
    // Gives the direction of each line: the editor's value stands left of the arrow, the device's
    // right.
    EXPECT_EQ(lines[0], "editor -> device");
    std::vector<std::string> changes;
    for (const std::string& line : lines) {
        // Changes are indented by four spaces; lines without that indent are not changes and are
        // skipped.
        if (line.starts_with("    ")) changes.push_back(line.substr(4));
    }
    EXPECT_THAT(changes,
                ElementsAre(HasSubstr("Total - Unit: "), HasSubstr("Total - K-Factor: "),
                            HasSubstr("Linearization - Frequencies 3: 1234 / "),
                            HasSubstr("Pulse Output - Pulse Amount: "),
                            "Others - Keylock: " + keylock.itemText() + " -> " + keylockRead));
    EXPECT_EQ(form.edit("FrequencyEdit3").text(), "1234") << "the device was read into a snapshot";
    EXPECT_TRUE(form.enabled());
}

TEST_F(SafeWrite, CompareWithAFileAndTwoFilesWithEachOther) {
    connect("T052-P");
    const std::string read = files::snapshotText(*form.session().LastReadConfiguration);
    form.edit("OthersTagEdit").setText("4711");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is compared.
    std::ofstream("read.cvc", std::ios::binary) << read;
    std::ofstream("edited.cvc", std::ios::binary) << files::snapshotText(app::takeSnapshot(form));
    // A T054-A file, while the connected device and the other two files are T052-P.
    std::ofstream("other-model.cvc") << "[MODEL]\nID=T054-A_010203\n";
    const auto changesOf = [](const std::vector<std::string>& lines) {
        std::vector<std::string> changes;
        for (const std::string& line : lines)
            if (line.starts_with("    ")) changes.push_back(line.substr(4));
        return changes;
    };

    std::vector<std::string> lines;
    captureChangeList(lines);
    ui.answerOpenFile("read.cvc");
    app::CompareFileButtonClick(form, writeOptions.changedOnly);
    // The editor is on the left, so its 4711 comes before the file's 0.
    EXPECT_THAT(changesOf(lines), ElementsAre("Others - Tagnumber: 4711 -> 0"));

    captureChangeList(lines);
    ui.answerOpenFile("read.cvc");
    // Answers are used in the order queued: the first file chosen is the left side, which turns
    // the line round to 0 -> 4711.
    ui.answerOpenFile("edited.cvc");
    app::CompareFilesButtonClick(form);
    EXPECT_THAT(changesOf(lines), ElementsAre("Others - Tagnumber: 0 -> 4711"));

    // A file of another model is refused with its reason, and no list is shown.
    ui.acceptOkBoxes();
    ui.answerOpenFile("read.cvc");
    ui.answerOpenFile("other-model.cvc");
    // Messages are not cleared in this test, so the refusal is counted from here.
    const std::size_t messages = ui.messages().size();
    app::CompareFilesButtonClick(form);
    ASSERT_EQ(ui.messages().size(), messages + 1);
    EXPECT_THAT(ui.messages().back().text, HasSubstr("not valid for this model"));
}

}  // namespace
}  // namespace tessaline::test
