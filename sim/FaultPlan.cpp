/*
 * Decides which planned faults strike a request, combining the plan with running counts, one-way
 * flags and a seeded generator. Silence after writes, record losses and refused read-backs depend
 * on earlier requests. Several of these checks change that state, so repeated or reordered calls
 * shift later faults.
 */
#include "sim/FaultPlan.h"

#include "model/DeviceRegisters.h"

namespace tessaline::sim {

bool RecordLoss::hits(std::uint64_t recordRead) const {
    const bool byCount = every > 0 && recordRead % every == 0;
    // A run from 5 with length 3 loses reads 5, 6 and 7; length 0 loses none.
    const bool inRun = runFrom > 0 && recordRead >= runFrom && recordRead < runFrom + runLength;
    return byCount || inRun;
}

FaultInjector::FaultInjector(const FaultPlan& plan) : plan_(plan), random_(plan.seed) {}

bool FaultInjector::silentAt(std::uint64_t number) const {
    const bool afterWrites = plan_.stopAfterWrites > 0 && writes_ >= plan_.stopAfterWrites;
    // With stopAfter 5, transaction 5 is still served and 6 is the first to meet silence.
    return afterWrites || (plan_.stopAfter > 0 && number > plan_.stopAfter);
}

void FaultInjector::noteServed(bool write) {
    if (write) ++writes_;
}

bool FaultInjector::hits(const FaultRate& rate, std::uint64_t number) {
    const bool byCount = rate.every > 0 && number % rate.every == 0;
    // Draw for every rate with a fraction, hit or not, so one seed gives one sequence.
    const bool byChance = rate.fraction > 0.0 && chance_(random_) < rate.fraction;
    return byCount || byChance;
}

Faults FaultInjector::faultsFor(std::uint64_t number) {
    Faults faults;
    // The order of these calls decides which draw each fault gets, so changing it changes what a
    // seed produces.
    faults.lost = hits(plan_.lost, number);
    faults.late = hits(plan_.late, number);
    faults.corrupt = hits(plan_.corrupt, number);
    faults.otherAddress = hits(plan_.otherAddress, number);
    faults.extraBytes = hits(plan_.extraBytes, number);
    faults.split = hits(plan_.split, number);
    return faults;
}

bool FaultInjector::loseRecordReply(std::uint8_t function, std::uint16_t start) {
    constexpr std::uint8_t kRead = 3;
    const bool recordRead = function == kRead && (start == model::kLogFirstRecordRegister ||
                                                  start == model::kLogNextRecordRegister ||
                                                  start == model::kLogCurrentRecordRegister);
    // The short circuit keeps other requests from advancing the count.
    return recordRead && plan_.recordLoss.hits(++recordReads_);
}

bool FaultInjector::keepsOldValue(bool write, std::uint16_t start) const {
    return write && plan_.keepOldValueAt >= 0 && start == plan_.keepOldValueAt;
}

bool FaultInjector::refusesRead(bool write, std::uint16_t start, std::uint16_t count) {
    const int reg = plan_.refuseReadBackAt;
    if (reg < 0) return false;
    if (write) {
        if (start == reg) readBackArmed_ = true;
        return false;
    }
    // Once armed for register 10, a read of 3 from 8 is refused, a read of 2 is not.
    return readBackArmed_ && start <= reg && reg < start + count;
}

bool FaultInjector::otherMasterWritesBefore(bool write, std::uint16_t start) {
    if (plan_.otherMasterWriteAt < 0 || otherMasterDone_ || !write) return false;
    // Returns before the flag is set, so a selection does not use up the single hit.
    if (start == model::kPointSelectRegister) return false;
    otherMasterDone_ = true;
    return true;
}

}  // namespace tessaline::sim
