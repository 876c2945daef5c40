// The commissioning report as a PDF, checked as a reader sees it: its text through
// pdftotext (running header and "Page N of M" on every page, table headings repeated where
// a table runs on) and its attachments through pdfdetach. Skipped where poppler-utils is
// missing.

#include <gmock/gmock.h>

#include <cstdio>
#include <regex>

#include "app/CommissioningReport.h"
#include "app/ReportFile.h"
#include "cli/CliRunner.h"
#include "pdf/ReportPdf.h"
#include "support/FakeUi.h"
#include "support/ScratchFolder.h"

namespace tessaline::test {
namespace {

using ::testing::HasSubstr;

// Runs a shell command and returns all it prints on standard output. A pipe that cannot be opened
// gives the same empty text as a command that prints nothing, and the exit status is dropped, so
// callers judge a run by its text alone. Error messages appear only where the command itself ends
// in 2>&1.
std::string output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // The count from fread goes to append, so zero bytes in the output are kept; a count of 0
        // ends the loop.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

bool hasPoppler() { return !output("command -v pdftotext pdfdetach 2>/dev/null").empty(); }

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class ReportPdf : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running at all.
    void SetUp() override {
        if (!hasPoppler()) GTEST_SKIP() << "pdftotext/pdfdetach (poppler-utils) not installed";
    }
    // The -layout switch keeps the cells of a table row on one line, which the row patterns below
    // depend on.
    std::string text(const std::string& file) {
        return output("pdftotext -layout '" + file + "' - 2>&1");
    }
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
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    const std::size_t pages = count(shown, "\f");
    ASSERT_GE(pages, 3u) << shown;
    EXPECT_EQ(count(shown, "T054-P-QD, serial number 1234567"), pages);
    EXPECT_EQ(count(shown, "2024-01-31 14:25"), pages);
    for (std::size_t page = 1; page <= pages; ++page)
        EXPECT_THAT(shown,
                    HasSubstr("Page " + std::to_string(page) + " of " + std::to_string(pages)));
    // This holds only while the table reaches every page, the last included. A row count that
    // pushes the signatures onto a page of their own would break it.
    EXPECT_EQ(count(shown, "Old value"), pages);
    EXPECT_THAT(shown, HasSubstr("Row 149"));
    EXPECT_THAT(shown, HasSubstr("Signatures"));
}

TEST_F(ReportPdf, TheFilesAreAttached) {
    const std::string file = (folder / "attached.pdf").string();
    ASSERT_EQ(pdf::writeReportPdf(longReport(), file), std::nullopt);
    const std::string listed = output("pdfdetach -list '" + file + "' 2>&1");
    EXPECT_THAT(listed, HasSubstr("2 embedded files"));
    EXPECT_THAT(listed, HasSubstr("T054-P-QD_010203_1234567.cvc"));
    EXPECT_THAT(listed, HasSubstr("changes.csv"));
    const std::string saved = (folder / "saved.cvc").string();
    // pdfdetach numbers attachments from 1. The configuration is first both in the order given and
    // by name, since "T" sorts before "c".
    output("pdfdetach -save 1 -o '" + saved + "' '" + file + "' 2>&1");
    EXPECT_EQ(folder.read("saved.cvc"), "[MODEL]\r\nID=T054-P-QD_010203\r\n");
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
    // If "fi" were drawn as a single glyph, the extracted text could hold one character there and
    // this search would miss.
    EXPECT_THAT(shown, HasSubstr("T054-P, configuration file"));  // no ligatures
    EXPECT_TRUE(std::regex_search(shown, std::regex("Others - Tagnumber +123")));
    // The line breaks at both ends tie the match to a whole row with just the cells 1, 100 and 10.
    EXPECT_TRUE(std::regex_search(shown, std::regex("\n *1 +100 +10\n"))) << shown;
    EXPECT_THAT(output("pdfdetach -list '" + file + "'"), HasSubstr("T054-P_configuration.cvc"));
}

}  // namespace
}  // namespace tessaline::test
