#pragma once
// The device-type dialog: a device answered with a model code the tool does not know, and
// the user may configure it as one of the known types. The choice is not checked against
// the device; the tool trusts it.

#include <string>

#include "forms/Form.h"
#include "forms/TDorvelForm.h"
#include "model/Device.h"

namespace tessaline::device {

class TConnectionForm : public forms::Form {
public:
    // `device` is the record the choice completes; `message` tells what was found.
    // `showDeviceTypes` shows the device-type list (the tool always asks for it).
    TConnectionForm(forms::TDorvelForm& owner, model::Device& device, const std::string& message,
                    bool showDeviceTypes);

    // "Connect": applies the chosen type to the record and the main window and closes;
    // without a choice it says so and stays open.
    void connectAsChosenType();
    // "Cancel" (and closing the window): closes without changes.
    void cancel();

private:
    forms::TDorvelForm& owner_;
    model::Device& device_;
};

}  // namespace tessaline::device
