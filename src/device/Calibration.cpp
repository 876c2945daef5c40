#include "device/Calibration.h"

#include <charconv>
#include <optional>
#include <string>

#include "forms/Edit.h"
#include "model/DeviceRegisters.h"

namespace tessaline::device {

namespace {

constexpr const char* kInvalidTitle = "Invalid input";
constexpr std::size_t kMaxEntryLength = 4;
constexpr const char* kLargest = "9999";

struct TuneTarget {
    const char* name;  // "Min" or "Max"
    const char* edit;
    int reg;
};

// A decimal integer with an optional sign, nothing else.
std::optional<int> parseInteger(const std::string& text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Only an entry written exactly as the number it stands for goes to the device: one with
// leading zeros or a "+" updates the field and writes nothing. A negative value travels
// as its 16-bit two's complement.
void setCalibrationValue(forms::TDorvelForm& form, DeviceLink& link, const TuneTarget& target) {
    Ui& ui = form.ui();
    std::string entry;
    if (!ui.inputQuery("Please enter value",
                       std::string("Calibration value Tune ") + target.name + ":", entry)) {
        entry.clear();
    }
    if (entry.empty() || entry.size() > kMaxEntryLength) {
        ui.messageBox("Please enter a value below 9999.", kInvalidTitle, MsgIcon::Error,
                      MsgButtons::Ok);
        return;
    }
    const std::optional<int> value = parseInteger(entry);
    if (!value) {
        ui.messageBox("Please enter a valid integer value.", kInvalidTitle, MsgIcon::Error,
                      MsgButtons::Ok);
        return;
    }
    forms::Edit& field = form.edit(target.edit);
    field.setText(std::to_string(*value));
    if (field.text() != entry) return;
    if (field.text() > kLargest) field.setText(kLargest);
    const int written = parseInteger(field.text()).value_or(0);
    if (!modbus::succeeded(
            link.write(target.reg, model::kTuneBytes, static_cast<std::uint16_t>(written)))) {
        ui.messageBox(
            std::string("Failed to write Analog Output - Tune ") + target.name + " to device.",
            "Write error", MsgIcon::Error, MsgButtons::YesNo);
    }
}

}  // namespace

void tuneAnalogMin(forms::TDorvelForm& form, DeviceLink& link) {
    setCalibrationValue(form, link, {"Min", "AnalogTuneMinEdit", model::kTuneMinRegister});
}

void tuneAnalogMax(forms::TDorvelForm& form, DeviceLink& link) {
    setCalibrationValue(form, link, {"Max", "AnalogTuneMaxEdit", model::kTuneMaxRegister});
}

}  // namespace tessaline::device
