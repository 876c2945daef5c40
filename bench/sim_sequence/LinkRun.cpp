/*
 * Replays a list of register transactions over a newly opened RTU link and times them. The link is
 * configured and opened before the stopwatch starts, so the measurement covers the transactions
 * alone. A port that does not open counts the whole sequence as failed.
 */
#include "LinkRun.h"

#include "link/ModbusFrame.h"
#include "link/TModThread.h"

namespace tessaline::bench {

namespace {

constexpr int kPort = 1;

int transact(TModThread& link, const Transaction& t) {
    std::uint8_t value[8] = {};
    // Low byte first: 0x1234 in 2 bytes puts 0x34 in value[0] and 0x12 in value[1]. The buffer
    // limits t.bytes to 8.
    for (int i = 0; i < t.bytes; ++i) value[i] = static_cast<std::uint8_t>(t.value >> (8 * i));
    return t.write ? modbus::resultNumber(link.WriteMultipleRegisters(value, 1, t.reg, t.bytes))
                   : modbus::resultNumber(link.ReadHoldingRegisters(value, 1, t.reg, t.bytes));
}

}  // namespace

LinkRunResult runLink(const std::string& path, int speedIndex, int rtuTimeoutMs, bool endOnLength,
                      const std::vector<Transaction>& sequence) {
    TModThread link(nullptr, false, ComPortTable("/nonexistent-root"));
    link.Ports().setPortPath(kPort, path);
    link.SetFraming(modbus::Framing::Rtu);
    link.ApplyRtuTimeout(rtuTimeoutMs);
    link.SetEndOnLength(endOnLength);
    LinkRunResult result;
    if (!link.OpenPort(kPort, speedIndex, 0, 0, 0)) {
        result.times.failures = static_cast<int>(sequence.size());
        return result;
    }
    result.readIntervalMs = link.ReadIntervalTimeout();
    int failures = 0;
    const Stopwatch watch;
    for (const Transaction& t : sequence) failures += transact(link, t) != 0;
    result.times = watch.stop(failures);
    return result;
}

}  // namespace tessaline::bench
