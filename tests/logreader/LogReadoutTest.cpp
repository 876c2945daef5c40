// The readout of a log list: its lines, its retries and every error limit that ends it.

#include <gtest/gtest.h>

#include "LogBench.h"
#include "forms/Button.h"
#include "forms/Edit.h"
#include "logreader/LogReadoutText.h"
#include "model/DeviceRegisters.h"

namespace tessaline::test {
namespace {

using Lines = std::vector<std::string>;
const std::string kRule(71, '=');

TEST(LogReadoutText, ProposedFileNameStaysInTheDialogsFolder) {
    struct Case {
        const char* previous;
        const char* tag;
        const char* proposed;
    };
    // Characters that could lead to another folder or are unfit for a file name become dashes,
    // while the folder of the previous name stays. In the last case ../etc/x\y and the line break
    // turn into ..-etc-x-y-, so the file remains in /logs.
    const Case cases[] = {
        {"*.csv", "R - 0012345 - 2024-05-01 10:00:07", "R - 0012345 - 2024-05-01 10-00-07.csv"},
        {"C:\\logs\\old.csv", "R - 1 - t", "C:\\logs\\R - 1 - t.csv"},
        {"/logs/old.csv", "../etc/x\\y\n - 1", "/logs/..-etc-x-y- - 1.csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logreader::proposedFileName(c.previous, c.tag), c.proposed) << c.tag;
}

class LogReadoutTest : public LogBench {
protected:
    // Each record line takes a second of the fake clock.
    void showTicking() {
        // The window has to exist before its OnProgress can be set, so a window shown later needs
        // the callback again.
        showWindow();
        window->OnProgress = [this](const logreader::LogProgress& progress) {
            // Reports made before the first record leave the clock alone, so the head keeps
            // 10:00:00. Two records and the closing NO RECORD FOUND line then bring the end to
            // 10:00:03.
            if (progress.records > 0) ui.advance(std::chrono::seconds(1));
        };
    }
    Lines tail(std::size_t count) const {
        const Lines all = lines();
        // The count is capped at the number of lines; a larger one would put the start before the
        // beginning of the vector.
        return Lines(all.end() - static_cast<long>(std::min(count, all.size())), all.end());
    }
};

TEST_F(LogReadoutTest, SuccessfulReadoutGivesItsLinesInOrder) {
    startDevice({listR(2)}, 12345);
    showTicking();
    readList("R");
    EXPECT_EQ(lines(), (Lines{
                           "Readout of R for s/n 0012345 at 2024-05-01 10:00:00",
                           "There are 2 records in this list.",
                           kRule,
                           "## read;Date;Value",
                           "0000001;r1",
                           "0000002;r2",
                           "0000003;NO RECORD FOUND",
                           kRule,
                           "End of readout: R - 0012345 - 2024-05-01 10:00:03",
                           "Total number of retries: 0",
                       }));
    EXPECT_EQ(window->edit("lblHeader").text(), "## read;Date;Value");
    EXPECT_EQ(window->SaveDialog1.fileName, "R - 0012345 - 2024-05-01 10-00-03.csv");
    EXPECT_EQ(window->button("btnReadData").caption(), "Read data");
    EXPECT_FALSE(window->Reading);
    EXPECT_TRUE(window->Unsaved);
    // The NO RECORD FOUND line has a number of its own but is not counted as a record.
    EXPECT_EQ(window->Progress().records, 2u);
    EXPECT_EQ(window->Progress().recordCount, 2u);
}

TEST_F(LogReadoutTest, ProposedNameKeepsTheDialogsFolder) {
    startDevice({listR(0)}, 12345);
    showWindow();
    window->SaveDialog1.fileName = "/data/logs/old.csv";
    readList("R");
    EXPECT_EQ(window->SaveDialog1.fileName, "/data/logs/R - 0012345 - 2024-05-01 10-00-00.csv");
}

TEST_F(LogReadoutTest, EmptyListGivesOneRecordLine) {
    startDevice({listR(0)});
    showWindow();
    readList("R");
    EXPECT_EQ(lines()[4], "0000001;NO RECORD FOUND");
    EXPECT_EQ(lines()[5], kRule);
    EXPECT_EQ(lines().back(), "Total number of retries: 0");
    // The read of the first record already reports that the list is empty, so no next record is
    // asked for.
    EXPECT_EQ(served(model::kLogNextRecordRegister), 0u);
}

TEST_F(LogReadoutTest, LostReplyInTheRecordLoopReReadsTheCurrentRecord) {
    sim::FaultPlan plan;
    plan.recordLoss.runFrom = 2;  // the reply to the first "next record"
    plan.recordLoss.runLength = 1;
    startDevice({listR(3)}, 12345, 1, plan);
    showWindow();
    readList("R");
    // The device had already moved on to r2 when its reply was lost. Asking for the next record
    // again would skip to r3, so the current record is read once instead, which counts as one
    // retry.
    EXPECT_EQ(served(model::kLogCurrentRecordRegister), 1u);
    const Lines all = lines();
    EXPECT_EQ(Lines(all.begin() + 4, all.begin() + 8),
              (Lines{"0000001;r1", "0000002;r2", "0000003;r3", "0000004;NO RECORD FOUND"}));
    EXPECT_EQ(lines().back(), "Total number of retries: 1");
}

TEST_F(LogReadoutTest, ErrorLimitsEndTheReadout) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> failing;  // register, times (-1: always)
        int errors;
        std::size_t recordLines;
    };
    using model::kLogCurrentRecordRegister, model::kLogNextRecordRegister;
    // In the last case each request for the next record fails once and the read of the current
    // record then succeeds, so no single record reaches five errors. The first record plus 100
    // such records give 101 lines, and the list of 150 is long enough not to end before the limit.
    // In the case before it both reads fail, leaving the first record's line and that of the
    // failed one.
    const Case cases[] = {
        {"serial number", {{model::kSerialNumberRegister, -1}}, 5, 0},
        {"header", {{model::kLogHeaderRegister, -1}}, 10, 0},
        {"first record", {{model::kLogFirstRecordRegister, -1}}, 15, 1},
        {"one record five times",
         {{kLogNextRecordRegister, -1}, {kLogCurrentRecordRegister, -1}},
         5,
         2},
        {"a hundred in the loop", {{kLogNextRecordRegister, -1}}, 100, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startDevice({listR(150)}, 12345);
        showWindow();
        // The fault rules are shared by the cases, so those of the previous case must go before
        // this one's are added.
        faults->clear();
        for (auto [reg, times] : c.failing)
            faults->fail(kReadFunction, static_cast<std::uint16_t>(reg), 2, times);
        // These fields hold the raw reader's register and length.
        const std::string fieldsBefore =
            window->edit("Edit2").text() + "/" + window->edit("Edit3").text();
        readList("R");
        const Lines all = lines();
        EXPECT_EQ(all.back(), "Readout NOT successful!");
        EXPECT_EQ(all[all.size() - 2], "Total number of errors: " + std::to_string(c.errors) +
                                           " - errors forced termination of readout.");
        const auto records = std::count_if(all.begin(), all.end(), [](const std::string& l) {
            // The header line "## read;Date;Value" also has a semicolon at index 7; the check for
            // leading zeros keeps it out of the count.
            return l.size() >= 8 && l[7] == ';' && l.substr(0, 2) == "00";
        });
        EXPECT_EQ(static_cast<std::size_t>(records), c.recordLines);
        // The reader's fields are put back.
        EXPECT_EQ(window->edit("Edit2").text() + "/" + window->edit("Edit3").text(), fieldsBefore);
        EXPECT_TRUE(window->Outcome().stopped);
    }
}

TEST_F(LogReadoutTest, UnreadableSerialNumberKeepsTheEarlierReadout) {
    startDevice({listR(1)}, 12345);
    showWindow();
    readList("R");
    const std::size_t before = lines().size();
    faults->fail(kReadFunction, model::kSerialNumberRegister, 2);
    // Clears the mark left by the first readout, so that the second press does not stop to ask
    // about saving.
    window->Unsaved = false;
    readList("R");
    // The failed attempt adds 4 lines below the earlier readout instead of replacing it, and its
    // end line shows 0000000 because no serial number was read.
    ASSERT_EQ(lines().size(), before + 4);
    EXPECT_EQ(lines()[before + 1], "End of readout: R - 0000000 - 2024-05-01 10:00:00");
}

// The line goes quiet (no reply at all) at one point of the readout; once it is back, the
// next readout is whole.
TEST_F(LogReadoutTest, LineLostAtEachPointOfTheReadout) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint8_t, int>> silent;  // function, register
        Lines tail;
        std::uint64_t records, failedRecords;
    };
    using model::kLogCurrentRecordRegister, model::kLogNextRecordRegister;
    const std::string notSelected =
        "The device did not select the list R after 5 tries: nothing was read.";
    const std::string ended = " - errors forced termination of readout.";
    // Each case names the requests that get no reply and the last lines they must lead to. In the
    // last one the failed record keeps its number with nothing behind it, "0000002;", and counts
    // under failedRecords rather than records.
    const Case cases[] = {
        {"list selection",
         {{kWriteFunction, model::kLogListSelectRegister}},
         {notSelected, "Readout NOT successful!"},
         0,
         0},
        {"serial number",
         {{kReadFunction, model::kSerialNumberRegister}},
         {"Total number of errors: 5" + ended, "Readout NOT successful!"},
         0,
         0},
        {"header",
         {{kReadFunction, model::kLogHeaderRegister}},
         {"Total number of errors: 10" + ended, "Readout NOT successful!"},
         0,
         0},
        {"after the first record",
         {{kReadFunction, kLogNextRecordRegister}, {kReadFunction, kLogCurrentRecordRegister}},
         {"0000002;", kRule, "End of readout: R - 0012345 - 2024-05-01 10:00:00",
          "Total number of errors: 5" + ended, "Readout NOT successful!"},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startDevice({listR(4)}, 12345);
        showWindow();
        window->Unsaved = false;
        // Code 0 stands for no reply, unlike the device's error code 2 used in the tests above.
        for (auto [function, reg] : c.silent)
            faults->fail(function, static_cast<std::uint16_t>(reg), 0);
        readList("R");
        EXPECT_EQ(tail(c.tail.size()), c.tail);
        EXPECT_EQ(window->Progress().records, c.records);
        EXPECT_EQ(window->Progress().failedRecords, c.failedRecords);
        EXPECT_FALSE(window->Outcome().complete());
        // Nothing of the list's own was read when it was never selected: nothing to save.
        EXPECT_EQ(window->Unsaved, !window->Outcome().notSelected);

        faults->clear();
        window->Unsaved = false;
        readList("R");
        EXPECT_TRUE(window->Outcome().complete());
        EXPECT_EQ(lines()[1], "There are 4 records in this list.");
        EXPECT_EQ(window->Progress().records, 4u);
        EXPECT_EQ(lines().back(), "Total number of retries: 0");
    }
}

}  // namespace
}  // namespace tessaline::test
