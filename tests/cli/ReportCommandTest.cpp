// tessaline-cli report and write-config --report against a simulated device, as HTML (the
// format every build writes) and, where the build makes them, as PDF read back through
// poppler-utils.

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "cli/ReportCommand.h"
#include "cli/WriteConfigCommand.h"
#include "files/ConfigurationWriter.h"
#include "support/CliOnDevice.h"
#include "support/PdfReader.h"

namespace tessaline::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using ReportCommand = CliOnDevice;

constexpr int kDataBitsRegister = 1271;  // "Modbus - Databits"

// Each run reads the device anew: its files differ in the time of the read only.
std::string withoutDate(const std::string& file) {
    return std::regex_replace(file, std::regex("\nDate: [^\r]*\r\n"), "\n");
}

std::string withoutPassword(const std::string& file) {
    return std::regex_replace(file, std::regex("\nPASSWORD *=[^\r]*\r\n"), "\n");
}

std::vector<std::filesystem::path> backups() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator("backups"))
        found.push_back(entry.path());
    return found;
}

bool canReadPdf() {
#ifdef TESSALINE_PDF_REPORTS
    return hasPoppler();
#else
    return false;
#endif
}

TEST_F(ReportCommand, TheDeviceReportAndTheOfflineReport) {
    startDevice("T054-P-QD");
    std::ofstream("tessaline-cli.ini", std::ios::binary)
        << "[Report]\r\nTechnician=A. Tech\r\nSite=Plant 7\r\n";
    ASSERT_EQ(run("report", {"--out", "device.html", "--site", "Plant <9>"}),
              cli::kExitReportWritten)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("Report written to device.html"));
    const std::string html = fileText("device.html");
    EXPECT_THAT(html, HasSubstr("<td>T054-P-QD_010203</td>"));
    EXPECT_THAT(html, HasSubstr("<td>A. Tech</td>"));          // remembered in the settings
    EXPECT_THAT(html, HasSubstr("<td>Plant &lt;9&gt;</td>"));  // given on the command line
    EXPECT_THAT(html, Not(HasSubstr("<td>Tag</td>")));         // none given, none in the device
    EXPECT_THAT(html, HasSubstr("<td>Tessaline Version: "));
    EXPECT_THAT(html, Not(HasSubstr("Version: Version")));
    EXPECT_THAT(html, HasSubstr("RTU, slave 1</td>"));
    EXPECT_THAT(html, HasSubstr("No configuration was written"));

    saveConfiguration("tag.cvc", {{"TAG", "4711"}});
    ASSERT_EQ(runWithoutDevice({"report", "--file", "tag.cvc", "--out", "file.HTML"}),
              cli::kExitReportWritten)
        << err.str();
    const std::string offline = fileText("file.HTML");
    EXPECT_THAT(offline, HasSubstr("<tr><td>Others - Tagnumber</td><td>4711</td></tr>"));
    EXPECT_THAT(offline, Not(HasSubstr("<h2>Device</h2>")));
    // The file's own model ID, with the revision it was read from.
    std::smatch id;
    const std::string file = fileText("tag.cvc");
    ASSERT_TRUE(std::regex_search(file, id, std::regex("\nID *=([^\r]*)")));
    EXPECT_THAT(offline, HasSubstr("Model ID</td><td>" + id[1].str() + "</td>"));
    EXPECT_THAT(id[1].str(), Not(HasSubstr("_000000")));
}

TEST_F(ReportCommand, WrongRequestsAreRefused) {
    startDevice("T052-P");
    EXPECT_EQ(run("report", {"--out", "r.txt"}), cli::kExitUsage);
    // --file works without a device in the test above, so it is the combination with a device that
    // is refused. x.cvc is never created, and the usage status shows that the options are checked
    // before the file is opened.
    EXPECT_EQ(run("report", {"--file", "x.cvc", "--out", "r.html"}), cli::kExitUsage);
    EXPECT_EQ(runWithoutDevice({"report", "--file", "missing.cvc", "--out", "r.html"}),
              cli::kExitReportNotWritten);
    EXPECT_THAT(err.str(), HasSubstr("missing.cvc is no configuration file"));
    EXPECT_EQ(run("report", {"--out", "no-such-folder/r.html"}), cli::kExitReportNotWritten);
    EXPECT_THAT(err.str(), HasSubstr("report not written: cannot write"));
    // A dry run writes nothing, so there is no write to report and the two options exclude one
    // another.
    EXPECT_EQ(run("write-config", {"--in", "x.cvc", "--dry-run", "--report", "r.html"}),
              cli::kExitUsage);
}

TEST_F(ReportCommand, WriteConfigReportsTheWrite) {
    startDevice("T052-P");
    saveConfiguration("tag.cvc", {{"TAG", "4711"}});
    ASSERT_EQ(run("write-config", {"--in", "tag.cvc", "--report", "write.html"}),
              cli::kExitConfigWritten)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("Report written to write.html"));
    const std::string html = fileText("write.html");
    // The cells are the parameter, the value before the write, the value written and the result of
    // the read-back.
    EXPECT_THAT(html, HasSubstr("<tr><td>Others - Tagnumber</td><td>0</td><td>4711</td>"
                                "<td>verified</td></tr>"));
    EXPECT_THAT(html, HasSubstr("The device confirmed all"));
    // The configuration shown is the one the device now holds.
    EXPECT_THAT(html, HasSubstr("<tr><td>Others - Tagnumber</td><td>4711</td></tr>"));
}

// The device's configuration is one file, whichever way it is saved: read-config, the
// report's attachment and the backup before a write, for an RTU device whose register
// holds 7 data bits (the editor's 8 bits). The report's attachment leaves the password
// out unless asked for it; its text says only that one is set.
TEST_F(ReportCommand, TheAttachmentIsTheFileAReadSaves) {
    if (!canReadPdf()) GTEST_SKIP() << "no PDF reports in this build, or no poppler-utils";
    startDevice("T054-P");
    setDeviceValue(kDataBitsRegister, 1, 1);
    ASSERT_EQ(run("read-config", {"--out", "read.cvc"}), 0) << err.str();
    const std::string read = fileText("read.cvc");
    EXPECT_THAT(read, HasSubstr("\nDATABITS       =0\r\n"));
    ASSERT_THAT(read, HasSubstr("\nPASSWORD       ="));

    ASSERT_EQ(run("report", {"--out", "with.pdf", "--include-password"}), cli::kExitReportWritten)
        << err.str();
    EXPECT_EQ(withoutDate(pdfAttachment("with.pdf", 1)), withoutDate(read));
    ASSERT_EQ(run("report", {"--out", "without.pdf"}), cli::kExitReportWritten) << err.str();
    const std::string without = pdfAttachment("without.pdf", 1);
    EXPECT_THAT(without, HasSubstr(std::string(files::kPasswordLeftOutMark) + "\r\n"));
    EXPECT_EQ(withoutDate(std::regex_replace(without, std::regex("; PASSWORD[^\r]*\r\n"), "")),
              withoutDate(withoutPassword(read)));
    for (const char* pdf : {"with.pdf", "without.pdf"}) {
        const std::string text = pdfText(pdf);
        EXPECT_TRUE(std::regex_search(text, std::regex("Others - Password +set\n"))) << text;
        EXPECT_THAT(text, Not(HasSubstr("8739")));
    }

    ASSERT_EQ(run("write-config", {"--in", "read.cvc"}), cli::kExitConfigWritten) << err.str();
    const std::vector<std::filesystem::path> kept = backups();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(withoutDate(fileText(kept[0].string())), withoutDate(read));
}

// A T054 device with linearisation disabled: one line in place of the table, and the
// version once.
TEST_F(ReportCommand, APdfOfADeviceWithoutLinearisation) {
    if (!canReadPdf()) GTEST_SKIP() << "no PDF reports in this build, or no poppler-utils";
    startDevice("T054-P-QD");
    ASSERT_EQ(run("report", {"--out", "device.pdf", "--tag", "FT-101"}), cli::kExitReportWritten)
        << err.str();
    const std::string text = pdfText("device.pdf");
    EXPECT_THAT(text, HasSubstr("Linearization is disabled: its table is not used."));
    EXPECT_THAT(text, Not(HasSubstr("Frequencies")));
    EXPECT_TRUE(std::regex_search(text, std::regex("Tag +FT-101\n")));
    EXPECT_EQ(occurrences(text, "Version: "), 1u) << text;
    EXPECT_THAT(text, Not(HasSubstr("Site")));
}

}  // namespace
}  // namespace tessaline::test
