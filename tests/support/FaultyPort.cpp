/*
 * Wraps another serial port so that chosen RTU requests are refused, left unanswered or met by a
 * dead port, while other traffic goes to the inner port. Opening a path with the scheme's prefix
 * strips the prefix, opens the rest as the inner port and wraps it with the shared rules, which a
 * test can change while the link runs. A write is counted against the unplug limit, then recorded,
 * then checked for a fault. A swallowed write leaves its reply, possibly empty, for the next read.
 * The rules and the waiting reply are each guarded by their own mutex.
 */
#include "support/FaultyPort.h"

#include <atomic>
#include <deque>
#include <string>

#include "link/SerialPort.h"
#include "sim/FrameCodec.h"

namespace tessaline::test {

namespace {

// Set in the function byte of a reply to mark an exception: 3 becomes 0x83 and 16 becomes 0x90.
constexpr std::uint8_t kExceptionFlag = 0x80;
constexpr std::size_t kWriteDataStart = 7;  // address, function, start, count, byte count

// The count is in bytes 4 and 5, high byte first, so 0x00 0x02 gives 2. A frame too short to hold
// one counts as a single register.
std::uint16_t registerCountOf(const std::uint8_t* data, std::size_t length) {
    return length >= 6 ? static_cast<std::uint16_t>(data[4] << 8 | data[5]) : 1;
}

// Uses one of the fault's times; its code, or -1 when it has none left.
int use(int& times, std::uint8_t code) {
    // A used-up fault stays in its map but no longer applies. A negative count is never lowered,
    // so that fault lasts until it is replaced or cleared.
    if (times == 0) return -1;
    if (times > 0) --times;
    return code;
}

// An RTU request's function, start register and, for a write, its data as one number.
SentRequest requestOf(const std::uint8_t* data, std::size_t length) {
    // Reads bytes 1 to 3 unchecked; write() calls this only for frames of at least four bytes.
    SentRequest request{data[1], static_cast<std::uint16_t>(data[2] << 8 | data[3]), 0};
    if (request.function == kWriteFunction && length > kWriteDataStart) {
        // The data ends at the declared byte count or before the two CRC bytes, whichever comes
        // first. A 13-byte frame declaring 4 data bytes gives min(11, 11), so bytes 7 to 10 are
        // read.
        const std::size_t end = std::min(length - 2, kWriteDataStart + data[6]);  // before the CRC
        for (std::size_t i = kWriteDataStart; i < end; ++i) {
            // The bytes 0x12 0x34 become 0x1234. Beyond eight bytes the earliest ones are shifted
            // out.
            request.value = request.value << 8 | data[i];
        }
    }
    return request;
}

class FaultyPort : public SerialPort {
public:
    FaultyPort(std::unique_ptr<SerialPort> inner, std::shared_ptr<FaultRules> rules)
        : inner_(std::move(inner)), rules_(std::move(rules)) {}

    bool applyLineSettings(const LineSettings& s) override { return inner_->applyLineSettings(s); }
    bool setReadTimeouts(int intervalMs, int totalMs) override {
        return inner_->setReadTimeouts(intervalMs, totalMs);
    }
    void drain() override { inner_->drain(); }
    void discardInput() override { inner_->discardInput(); }
    void awaitQuiet(int silenceMs, int limitMs) override { inner_->awaitQuiet(silenceMs, limitMs); }
    void interruptRead() override { inner_->interruptRead(); }
    std::string lastError() const override {
        return gone_ ? "No such device" : inner_->lastError();
    }

    // An RTU request: address, function, start register high and low, ...
    long write(const std::uint8_t* data, std::size_t length) override {
        // unplugged() also counts the request, so it must be called once per write. It comes
        // before the framing check, so ASCII frames use up the limit too.
        if (rules_->unplugged()) {
            gone_ = true;
            return -1;
        }
        // ASCII frames start with a colon and are passed on untouched.
        if (length >= 4 && data[0] != ':') {
            const SentRequest request = requestOf(data, length);
            rules_->record(request);
            const int code =
                rules_->take(request.function, request.reg, registerCountOf(data, length));
            // Negative passes the request on, zero swallows it silently, and a positive code also
            // prepares an exception reply.
            if (code >= 0) {
                std::lock_guard lock(mutex_);
                if (code > 0) {
                    const sim::Bytes adu{data[0],
                                         static_cast<std::uint8_t>(data[1] | kExceptionFlag),
                                         static_cast<std::uint8_t>(code)};
                    pending_ = sim::encodeFrame(sim::Framing::Rtu, adu);
                }
                // Set even without a reply, so that the next read returns 0 bytes at once instead
                // of waiting on the inner port.
                swallowed_ = true;
                // Claiming the full length makes the request look sent.
                return static_cast<long>(length);
            }
        }
        return inner_->write(data, length);
    }

    long read(std::uint8_t* buffer, std::size_t maximum, const ReadJudge& judge) override {
        {
            // The lock ends with this block, so a read waiting in the inner port does not hold up
            // a write that needs the mutex.
            std::lock_guard lock(mutex_);
            if (swallowed_) {
                swallowed_ = false;
                const std::size_t n = std::min(maximum, pending_.size());
                std::copy_n(pending_.begin(), n, buffer);
                pending_.clear();
                return static_cast<long>(n);
            }
        }
        return inner_->read(buffer, maximum, judge);
    }

private:
    std::unique_ptr<SerialPort> inner_;
    std::shared_ptr<FaultRules> rules_;
    std::mutex mutex_;
    bool swallowed_ = false;
    // Atomic because lastError() reads it without taking the mutex.
    std::atomic<bool> gone_{false};
    sim::Bytes pending_;
};

}  // namespace

void FaultRules::fail(std::uint8_t function, std::uint16_t reg, std::uint8_t exceptionCode,
                      int times) {
    std::lock_guard lock(mutex_);
    // A second call for the same function and register replaces the code and the remaining times.
    faults_[{function, reg}] = {exceptionCode, times};
}

void FaultRules::failCovering(std::uint8_t function, std::uint16_t reg, std::uint8_t exceptionCode,
                              int times) {
    std::lock_guard lock(mutex_);
    coveringFaults_[{function, reg}] = {exceptionCode, times};
}

// Also ends an unplugged or silent state; the recorded requests are kept.
void FaultRules::clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
    coveringFaults_.clear();
    requestsBeforeUnplug_ = -1;
    requestsBeforeSilence_ = -1;
}

void FaultRules::silenceAfter(int requests) {
    std::lock_guard lock(mutex_);
    requestsBeforeSilence_ = requests;
}

void FaultRules::unplugAfter(int requests) {
    std::lock_guard lock(mutex_);
    requestsBeforeUnplug_ = requests;
}

bool FaultRules::unplugged() {
    std::lock_guard lock(mutex_);
    // After unplugAfter(2), two calls return false while the count drops to 0, and the third and
    // later ones return true.
    if (requestsBeforeUnplug_ < 0) return false;
    if (requestsBeforeUnplug_ == 0) return true;
    --requestsBeforeUnplug_;
    return false;
}

bool FaultRules::gone() const {
    std::lock_guard lock(mutex_);
    return requestsBeforeUnplug_ == 0;
}

void FaultRules::plugIn() {
    std::lock_guard lock(mutex_);
    requestsBeforeUnplug_ = -1;
}

int FaultRules::take(std::uint8_t function, std::uint16_t reg, std::uint16_t count) {
    std::lock_guard lock(mutex_);
    // Silence takes precedence over the fault rules, and requests that a rule refuses count
    // towards it as well.
    if (requestsBeforeSilence_ == 0) return 0;
    if (requestsBeforeSilence_ > 0) --requestsBeforeSilence_;
    for (auto& [key, fault] : coveringFaults_) {
        const auto& [f, covered] = key;
        // The range is half open: two registers from 10 cover 10 and 11 but not 12. The sum is
        // computed as int, so it does not wrap at 65535.
        if (f != function || covered < reg || covered >= reg + count) continue;
        const int code = use(fault.times, fault.code);
        // A used-up covering fault does not end the search; later ones and then the exact start
        // register still get their turn.
        if (code >= 0) return code;
    }
    const auto it = faults_.find({function, reg});
    return it == faults_.end() ? -1 : use(it->second.times, it->second.code);
}

void FaultRules::record(const SentRequest& request) {
    std::lock_guard lock(mutex_);
    sent_.push_back(request);
}

std::vector<SentRequest> FaultRules::sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

void registerFaultyScheme(std::shared_ptr<FaultRules> rules) {
    // The lambda holds its own shared pointer, so the rules live as long as the registered scheme
    // does.
    registerPortScheme(kFaultyScheme, [rules](const std::string& path, std::string& error) {
        if (rules->gone()) {
            error = "No such device";
            // The return statements spell out the same type because the lambda's return type is
            // deduced from them.
            return std::unique_ptr<SerialPort>();
        }
        std::unique_ptr<SerialPort> inner =
            openSerialPort(path.substr(std::string(kFaultyScheme).size()), error);
        if (!inner) return std::unique_ptr<SerialPort>();
        return std::unique_ptr<SerialPort>(std::make_unique<FaultyPort>(std::move(inner), rules));
    });
}

}  // namespace tessaline::test
