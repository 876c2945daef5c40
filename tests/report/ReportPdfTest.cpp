// The commissioning report as a PDF, checked as a reader sees it: its text through
// pdftotext (running header and "Page N of M" on every page, table headings repeated where
// a table runs on) and its attachments through pdfdetach. Skipped where poppler-utils is
// missing.

#include <gmock/gmock.h>

#include <regex>

#include "app/CommissioningReport.h"
#include "app/ReportFile.h"
#include "cli/CliRunner.h"
#include "pdf/ReportPdf.h"
#include "support/FakeUi.h"
#include "support/PdfReader.h"
#include "support/ScratchFolder.h"

namespace tessaline::test {
namespace {

using ::testing::HasSubstr;

class ReportPdf : public ::testing::Test {
protected:
    void SetUp() override {
        if (!hasPoppler()) GTEST_SKIP() << "pdftotext/pdfdetach (poppler-utils) not installed";
    }
    std::string text(const std::string& file) { return pdfText(file); }
    ScratchFolder folder{"tessaline-report"};
};

// A report with a table long enough to run over several pages.
app::CommissioningReport longReport() {
    app::CommissioningReport report;
    report.pageHeader = "T054-P-QD, serial number 1234567";
    report.dateText = "2024-01-31 14:25";
    app::ReportTable changes{"", {"Parameter", "Old value", "New value", "Result"}, {}};
    // Rows are numbered from 0, so "Row 149" is the last one and its presence shows that the table
    // was written to its end.
    for (int i = 0; i < 150; ++i)
        changes.rows.push_back({"Row " + std::to_string(i), "0", std::to_string(i), "verified"});
    report.sections.push_back({"Changes of the last write", {}, {changes}, {"One sentence."}});
    report.attachments = {{"T054-P-QD_010203_1234567.cvc", "Configuration", "text/plain",
                           "[MODEL]\r\nID=T054-P-QD_010203\r\n"},
                          {"changes.csv", "Changes", "text/csv", "Time;Serial number\r\n"}};
    return report;
}

TEST_F(ReportPdf, EveryPageHasItsHeaderFooterAndTheTableHeadings) {
    const std::string file = (folder / "long.pdf").string();
    ASSERT_EQ(pdf::writeReportPdf(longReport(), file), std::nullopt);
    const std::string shown = text(file);
    const std::size_t pages = occurrences(shown, "\f");
    ASSERT_GE(pages, 3u) << shown;
    EXPECT_EQ(occurrences(shown, "T054-P-QD, serial number 1234567"), pages);
    EXPECT_EQ(occurrences(shown, "2024-01-31 14:25"), pages);
    for (std::size_t page = 1; page <= pages; ++page)
        EXPECT_THAT(shown,
                    HasSubstr("Page " + std::to_string(page) + " of " + std::to_string(pages)));
    EXPECT_EQ(occurrences(shown, "Old value"), pages);
    EXPECT_THAT(shown, HasSubstr("Row 149"));
    EXPECT_THAT(shown, HasSubstr("Signatures"));
}

// Whatever the length of what comes before, a heading is never the last thing on its page:
// it goes with the first row of its table.
TEST_F(ReportPdf, AHeadingStaysWithItsTable) {
    for (int rows = 40; rows <= 70; rows += 2) {
        app::CommissioningReport report = longReport();
        report.sections[0].tables[0].rows.resize(static_cast<std::size_t>(rows));
        report.sections.push_back(
            {"Second section", {}, {{"", {"Parameter", "Value"}, {{"First row", "1"}}}}, {}});
        const std::string file = (folder / "headings.pdf").string();
        ASSERT_EQ(pdf::writeReportPdf(report, file), std::nullopt);
        std::istringstream pages(text(file));
        for (std::string page; std::getline(pages, page, '\f');)
            EXPECT_EQ(page.find("Second section") != std::string::npos,
                      page.find("First row") != std::string::npos)
                << rows << " rows before:\n"
                << page;
    }
}

TEST_F(ReportPdf, TheFilesAreAttached) {
    const std::string file = (folder / "attached.pdf").string();
    ASSERT_EQ(pdf::writeReportPdf(longReport(), file), std::nullopt);
    const std::string listed = pdfAttachmentList(file);
    EXPECT_THAT(listed, HasSubstr("2 embedded files"));
    EXPECT_THAT(listed, HasSubstr("T054-P-QD_010203_1234567.cvc"));
    EXPECT_THAT(listed, HasSubstr("changes.csv"));
    EXPECT_EQ(pdfAttachment(file, 1), "[MODEL]\r\nID=T054-P-QD_010203\r\n");
}

// The command line's offline report of a whole T054 configuration, values as the editor
// shows them.
TEST_F(ReportPdf, TheCommandLineWritesTheReportOfAFile) {
    const std::string file = (folder / "offline.pdf").string();
    std::ostringstream out, err;
    const std::string cvc = std::string(TESSALINE_FILES_GOLDEN_DIR) + "/T054-P_configuration.cvc";
    ASSERT_EQ(cli::runCli({"report", "--file", cvc, "--out", file, "--technician", "A. Tech"}, out,
                          err, {folder.path()}),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "Report written to " + file + "\n");
    const std::string shown = text(file);
    EXPECT_THAT(shown, HasSubstr("Commissioning report"));
    EXPECT_THAT(shown, HasSubstr("A. Tech"));
    EXPECT_THAT(shown, HasSubstr("T054-P, configuration file"));  // no ligatures
    EXPECT_TRUE(std::regex_search(shown, std::regex("Others - Tagnumber +123")));
    EXPECT_TRUE(std::regex_search(shown, std::regex("\n *1 +100 +10\n"))) << shown;
    EXPECT_THAT(pdfAttachmentList(file), HasSubstr("T054-P_configuration.cvc"));
}

}  // namespace
}  // namespace tessaline::test
