// The two Modbus transactions of the link: the attempt loop with its retries and its
// 5000 ms guard, the checks of the reply, the result codes and the trace text.

#include <algorithm>

#include "link/Framing.h"
#include "link/LinkTexts.h"
#include "link/ModbusFrame.h"
#include "link/RegisterMapping.h"
#include "link/ReplyCheck.h"
#include "link/TModThread.h"
#include "link/TraceDump.h"

namespace tessaline {

using modbus::RunState;
namespace {

// However long the response time-out, a wait for the worker ends after this.
constexpr std::chrono::milliseconds kGuard{5000};

// The longest reply a device can give: a read reply that announces 255 data bytes (the
// checks then judge its byte count), cut at the reply buffer's size.
std::size_t longestReply(modbus::Framing framing, std::size_t limit) {
    constexpr std::size_t kMostDataBytes = 255;
    return std::min(limit, modbus::framingRow(framing).wireLength(3 + kMostDataBytes));
}

std::string dump(const modbus::Bytes& frame, modbus::Framing framing) {
    return modbus::dumpFrame(frame.data(), frame.size(), framing);
}

}  // namespace

struct TModThread::Request {
    bool write = false;
    std::uint8_t* readValue = nullptr;
    const std::uint8_t* writeValue = nullptr;
    std::uint8_t slave = 0;
    std::uint16_t startRegister = 0;
    int byteCount = 0;
    // Taken from the link when the transaction starts, so a handler that changes them
    // during the wait does not mix two framings in one transaction.
    modbus::Framing framing = modbus::Framing::Ascii;
    bool qv7 = false;
    bool endOnLength = false;
    int tries = 3;
    std::uint16_t transaction = 0;  // the Modbus TCP header's id
};

modbus::TransactionResult TModThread::ReadHoldingRegisters(std::uint8_t* value,
                                                           std::uint8_t slaveAddress,
                                                           std::uint16_t startRegister,
                                                           std::uint8_t byteCount) {
    Request request{false, value, nullptr, slaveAddress, startRegister, byteCount};
    return static_cast<modbus::TransactionResult>(runTransaction(request));
}

modbus::TransactionResult TModThread::WriteMultipleRegisters(const std::uint8_t* value,
                                                             std::uint8_t slaveAddress,
                                                             std::uint16_t startRegister,
                                                             std::uint8_t byteCount) {
    Request request{true, nullptr, value, slaveAddress, startRegister, byteCount};
    return static_cast<modbus::TransactionResult>(runTransaction(request));
}

int TModThread::runTransaction(Request& request) {
    // A call made by a handler while another transaction waits is refused, and leaves
    // that transaction's trace alone.
    if (inTransaction_) return 1;
    beginTrace();
    if (!reopenLostPort()) {
        lastResult_ = modbus::LinkFailure::NotAbleToSend;
        appendTrace("Port lost");
        return 2;
    }
    if (LinkState() != modbus::LinkState::Idle) {
        appendTrace("Modbus Busy");
        return 1;
    }
    inTransaction_ = true;
    abortRequested_ = false;
    // A reception cut short by an abort may still be returning.
    waitPumping([this] { return !workerBusy_ || linkState_ != modbus::LinkState::Idle; });
    tryCount_ = 0;
    request.framing = framing_;
    request.qv7 = qv7Mode_;
    request.endOnLength = endOnLength_;
    request.tries = tries_;
    const bool sendable =
        request.byteCount > 0 &&
        (!request.write || (request.writeValue && request.byteCount <= modbus::kMaxWriteBytes));
    if (!sendable) {
        lastResult_ = modbus::LinkFailure::NotAbleToSend;
        appendTrace("Sending Error");
        return finish(2);
    }
    // Unit id 0 is the broadcast address on a serial line; a Modbus TCP gateway has no
    // such thing, so the request is not sent at all.
    if (request.framing == modbus::Framing::Tcp && request.slave == 0) {
        lastResult_ = modbus::LinkFailure::NotAbleToSend;
        appendTrace(modbus::kNoBroadcastOverTcp);
        return finish(2);
    }
    request.transaction = ++transactionId_;
    const modbus::Bytes binary =
        request.write
            ? modbus::writeRequest(request.slave, request.startRegister, request.writeValue,
                                   request.byteCount, request.qv7)
            : modbus::readRequest(request.slave, request.startRegister, request.byteCount);
    const modbus::Bytes frame = modbus::frameRequest(binary, request.framing, request.transaction);
    expectReply(request);
    for (;;) {
        const int result = attempt(request, frame);
        if (result >= 0) return finish(result);
        appendTrace("\r\n\r\n");
    }
}

// How the worker ends the replies of this transaction. A network connection has no
// silence between frames, and a Modbus TCP reply is told by its header: both end by length.
void TModThread::expectReply(const Request& request) {
    std::lock_guard lock(mutex_);
    replyEnd_.reset();
    longestReply_ = longestReply(request.framing, kReplyLimit);
    const bool network = port_ && port_->isNetworkStream();
    if (request.endOnLength || network || request.framing == modbus::Framing::Tcp)
        replyEnd_ = modbus::ReplyExpectation{request.framing, request.write,
                                             modbus::registerCount(request.byteCount),
                                             request.transaction, request.slave};
}

// One attempt; -1 when another one is due, else the transaction's result.
int TModThread::attempt(Request& request, const std::vector<std::uint8_t>& frame) {
    if (++tryCount_ > request.tries) {
        tryCount_ = request.tries;
        return 2;
    }
    if (tryCount_ > 1) settleLine(request);
    attemptReply_.clear();
    if (!observer_) return sendAndJudge(request, frame);
    const auto sent = std::chrono::system_clock::now();
    const Clock::time_point started = Clock::now();
    const int result = sendAndJudge(request, frame);
    raiseEvent(request, frame, sent, started);
    return result;
}

void TModThread::raiseEvent(const Request& request, const std::vector<std::uint8_t>& frame,
                            std::chrono::system_clock::time_point sent, Clock::time_point started) {
    modbus::TransactionEvent event;
    event.time = sent;
    event.slave = request.slave;
    event.function = request.write ? 16 : 3;
    event.startRegister = request.startRegister;
    event.registerCount = modbus::registerCount(request.byteCount);
    event.attempt = tryCount_;
    event.framing = request.framing;
    event.result = modbus::failureNumber(lastResult_);
    event.exceptionCode = exceptionCode_;
    event.duration = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    event.request = frame;
    event.reply = attemptReply_;
    // A copy, so that an observer may remove itself.
    const modbus::TransactionObserver observer = observer_;
    observer(event);
}

// A reply that came late or in parts may still be arriving when a retry is due: sent at
// once, the retry's reply would be read together with the rest of the old one. So the
// worker first waits until the line has been quiet for a reply's silence (at most the
// response time-out) and drops what came. A network stream tells its replies apart by
// their headers and needs no such wait.
void TModThread::settleLine(const Request& request) {
    if (request.framing == modbus::Framing::Tcp) return;
    {
        std::lock_guard lock(mutex_);
        if (!port_ || runState_ != RunState::Running || port_->isNetworkStream()) return;
        quietWanted_ = true;
        quietSilenceMs_ = ReadIntervalTimeout();
        quietLimitMs_ = responseTimeout_;
        workToDo_.notify_one();
    }
    waitPumping([this] { return !quietWanted_ || !port_ || runState_ != RunState::Running; });
    std::lock_guard lock(mutex_);
    quietWanted_ = false;
}

int TModThread::sendAndJudge(Request& request, const std::vector<std::uint8_t>& frame) {
    appendTrace("S= " + dump(frame, request.framing));
    if (SendFrame(frame.data(), frame.size()) != 0) {
        lastResult_ = modbus::LinkFailure::NotAbleToSend;
        appendTrace("\r\nSending Error");
        if (takePortFailure()) appendTrace("\r\nPort lost");
        return 2;
    }
    const bool ended = waitPumping(
        [this] {
            return linkState_ != modbus::LinkState::Sending &&
                   linkState_ != modbus::LinkState::Receiving;
        },
        kGuard);
    if (takePortFailure()) {
        lastResult_ = modbus::LinkFailure::NotAbleToSend;
        appendTrace("\r\nPort lost");
        return 2;
    }
    if (abortRequested_) {  // the line settings changed under the transaction
        lastResult_ = modbus::LinkFailure::Aborted;
        appendTrace("\r\nError");
        return 2;
    }
    lastResult_ = modbus::LinkFailure::Success;
    if (!ended) {
        lastResult_ = modbus::LinkFailure::Aborted;
        appendTrace("\r\nError on communications bus");
        return 2;
    }
    switch (LinkState()) {
        case modbus::LinkState::TimedOut:
            appendTrace("\r\nTimed Out");
            lastResult_ = modbus::LinkFailure::TimedOut;
            return -1;
        case modbus::LinkState::Error:
            lastResult_ = modbus::LinkFailure::Aborted;
            appendTrace("\r\nError");
            return 2;
        case modbus::LinkState::AnswerReceived:
            return judgeReply(request);
        default:  // the port was closed during the wait
            return -1;
    }
}

int TModThread::judgeReply(Request& request) {
    modbus::Bytes& raw = attemptReply_;
    {
        std::lock_guard lock(mutex_);
        raw.assign(receiveBuffer_.begin(), receiveBuffer_.begin() + receivedLength_);
    }
    appendTrace("\r\nR= " + dump(raw, request.framing));
    // More bytes than any good reply has: a line full of noise, or a peer that sends
    // without pause. The reception ended there, whatever came after.
    if (raw.size() > longestReply_) {
        appendTrace("\r\nReply Too Long");
        lastResult_ = modbus::LinkFailure::CorruptedStructure;
        endTransaction();
        return -1;
    }
    const std::optional<modbus::Bytes> reply =
        modbus::openReply(raw.data(), raw.size(), request.framing);
    if (!reply) {
        appendTrace("\r\nStructure Corrupt");
        lastResult_ = modbus::LinkFailure::CorruptedStructure;
        endTransaction();
        return -1;
    }
    const modbus::ReplyVerdict verdict =
        request.write ? modbus::checkWriteReply(*reply, request.framing, request.slave,
                                                request.startRegister, request.byteCount)
                      : modbus::checkReadReply(*reply, request.framing, request.slave,
                                               request.byteCount, request.qv7);
    if (verdict.final) exceptionCode_ = verdict.exceptionCode;
    lastResult_ = static_cast<modbus::LinkFailure>(verdict.result);
    appendTrace(verdict.trace);
    if (verdict.final) return 2;
    if (lastResult_ != modbus::LinkFailure::Success) {
        endTransaction();
        return -1;
    }
    appendTrace("\r\nSuccess");
    if (!request.write && request.readValue) {
        const modbus::ReadData data = modbus::readReplyData(*reply, request.framing);
        modbus::storeReadValue(data.bytes, data.available, data.announced, request.readValue,
                               request.byteCount, request.qv7);
    }
    return 0;
}

int TModThread::finish(int result) {
    inTransaction_ = false;
    abortRequested_ = false;
    endTransaction();
    return result;
}

void TModThread::SetTransactionObserver(modbus::TransactionObserver observer) {
    observer_ = std::move(observer);
}

// ---- trace ----

// An empty trace starts a new page in the attached memo: it keeps its earlier text when
// asked to remember, otherwise it starts blank.
void TModThread::showTrace() {
    if (!memo_) return;
    if (traceText_.empty()) memoKept_ = memoRemember_ ? memo_->text() + "\r\n" : std::string();
    memo_->setText(memoKept_ + traceText_);
}

void TModThread::beginTrace() {
    traceText_.clear();
    showTrace();
}

void TModThread::appendTrace(const std::string& piece) {
    traceText_ += piece;
    showTrace();
}

}  // namespace tessaline
