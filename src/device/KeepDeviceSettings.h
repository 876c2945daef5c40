#pragma once
// What a configuration file written to many devices leaves as each device has it: its
// own Modbus page (slave address, speed, parity, data bits, mode, reply delay), its clock,
// its password and its tag number (its name on the plant, like its slave address). The settings of
// the line may be given to every device on request; the slave address never is, since each device
// on a bus needs its own.

#include "device/WritePlan.h"

namespace tessaline::device {

struct KeptSettings {
    bool linkSettings = true;  // false: the file's speed, parity, data bits, mode and delay go
    bool clock = true;
    bool password = true;  // false: the file sets a password and it goes
    bool tag = true;       // false: the device gets a tag number of its own (a bus plan's)
};

// Takes the rows of the kept settings out of the plan.
void keepDeviceSettings(WritePlan& plan, const KeptSettings& kept);

// The editor controls of the kept settings, for putting the device's own values back.
std::vector<std::string> keptControls(const KeptSettings& kept);

}  // namespace tessaline::device
