// The prompt for a failed parameter and the operation log it writes.

#include <gmock/gmock.h>

#include "device/OperationErrorPrompt.h"
#include "device/OperationLog.h"
#include "device/TransactionErrorText.h"
#include "support/DeviceBench.h"
#include "support/Platform.h"

namespace tessaline::test {
namespace {

using device::OperationErrorPrompt;

// Checks the text given to a failed transaction, the name and date of an operation log, and the
// prompt that shows such a text and appends it to the log. The prompt returns true when the
// operation is to stop and false when it is to go on. LogHeaderWritten in the session carries over
// from one prompt to the next and decides whether the log gets its header first. The time in the
// log's name and in the header's date is the one the bench's clock gives.
constexpr const char* kWriteLog = "WriteLog20240131-142503.txt";
constexpr const char* kHeader =
    "Model ID: T054-A_010203\r\nTool Version: Version: 1.0 (build: 0.0)\r\n"
    "Date: 2024-01-31 14:25:03\r\n\r\n";

TEST(TransactionErrorText, NamesExceptionRepliesAndLinkFailures) {
    const struct {
        // The codes in the order failureText takes them. With result 2, lastResult 7 or 8 selects
        // the exception code, and 3, 5 or 6 a text of its own; result 1 gives the busy text
        // whatever code is still held. An exception code without a known text is shown as the bare
        // number, as 5 is.
        int result, lastResult, exceptionCode;
        const char* text;
    } cases[] = {
        {2, 8, 1, "1, Illegal function"},
        {2, 8, 2, "2, Illegal data address"},
        {2, 7, 3, "3, Illegal data value "},
        {2, 8, 4, "4, Failure in associated device"},
        {2, 8, 5, "5"},
        {2, 8, 6, "6, Slave device busy"},
        {2, 8, 0, "0"},
        // No exception reply: the code still held is an earlier transaction's.
        {2, 3, 2, "Response Timed Out"},
        {2, 5, 2, "Corrupted Structure"},
        {2, 6, 0, "Wrong Address Response"},
        {1, 0, 2, "Modbus Busy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            device::failureText(static_cast<modbus::TransactionResult>(c.result),
                                static_cast<modbus::LinkFailure>(c.lastResult), c.exceptionCode),
            c.text)
            << c.lastResult << "/" << c.exceptionCode;
    }
}

TEST(OperationLog, FileNameCarriesTheLocalTimeOfTheOperation) {
    // The file name uses local time, so without a fixed zone the expected 142503 would depend on
    // the machine running the test.
    tessaline::test::useUtcTimeZone();
    using namespace std::chrono;
    const auto at = sys_days{2024y / January / 31} + 14h + 25min + 3s;
    EXPECT_EQ(device::logFileName("ReadLog", at), "ReadLog20240131-142503.txt");
    EXPECT_EQ(device::logDateText(at), "2024-01-31 14:25:03");
}

class Prompt : public DeviceBench {
protected:
    // The header's first line takes its model ID from here, so it must be set before the first
    // prompt.
    Prompt() { form.session().LogModelId = "T054-A_010203"; }
    bool prompt(const std::string& label, std::int32_t value, const std::string& error) {
        return OperationErrorPrompt(form, kWriteLog, label, value, error);
    }
};

TEST_F(Prompt, AsksWhetherToGoOnAndLogsEachFailureUnderOneHeader) {
    // Answers are used in the order given: Yes makes the first prompt return false, No makes the
    // second return true.
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::No);
    EXPECT_FALSE(prompt("Analog Output - Tune Min", -5, "3, Illegal data value "));
    EXPECT_TRUE(prompt("Modbus - Speed", 3, "Response Timed Out"));
    EXPECT_TRUE(form.session().LogHeaderWritten);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text,
              "Unable to write Analog Output - Tune Min to device. Do you wish to continue the "
              "operation?\nErrorcode: 3, Illegal data value ");
    EXPECT_EQ(ui.messages()[0].title, "Communication error");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Error);
    // The error text is logged as passed in, so the space that ends "Illegal data value " stays
    // before the line end.
    EXPECT_EQ(fileText(kWriteLog),
              std::string(kHeader) +
                  "Analog Output - Tune Min, Value: -5, Error: 3, Illegal data value \r\n"
                  "Modbus - Speed, Value: 3, Error: Response Timed Out\r\n");

    // A second operation in the same second appends to the same file, with its own header.
    form.session().LogHeaderWritten = false;
    form.ShowPopups = false;
    EXPECT_FALSE(prompt("Others - Tagnumber", 7, "2, Illegal data address"));
    EXPECT_EQ(fileText(kWriteLog),
              std::string(kHeader) +
                  "Analog Output - Tune Min, Value: -5, Error: 3, Illegal data value \r\n"
                  "Modbus - Speed, Value: 3, Error: Response Timed Out\r\n" +
                  kHeader + "Others - Tagnumber, Value: 7, Error: 2, Illegal data address\r\n");
    EXPECT_EQ(ui.messages().size(), 2u) << "nothing asked without pop-ups";
}

TEST_F(Prompt, ALogThatCannotBeWrittenIsSkippedSilently) {
    // A directory of that name cannot be opened as a file, so writing the log fails. The user is
    // still asked once, and the Yes still lets the operation go on.
    std::filesystem::create_directory(kWriteLog);  // in the way of the log file
    ui.answer(MsgResult::Yes);
    EXPECT_FALSE(prompt("Total - Unit", 0, "2, Illegal data address"));
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(kWriteLog));
}

}  // namespace
}  // namespace tessaline::test
