// The commissioning report's content, built from the device's session as the editor
// presents it: a read device, a write with a failed and an unverified parameter, values
// the read could not fetch, and a configuration file without a device.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "app/CommissioningReport.h"
#include "app/EditorFiles.h"
#include "app/ReadSnapshot.h"
#include "app/ReportCommands.h"
#include "app/ReportHtml.h"
#include "app/SafeWriting.h"
#include "app/WriteJournal.h"
#include "device/Identification.h"
#include "device/ReadDevice.h"
#include "editor/EditorBinding.h"
#include "editor/Presentation.h"
#include "files/ConfigurationSnapshot.h"
#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "support/DeviceBench.h"

namespace tessaline::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kTagRegister = 170;             // "Others - Tagnumber"
constexpr int kKeylockRegister = 139;         // "Others - Keylock"
constexpr int kLinearisationRegister = 1038;  // "Linearization - Enabled"
constexpr int kDataBitsRegister = 1271;       // "Modbus - Databits"

// Returns the first section with the heading, or nullptr, which some tests use to prove that a
// section is absent. The pointer leads into `report` and is valid only while that report exists.
const app::ReportSection* section(const app::CommissioningReport& report,
                                  const std::string& heading) {
    for (const app::ReportSection& s : report.sections)
        if (s.heading == heading) return &s;
    return nullptr;
}

std::string field(const app::ReportSection& section, const std::string& name) {
    for (const app::ReportField& f : section.fields)
        if (f.name == name) return f.value;
    // A missing field gives a text no test expects, so the comparison fails with a readable value
    // instead of ending the test.
    return "(missing)";
}

// The row of the parameter `label` in any table of the report.
std::vector<std::string> row(const app::CommissioningReport& report, const std::string& label) {
    // Searches the tables in report order and compares the first cell, which holds the label. The
    // configuration pages come before the write's section, so a parameter found on both is taken
    // from its page.
    for (const app::ReportSection& s : report.sections)
        for (const app::ReportTable& t : s.tables)
            for (const auto& r : t.rows)
                if (!r.empty() && r.front() == label) return r;
    // An empty row means that no table lists the label; the check on linearisation points relies
    // on this.
    return {};
}

// Finds a table by caption across all sections and returns nullptr if there is none. The pointer
// depends on `report` staying alive.
const app::ReportTable* table(const app::CommissioningReport& report, const std::string& caption) {
    for (const app::ReportSection& s : report.sections)
        for (const app::ReportTable& t : s.tables)
            if (t.caption == caption) return &t;
    return nullptr;
}

std::vector<std::string> headings(const app::CommissioningReport& report) {
    std::vector<std::string> all;
    for (const app::ReportSection& s : report.sections) all.push_back(s.heading);
    return all;
}

class CommissioningReport : public DeviceBench {
protected:
    void connect(const sim::SimulatorOptions& options) {
        startDevice(options);
        form.IniFileName = (std::filesystem::current_path() / "tessaline.ini").string();
        form.VersionText = "Version: 1.0 (build: 0.0)";
        editor::connectEditorHandlers(form);
        app::connectSafeWriting(form, writeOptions);
        form.ShowPopups = false;
        ASSERT_TRUE(device::identifyDevice(form, link));
        ui.clearRecords();
    }
    static sim::SimulatorOptions options(const std::string& model) {
        sim::SimulatorOptions options;
        options.profile.model = *sim::parseModelName(model);
        options.profile.serialNumber = 1234567;
        options.profile.firmwareVersion = 10203;
        return options;
    }
    app::CommissioningReport report(const std::optional<app::ReportWrite>& write = std::nullopt) {
        const auto made = app::deviceReport(form, "/dev/sim, 9600,N,8,1 RTU, slave 1", write,
                                            {"A. Tech", "Plant <3>", "FT-101"});
        EXPECT_TRUE(made);
        return made.value_or(app::CommissioningReport{});
    }
};

TEST_F(CommissioningReport, ReadDeviceGivesIdentityPagesInTabOrderAndItsFile) {
    connect(options("T054-P-QD"));
    const app::CommissioningReport made = report();

    EXPECT_EQ(made.pageHeader, "T054-P-QD, serial number 1234567");
    EXPECT_EQ(made.dateText, "2024-01-31 14:25");
    const app::ReportSection* device = section(made, "Device");
    ASSERT_TRUE(device);
    EXPECT_EQ(field(*device, "Model ID"), "T054-P-QD_010203");
    EXPECT_EQ(field(*device, "Firmware version"), "01:02:03");
    EXPECT_EQ(field(*device, "Revision"), "010203");
    EXPECT_EQ(field(*device, "Variant"), "P");
    EXPECT_EQ(field(*device, "Link"), "/dev/sim, 9600,N,8,1 RTU, slave 1");
    EXPECT_EQ(field(*device, "Read"), "2024-01-31 14:25:03");
    EXPECT_EQ(field(*section(made, "Report"), "Site"), "Plant <3>");
    // Pages in the editor's tab order, the write's section last.
    const std::vector<std::string> all = headings(made);
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(all[2], "Configuration: Total");
    EXPECT_EQ(all.back(), "Changes of the last write");
    EXPECT_THAT(section(made, "Changes of the last write")->sentences,
                ElementsAre("No configuration was written to this device in this session."));
    // Choices by their text, numbers with decimals and unit, as the editor shows them.
    EXPECT_THAT(row(made, "Total - Unit"), ElementsAre("Total - Unit", "L"));
    EXPECT_THAT(row(made, "Others - Tagnumber"), ElementsAre("Others - Tagnumber", "0"));
    // The report's own fields: those given, the device's tag number (none here), the tool
    // once as the About box names it.
    const app::ReportSection* own = section(made, "Report");
    EXPECT_EQ(field(*own, "Tag"), "FT-101");
    EXPECT_EQ(field(*own, "Tool"), "Tessaline Version: 1.0 (build: 0.0)");
    // The configuration read travels with the report as its file.
    ASSERT_EQ(made.attachments.size(), 1u);
    EXPECT_EQ(made.attachments[0].name, "T054-P-QD_010203_1234567.cvc");
}

// The linearisation entries as one table of position and factor, only while linearisation
// is enabled; otherwise one sentence says it is not used.
TEST_F(CommissioningReport, TheLinearisationTableOnlyWhileItIsEnabled) {
    connect(options("T054-P-QD"));
    form.ShowPopups = false;
    for (int enabled : {0, 1}) {
        setDeviceValue(kLinearisationRegister, 1, static_cast<std::uint64_t>(enabled));
        device::readConfiguration(form, link);
        const app::CommissioningReport made = report();
        const app::ReportSection* page = section(made, "Configuration: Linearization");
        ASSERT_TRUE(page);
        EXPECT_THAT(row(made, "Linearization - Enabled"),
                    ElementsAre("Linearization - Enabled", enabled ? "Enabled" : "Disabled"));
        const app::ReportTable* points = table(made, "Linearization - Frequencies");
        if (!enabled) {
            EXPECT_FALSE(points);
            EXPECT_THAT(page->sentences,
                        ElementsAre("Linearization is disabled: its table is not used."));
            continue;
        }
        ASSERT_TRUE(points);
        EXPECT_THAT(page->sentences, ElementsAre());
        EXPECT_THAT(points->headings, ElementsAre("Point", "Frequencies", "Factor"));
        EXPECT_EQ(points->rows.size(), 15u);
        EXPECT_EQ(points->rows.front().front(), "1");
        EXPECT_EQ(row(made, "Linearization - Frequencies 1"), std::vector<std::string>{});
    }
}

// The report says whether the device has a password, never which; the attached file leaves
// it out, saying so, unless asked for it.
TEST_F(CommissioningReport, ThePasswordStaysOutUnlessAsked) {
    connect(options("T052-P"));
    const auto& read = *form.session().LastReadConfiguration;
    for (bool include : {false, true}) {
        const auto made = app::deviceReport(form, "", std::nullopt, {"", "", "", include});
        ASSERT_TRUE(made);
        EXPECT_THAT(row(*made, "Others - Password"), ElementsAre("Others - Password", "set"));
        const std::string& file = made->attachments[0].content;
        EXPECT_EQ(file, files::snapshotText(
                            read, files::kConfigurationSeparator,
                            include ? files::PasswordKey::Written : files::PasswordKey::LeftOut));
        EXPECT_EQ(file.find("\nPASSWORD ") != std::string::npos, include);
        EXPECT_EQ(file.find(files::kPasswordLeftOutMark) != std::string::npos, !include);
        // Nothing else is left out.
        EXPECT_THAT(file, HasSubstr("\nTAG            =0\r\n"));
        EXPECT_THAT(file, HasSubstr("\nSERIAL         ="));
    }
    // A write of a new password: the change shows whether one is set, nor does the
    // changes' attachment carry it unless asked.
    form.edit("OthersPasswordEdit").setText("1234");
    const device::WriteReport written = device::writeConfiguration(form, link, writeOptions);
    const app::ReportWrite write{ui.now(), app::journalEntries(form, written), written};
    for (bool include : {false, true}) {
        const auto made = app::deviceReport(form, "", write, {"", "", "", include});
        ASSERT_TRUE(made);
        EXPECT_THAT(section(*made, "Changes of the last write")->tables[0].rows,
                    ElementsAre(ElementsAre("Others - Password", "set", "set", "verified")));
        ASSERT_EQ(made->attachments.size(), 2u);
        EXPECT_EQ(made->attachments[1].content.find(";1234;") != std::string::npos, include);
    }
    // A device without a password.
    form.edit("OthersPasswordEdit").setText("");
    form.session().LastReadConfiguration = app::takeSnapshot(form);
    EXPECT_THAT(row(report(), "Others - Password"), ElementsAre("Others - Password", "not set"));
}

// Empty fields are left out; the device's tag number stands in for a tag not given.
TEST_F(CommissioningReport, TheHeaderFieldsAreThoseGivenAndTheDevicesTag) {
    connect(options("T052-P"));
    setDeviceValue(kTagRegister, 4, 4711);
    form.ShowPopups = false;
    device::readConfiguration(form, link);
    const auto made = app::deviceReport(form, "", std::nullopt, {"A. Tech", "", "", false});
    ASSERT_TRUE(made);
    const app::ReportSection* own = section(*made, "Report");
    EXPECT_EQ(field(*own, "Tag"), "4711");
    EXPECT_EQ(field(*own, "Site"), "(missing)");
    EXPECT_EQ(field(*section(report(), "Report"), "Tag"), "FT-101");  // given: it holds
}

// The file attached is the one a save of the editor after the read writes, and the one a
// backup keeps: for an RTU device whose register holds 7 data bits, the editor's 8 bits.
TEST_F(CommissioningReport, TheAttachmentIsWhatASaveAfterTheReadWrites) {
    connect(options("T052-P"));
    setDeviceValue(kDataBitsRegister, 1, 1);
    // The editor in ASCII before the read, so that the read takes the data bits the
    // device holds (as the first read of a device does).
    form.radioGroup("CommunicProtocolGroup").setItemIndex(0);
    editor::UpdateValues(form);
    form.ShowPopups = false;
    device::readConfiguration(form, link);
    const std::string attached =
        report().attachments[0].content;  // the password left out, as a report has it
    const files::WriteRequest save{
        "T052-P_010203", "=", false, "", "", files::PasswordKey::LeftOut};
    EXPECT_EQ(attached, app::configurationText(form, save));
    EXPECT_THAT(attached, HasSubstr("\nDATABITS       =0\r\n"));
    // The backup before a write holds the same configuration, password included.
    form.edit("OthersTagEdit").setText("4711");
    const device::WriteReport written = device::writeConfiguration(form, link, writeOptions);
    ASSERT_FALSE(written.backupFile.empty());
    EXPECT_EQ(fileText(written.backupFile),
              files::snapshotText(*form.session().LastReadConfiguration));
}

TEST_F(CommissioningReport, ValuesNotReadAreMarkedNeverShownAsZero) {
    // The fault has to be in place before connect, because connect performs the read that should
    // fail.
    faults->fail(kReadFunction, kTagRegister, 4);
    connect(options("T052-P"));
    // Makes sure the fault took effect; without this, a later mismatch could also come from a read
    // that succeeded.
    ASSERT_TRUE(form.session().UnreadValues.contains("OthersTagEdit"));
    const app::CommissioningReport made = report();
    // A tag number that was read as zero shows 0, so a failed read needs a text of its own.
    EXPECT_THAT(row(made, "Others - Tagnumber"), ElementsAre("Others - Tagnumber", "not read"));
    // Nor does the attached file pass the editor's 0 off as the device's value.
    EXPECT_THAT(made.attachments[0].content, Not(HasSubstr("\nTAG")));
}

TEST_F(CommissioningReport, WriteWithAFailedAndAnUnverifiedParameter) {
    sim::SimulatorOptions device = options("T052-P");
    device.server.faults.keepOldValueAt = kTagRegister;
    connect(device);
    faults->fail(kWriteFunction, kKeylockRegister, 4);
    form.edit("OthersTagEdit").setText("4711");
    forms::RadioGroup& keylock = form.radioGroup("OthersKeylockGroup");
    keylock.setItemIndex(1 - keylock.itemIndex());
    const device::WriteReport written = device::writeConfiguration(form, link, writeOptions);
    ASSERT_TRUE(written.started);
    const app::ReportWrite write{ui.now(), app::journalEntries(form, written), written};
    app::AfterWrite(form, written, false);
    const app::CommissioningReport made = report(write);

    const app::ReportSection* changes = section(made, "Changes of the last write");
    ASSERT_TRUE(changes);
    ASSERT_EQ(changes->tables.size(), 1u);
    EXPECT_THAT(changes->tables[0].headings,
                ElementsAre("Parameter", "Old value", "New value", "Result"));
    EXPECT_THAT(changes->tables[0].rows,
                ElementsAre(ElementsAre("Others - Keylock", "Enabled", "Disabled", "failed"),
                            ElementsAre("Others - Tagnumber", "0", "4711", "not verified")));
    // The backup by its name, not the folder it is kept in.
    EXPECT_THAT(field(*changes, "Backup file"), ::testing::StartsWith("T052-P_010203_1234567_"));
    EXPECT_THAT(changes->sentences, ElementsAre(HasSubstr("did not confirm the write: of ")));
    EXPECT_THAT(changes->sentences[0],
                HasSubstr("were verified, 1 were not verified, 1 failed and 0 were not sent."));
    EXPECT_EQ(field(*section(made, "Device"), "Written"), "2024-01-31 14:25:03");
    // The changes travel as the journal's lines.
    ASSERT_EQ(made.attachments.size(), 2u);
    EXPECT_EQ(made.attachments[1].content, app::changesCsv(write.changes));
    EXPECT_THAT(made.attachments[1].content, HasSubstr(";Others - Tagnumber;0;4711;not verified"));

    // The pages show what the device holds after the write: the tag beside the value sent,
    // the keylock as before, and the attached file the same.
    EXPECT_THAT(row(made, "Others - Tagnumber"),
                ElementsAre("Others - Tagnumber", "sent 4711, holds 0 (not verified)"));
    EXPECT_THAT(row(made, "Others - Keylock"),
                ElementsAre("Others - Keylock", "Enabled (the write of Disabled failed)"));
    ASSERT_TRUE(section(made, "Configuration after the write"));
    EXPECT_THAT(made.attachments[0].content, HasSubstr("\r\nTAG            =0\r\n"));
    EXPECT_THAT(made.attachments[0].content, Not(HasSubstr("=4711")));
}

TEST_F(CommissioningReport, VerifiedAndUnverifiedWritesAreToldInOneSentence) {
    connect(options("T052-P"));
    form.edit("OthersTagEdit").setText("4711");
    for (bool verify : {true, false}) {
        writeOptions.verify = verify;
        const device::WriteReport written = device::writeConfiguration(form, link, writeOptions);
        const app::ReportWrite write{ui.now(), app::journalEntries(form, written), written};
        app::AfterWrite(form, written, false);
        const app::CommissioningReport made = report(write);
        EXPECT_THAT(section(made, "Changes of the last write")->sentences.back(),
                    HasSubstr(verify ? "The device confirmed all" : "not read back"));
        // The pages show the value written, marked when it was not read back.
        EXPECT_THAT(row(made, "Others - Tagnumber"),
                    ElementsAre("Others - Tagnumber", verify ? "4711" : "4711 (not read back)"));
        EXPECT_EQ(section(made, "Configuration after the write") != nullptr, !verify);
    }
}

// The window's flow: the confirmation of a verified write offers "Report…", which makes the
// report of the write at once; a write that is not read back offers nothing.
TEST_F(CommissioningReport, TheVerifiedWritesConfirmationOffersTheReport) {
    connect(options("T052-P"));
    app::ReportCommands reports(form, [] { return std::string("COM1"); }, {});
    form.ShowPopups = true;
    form.edit("OthersTagEdit").setText("4711");
    ui.answer(MsgResult::Ok);      // the question before the write
    ui.answer(MsgResult::Report);  // the confirmation
    ui.answerForm([](forms::Form& window) { window.button("MakeButton").click(); });
    const std::string file = (std::filesystem::current_path() / "write.html").string();
    ui.answerSaveFile(file);
    ui.acceptOkBoxes();
    EXPECT_TRUE(reports.WriteButtonClick(link, writeOptions).reportAsked);
    EXPECT_EQ(ui.messages()[1].buttons, MsgButtons::OkReport);
    const std::string html = fileText("write.html");
    EXPECT_THAT(html, HasSubstr("<tr><td>Others - Tagnumber</td><td>0</td><td>4711</td>"
                                "<td>verified</td></tr>"));
    EXPECT_THAT(html, HasSubstr("<td>COM1</td>"));

    writeOptions.verify = false;
    form.edit("OthersTagEdit").setText("4712");
    ui.clearRecords();
    ui.answer(MsgResult::Ok);
    EXPECT_FALSE(reports.WriteButtonClick(link, writeOptions).reportAsked);
    EXPECT_EQ(ui.messages().back().buttons, MsgButtons::Ok);
}

// This test does not call connect, so the session has no configuration to report and the result is
// empty.
TEST_F(CommissioningReport, NothingWithoutARead) {
    EXPECT_FALSE(app::deviceReport(form, "", std::nullopt, {}));
}

// Needs no simulated device: the report comes from the file alone, and `error` receives the reason
// when there is none.
class FileReport : public ::testing::Test {
protected:
    FakeUi ui;
    std::string error;
};

TEST_F(FileReport, OfflineFileHasNoDeviceNorWriteSections) {
    const std::string file = std::string(TESSALINE_FILES_GOLDEN_DIR) + "/T054-P_configuration.cvc";
    const auto made = app::fileReport(ui, file, "Version: 1.0", {"A. Tech", "", ""}, error);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(made->pageHeader, "T054-P, configuration file");
    EXPECT_FALSE(section(*made, "Device"));
    EXPECT_FALSE(section(*made, "Changes of the last write"));
    EXPECT_EQ(field(*section(*made, "Report"), "Configuration file"), "T054-P_configuration.cvc");
    EXPECT_THAT(row(*made, "Others - Tagnumber"), ElementsAre("Others - Tagnumber", "123"));
    const app::ReportTable* points = table(*made, "Linearization - Frequencies");
    ASSERT_TRUE(points);
    EXPECT_THAT(points->rows[0], ElementsAre("1", "100", "10"));
    EXPECT_THAT(made->attachments, ElementsAre(::testing::Field(&app::ReportAttachment::name,
                                                                "T054-P_configuration.cvc")));
}

TEST_F(FileReport, FilesThatAreNoConfigurationAreRefused) {
    // A file that cannot be opened is refused with the same message as one that holds something
    // else.
    EXPECT_FALSE(app::fileReport(ui, "/nonexistent/x.cvc", "", {}, error));
    EXPECT_THAT(error, HasSubstr("is no configuration file"));
}

// Builds a small report by hand, so the HTML is tested without a device or a file.
TEST(ReportHtml, EscapesTextRepeatsTableHeadingsAndEndsWithSignatures) {
    app::CommissioningReport report;
    report.pageHeader = "T052-P, serial number 0000001";
    report.dateText = "2024-01-31 14:25";
    // The parts follow the order of the section's members: heading, fields, tables, sentences. The
    // table has an empty caption, two headings and one row.
    report.sections.push_back({"Report",
                               {{"Site", "Plant <3> & \"B\""}},
                               {{"", {"Parameter", "Value"}, {{"a", "b"}}}},
                               {"One sentence."}});
    const std::string html = app::reportHtml(report, app::RunningTexts::InDocument);
    // Each character is escaped once. A second pass over the result would turn &lt; into &amp;lt;
    // and show the code in place of the sign.
    EXPECT_THAT(html, HasSubstr("Plant &lt;3&gt; &amp; &quot;B&quot;"));
    // Headings inside thead let a browser repeat them on each printed page of a long table.
    EXPECT_THAT(html, HasSubstr("<thead><tr><th>Parameter</th><th>Value</th></tr></thead>"));
    EXPECT_THAT(html, HasSubstr("<p>One sentence.</p>"));
    EXPECT_LT(html.find("<h2>Report</h2>"), html.find("<h2>Signatures</h2>"));
    EXPECT_THAT(html, HasSubstr("2024-01-31 14:25"));
    // Nothing outside the document.
    EXPECT_THAT(html, Not(HasSubstr("src=")));
    // With neither src nor href the page loads nothing, so it can be kept and read as a single
    // file.
    EXPECT_THAT(html, Not(HasSubstr("href=")));
    // When the printer adds the running texts, the document must leave them out or they would
    // appear twice. The date serves as the probe because it stands in no section of this report.
    const std::string printed = app::reportHtml(report, app::RunningTexts::ByPrinter);
    EXPECT_THAT(printed, Not(HasSubstr("2024-01-31 14:25")));
}

}  // namespace
}  // namespace tessaline::test
