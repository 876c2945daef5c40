/*
 * Replays the sequence through libmodbus at slave address 1 and counts the transactions that fail.
 * The connection is made before the stopwatch starts, so only the transactions are timed.
 */
#include "LibmodbusRun.h"

#include <modbus.h>

#include <memory>

namespace tessaline::bench {

namespace {

// Returns 1 if the full number of registers was transferred, otherwise 0, which the caller inverts
// to count failures. The buffer holds four registers, so a transaction may have at most 8 bytes.
int transact(modbus_t* context, const Transaction& t) {
    const int registers = (t.bytes + 1) / 2;
    std::uint16_t words[4] = {};
    if (!t.write) return modbus_read_registers(context, t.reg, registers, words) == registers;
    // A value of at most two bytes on one register, padded in front as the device expects.
    words[0] = static_cast<std::uint16_t>(t.value);
    return modbus_write_registers(context, t.reg, registers, words) == registers;
}

}  // namespace

RunTimes runLibmodbus(const std::string& path, int baud, const std::vector<Transaction>& sequence) {
    std::unique_ptr<modbus_t, void (*)(modbus_t*)> context(
        modbus_new_rtu(path.c_str(), baud, 'N', 8, 1), modbus_free);
    if (!context || modbus_set_slave(context.get(), 1) != 0 || modbus_connect(context.get()) != 0) {
        // Without a connection every transaction counts as failed.
        return {0, 0, static_cast<int>(sequence.size())};
    }
    modbus_set_response_timeout(context.get(), 0, 500000);
    int failures = 0;
    const Stopwatch watch;
    for (const Transaction& t : sequence) failures += !transact(context.get(), t);
    const RunTimes times = watch.stop(failures);
    // modbus_free does not close the connection, so this must come before the context is released.
    modbus_close(context.get());
    return times;
}

}  // namespace tessaline::bench
