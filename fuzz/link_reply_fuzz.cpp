// The link's reply path: any bytes, handed over in chunks by a scripted port, as the reply
// to a read or a write, in RTU or ASCII. The transaction must end with one of its results
// and leave the link idle and usable.
//
// Input: a choice byte (bit 0 RTU, bit 1 a write, bit 2 legacy QV7 widths, bit 3 a reply
// ends as soon as it is complete rather than by silence, bits 4-5 the number of tries less
// one), a byte count byte, then the port's chunks, each with its length in front (a chunk
// of length 0 is a silence).

#include <deque>
#include <memory>

#include "FuzzInput.h"
#include "ScriptedPort.h"
#include "link/TModThread.h"

using namespace tessaline;

namespace {

constexpr const char* kScheme = "fuzz:";
constexpr std::uint8_t kSlave = 1;
constexpr std::uint16_t kStartRegister = 0x0102;

// The chunks of the input being run, taken by the port that the link opens next.
std::deque<std::vector<std::uint8_t>> script;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    registerPortScheme(kScheme, [](const std::string&, std::string&) {
        return std::make_unique<fuzz::ScriptedPort>(std::move(script));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.byte();
    const int byteCount = 1 + input.byte() % 64;
    script.clear();
    while (!input.empty()) script.push_back(input.chunk());

    ComPortTable ports;
    ports.setPortPath(1, kScheme);
    TModThread link(nullptr, false, ports);
    link.SetSystemErrorHandler([](const std::string&, const std::string&) {});
    fuzz::require(link.OpenPort(1, 3, 0, 0, 0));
    link.SetFraming((choice & 0x01) != 0 ? modbus::Framing::Rtu : modbus::Framing::Ascii);
    link.SetQV7Mode(choice & 0x04);
    link.SetEndOnLength(choice & 0x08);
    link.SetTries(1 + ((choice >> 4) & 0x03));

    std::vector<std::uint8_t> value(byteCount, 0x5A);
    const modbus::TransactionResult result =
        (choice & 0x02) ? link.WriteMultipleRegisters(value.data(), kSlave, kStartRegister,
                                                      static_cast<std::uint8_t>(byteCount))
                        : link.ReadHoldingRegisters(value.data(), kSlave, kStartRegister,
                                                    static_cast<std::uint8_t>(byteCount));
    fuzz::require(result != modbus::TransactionResult::Refused);
    fuzz::require(!modbus::succeeded(result) || link.LastResult() == modbus::LinkFailure::Success);
    fuzz::require(modbus::failureNumber(link.LastResult()) >= 0 &&
                  modbus::failureNumber(link.LastResult()) <= 12);
    fuzz::require(link.LinkState() == modbus::LinkState::Idle);
    fuzz::require(link.TryCount() >= 1 && link.TryCount() <= link.Tries());
    return 0;
}
