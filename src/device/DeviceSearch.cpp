#include "device/DeviceSearch.h"

#include <algorithm>
#include <iterator>

#include "model/DeviceRegisters.h"
#include "model/RegisterEncoding.h"

namespace tessaline::device {

namespace {

// Speed indexes by how common they are: 9600, 19200, 38400, 4800, 2400, 1200.
constexpr int kCommonSpeeds[kSearchSpeedCount] = {3, 5, 6, 2, 1, 0};
// Frame lengths of a read of the 3-byte serial number (two registers): request and reply
// in bytes (RTU) or characters (ASCII).
constexpr int kRtuProbeCharacters = 8 + 9;
// For the same messages, ASCII drops the 2 CRC bytes, adds 1 LRC byte, sends two characters a byte
// and adds a colon, CR and LF: (8 - 2 + 1) * 2 + 3 = 17 and (9 - 2 + 1) * 2 + 3 = 19.
constexpr int kAsciiProbeCharacters = 17 + 19;
// What a device takes to turn round and answer, and what an adapter's latency timer adds.
constexpr int kTurnaroundAllowanceMs = 50;

// LineIndexes takes data bits before parity, the reverse of LineChoice; the final 0 is the
// stop-bit index.
modbus::LineIndexes indexesOf(const LineChoice& line) {
    return {line.speedIndex, line.dataBitsIndex, line.parityIndex, 0};
}

template <typename T>
bool contains(const std::vector<T>& values, T value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

bool isSearchSpeed(int speedIndex) {
    return std::find(std::begin(kCommonSpeeds), std::end(kCommonSpeeds), speedIndex) !=
           std::end(kCommonSpeeds);
}

std::string lineChoiceText(const LineChoice& line) {
    return modbus::settingsText(indexesOf(line)) + " " + modbus::framingName(line.protocol);
}

LineChoice currentLine(const TModThread& thread) {
    return {thread.framing(), thread.SpeedIndex(), thread.ParityIndex(), thread.DataBitsIndex()};
}

std::vector<LineChoice> searchOrder(const LineChoice& current, const SearchScope& scope) {
    std::vector<LineChoice> order;
    // The framing order is fixed here, whatever the order in scope.protocols. An empty protocols
    // list yields no settings at all, while an empty speedIndexes means all speeds. The full scope
    // gives 18 RTU and 36 ASCII settings.
    for (modbus::Framing protocol : {modbus::Framing::Rtu, modbus::Framing::Ascii}) {
        if (!contains(scope.protocols, protocol)) continue;
        for (int speed : kCommonSpeeds) {
            if (!scope.speedIndexes.empty() && !contains(scope.speedIndexes, speed)) continue;
            for (int parity = 0; parity < 3; ++parity) {
                for (int bits : protocol == modbus::Framing::Rtu ? std::vector<int>{0}
                                                                 : std::vector<int>{1, 0})
                    order.push_back({protocol, speed, parity, bits});
            }
        }
    }
    // Moves the current setting to the front and shifts those before it back by one, so the rest
    // keep their order. With RTU 19200 even current, index 4 goes to 0 and 9600 none follows at 1.
    // A current setting outside the scope is not added.
    const auto first = std::find(order.begin(), order.end(), current);
    if (first != order.end()) std::rotate(order.begin(), first, first + 1);
    return order;
}

std::vector<LineChoice> searchOrderFor(const TModThread& thread, const SearchScope& scope) {
    const LineChoice current = currentLine(thread);
    if (thread.IsNetwork()) return {current};
    return searchOrder(current, scope);
}

int probeTimeout(const LineChoice& line, int rtuTimeout) {
    const LineSettings settings = modbus::lineSettings(indexesOf(line));
    // Bits per character on the wire: start bit, data bits, parity bit if there is one, stop bits;
    // 8 data bits without parity and 1 stop bit make 10.
    const int bits = 1 + settings.dataBits + (settings.parity == 'N' ? 0 : 1) + settings.stopBits;
    const int characters =
        line.protocol == modbus::Framing::Rtu ? kRtuProbeCharacters : kAsciiProbeCharacters;
    // Rounded up to a whole millisecond: 17 characters of 10 bits at 9600 baud take 17.7 ms, which
    // gives 18, and 68 with the turnaround allowance before the silence is added.
    const int wireMs = (characters * bits * 1000 + settings.baud - 1) / settings.baud;
    const int silence = modbus::readIntervalTimeout(line.protocol, rtuTimeout,
                                                    modbus::characterTiming(settings).frameSilence);
    return wireMs + kTurnaroundAllowanceMs + silence;
}

std::vector<int> commonAddresses(int configured) {
    std::vector<int> addresses{1, 2, 247};
    // An address outside 1 to 247 is left out and one already listed is not repeated: 17 gives 1,
    // 2, 247, 17, while 2 or 0 gives just the three.
    if (configured >= 1 && configured <= 247 && !contains(addresses, configured))
        addresses.push_back(configured);
    return addresses;
}

std::string foundDeviceText(const FoundDevice& found) {
    return lineChoiceText(found.line) + ", slave " + std::to_string(found.address) +
           ", serial number " + model::sevenDigitText(found.serialNumber);
}

DeviceSearch::DeviceSearch(TModThread& thread) : thread_(thread), saved_(thread.Settings()) {
    // A port or adapter that refuses a setting (7 data bits, a speed) would otherwise
    // show its system error at every probe.
    thread.ShowSystemErrorsOnce(true);
}

DeviceSearch::~DeviceSearch() { restore(); }

// Runs again from the destructor even after an explicit call, so settings applied to the thread
// while the search object still exists are overwritten with the saved ones.
void DeviceSearch::restore() {
    thread_.ApplySettings(saved_);
    thread_.ShowSystemErrorsOnce(false);
}

void DeviceSearch::select(const LineChoice& line) {
    // Starting from the saved settings rather than the thread's present ones keeps one probe's
    // changes from leaking into the next.
    modbus::LinkSettings probing = saved_;
    probing.line = indexesOf(line);
    probing.framing = line.protocol;
    probing.tries = 1;
    probing.responseTimeout = probeTimeout(line, saved_.rtuTimeout);
    thread_.ApplySettings(probing);
}

std::optional<std::uint32_t> DeviceSearch::probe(int address) {
    std::uint8_t value[model::kIdentitySerialNumberBytes] = {};
    ++probes_;
    const modbus::TransactionResult result = thread_.ReadHoldingRegisters(
        value, static_cast<std::uint8_t>(address), model::kIdentitySerialNumberRegister,
        model::kIdentitySerialNumberBytes);
    if (result == modbus::TransactionResult::Refused) refused_ = true;
    if (!modbus::succeeded(result) && thread_.PortLost()) portGone_ = true;
    if (!modbus::succeeded(result)) return std::nullopt;
    return static_cast<std::uint32_t>(value[0] | value[1] << 8 | value[2] << 16);
}

std::optional<FoundDevice> DeviceSearch::findSettings(int address,
                                                      const std::vector<LineChoice>& order) {
    const int total = static_cast<int>(order.size());
    for (int i = 0; i < total && !stopping(); ++i) {
        if (OnProbe) OnProbe({order[i], address, i, total});
        // OnProbe may call cancel(), so the flags are looked at again before the link is touched.
        if (stopping()) break;
        select(order[i]);
        if (const auto serial = probe(address)) return FoundDevice{order[i], address, *serial};
    }
    return std::nullopt;
}

std::vector<FoundDevice> DeviceSearch::findAddresses(const LineChoice& line, int first, int last) {
    std::vector<FoundDevice> found;
    // The line stays the same for the whole scan, so it is selected once. A range with last below
    // first makes no probe, and devices found before a stop are still returned.
    select(line);
    const int total = std::max(0, last - first + 1);
    for (int i = 0; i < total && !stopping(); ++i) {
        if (OnProbe) OnProbe({line, first + i, i, total});
        if (stopping()) break;
        if (const auto serial = probe(first + i)) found.push_back({line, first + i, *serial});
    }
    return found;
}

std::optional<FoundDevice> DeviceSearch::findAtAddresses(const std::vector<LineChoice>& order,
                                                         const std::vector<int>& addresses) {
    const int total = static_cast<int>(order.size() * addresses.size());
    int index = 0;
    for (const LineChoice& line : order) {
        for (int address : addresses) {
            if (OnProbe) OnProbe({line, address, index++, total});
            // Catches both a cancel made inside OnProbe and a flag raised by the previous probe,
            // as the loops themselves have no stop condition. All addresses are tried at one
            // setting before the next setting.
            if (stopping()) return std::nullopt;
            select(line);
            if (const auto serial = probe(address)) return FoundDevice{line, address, *serial};
        }
    }
    return std::nullopt;
}

}  // namespace tessaline::device
