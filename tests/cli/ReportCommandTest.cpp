// tessaline-cli report and write-config --report against a simulated device, as HTML (the
// format every build writes).

#include <gmock/gmock.h>

#include "cli/ReportCommand.h"
#include "cli/WriteConfigCommand.h"
#include "support/CliOnDevice.h"

namespace tessaline::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using ReportCommand = CliOnDevice;

// Runs the report command and write-config --report, then searches the HTML files they leave on
// disk for the fragments that matter, so the layout around those may change freely. run() works on
// the device started just before, while runWithoutDevice() takes the whole argument list, command
// name included. Assertions on the exit status come before the report is read, because a failed
// run leaves no report worth checking.
TEST_F(ReportCommand, TheDeviceReportAndTheOfflineReport) {
    startDevice("T054-P-QD");
    // The temporary stream is closed at the end of this statement, so the settings are on disk
    // before the command starts. Site is set here and on the command line as well: "Plant <9>"
    // must win over "Plant 7", while Technician has no other source.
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
    EXPECT_THAT(html, HasSubstr("RTU, slave 1</td>"));
    EXPECT_THAT(html, HasSubstr("No configuration was written"));

    saveConfiguration("tag.cvc", {{"TAG", "4711"}});
    // The extension is matched without regard to case: file.HTML is accepted, whereas r.txt in the
    // next test is a usage error.
    ASSERT_EQ(runWithoutDevice({"report", "--file", "tag.cvc", "--out", "file.HTML"}),
              cli::kExitReportWritten)
        << err.str();
    const std::string offline = fileText("file.HTML");
    EXPECT_THAT(offline, HasSubstr("<tr><td>Others - Tagnumber</td><td>4711</td></tr>"));
    // Nothing was connected, so the offline report has no device section at all.
    EXPECT_THAT(offline, Not(HasSubstr("<h2>Device</h2>")));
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

}  // namespace
}  // namespace tessaline::test
