#pragma once
// What the tool knows of one device it talks to: who the device is, the configuration its
// last read found, the runtime values it last reported and in which units, the parameters a
// read could not fetch, and the state of the operation log. One session per device: the
// window works on one, the command line makes one per run, and a commissioning run over a
// bus keeps one for each device, so nothing of one device can leak into another's.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/ConfigurationValues.h"
#include "model/Device.h"

namespace tessaline::model {

// The runtime values as the device counts them (decimals implied).
struct RuntimeCounts {
    std::uint64_t flowRate = 0;
    std::uint64_t total = 0;
    std::uint64_t accumulatedTotal = 0;
};

// Unit texts of the flow rate ("L"), its interval ("/ Min") and the total ("m³").
struct UnitTexts {
    std::string flowrate;
    std::string interval = "/ Sec";
    std::string total;
};

// The units and decimals the device counts its runtime values in.
struct RuntimeUnits {
    int flowrateDecimals = 0;
    int totalDecimals = 0;
    UnitTexts texts;
};

// A parameter that a read could not fetch: what failed, and the frame whose caption shows
// it.
struct UnreadValue {
    std::string frame;
    std::string label;
    std::string reason;
};

// A run of registers: `count` registers from `start`.
struct RegisterSpan {
    int start = 0;
    int count = 0;

    int end() const { return start + count; }
    bool overlaps(int first, int endAt) const { return first < end() && start < endAt; }
    bool operator==(const RegisterSpan&) const = default;
};

// The register values a read found, by register and linearisation entry (-1 for a plain
// register), for the device with this serial number.
struct RegisterValues {
    std::int32_t serialNumber = -1;
    std::map<std::pair<int, int>, std::uint64_t> values;
};

struct DeviceSession {
    // The device: identified on the bus, or chosen by hand for offline configuration. Its
    // serial number is the connection state the window follows.
    Device CurrentDevice;
    // The model id that the last identification found; the operation log's header names
    // the device by it. Kept apart from the device record, which a manual device-type
    // choice may change.
    std::string LogModelId;
    // The last identification ended with a recognised model.
    bool DeviceIdentified = false;
    // Variant letter of the applied model ("A", "U", "P"), empty before any.
    std::string VariantText;
    // Serial number the last "Read device" found; -1 before any.
    std::int32_t ReadSerialNumber = -1;
    // The configuration last read from the device.
    std::optional<ConfigurationSnapshot> LastReadConfiguration;
    // The register values of the last read that fetched every parameter, kept up to date
    // by the writes since; none before such a read. A write of only what changed compares
    // against it.
    std::optional<RegisterValues> LastReadRegisters;
    // Register spans the device refused to give in one read (exception 2 or 3): no block
    // read covers them again.
    std::vector<RegisterSpan> RefusedBlocks;
    // The runtime values last read from the device; none while there are no device values
    // (no device, offline, another model applied).
    std::optional<RuntimeCounts> DeviceRuntimeValues;
    // The units and decimals the device counts its runtime values in, as its last read
    // found them or its last complete write set them: the runtime values are shown in
    // these whatever the editor holds meanwhile (a loaded file, a restored backup). None
    // before a read of the device.
    std::optional<RuntimeUnits> DeviceUnits;
    // Controls that a read could not fill and that hold the 0 put in their place, by
    // control name.
    std::map<std::string, UnreadValue> UnreadValues;
    // The folder the operation logs go to; empty: the current directory.
    std::string LogFolder;
    // The current operation has written its log header (a parameter failed).
    bool LogHeaderWritten = false;
};

}  // namespace tessaline::model
