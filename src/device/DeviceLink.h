#pragma once
// How the device operations reach the device: the link thread that runs the transactions,
// the slave address that the link status bar holds at the moment of each call, and the
// port setup dialog that changes the link's settings. The
// application fills it from its link component; tests and the command-line tool from a
// thread of their own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/TModThread.h"
#include "linkui/BlockReadSettings.h"

namespace tessaline {
class TModConfigForm;
}

namespace tessaline::device {

// A value of `bytes` bytes as the link stores it, least significant byte first.
std::uint64_t valueOf(const std::uint8_t* memory, int bytes);

struct DeviceLink {
    TModThread& thread;
    std::function<std::uint8_t()> busAddress;
    // The port setup dialog, through whose guarded setters the tool's own line settings
    // and slave address follow the device's when its Modbus page is written. Null: the
    // link stays as it is.
    TModConfigForm* portSetup = nullptr;
    // Block reads where there is no port setup dialog to say (tests, tools of their own).
    BlockReadSettings blocks{};

    // The block reads in force: the port setup dialog's, else `blocks`.
    BlockReadSettings blockReads() const;

    // One read of `bytes` (1..8) bytes from `reg` into `value` (unsigned, most significant
    // byte first on the wire). `value` is left alone when the read fails.
    modbus::TransactionResult read(int reg, int bytes, std::uint64_t& value);
    // One read of `count` whole registers from `reg`: `wire` receives their bytes as they
    // travel, high byte first. Left alone when the read fails.
    modbus::TransactionResult readRegisters(int reg, int count, std::vector<std::uint8_t>& wire);
    // One write of the low `bytes` bytes of `value` to `reg`.
    modbus::TransactionResult write(int reg, int bytes, std::uint64_t value);

    // What went wrong with the last transaction, for prompts and logs: the device's
    // exception text after an exception reply, otherwise the link's own result text
    // ("Response Timed Out"), or "Modbus Busy" for a refused call.
    std::string failureText(modbus::TransactionResult result) const;

    // Port failures within the running operation (see OperationScope): the last
    // transaction failed because the port itself failed (a system error, or no port
    // open), and the user has already chosen to go on past such a failure.
    struct PortFailures {
        bool last = false;
        bool passed = false;
    } portFailures{};

    // A device that stopped answering: after `giveUpAfter` transactions in a row that
    // timed out, the running operation stops at its next failure instead of trying every
    // remaining parameter (a batch of devices does not wait out a vanished one). 0: never.
    struct Silence {
        int giveUpAfter = 0;
        int inARow = 0;
        bool reached() const { return giveUpAfter > 0 && inARow >= giveUpAfter; }
    } silence{};

    // One long device operation (a read, a write). A failing port shows its system error
    // box once, and the operation's prompt asks about it once (OperationErrorPrompt).
    class OperationScope {
    public:
        explicit OperationScope(DeviceLink& link);
        ~OperationScope();
        OperationScope(const OperationScope&) = delete;
        OperationScope& operator=(const OperationScope&) = delete;

    private:
        DeviceLink& link_;
    };

private:
    std::uint8_t slave() const;
    modbus::TransactionResult finish(modbus::TransactionResult result, unsigned systemErrorsBefore);
};

}  // namespace tessaline::device
