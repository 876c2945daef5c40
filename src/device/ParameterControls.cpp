/*
 * Puts a raw register value into its parameter's controls, with the encoding deciding how it is
 * split and formatted. Numbers, points, four-digit values and indexes outside the interval groups
 * also leave a tag for the editor to compare with, so text and tag must be set together; times,
 * dates and the other texts leave none. The search for the caption frame stands apart from this:
 * it only walks the form's controls and changes nothing.
 */
#include "device/ParameterControls.h"

#include <algorithm>
#include <climits>

#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/TimePicker.h"

namespace tessaline::device {

namespace {

std::int64_t tagOf(std::uint64_t value) {
    // Values above INT64_MAX are capped, since a plain cast would make them negative.
    return static_cast<std::int64_t>(std::min<std::uint64_t>(value, INT64_MAX));
}

// The interval groups carry no tag: the editor never compares them with the device's value.
bool keepsTag(const model::Parameter& p) {
    return p.control != "FlowrateIntervalGroup" && p.control != "FlowrateAIntervalGroup";
}

void showIndex(forms::Form& form, const model::Parameter& p, std::uint64_t value) {
    forms::RadioGroup& group = form.radioGroup(p.control);
    // The cap keeps a large value from turning into a negative index: 4294967295 cast straight to
    // int would be -1. The tag below is taken from the value itself, not from the capped index.
    group.setItemIndex(static_cast<int>(std::min<std::uint64_t>(value, INT_MAX)));
    if (keepsTag(p)) group.setTag(tagOf(value));
}

void showText(forms::Form& form, const std::string& control, const std::string& text) {
    form.edit(control).setText(text);
}

void showTagged(forms::Form& form, const std::string& control, std::uint64_t value) {
    forms::Edit& edit = form.edit(control);
    edit.setText(std::to_string(value));
    edit.setTag(tagOf(value));
}

void showTime(forms::Form& form, const std::string& control, const std::string& text) {
    // Text that does not parse leaves the picker as it was, so a substitute such as midnight must
    // already be in the text passed in.
    if (const auto time = forms::TimePicker::parse(text)) form.timePicker(control).setTime(*time);
}

void showDate(forms::Form& form, const std::string& control, const std::string& text) {
    if (const auto date = forms::DatePicker::parse(text)) form.datePicker(control).setDate(*date);
}

// One register value holds both position and factor; each gets its own edit and tag, so that a
// change to either can be told apart.
void showPoint(forms::Form& form, const model::Parameter& p, std::uint64_t value) {
    showTagged(form, p.control, model::pointPosition(value));
    showTagged(form, p.factorControl, model::pointFactor(value));
}

void showPassword(forms::Form& form, const model::Parameter& p, std::uint64_t value) {
    const std::string text = model::fourDigitText(value);
    forms::Edit& edit = form.edit(p.control);
    edit.setText(text);
    // The tag comes from the text shown, not from the raw value, so the two agree even where the
    // four-digit form differs from what was read. Text that is no number gives 0.
    edit.setTag(tagOf(model::parseDecimal(text).value_or(0)));
}

}  // namespace

void showParameterValue(forms::Form& form, const model::Parameter& p, std::uint64_t value,
                        std::chrono::year_month_day today) {
    // There is no default case, so a compiler that warns about unhandled enum values points here
    // when an encoding is added.
    switch (p.encoding) {
        case model::Encoding::Index:
            return showIndex(form, p, value);
        case model::Encoding::Number:
            return showTagged(form, p.control, value);
        case model::Encoding::Hhmm:
            return showTime(form, p.control, model::hhmmText(value));
        case model::Encoding::Hhmmss:
            return showTime(form, p.control, model::hhmmssText(value));
        case model::Encoding::Yymmdd:
            return showDate(form, p.control, model::yymmddText(value, today));
        case model::Encoding::Point:
            return showPoint(form, p, value);
        case model::Encoding::Model:
            return;
        case model::Encoding::Version:
            return showText(form, p.control, model::versionText(value));
        case model::Encoding::SevenDigits:
            return showText(form, p.control, model::sevenDigitText(value));
        case model::Encoding::FourDigits:
            return showPassword(form, p, value);
    }
}

forms::Control* captionFrame(forms::Form& form, forms::Control& control) {
    if (control.kind() == forms::ControlKind::RadioGroup) {
        if (control.visible()) return &control;
        forms::Control* unitBox = form.find(control.name() + "Box");
        if (unitBox && unitBox->kind() == forms::ControlKind::GroupBox) return unitBox;
    }
    // The walk starts at the parent and the nearest captioned frame wins, so nested boxes mark the
    // innermost one. Callers must be ready for nullptr at the end.
    for (forms::Control* parent = control.parent(); parent; parent = parent->parent()) {
        if (parent->kind() == forms::ControlKind::GroupBox ||
            parent->kind() == forms::ControlKind::RadioGroup) {
            return parent;
        }
    }
    return nullptr;
}

}  // namespace tessaline::device
