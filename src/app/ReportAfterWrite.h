#pragma once
// What a device holds after a write, as the report's configuration pages show it: the values
// sent where the read-back found them, the value read back beside the one sent where it did
// not ("sent 0.020, holds 0.050"), the value read before the write where a parameter failed
// or was never sent, and, when nothing could be read back, the values sent marked so.

#include <map>
#include <string>

#include "device/WriteDevice.h"
#include "forms/TDorvelForm.h"
#include "model/ConfigurationValues.h"
#include "model/RegisterMap.h"

namespace tessaline::app {

struct HeldAfterWrite {
    // The device's configuration as far as the write and its read-back tell it.
    model::ConfigurationValues values;
    // The cell text of each parameter shown with a mark, by its label.
    std::map<std::string, std::string> notes;
    // The write's parameters were read back.
    bool readBack = false;
};

// `sent` is what the write sent, `before` the configuration read before it; `form` gives
// the editor's pages and rules.
HeldAfterWrite heldAfterWrite(const forms::TDorvelForm& form,
                              const model::ConfigurationValues& sent,
                              const model::ConfigurationValues& before,
                              const device::WriteReport& report);

}  // namespace tessaline::app
