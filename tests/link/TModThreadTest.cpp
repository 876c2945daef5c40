// The link over a real pseudo-terminal (on Windows an in-process line), with a scripted
// device at the far end.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <termios.h>
#endif

#include <memory>
#include <thread>

#include "LinkTestUi.h"
#include "ScriptedPeer.h"
#include "link/ModbusFrame.h"
#include "link/TModThread.h"
#include "support/Platform.h"

namespace tessaline {
namespace {

using modbus::Framing;
using test::Bytes;
using test::LinkTestUi;
using test::ScriptedPeer;

// Runs whole Modbus transactions over the link and checks both what it reports and what it put on
// the line. A test typically opens the link on the scripted peer's path, queues the replies, makes
// a blocking read or write, then compares the result, the failure number, the trace and the
// collected requests. Replies are queued before the call, because it returns only once the
// transaction has ended. Tests that interfere with a running transaction do so from the test UI's
// onPump hook. Result 0 means success, 1 a refused call and 2 a failed transaction.
constexpr int kPort = 7;

// Adds the CRC to a frame written without it: {1, 3, 0, 2, 0, 2} becomes 01 03 00 02 00 02 65 CB.
// It serves for replies as well, since both directions are framed alike.
Bytes rtu(const Bytes& binary) { return modbus::frameRequest(binary, Framing::Rtu); }
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Members are destroyed in reverse order: the link goes first, then the UI, then the peer whose
// line the link had open. No link exists until a test calls open() or builds one itself, so tests
// can also start without a port.
class LinkTest : public ::testing::Test {
protected:
    // A link whose only port is the pseudo-terminal, as COM7, at 9600,N,8,1.
    void open(Ui* ui = nullptr, Framing protocol = Framing::Rtu, int responseTimeout = 2000) {
        // The root folder does not exist, which keeps the machine's own ports out of the table and
        // leaves the path set below as the one port to open.
        link_ = std::make_unique<TModThread>(ui, false, ComPortTable("/nonexistent-root"));
        link_->Ports().setPortPath(kPort, peer_.path());
        link_->SetFraming(protocol);
        link_->ApplyRtuTimeout(30);  // a reply arrives in one piece; no need to cut it fine
        link_->ApplyResponseTimeout(responseTimeout);
        // Speed index 3 stands for 9600. ASSERT macros return from the function they stand in, so
        // open() has to be void.
        ASSERT_TRUE(link_->OpenPort(kPort, 3, 0, 0, 0)) << link_->LastOpenError();
        // State 1 is idle and 0 is closed; the tests below take 2 and above as a running
        // transaction.
        ASSERT_EQ(modbus::stateNumber(link_->LinkState()), 1);
    }
    // Reads four bytes from register 2 of slave 1 and expects the given result number. The link
    // stores the last byte of the reply first, so data 00 00 00 05 arrives as {5, 0, 0, 0} and
    // makes 5.
    std::uint32_t read4(int expectResult = 0) {
        std::uint8_t value[4] = {};
        EXPECT_EQ(modbus::resultNumber(link_->ReadHoldingRegisters(value, 1, 2, 4)), expectResult);
        // The top byte is cast before the shift because a byte is promoted to int, and 0x80 or
        // more shifted by 24 would not fit there.
        return value[0] | value[1] << 8 | value[2] << 16 |
               static_cast<std::uint32_t>(value[3]) << 24;
    }

    ScriptedPeer peer_;
    LinkTestUi ui_;  // outlives the link, which reports to it until it is gone
    std::unique_ptr<TModThread> link_;
};

// The checksums 3A 30 and 65 CB are written out here, so the link's CRC is compared with fixed
// bytes and not just with what rtu() computes.
TEST_F(LinkTest, RtuReadSucceedsWithItsTrace) {
    open();
    peer_.answer(Bytes{0x01, 0x03, 0x04, 0x00, 0x00, 0x00, 0x05, 0x3A, 0x30});
    EXPECT_EQ(read4(), 5u);
    EXPECT_EQ(link_->TraceText(),
              "S= 01 03 00 02 00 02 65 CB \r\nR= 01 03 04 00 00 00 05 3A 30 \r\nSuccess");
    EXPECT_EQ(peer_.requests(1), std::vector<Bytes>{rtu({1, 3, 0, 2, 0, 2})});
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 0);
    EXPECT_EQ(link_->TryCount(), 1);
    EXPECT_EQ(modbus::stateNumber(link_->LinkState()), 1);
    EXPECT_EQ(link_->ResultText(), "Last Result: Success");
    EXPECT_EQ(link_->StateText(), "RadEzezad: Idle");
}

// The last two hex digits are the LRC, the negated sum of the bytes: 01+03+04+0A is 12 hex, which
// gives EE. A single byte 55 is written as the register 0055.
TEST_F(LinkTest, AsciiReadAndWriteSucceed) {
    open(nullptr, Framing::Ascii);
    peer_.answer(":0103040000000AEE\r\n");
    EXPECT_EQ(read4(), 10u);
    EXPECT_EQ(peer_.requests(1)[0], text(":010300020002F8\r\n"));
    EXPECT_EQ(link_->TraceText(),
              "S= : 01 03 00 02 00 02 F8  \\r \\n\r\nR= : 01 03 04 00 00 00 0A EE  \\r \\n"
              "\r\nSuccess");
    peer_.answer(":011000200001CE\r\n");
    const std::uint8_t value = 0x55;
    EXPECT_EQ(modbus::resultNumber(link_->WriteMultipleRegisters(&value, 1, 0x20, 1)), 0);
    // The peer collects requests over the whole test, so the write is the second one, after the
    // read.
    EXPECT_EQ(peer_.requests(2)[1], text(":01100020000102005577\r\n"));
}

// One byte fills half a register, so a zero is added: before the value by default (00 55), after
// it in QV7 mode (55 00). The byte count in the request is 2 either way.
TEST_F(LinkTest, WriteRequestsPadOddValuesByMode) {
    open();
    const std::uint8_t value = 0x55;
    // A write reply repeats just the register and the register count, not the data, so the same
    // reply suits both modes.
    peer_.answer(rtu({1, 0x10, 0, 0x20, 0, 1}), 2);
    EXPECT_EQ(modbus::resultNumber(link_->WriteMultipleRegisters(&value, 1, 0x20, 1)), 0);
    link_->SetQV7Mode(true);
    EXPECT_EQ(modbus::resultNumber(link_->WriteMultipleRegisters(&value, 1, 0x20, 1)), 0);
    const auto requests = peer_.requests(2);
    EXPECT_EQ(requests[0],
              (Bytes{0x01, 0x10, 0x00, 0x20, 0x00, 0x01, 0x02, 0x00, 0x55, 0x61, 0x0F}));
    EXPECT_EQ(requests[1], rtu({0x01, 0x10, 0x00, 0x20, 0x00, 0x01, 0x02, 0x55, 0x00}));
}

// One row: what the device answers to each attempt (nullopt: nothing), and the outcome.
struct ReplyRow {
    const char* what;
    Framing protocol;
    // Chooses WriteMultipleRegisters when true and ReadHoldingRegisters when false.
    bool write;
    // Bytes asked for, not registers; an odd count such as 3 takes two registers.
    int byteCount;
    std::optional<Bytes> reply;
    // The expected failure number, 0 for success.
    int lastResult;
    int attempts;  // requests sent with Tries = 2
    // The end of the trace, without the blank line that follows a failure open to retry.
    const char* lastPiece;
};

// Every row runs twice: replies ended by the line's silence, and ended by their length.
class LinkReplyTest : public LinkTest,
                      public ::testing::WithParamInterface<std::tuple<ReplyRow, bool>> {};

// Two tries are enough to tell failures that are repeated from those that are final. The reply is
// queued for both; where one attempt settles the matter, the second copy stays unused.
TEST_P(LinkReplyTest, ResultOfTheReply) {
    const auto& [row, byLength] = GetParam();
    // Ending by length, a reply shorter than expected waits for the response time-out.
    open(nullptr, row.protocol, row.reply ? (byLength ? 600 : 2000) : 150);
    link_->SetEndOnLength(byLength);
    link_->SetTries(2);
    if (row.reply)
        peer_.answer(*row.reply, 2);
    else
        peer_.stayQuiet(2);
    // The values are what a write row sends; for a read row they are just a buffer to be
    // overwritten.
    std::uint8_t value[4] = {1, 2, 3, 4};
    const int result =
        row.write
            ? modbus::resultNumber(link_->WriteMultipleRegisters(value, 1, 0x0102, row.byteCount))
            : modbus::resultNumber(link_->ReadHoldingRegisters(value, 1, 0x0102, row.byteCount));
    // Whatever the kind of failure, the call returns 2; the detail is in LastResult().
    EXPECT_EQ(result, row.lastResult == 0 ? 0 : 2);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), row.lastResult);
    EXPECT_EQ(link_->TryCount(), row.attempts);
    EXPECT_EQ(peer_.requests(row.attempts).size(), static_cast<std::size_t>(row.attempts));
    const std::string trace = link_->TraceText();
    // Failures 7 and 8 are exception replies to a write and a read. The device has understood and
    // declined, so the link does not ask again and adds no blank line to the trace.
    const bool retried = row.lastResult != 0 && row.lastResult != 7 && row.lastResult != 8;
    const std::string piece = std::string(row.lastPiece) + (retried ? "\r\n\r\n" : "");
    // Stops here if the trace is too short, since the unsigned subtraction below would wrap
    // around.
    ASSERT_GE(trace.size(), piece.size());
    EXPECT_EQ(trace.substr(trace.size() - piece.size()), piece) << trace;
    // A bad reply or a time-out leaves the port open and the link idle, ready for the next call.
    EXPECT_EQ(modbus::stateNumber(link_->LinkState()), 1);
}

// Each failing row breaks one thing in an otherwise well-formed reply. Three bytes need two
// registers, so a byte count of 4 or 3 is accepted and 5 gives failure 11. A proper ASCII frame
// has an odd length (colon, digit pairs, CR LF); the extra digit makes it 20 and gives 5. The
// short read announces 4 bytes but carries 3, and the long write echo has one byte too many; both
// give 12. Exceptions set the top bit of the function: 03 becomes 83, 10 becomes 90. When adding a
// row, keep its checksum valid unless that is the point.
const ReplyRow kReplyRows[] = {
    {"read 3 bytes as 4", Framing::Rtu, false, 3, rtu({1, 3, 4, 0, 7, 8, 9}), 0, 1, "Success"},
    {"read 3 bytes as 3", Framing::Rtu, false, 3, rtu({1, 3, 3, 7, 8, 9}), 0, 1, "Success"},
    {"read 3 bytes as 5", Framing::Rtu, false, 3, rtu({1, 3, 5, 0, 0, 7, 8, 9}), 11, 2,
     "\r\nNumber of Bytes Error"},
    {"silence", Framing::Rtu, false, 4, std::nullopt, 3, 2, "\r\nTimed Out"},
    {"bad CRC", Framing::Rtu, false, 4, Bytes{1, 3, 4, 0, 0, 0, 5, 0x3A, 0x31}, 5, 2,
     "\r\nStructure Corrupt"},
    {"ASCII, even length", Framing::Ascii, false, 4, text(":0103040000000AEE0\r\n"), 5, 2,
     "\r\nStructure Corrupt"},
    {"other slave", Framing::Rtu, false, 4, rtu({2, 3, 4, 0, 0, 0, 5}), 6, 2, "\r\nAddress Error"},
    {"read exception", Framing::Rtu, false, 4, rtu({1, 0x83, 2}), 8, 1, "\r\nError"},
    {"ASCII write exception", Framing::Ascii, true, 4, text(":0190026D\r\n"), 7, 1, "\r\nError"},
    {"other function", Framing::Ascii, false, 4, text(":0104040000000AED\r\n"), 9, 2,
     "\r\nFunction Error"},
    {"other register", Framing::Rtu, true, 4, rtu({1, 0x10, 1, 3, 0, 2}), 10, 2,
     "\rVariable Number Error"},
    {"other register count", Framing::Rtu, true, 4, rtu({1, 0x10, 1, 2, 0, 3}), 11, 2,
     "\r\nNumber of Bytes Error"},
    {"short read", Framing::Rtu, false, 4, rtu({1, 3, 4, 0, 0, 5}), 12, 2, "\r\nWrong Length"},
    {"ASCII long write echo", Framing::Ascii, true, 4, text(":01100102000200EA\r\n"), 12, 2,
     "\r\nWrong Length"},
};
INSTANTIATE_TEST_SUITE_P(Replies, LinkReplyTest,
                         ::testing::Combine(::testing::ValuesIn(kReplyRows), ::testing::Bool()));

// A reply handed over in two parts, 80 ms apart (more than the 30 ms silence): ended by
// length it arrives whole; ended by silence its first part is judged alone and fails.
class LinkTwoPartsTest : public LinkTest, public ::testing::WithParamInterface<Framing> {};

// The cut falls after 5 bytes: 01 03 04 00 00 of the nine in RTU, ":0103" plus nothing more in
// ASCII. Neither piece is a complete frame, so both framings fail in the same way.
TEST_P(LinkTwoPartsTest, ReplyIsWholeByLengthAndCutBySilence) {
    const Framing protocol = GetParam();
    const Bytes reply =
        protocol == Framing::Rtu ? rtu({1, 3, 4, 0, 0, 0, 5}) : text(":01030400000005F3\r\n");
    open(nullptr, protocol);
    // The script holds one reply for each read, so a retry of the cut one would have nothing to
    // receive.
    link_->SetTries(1);
    link_->SetEndOnLength(true);
    peer_.answerInTwoParts(reply, 5, std::chrono::milliseconds(80));
    EXPECT_EQ(read4(), 5u);

    // The read that gets cut comes last, because the rest of its reply is still on its way when it
    // ends and could reach a following read.
    link_->SetEndOnLength(false);
    peer_.answerInTwoParts(reply, 5, std::chrono::milliseconds(80));
    read4(2);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 5);
    EXPECT_NE(link_->TraceText().find("Structure Corrupt"), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(Framings, LinkTwoPartsTest,
                         ::testing::Values(Framing::Rtu, Framing::Ascii));

// Bytes after a complete reply: ended by silence they spoil the reply; ended by length
// they are dropped, and the next transaction is not disturbed by them.
TEST_F(LinkTest, ExtraBytesAfterAReplyEndedByLengthAreDropped) {
    // The same noisy reply goes through both ways of ending. Silence is the starting mode, so the
    // three extra bytes count as part of the frame and its checksum no longer fits.
    open();
    link_->SetTries(1);
    Bytes noisy = rtu({1, 3, 4, 0, 0, 0, 5});
    noisy.insert(noisy.end(), {0xFF, 0x00, 0x42});
    peer_.answer(noisy);
    read4(2);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 5);

    link_->SetEndOnLength(true);
    peer_.answer(noisy);
    // The value 6 tells this reply from the first. Leftover bytes FF 00 42 would stand in front of
    // it and spoil the second read.
    peer_.answer(rtu({1, 3, 4, 0, 0, 0, 6}));
    EXPECT_EQ(read4(), 5u);
    EXPECT_EQ(link_->TraceText(),
              "S= 01 03 00 02 00 02 65 CB \r\nR= 01 03 04 00 00 00 05 3A 30 \r\nSuccess");
    EXPECT_EQ(read4(), 6u);
}

// SetTries is not called at first, so this also pins the starting number of tries at 3. The blank
// line follows each timed-out attempt, the last one included.
TEST_F(LinkTest, ThreeTimeOutsAreTracedAndCounted) {
    open(nullptr, Framing::Rtu, 100);
    peer_.stayQuiet(3);
    read4(2);
    // Nothing was received, so there is no R= line between the request and the outcome.
    const std::string sent = "S= 01 03 00 02 00 02 65 CB \r\nTimed Out";
    const std::string next = "\r\n\r\n";
    EXPECT_EQ(link_->TraceText(), sent + next + sent + next + sent + next);
    EXPECT_EQ(link_->TryCount(), 3);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 3);
    EXPECT_EQ(link_->ResultText(), "Last Result: Response Timed Out");
    EXPECT_EQ(peer_.requests(3).size(), 3u);

    link_->SetTries(1);
    peer_.stayQuiet();
    read4(2);
    // The count starts anew with each transaction: 1 here, not 4.
    EXPECT_EQ(link_->TryCount(), 1);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 3);
}

// One scripted reply is enough for the first read although three tries are allowed, because an
// exception is not retried. Its code stays readable after a later success, so ExceptionCode()
// alone does not tell that the last transaction failed.
TEST_F(LinkTest, ExceptionCodeOutlivesLaterTransactions) {
    open();
    peer_.answer(rtu({1, 0x83, 2}));
    read4(2);
    EXPECT_EQ(link_->ExceptionCode(), 2);
    EXPECT_EQ(link_->ResultText(), "Last Result: Reading not possible (ErrorCode: 2)");
    peer_.answer(rtu({1, 3, 4, 0, 0, 0, 1}));
    EXPECT_EQ(read4(), 1u);
    EXPECT_EQ(link_->ExceptionCode(), 2);
}

// A null value pointer is allowed: the reply is still received and checked, and the call succeeds.
TEST_F(LinkTest, ReadWithoutValueStoresNothing) {
    open();
    peer_.answer(rtu({1, 3, 4, 0, 0, 0, 1}));
    EXPECT_EQ(modbus::resultNumber(link_->ReadHoldingRegisters(nullptr, 1, 2, 4)), 0);
}

// The device sends six bytes where four were asked. The last four, A3 to A6, are kept and stored
// in reverse, giving A6 A5 A4 A3.
TEST_F(LinkTest, QV7ReplyLongerThanTheValueKeepsItsLeastSignificantBytes) {
    open();
    link_->SetQV7Mode(true);
    peer_.answer(rtu({1, 3, 6, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}));
    // The fifth byte is a guard: it must still be EE, which shows that the link wrote no more than
    // the four bytes asked for.
    std::uint8_t value[5] = {0, 0, 0, 0, 0xEE};
    EXPECT_EQ(modbus::resultNumber(link_->ReadHoldingRegisters(value, 1, 2, 4)), 0);
    EXPECT_EQ(Bytes(value, value + 5), (Bytes{0xA6, 0xA5, 0xA4, 0xA3, 0xEE}));
}

// The link is built without opening a port. The refusal shows in the trace, while LastResult()
// keeps its starting value -1, meaning no transaction yet.
TEST_F(LinkTest, RefusedCallsLeaveResultsAlone) {
    link_ = std::make_unique<TModThread>(nullptr, false, ComPortTable("/nonexistent-root"));
    std::uint8_t value[2] = {};
    EXPECT_EQ(modbus::resultNumber(link_->ReadHoldingRegisters(value, 1, 2, 2)), 1);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), -1);
    EXPECT_EQ(link_->TraceText(), "Modbus Busy");
    EXPECT_EQ(link_->ResultText(), "Last Result: None");
    EXPECT_EQ(link_->StateText(), "RadEzezad: Port not opened");
}

// The second read is made from inside the first, while that one waits. It must come back at once
// with 1 and leave the running transaction and its trace untouched.
TEST_F(LinkTest, CallDuringAnotherTransactionIsRefused) {
    open(&ui_);
    int nested = -1;
    ui_.onPump = [&] {
        // The starting value -1 limits this to one nested call; state 2 or above ensures the outer
        // read has really begun.
        if (nested == -1 && modbus::stateNumber(link_->LinkState()) >= 2)
            nested = modbus::resultNumber(link_->ReadHoldingRegisters(nullptr, 1, 9, 2));
    };
    peer_.answer(rtu({1, 3, 4, 0, 0, 0, 5}));
    EXPECT_EQ(read4(), 5u);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(link_->TraceText().substr(0, 3), "S= ");
    // Register 9 was never asked for on the line.
    EXPECT_EQ(peer_.requests(1).size(), 1u);
}

// 247 bytes need 124 registers, one more than a Modbus write may carry. The call fails with 2 and
// the link returns to idle without sending.
TEST_F(LinkTest, UnsendableRequestsFailWithoutSending) {
    open();
    const Bytes big(255, 0);
    EXPECT_EQ(modbus::resultNumber(link_->WriteMultipleRegisters(big.data(), 1, 0, 247)), 2);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 2);
    EXPECT_EQ(modbus::stateNumber(link_->LinkState()), 1);
    // Called without a count, requests() does not wait, so this looks at what has arrived up to
    // now.
    EXPECT_TRUE(peer_.requests().empty());
}

// The port is closed from inside the waiting read. The long response time makes sure that the
// closing, not a time-out, ends it, and the missing retries show in the single request.
TEST_F(LinkTest, ClosingWhileAReadIsPendingEndsTheTransaction) {
    open(&ui_, Framing::Rtu, 3000);
    peer_.stayQuiet(3);
    ui_.onPump = [&] {
        if (modbus::stateNumber(link_->LinkState()) == 3) link_->ClosePort();
    };
    read4(2);
    EXPECT_FALSE(link_->IsPortOpen());
    // Closing on purpose also forgets the port number, so the next read is refused with 1 instead
    // of opening the port again.
    EXPECT_EQ(link_->PortNumber(), 0);
    EXPECT_EQ(modbus::stateNumber(link_->LinkState()), 0);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 2);
    EXPECT_EQ(peer_.requests(1).size(), 1u);
    EXPECT_EQ(modbus::resultNumber(link_->ReadHoldingRegisters(nullptr, 1, 2, 4)), 1);
}

// Changing the speed in mid-transaction gives failure 4, which is final: one attempt although
// three are allowed. The port stays open, and the next read succeeds at the new speed.
TEST_F(LinkTest, SpeedChangeAbortsTheTransactionAndReachesThePort) {
    open(&ui_, Framing::Rtu, 3000);
    peer_.stayQuiet();
    ui_.onPump = [&] {
        // State 3 is the wait for the reply. The check for index 3 makes the change happen once,
        // as the index is 5 afterwards.
        if (modbus::stateNumber(link_->LinkState()) == 3 && link_->SpeedIndex() == 3)
            link_->ApplySpeed(5);
    };
    read4(2);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 4);
    EXPECT_EQ(link_->ResultText(), "Last Result: Aborted");
    EXPECT_EQ(link_->TryCount(), 1);
    EXPECT_EQ(link_->SettingsText(), "19200,N,8,1");
#ifndef _WIN32
    // The settings are read from the line itself, so the test sees what reached the port and not
    // just what the link remembers.
    termios t{};
    ASSERT_EQ(tcgetattr(peer_.linkSideFd(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B19200);
#endif

    peer_.answer(rtu({1, 3, 4, 0, 0, 0, 6}));
    EXPECT_EQ(read4(), 6u);
    EXPECT_TRUE(ui_.boxes().empty());
}

#ifndef _WIN32
// Opening the port that is already open applies the new settings to it: index 8 is 115200, and the
// 1 after it selects two stop bits, which CSTOPB stands for.
TEST_F(LinkTest, LineSettingsReachThePort) {
    open(&ui_);
    ASSERT_TRUE(link_->OpenPort(kPort, 8, 1, 0, 0));
    termios t{};
    ASSERT_EQ(tcgetattr(peer_.linkSideFd(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B115200);
    EXPECT_NE(t.c_cflag & CSTOPB, 0u);
    link_->ApplySpeed(4);  // 14400 has no termios constant
    link_->ApplyStopBits(0);
    ASSERT_EQ(tcgetattr(peer_.linkSideFd(), &t), 0);
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(link_->SettingsText(), "14400,N,8,1");
    EXPECT_TRUE(ui_.boxes().empty());
    link_->ApplySpeed(9);  // outside the table: ignored
    EXPECT_EQ(link_->SpeedIndex(), 4);
}
#else
TEST_F(LinkTest, LineSettingsReachThePort) {
    GTEST_SKIP() << "reads the port's settings back with termios (Win32SerialPortTest checks a "
                    "COM port's)";
}
#endif

// A lost port differs from a closed one: the number 7 is kept, so later transactions can try to
// open it again, and PortLost() stays true until another choice is made.
TEST_F(LinkTest, VanishedDeviceFailsTheTransaction) {
    TESSALINE_SKIP_ON_WINDOWS("the in-process line cannot vanish (the soak test's port does)");
    open(&ui_, Framing::Rtu, 3000);
    peer_.stayQuiet();
    ui_.onPump = [&] {
        if (modbus::stateNumber(link_->LinkState()) == 3 && !ui_.boxes().size()) {
            ui_.onPump = nullptr;
            peer_.hangUp();
        }
    };
    // The failed read closes the port at once: no further attempt, one box naming it.
    read4(2);
    EXPECT_EQ(modbus::failureNumber(link_->LastResult()), 2);
    const std::string port = "COM" + std::to_string(kPort) + " (" + peer_.path() + ")";
    auto boxes = ui_.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 tests for a beginning; the reason that follows comes from the system
    // and is not compared.
    EXPECT_EQ(boxes[0].rfind("Port lost: The port " + port + " is lost: ", 0), 0u) << boxes[0];
    EXPECT_FALSE(link_->IsPortOpen());
    EXPECT_TRUE(link_->PortLost());
    EXPECT_EQ(modbus::stateNumber(link_->LinkState()), 0);
    EXPECT_EQ(link_->StateText(), "RadEzezad: Port lost");
    EXPECT_EQ(link_->PortNumber(), kPort);
    EXPECT_EQ(link_->PortText(), port);

    // The next transactions try to open it again; that it stays away is said once.
    read4(2);
    // The second failed attempt to reopen adds no box, so two boxes remain in all: one for the
    // loss, one for the failed reopening.
    read4(2);
    boxes = ui_.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].rfind("Port lost: The port " + port +
                                 " is lost and could not be opened "
                                 "again: ",
                             0),
              0u)
        << boxes[1];

    // Choosing no port ends the loss.
    EXPECT_TRUE(link_->OpenPort(0, 3, 0, 0, 0));
    EXPECT_FALSE(link_->PortLost());
    EXPECT_EQ(link_->StateText(), "RadEzezad: Port not opened");
}

// Two links compete for one device, following a chosen port from failing to open, through being
// taken, to opening by itself once it is free.
TEST_F(LinkTest, OpeningAndClosingPorts) {
    link_ = std::make_unique<TModThread>(nullptr, false, ComPortTable("/nonexistent-root"));
    EXPECT_FALSE(link_->AutoOpenPort());
    EXPECT_EQ(link_->PortNumber(), 0);
    // A chosen port that does not open stays chosen, to be tried again by the next
    // transaction.
    EXPECT_FALSE(link_->OpenPort(3, 3, 0, 0, 0));
    EXPECT_EQ(link_->PortNumber(), 3);
    EXPECT_TRUE(link_->PortUnopened());
    EXPECT_EQ(link_->PortStatusText(), "COM3 cannot be opened");
    EXPECT_FALSE(link_->LastOpenError().empty());

    // Port 40 is now the one entry in the table, so the automatic search finds it and replaces the
    // earlier choice of 3.
    link_->Ports().setPortPath(40, peer_.path());
    EXPECT_TRUE(link_->AutoOpenPort());
    EXPECT_EQ(link_->PortNumber(), 40);
    EXPECT_EQ(modbus::stateNumber(link_->LinkState()), 1);

    TModThread second(nullptr, false, ComPortTable("/nonexistent-root"));
    second.Ports().setPortPath(1, peer_.path());
    EXPECT_FALSE(second.OpenPort(1, 3, 0, 0, 0)) << "the port is taken";
    EXPECT_EQ(second.PortStatusText(), "COM1 is in use by another program");
    EXPECT_EQ(second.PortNumber(), 1);

    // Port 0 means no port. Choosing it succeeds and releases the device for the second link.
    EXPECT_TRUE(link_->OpenPort(0, 3, 0, 0, 0));
    EXPECT_FALSE(link_->IsPortOpen());
    EXPECT_EQ(link_->PortNumber(), 0);
    EXPECT_EQ(modbus::stateNumber(link_->LinkState()), 0);
    second.SetTries(1);
    second.ApplyResponseTimeout(20);
    std::uint8_t value[2] = {};
    // The result is left aside because no reply is scripted. What counts is that the transaction
    // opened the chosen port first; one try of 20 ms keeps the wait short.
    modbus::resultNumber(second.ReadHoldingRegisters(value, 1, 0, 2));
    EXPECT_TRUE(second.IsPortOpen()) << second.LastOpenError();
    EXPECT_FALSE(second.PortUnopened());
}

// The callback notes whether it ever ran on a thread other than the test's own, which plays the UI
// thread.
TEST_F(LinkTest, StatusChangesArriveOnTheUiThread) {
    open(&ui_);
    std::vector<std::string> seen;
    bool otherThread = false;
    const auto uiThread = std::this_thread::get_id();
    link_->SetOnStatusChange([&] {
        otherThread |= std::this_thread::get_id() != uiThread;
        seen.push_back(link_->StateText());
    });
    peer_.answer(rtu({1, 3, 4, 0, 0, 0, 5}));
    read4();
    // Delivers status changes still queued when the read returned.
    ui_.pump();
    EXPECT_FALSE(otherThread);
    EXPECT_FALSE(seen.empty());
    EXPECT_EQ(link_->TryCountText(), "1");
    EXPECT_EQ(link_->StateText(), "RadEzezad: Idle");
}

// Holds one text that each setText replaces, so earlier traces survive only if the link puts them
// into the new text.
class FakeMemo : public TraceDisplay {
public:
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

TEST_F(LinkTest, MemoShowsTheTraceAndMayRememberEarlierOnes) {
    open(nullptr, Framing::Rtu, 100);
    FakeMemo memo;
    link_->AttachMemo(&memo);
    link_->SetTries(1);
    peer_.stayQuiet(2);
    read4(2);
    EXPECT_EQ(memo.text(), link_->TraceText());
    link_->SetMemoRemember(true);
    read4(2);
    // Both reads time out in the same way and leave equal traces, so the current trace can stand
    // for the earlier one too.
    EXPECT_EQ(memo.text(), link_->TraceText() + "\r\n" + link_->TraceText());
}

}  // namespace
}  // namespace tessaline
