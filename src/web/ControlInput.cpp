/*
 * Turns one action reported by the browser into a call on the control it names. applyInput() finds
 * the control and checks that it takes input, act() chooses the handler by the action's name, and
 * the handler checks the control's kind before casting and parses the value before touching the
 * model. A wrong kind or malformed value ends as Invalid, while Refused means the control or its
 * state did not let the input through. Nothing is kept between calls.
 */
#include "web/ControlInput.h"

#include <charconv>
#include <chrono>
#include <optional>

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/PageControl.h"
#include "forms/RadioButton.h"
#include "forms/RadioGroup.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "forms/UpDown.h"

namespace tessaline::web {

namespace {

using forms::ControlKind;

// The whole text must be the number. "12px" stops before its end and gives nothing, as do an empty
// text, a leading space or plus sign, and a value too large for int. A minus sign is accepted,
// which the "step" action needs.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "HH:MM" or "HH:MM:SS", as a browser's time field gives it.
std::optional<std::chrono::seconds> timeOfDay(const std::string& text) {
    // The two permitted lengths keep every substr() and text[2] below within the text.
    if (text.size() != 5 && text.size() != 8) return std::nullopt;
    const auto hours = number(std::string_view(text).substr(0, 2));
    const auto minutes = number(std::string_view(text).substr(3, 2));
    // A text without seconds counts as second 0.
    const auto seconds = text.size() == 8 ? number(std::string_view(text).substr(6, 2)) : 0;
    if (!hours || !minutes || !seconds || text[2] != ':' || *hours > 23 || *minutes > 59 ||
        *seconds > 59)
        return std::nullopt;
    // For example, "07:30" becomes 7 * 3600 + 30 * 60 = 27000 seconds.
    return std::chrono::seconds(*hours * 3600 + *minutes * 60 + *seconds);
}

// Takes exactly "YYYY-MM-DD"; the length test comes first because the indexing and substr() calls
// rely on it.
std::optional<std::chrono::year_month_day> calendarDay(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = number(std::string_view(text).substr(0, 4));
    const auto month = number(std::string_view(text).substr(5, 2));
    const auto day = number(std::string_view(text).substr(8, 2));
    // Month and day are tested before their conversion to unsigned below, where a negative number
    // would turn into a large positive one.
    if (!year || !month || !day || *month < 1 || *day < 1) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // The calendar itself decides here: 2023-02-30 has the right shape but is no day.
    if (!date.ok()) return std::nullopt;
    return date;
}

// For controls that report whether they took the input: false becomes Refused, never Invalid.
InputResult done(bool applied) { return applied ? InputResult::Applied : InputResult::Refused; }

// Applied means here that the click was handed to the control; no effect is read back. The kind
// must be tested before each cast, because static_cast checks nothing at run time.
InputResult click(forms::Control& control, forms::ControlObserver& origin) {
    switch (control.kind()) {
        case ControlKind::Button:
            static_cast<forms::Button&>(control).userClick(&origin);
            return InputResult::Applied;
        case ControlKind::CheckBox:
            static_cast<forms::CheckBox&>(control).userClick(&origin);
            return InputResult::Applied;
        case ControlKind::RadioButton:
            static_cast<forms::RadioButton&>(control).userClick(&origin);
            return InputResult::Applied;
        case ControlKind::Label:
            static_cast<forms::Label&>(control).userClick();
            return InputResult::Applied;
        case ControlKind::Edit:
            static_cast<forms::Edit&>(control).userClick(&origin);
            return InputResult::Applied;
        default:
            return InputResult::Invalid;
    }
}

InputResult select(forms::Control& control, const std::string& value,
                   forms::ControlObserver& origin) {
    const std::optional<int> index = number(value);
    if (!index) return InputResult::Invalid;
    if (control.kind() == ControlKind::RadioGroup) {
        auto& group = static_cast<forms::RadioGroup&>(control);
        // The index comes from the page, so it is checked against the current items before the
        // model sees it; -1 is Invalid too.
        if (*index < 0 || *index >= static_cast<int>(group.items().size()))
            return InputResult::Invalid;
        group.userSelect(*index, &origin);
        // The outcome is read back from the group. If item 2 was asked for and the group stands at
        // 1 afterwards, the answer is Refused; choosing the item already selected counts as
        // Applied.
        return done(group.itemIndex() == *index);
    }
    if (control.kind() == ControlKind::ComboBox) {
        auto& combo = static_cast<forms::ComboBox&>(control);
        if (*index < 0 || *index >= static_cast<int>(combo.items().size()))
            return InputResult::Invalid;
        combo.userSelect(*index, &origin);
        return done(combo.itemIndex() == *index);
    }
    return InputResult::Invalid;
}

InputResult text(forms::Control& control, const std::string& value,
                 forms::ControlObserver& origin) {
    if (control.kind() == ControlKind::Edit)
        return done(static_cast<forms::Edit&>(control).userSetText(value, &origin));
    if (control.kind() == ControlKind::Memo) {
        auto& memo = static_cast<forms::Memo&>(control);
        // The memo is changed through setText(), which reports no outcome, so its read-only state
        // is tested here; the edit's userSetText() gives its own answer.
        if (memo.readOnly()) return InputResult::Refused;
        memo.setText(value);
        return InputResult::Applied;
    }
    return InputResult::Invalid;
}

InputResult page(forms::Control& control, const std::string& value,
                 forms::ControlObserver& origin) {
    if (control.kind() != ControlKind::PageControl) return InputResult::Invalid;
    auto& pages = static_cast<forms::PageControl&>(control);
    // Sheets are matched by exact name. An unknown name is Invalid, whereas a known sheet that the
    // page control does not switch to is Refused.
    for (forms::TabSheet* sheet : pages.pages())
        if (sheet->name() == value) return done(pages.userSelectPage(*sheet, &origin));
    return InputResult::Invalid;
}

// Action and kind must agree: "time" sent to a date picker falls through to Invalid, as does a
// value that does not parse.
InputResult pick(forms::Control& control, const UserInput& input, forms::ControlObserver& origin) {
    if (input.action == "time" && control.kind() == ControlKind::TimePicker) {
        const auto time = timeOfDay(input.value);
        if (!time) return InputResult::Invalid;
        return done(static_cast<forms::TimePicker&>(control).userSetTime(*time, &origin));
    }
    if (input.action == "date" && control.kind() == ControlKind::DatePicker) {
        const auto day = calendarDay(input.value);
        if (!day) return InputResult::Invalid;
        return done(static_cast<forms::DatePicker&>(control).userSetDate(*day, &origin));
    }
    return InputResult::Invalid;
}

// An unknown action, or a "dropdown" or "step" for the wrong kind of control, matches no branch
// and ends as Invalid at the bottom.
InputResult act(forms::Control& control, const UserInput& input, forms::ControlObserver& origin) {
    const std::string& action = input.action;
    if (action == "click") return click(control, origin);
    if (action == "select") return select(control, input.value, origin);
    if (action == "text") return text(control, input.value, origin);
    if (action == "page") return page(control, input.value, origin);
    if (action == "focus") return done(control.setFocus(&origin));
    if (action == "time" || action == "date") return pick(control, input, origin);
    if (action == "dropdown" && control.kind() == ControlKind::ComboBox) {
        static_cast<forms::ComboBox&>(control).userDropDown(&origin);
        return InputResult::Applied;
    }
    if (action == "step" && control.kind() == ControlKind::UpDown) {
        // The sign gives the direction, so "-2" is two steps the opposite way from "2". Applied is
        // answered whatever position results.
        const std::optional<int> steps = number(input.value);
        if (!steps) return InputResult::Invalid;
        static_cast<forms::UpDown&>(control).userStep(*steps, &origin);
        return InputResult::Applied;
    }
    return InputResult::Invalid;
}

}  // namespace

// Works on the form it is given and does not read input.form, so the caller must have chosen the
// window already.
InputResult applyInput(forms::Form& form, const UserInput& input, forms::ControlObserver& origin) {
    forms::Control* control = form.find(input.control);
    if (control == nullptr) return InputResult::Invalid;
    // Focus skips this test and is left to the answer of setFocus(). For other actions the test
    // comes before any parsing, so a control that takes no input answers Refused even to a
    // malformed value.
    if (input.action != "focus" && !control->acceptsInput()) return InputResult::Refused;
    return act(*control, input, origin);
}

}  // namespace tessaline::web
