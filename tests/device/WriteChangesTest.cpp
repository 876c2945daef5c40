// Writing only what changed against a simulated device: the device ends up as a full write
// leaves it, the journal tells the same changes, and what is left out is only what the
// device already holds.

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>

#include "app/EditorFiles.h"
#include "app/SafeWriting.h"
#include "device/Identification.h"
#include "device/ReadDevice.h"
#include "device/WriteChanges.h"
#include "device/WriteDevice.h"
#include "editor/EditorBinding.h"
#include "files/ConfigurationWriter.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "support/DeviceBench.h"

namespace tessaline::test {
namespace {

using ::testing::ElementsAre;

// What a write did: the device's configuration read afterwards, the journal lines it
// added, and the registers it wrote.
struct WriteOutcome {
    std::string deviceFile;
    std::vector<std::string> journal;
    std::vector<SentRequest> writes;
    device::WriteReport report;
};

class WriteChanges : public DeviceBench {
protected:
    void connect() {
        startDevice("T054-P-QD");
        form.IniFileName = (std::filesystem::current_path() / "tessaline.ini").string();
        editor::connectEditorHandlers(form);
        app::connectSafeWriting(form, writeOptions);
        form.ShowPopups = false;
        ASSERT_TRUE(device::identifyDevice(form, link));
        ui.clearRecords();
    }

    // Six changes a technician might make, one of them a K-factor and one a
    // linearisation entry.
    void editSixValues() {
        form.edit("FlowratePulsesEdit").setText("12");
        form.radioGroup("DisplayFunctionGroup").setItemIndex(1);
        form.radioGroup("FlowmeterKFactorDecimalsGroup").setItemIndex(2);
        form.edit("FlowmeterKFactorEdit").setText("2500");
        form.edit("FrequencyEdit3").setText("1500");
        form.edit("OthersTagEdit").setText("4711");
    }

    WriteOutcome write() {
        WriteOutcome outcome;
        const std::size_t sentBefore = faults->sent().size();
        const std::size_t journalBefore = journal().size();
        outcome.report = device::writeConfiguration(form, link, writeOptions);
        app::AfterWrite(form, outcome.report, false);
        const std::vector<SentRequest> sent = faults->sent();
        std::copy_if(sent.begin() + static_cast<long>(sentBefore), sent.end(),
                     std::back_inserter(outcome.writes),
                     [](const SentRequest& r) { return r.function == kWriteFunction; });
        const std::vector<std::string> lines = journal();
        // The entries, without the heading of a new journal.
        std::copy_if(lines.begin() + static_cast<long>(journalBefore), lines.end(),
                     std::back_inserter(outcome.journal),
                     [](const std::string& line) { return !line.starts_with("Time;"); });
        // Read back over an editor that holds other values.
        form.edit("OthersTagEdit").setText("1");
        EXPECT_TRUE(device::readConfiguration(form, link).succeeded);
        outcome.deviceFile = app::configurationText(
            form, {form.session().CurrentDevice.modelId(), "=", false, "", ""});
        return outcome;
    }

    std::vector<std::string> journal() const {
        std::vector<std::string> lines;
        std::ifstream in("changes.csv", std::ios::binary);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // The registers written, in order, of those in `regs` (all when empty).
    static std::vector<std::uint16_t> registers(const std::vector<SentRequest>& writes,
                                                std::initializer_list<std::uint16_t> regs = {}) {
        std::vector<std::uint16_t> found;
        for (const SentRequest& w : writes) {
            if (regs.size() == 0 || std::find(regs.begin(), regs.end(), w.reg) != regs.end())
                found.push_back(w.reg);
        }
        return found;
    }
};

TEST_F(WriteChanges, LeavesTheDeviceAsAFullWriteAndJournalsTheSameChanges) {
    WriteOutcome outcomes[2];
    for (const bool changedOnly : {false, true}) {
        connect();
        writeOptions.changedOnly = changedOnly;
        editSixValues();
        outcomes[changedOnly ? 1 : 0] = write();
    }
    const WriteOutcome& full = outcomes[0];
    const WriteOutcome& changed = outcomes[1];
    EXPECT_EQ(changed.deviceFile, full.deviceFile);
    EXPECT_EQ(changed.journal, full.journal);
    EXPECT_EQ(changed.journal.size(), 6u);
    // In the write's order: the K-factor's placeholder before its decimals, the entry after
    // its selection; then every entry is selected for its read-back, the ones the device
    // held as well as the one written.
    std::vector<std::uint16_t> expected{55, 64, 1046, 1049, 1046, 13, 1024, 170};
    expected.insert(expected.end(), 15, 13);
    EXPECT_EQ(registers(changed.writes, {55, 64, 1046, 1049, 13, 1024, 170}), expected);
    EXPECT_EQ(changed.writes[2].value, device::KFactorPlaceholder);
    // Whatever else went is what a full write sends too: values the editor shows otherwise
    // than the device holds them (a pulse width of 0 is shown as 1), or never read.
    for (const std::uint16_t reg : registers(changed.writes)) {
        EXPECT_THAT(registers(full.writes), ::testing::Contains(reg));
    }
    EXPECT_EQ(changed.report.parametersNotVerified, 0);
    EXPECT_TRUE(changed.report.verified);
    EXPECT_GT(full.writes.size(), 3 * changed.writes.size());
}

// The writes since the read count as what the device holds: a value written and then set
// back in the editor goes again.
TEST_F(WriteChanges, AValueSetBackAfterAWriteIsWrittenAgain) {
    connect();
    writeOptions.changedOnly = true;
    const std::string tag = form.edit("OthersTagEdit").text();
    form.edit("OthersTagEdit").setText("4711");
    ASSERT_TRUE(device::writeConfiguration(form, link, writeOptions).succeeded);
    form.edit("OthersTagEdit").setText(tag);
    const std::size_t before = faults->sent().size();
    ASSERT_TRUE(device::writeConfiguration(form, link, writeOptions).succeeded);
    const std::vector<SentRequest> sent = faults->sent();
    EXPECT_TRUE(std::any_of(
        sent.begin() + static_cast<long>(before), sent.end(),
        [](const SentRequest& r) { return r.function == kWriteFunction && r.reg == 170; }));
}

// Without a complete read of this device, everything goes as without the setting.
TEST_F(WriteChanges, WithoutACompleteReadEverythingIsWritten) {
    connect();
    writeOptions.changedOnly = true;
    ASSERT_TRUE(device::writeConfiguration(form, link, writeOptions).succeeded);
    EXPECT_EQ(device::plannedWrite(form, writeOptions.changedOnly).rowCount(), 0)
        << "the device holds all of it now";

    faults->fail(kReadFunction, 1050, 2);  // "Flowmeter - Unit" is refused
    EXPECT_TRUE(device::readConfiguration(form, link).succeeded);
    EXPECT_FALSE(form.session().LastReadRegisters);
    faults->clear();
    form.edit("OthersTagEdit").setText("4711");
    EXPECT_EQ(device::plannedWrite(form, writeOptions.changedOnly).rowCount(),
              device::planWrite(form).rowCount());

    // A read of another device, kept under another serial number, is no comparison.
    EXPECT_TRUE(device::readConfiguration(form, link).succeeded);
    form.edit("OthersTagEdit").setText("4711");
    form.session().LastReadRegisters->serialNumber = 7654321;
    EXPECT_EQ(device::plannedWrite(form, writeOptions.changedOnly).rowCount(),
              device::planWrite(form).rowCount());
}

TEST_F(WriteChanges, WhatIsLeftOutIsToldAsHeldByTheDevice) {
    connect();
    writeOptions.changedOnly = true;
    form.edit("OthersTagEdit").setText("4711");
    const device::WritePlan plan = device::plannedWrite(form, writeOptions.changedOnly);
    EXPECT_LT(plan.rowCount(), device::planWrite(form).rowCount());
    EXPECT_EQ(plan.notWrittenReason("OthersTagEdit"), std::nullopt);
    EXPECT_EQ(plan.notWrittenReason("FlowratePulsesEdit"), device::kUnchangedReason);
}

}  // namespace
}  // namespace tessaline::test
