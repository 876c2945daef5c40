#pragma once
// The device-type dialog: a device answered with a model code the tool does not know, and
// the user may configure it as one of the known types. The choice is not checked against
// the device; the tool trusts it.

#include <string>

#include "device/Device.h"
#include "forms/Form.h"
#include "forms/TDorvelForm.h"

namespace tessaline::device {

class TConnectionForm : public forms::Form {
public:
    // `device` is the record the choice completes; `message` tells what was found.
    // `showDeviceTypes` shows the device-type list (the tool always asks for it).
    TConnectionForm(forms::TDorvelForm& owner, Device& device, const std::string& message,
                    bool showDeviceTypes);

    // "Connect": applies the chosen type to the record and the main window and closes;
    // without a choice it says so and stays open.
    void btnConnectUnitAsClick();
    // "Cancel" (and closing the window): closes without changes.
    void btnCancelClick();

private:
    forms::TDorvelForm& owner_;
    Device& device_;
};

}  // namespace tessaline::device
