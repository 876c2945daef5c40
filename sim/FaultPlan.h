#pragma once
// Faults a simulated device injects into its replies on purpose, so that a master's error
// paths run as often as its good path. Transactions are counted from 1 over the requests
// the device serves.

#include <chrono>
#include <cstdint>
#include <random>

namespace tessaline::sim {

// Which transactions a fault hits: every n-th, and/or each with a probability.
struct FaultRate {
    unsigned every = 0;     // 0: none by count
    double fraction = 0.0;  // 0: none by chance
    bool any() const { return every > 0 || fraction > 0.0; }
};

// Replies to data-log record reads ("first", "next" and "current" record) that are lost
// although the device served the read: a "next" has moved on. Record reads are counted
// from 1: every n-th is lost, and so is the run of `runLength` from `runFrom`.
struct RecordLoss {
    unsigned every = 0;    // 0: none by count
    unsigned runFrom = 0;  // 0: no run
    unsigned runLength = 0;
    bool hits(std::uint64_t recordRead) const;
};

struct FaultPlan {
    FaultRate lost;          // no reply at all
    FaultRate late;          // the reply comes `lateBy` after its time
    FaultRate corrupt;       // the reply's checksum is wrong
    FaultRate otherAddress;  // the reply carries another slave address
    FaultRate extraBytes;    // `extraByteCount` bytes more before a correct checksum
    FaultRate split;         // the reply's second half comes `splitBy` after its first
    std::chrono::milliseconds lateBy{1000};
    std::chrono::milliseconds splitBy{100};
    unsigned extraByteCount = 2;
    RecordLoss recordLoss;
    unsigned stopAfter = 0;  // the device falls silent after this many; 0: never
    // The device falls silent once it has served this many writes (a device that loses
    // its supply in the middle of being configured); 0: never.
    unsigned stopAfterWrites = 0;
    // A write that starts at this register is acknowledged, but the register keeps its old
    // value (a device that drops one setting without saying so); -1: none.
    int keepOldValueAt = -1;
    // A read that covers this register is refused (illegal data address) once a write has
    // started at it: the device cannot give the value back; -1: none.
    int refuseReadBackAt = -1;
    // Another master on the line sets this one register to `otherMasterValue` just before
    // the device serves its first configuration write (any write but a linearisation entry's
    // selection): a value changed between the tool's read and its write; -1: none.
    int otherMasterWriteAt = -1;
    std::uint16_t otherMasterValue = 0;
    std::uint64_t seed = 1;  // drives the faults by chance
};

// The faults that hit one transaction.
struct Faults {
    bool lost = false;
    bool late = false;
    bool corrupt = false;
    bool otherAddress = false;
    bool extraBytes = false;
    bool split = false;
};

class FaultInjector {
public:
    explicit FaultInjector(const FaultPlan& plan);

    const FaultPlan& plan() const { return plan_; }
    // True when the device has gone silent before transaction `number`.
    bool silentAt(std::uint64_t number) const;
    // Counts a served request, for the silence after a number of writes.
    void noteServed(bool write);
    // The faults of transaction `number`; call once per transaction, in order.
    Faults faultsFor(std::uint64_t number);
    // Whether the reply to this served request is lost as a record read's; call once per
    // served request, in order.
    bool loseRecordReply(std::uint8_t function, std::uint16_t start);
    // The register faults: a write to `keepOldValueAt` is only acknowledged; a read that
    // covers `refuseReadBackAt` after a write to it is refused. Call once per served
    // request.
    bool keepsOldValue(bool write, std::uint16_t start) const;
    bool refusesRead(bool write, std::uint16_t start, std::uint16_t count);
    // True once, for the write before which the other master's write lands.
    bool otherMasterWritesBefore(bool write, std::uint16_t start);

private:
    bool hits(const FaultRate& rate, std::uint64_t number);

    FaultPlan plan_;
    std::mt19937_64 random_;
    std::uint64_t recordReads_ = 0;
    std::uint64_t writes_ = 0;
    bool readBackArmed_ = false;
    bool otherMasterDone_ = false;
    std::uniform_real_distribution<double> chance_{0.0, 1.0};
};

}  // namespace tessaline::sim
