#include "device/RuntimeCommands.h"

#include "device/OperationSteps.h"
#include "device/ReadRuntimeValues.h"
#include "editor/Presentation.h"
#include "forms/Label.h"
#include "forms/RadioGroup.h"
#include "model/Device.h"
#include "model/DeviceRegisters.h"

namespace tessaline::device {

namespace {

void setStatus(forms::TDorvelForm& form, const std::string& text) {
    form.setStatusPanel(forms::TDorvelForm::kStatusPanel, text);
}

// Nothing at all happens before a "Read device"; a device that does not answer or another
// device is reported under the command's own title. True, with the window disabled, when
// the device read last answers.
bool serialCheck(forms::TDorvelForm& form, DeviceLink& link, const std::string& title) {
    if (form.session().ReadSerialNumber == model::kNoDevice) return false;
    form.setEnabled(false);
    if (checkSerialNumber(form, link, title, title) == SerialCheck::Same) return true;
    form.setEnabled(true);
    return false;
}

}  // namespace

bool refreshRuntimeValues(forms::TDorvelForm& form, DeviceLink& link) {
    constexpr const char* kTitle = "Refresh";
    if (!serialCheck(form, link, kTitle)) return false;
    setStatus(form, " Status: refreshing operator values...");
    const bool read = readRuntimeValues(form, link);
    if (read) {
        setStatus(form, " Status: operator values were read correctly from the device.");
    } else {
        setStatus(form,
                  " Status: operator values were not read correctly from the device. Please "
                  "re-read the operator values.");
        communicationFailureBox(form, link, kTitle);
    }
    form.setEnabled(true);
    return read;
}

// The total cannot be brought back once cleared: with pop-ups on the user confirms, once
// the device has been found to be the one read, and No is what Enter gives.
bool confirmClear(forms::TDorvelForm& form, const std::string& title) {
    if (!form.ShowPopups) return true;
    return form.ui().messageBoxDefault("Clear the resettable total of device " +
                                           std::to_string(form.session().ReadSerialNumber) + "?",
                                       title, MsgIcon::Question, MsgButtons::YesNo,
                                       MsgResult::No) == MsgResult::Yes;
}

// The zero is shown with the pulse-input page's total decimals whatever the variant, as
// the device's own display does after a clear.
bool clearResettableTotal(forms::TDorvelForm& form, DeviceLink& link) {
    constexpr const char* kTitle = "Clear Total";
    if (!serialCheck(form, link, kTitle)) return false;
    if (!confirmClear(form, kTitle)) {
        form.setEnabled(true);
        return false;
    }
    setStatus(form, " Status: clearing total...");
    const bool cleared =
        modbus::succeeded(link.write(model::kTotalRegister, model::kTotalBytes, 0));
    Ui& ui = form.ui();
    if (cleared) {
        // The kept runtime values learn the zero too, so a later redraw does not bring the
        // old total back.
        if (form.session().DeviceRuntimeValues) form.session().DeviceRuntimeValues->total = 0;
        const int decimals = form.radioGroup("TotalDecimalsGroup").itemIndex();
        form.label("TotalValueLabel").setCaption(editor::FormatScaled(form, "0", decimals));
        setStatus(form, " Status: total value was cleared correctly.");
        if (form.ShowPopups)
            ui.messageBox("Cleared total value correctly.", kTitle, MsgIcon::Information,
                          MsgButtons::Ok);
    } else {
        setStatus(form,
                  " Status: total value was not cleared correctly. Please re-clear the total "
                  "value.");
        communicationFailureBox(form, link, kTitle);
    }
    form.setEnabled(true);
    return cleared;
}

}  // namespace tessaline::device
