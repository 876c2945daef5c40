#pragma once
// A write of the Modbus page can leave the device where this link no longer reaches it:
// Modbus switched off, or a line setting or protocol that the link does not follow (its
// settings are locked, or there is no port setup to follow with). The write asks first,
// sends nothing after the write that leaves, expects no answer afterwards and says at the
// end how the device is reached again.

#include <cstdint>
#include <optional>
#include <string>

#include "device/WritePlan.h"
#include "model/ConfigurationValues.h"

namespace tessaline {
class TModConfigForm;
}

namespace tessaline::device {

// The tool's speed index for the device's "Modbus - Speed" choice: the device's list has
// "9600 HP" at 4, where the tool's goes on with 14400; both run the line at 9600 baud.
int toolSpeedIndex(std::uint64_t deviceSpeedIndex);

struct LinkDeparture {
    std::string reason;      // "Modbus off", "speed 19200: the link settings are locked", ...
    std::string lastLabel;   // the write after which the device no longer answers here
    std::string reachAgain;  // a sentence: how the device can be reached again
};

// Nothing when the device still answers on this link after `plan`. `link` is the port
// setup that the link follows the device's settings with; none means it follows nothing.
std::optional<LinkDeparture> linkDeparture(const WritePlan& plan, const TModConfigForm* link);

// Through a gateway the link reaches the device at the gateway's serial side, which the tool
// cannot change: a new speed, parity, data bit count or mode leaves the link (a new slave
// address is followed). RTU runs 8 data bits whatever the data-bits register holds, so
// writing that register of an RTU device changes no line setting. What the device answers at now is
// taken from its last read
// (`lastRead`); a setting it does not show counts as changed.
std::optional<LinkDeparture> gatewayDeparture(const WritePlan& plan,
                                              const model::ConfigurationValues* lastRead);

// Writing the line settings to a bus of devices through a gateway: the first device that
// took a new speed, parity, data bit count or mode would leave the gateway's serial side,
// and the next could not be reached with it. The message that refuses such a write, or
// nothing when `plan` changes none of them.
std::optional<std::string> gatewayLineChangeRefusal(const WritePlan& plan,
                                                    const model::ConfigurationValues* lastRead);

// "After this write the device will no longer answer on this link (Modbus off). Continue?"
std::string departureQuestion(const LinkDeparture& departure);
// The closing message; `unsent` writes of the Modbus page did not go after the one that left.
std::string departureOutcome(const LinkDeparture& departure, int unsent);

}  // namespace tessaline::device
