#pragma once
// Searching the line for a device that does not answer at the link's settings: each
// framing, speed, parity and data-bit count is tried at one slave address (the current
// settings first, then the most common ones), and on request every slave address at one
// setting. A probe is one read of the serial-number register, tried once, with a response
// time-out fitted to the speed: the request's and the reply's wire time and the device's
// turnaround, never the user's long time-out.
//
// The search changes the link thread's own settings while it runs and puts them back as
// they were when it ends (found, nothing found, or cancelled); applying what was found is
// the caller's business (through the port setup dialog's guarded setters).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/Framing.h"
#include "link/TModThread.h"

namespace tessaline::device {

// A line setting to try; stop bits are always 1.
struct LineChoice {
    modbus::Framing protocol = modbus::Framing::Rtu;
    int speedIndex = 3;     // into the tool's speed list (9600)
    int parityIndex = 0;    // None, Even, Odd
    int dataBitsIndex = 0;  // 8 bits, 7 bits (ASCII only)
    bool operator==(const LineChoice&) const = default;
};

// "19200,E,7,1 ASCII".
std::string lineChoiceText(const LineChoice& line);
// The link's present settings.
LineChoice currentLine(const TModThread& thread);

// The speeds a device can be set to (its "9600 HP" is 9600 on the line): 1200, 2400, 4800,
// 9600, 19200 and 38400 baud. The tool's 14400, 57600 and 115200 are not searched.
constexpr int kSearchSpeedCount = 6;
bool isSearchSpeed(int speedIndex);

struct SearchScope {
    std::vector<modbus::Framing> protocols{modbus::Framing::Rtu, modbus::Framing::Ascii};
    std::vector<int> speedIndexes;  // empty: all six
};

// Every setting of the scope, `current` first (when the scope holds it), then the most
// common ones: RTU before ASCII; 9600, 19200, 38400, 4800, 2400, 1200 baud; no, even, odd
// parity; in ASCII 7 data bits before 8.
std::vector<LineChoice> searchOrder(const LineChoice& current, const SearchScope& scope = {});

// The search order for the link as it is: on a network connection only its own setting,
// since the line behind a gateway is set on the gateway's serial side, not swept from here
// (the address scan still works through it).
std::vector<LineChoice> searchOrderFor(const TModThread& thread, const SearchScope& scope = {});

// The probe's response time-out in ms at this setting, given the link's RTU time-out.
int probeTimeout(const LineChoice& line, int rtuTimeout);

struct FoundDevice {
    LineChoice line;
    int address = 1;
    std::uint32_t serialNumber = 0;
};

// The slave addresses devices are most often left at: 1, 2 and 247 (the highest), and
// `configured` (the link's) when it is none of them.
std::vector<int> commonAddresses(int configured);

// "19200,E,7,1 ASCII, slave 17, serial number 0001234".
std::string foundDeviceText(const FoundDevice& found);

struct SearchStep {
    LineChoice line;
    int address = 1;
    int index = 0;  // 0-based number of this probe in its sweep
    int total = 0;  // probes of the sweep
};

class DeviceSearch {
public:
    explicit DeviceSearch(TModThread& thread);
    // Puts the link's settings back.
    ~DeviceSearch();
    DeviceSearch(const DeviceSearch&) = delete;
    DeviceSearch& operator=(const DeviceSearch&) = delete;

    // Called before each probe (on the calling thread).
    std::function<void(const SearchStep&)> OnProbe;

    // Tries each setting at `address`; the first that answers, if any.
    std::optional<FoundDevice> findSettings(int address, const std::vector<LineChoice>& order);
    // Tries the addresses first..last at `line`; every device that answers.
    std::vector<FoundDevice> findAddresses(const LineChoice& line, int first, int last);
    // Tries each of `addresses` at each setting of `order`; the first that answers.
    std::optional<FoundDevice> findAtAddresses(const std::vector<LineChoice>& order,
                                               const std::vector<int>& addresses);

    // Stops the search before its next probe (the one under way ends by its time-out).
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    // The link refused a probe (no port open): the search ended without trying the rest.
    bool refused() const { return refused_; }
    // The port was lost (an adapter unplugged): the search ended at once.
    bool portGone() const { return portGone_; }
    // Probes made so far.
    int probes() const { return probes_; }
    bool stopping() const { return cancelled_ || refused_ || portGone_; }

    // Puts the link's settings back as they were when the search was made.
    void restore();

private:
    void select(const LineChoice& line);
    std::optional<std::uint32_t> probe(int address);

    TModThread& thread_;
    const modbus::LinkSettings saved_;
    bool cancelled_ = false;
    bool refused_ = false;
    bool portGone_ = false;
    int probes_ = 0;
};

}  // namespace tessaline::device
