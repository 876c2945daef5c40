#pragma once
// A port between the link and a simulated device that makes chosen requests fail: the
// request never reaches the device and is answered with an exception reply, or not at all.
// Opened by the path "faulty:" + the device's own path.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tessaline::test {

constexpr const char* kFaultyScheme = "faulty:";
constexpr std::uint8_t kReadFunction = 3;
constexpr std::uint8_t kWriteFunction = 16;

// An RTU request as it left the master, whether or not it reached the device.
struct SentRequest {
    std::uint8_t function = 0;
    std::uint16_t reg = 0;
    std::uint64_t value = 0;  // the data of a write, most significant byte first

    bool operator==(const SentRequest&) const = default;
};

class FaultRules {
public:
    // Requests of `function` starting at `reg` are refused with `exceptionCode` (0: no
    // answer at all) the next `times` times (-1: always).
    void fail(std::uint8_t function, std::uint16_t reg, std::uint8_t exceptionCode, int times = -1);
    // The same for every request of `function` whose registers include `reg`, wherever it
    // starts.
    void failCovering(std::uint8_t function, std::uint16_t reg, std::uint8_t exceptionCode,
                      int times = -1);
    void clear();
    // After `requests` more requests the port fails as an unplugged adapter does: every
    // later write fails with a system error.
    void unplugAfter(int requests);
    // After `requests` more requests the line falls silent, as a cable pulled out does: no
    // request gets an answer until clear().
    void silenceAfter(int requests);
    // Counts one request; true when the port has failed.
    bool unplugged();
    // While the port has failed it does not open either ("No such device").
    bool gone() const;
    // The adapter is back: the port opens and passes requests again.
    void plugIn();
    // The exception code for this request of `count` registers (0: no answer), using one
    // of its times; -1 when the request passes to the device.
    int take(std::uint8_t function, std::uint16_t reg, std::uint16_t count);

    void record(const SentRequest& request);
    // Every RTU request so far, in order.
    std::vector<SentRequest> sent() const;

private:
    struct Fault {
        std::uint8_t code = 0;
        int times = -1;
    };
    mutable std::mutex mutex_;
    std::map<std::pair<std::uint8_t, std::uint16_t>, Fault> faults_;
    std::map<std::pair<std::uint8_t, std::uint16_t>, Fault> coveringFaults_;
    int requestsBeforeUnplug_ = -1;   // -1: the port stays
    int requestsBeforeSilence_ = -1;  // -1: the line stays
    std::vector<SentRequest> sent_;
};

// Registers the "faulty:" scheme, applying `rules`.
void registerFaultyScheme(std::shared_ptr<FaultRules> rules);

}  // namespace tessaline::test
