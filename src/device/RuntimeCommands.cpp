#include "device/RuntimeCommands.h"

#include "device/DeviceRegisters.h"
#include "device/ReadRuntimeValues.h"
#include "device/SerialCheck.h"
#include "editor/Presentation.h"
#include "forms/Label.h"
#include "forms/RadioGroup.h"

namespace tessaline::device {

namespace {

constexpr const char* kRetryText = "Error during communication. Please retry the operation.";

void setStatus(forms::TDorvelForm& form, const std::string& text) {
    form.setStatusPanel(forms::TDorvelForm::kStatusPanel, text);
}

}  // namespace

bool RefeshButtonClick(forms::TDorvelForm& form, DeviceLink& link) {
    constexpr const char* kTitle = "Refresh";
    if (!refreshSerialCheck(form, link, kTitle)) return false;
    setStatus(form, " Status: refreshing operator values...");
    const bool read = ReadRuntimeValues(form, link);
    if (read) {
        setStatus(form, " Status: operator values were read correctly from the device.");
    } else {
        setStatus(form,
                  " Status: operator values were not read correctly from the device. Please "
                  "re-read the operator values.");
        form.ui().messageBox(kRetryText, kTitle, MsgIcon::Error, MsgButtons::Ok);
    }
    form.setEnabled(true);
    return read;
}

// The zero is shown with the pulse-input page's total decimals whatever the variant, as
// the device's own display does after a clear.
bool ClearTotalButtonClick(forms::TDorvelForm& form, DeviceLink& link) {
    constexpr const char* kTitle = "Clear Total";
    if (!refreshSerialCheck(form, link, kTitle)) return false;
    setStatus(form, " Status: clearing total...");
    const bool cleared = link.write(kTotalRegister, kTotalBytes, 0) == 0;
    Ui& ui = form.ui();
    if (cleared) {
        const int decimals = form.radioGroup("TotalDecimalsGroup").itemIndex();
        form.label("TotalValueLabel").setCaption(editor::FormatScaled(form, "0", decimals));
        setStatus(form, " Status: total value was cleared correctly.");
        ui.messageBox("Cleared total value correctly.", kTitle, MsgIcon::Information,
                      MsgButtons::Ok);
    } else {
        setStatus(form,
                  " Status: total value was not cleared correctly. Please re-clear the total "
                  "value.");
        ui.messageBox(kRetryText, kTitle, MsgIcon::Error, MsgButtons::Ok);
    }
    form.setEnabled(true);
    return cleared;
}

}  // namespace tessaline::device
