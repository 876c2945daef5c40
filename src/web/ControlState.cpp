/*
 * Describes forms and their controls as JSON text for the page. The output comes in three parts:
 * formLayoutJson() gives the placement from the form's description, formJson() the state of the
 * window, and controlJson() the present state of one control. The last writes the fields common to
 * all controls and then lets addKindState() add those of its kind. The model is only read, and
 * each call builds its complete text anew, so nothing here tracks what has changed.
 */
#include "web/ControlState.h"

#include <cstdio>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/ControlFactory.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Memo.h"
#include "forms/PageControl.h"
#include "forms/RadioButton.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "forms/UpDown.h"
#include "web/JsonText.h"

namespace tessaline::web {

namespace {

using forms::ControlKind;

// A CSS colour: the desktop's colours by their CSS system names, fixed ones as #rrggbb,
// "" for the control's normal colour.
std::string cssColour(forms::Colour colour) {
    using Role = forms::Colour::Role;
    // The system colours return from within the switch; only a fixed colour goes on to the
    // formatting below.
    switch (colour.role) {
        case Role::Default:
            return "";
        case Role::Highlight:
            return "Highlight";
        case Role::Window:
            return "Canvas";
        case Role::ActiveBorder:
            return "ActiveBorder";
        case Role::Rgb:
            break;
    }
    // Holds '#', six digits and the terminating zero, for components up to 255: 255, 128, 0 gives
    // "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

const char* alignmentName(forms::Alignment alignment) {
    switch (alignment) {
        case forms::Alignment::Center:
            return "center";
        case forms::Alignment::Right:
            return "right";
        // Left shares the final return, which also catches a value outside the enumeration.
        case forms::Alignment::Left:
            break;
    }
    return "left";
}

// Each panel is finished as an object of its own and then joined in the bar's order, so a panel's
// position in the array identifies it.
std::string panelsJson(const forms::StatusBar& bar) {
    std::vector<std::string> panels;
    for (const forms::StatusPanel& panel : bar.panels())
        panels.push_back(JsonObject()
                             .add("text", panel.text)
                             .add("width", panel.width)
                             .add("align", alignmentName(panel.alignment))
                             .add("ownerDrawn", panel.ownerDrawn)
                             .text());
    return jsonArray(panels);
}

std::string timeText(std::chrono::seconds time) {
    const long long s = time.count();
    char text[16];
    // The remainders split the seconds: 27005 gives 27005 / 3600 = 7, 450 % 60 = 30 and 27005 % 60
    // = 5, so "07:30:05". Hours wrap at 100, which keeps them to two digits. Seconds are written
    // even when 0, in the longer of the two forms that the "time" input accepts.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600 % 100, s / 60 % 60, s % 60);
    return text;
}

std::string dateText(std::chrono::year_month_day date) {
    char text[16];
    // Zero padding keeps years 0 to 9999 at the ten characters that the "date" input requires;
    // year 7 becomes "0007". The casts are needed because the chrono types cannot be passed to
    // snprintf themselves.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// The kind decides the cast, so each case must name exactly the class that belongs to it;
// static_cast would not notice a mismatch. The field names are what the page reads, so renaming
// one here means changing the page too.
void addKindState(const forms::Control& control, JsonObject& json) {
    switch (control.kind()) {
        case ControlKind::Edit: {
            const auto& edit = static_cast<const forms::Edit&>(control);
            json.add("text", edit.text())
                .add("readOnly", edit.readOnly())
                .add("maxLength", edit.maxLength())
                .add("digitsOnly", edit.digitsOnly());
            break;
        }
        case ControlKind::RadioGroup: {
            const auto& group = static_cast<const forms::RadioGroup&>(control);
            json.add("items", group.items()).add("itemIndex", group.itemIndex());
            break;
        }
        case ControlKind::ComboBox: {
            const auto& combo = static_cast<const forms::ComboBox&>(control);
            json.add("items", combo.items())
                .add("itemIndex", combo.itemIndex())
                .add("text", combo.text());
            break;
        }
        case ControlKind::CheckBox:
            json.add("checked", static_cast<const forms::CheckBox&>(control).checked());
            break;
        case ControlKind::RadioButton:
            json.add("checked", static_cast<const forms::RadioButton&>(control).checked());
            break;
        case ControlKind::UpDown: {
            const auto& upDown = static_cast<const forms::UpDown&>(control);
            json.add("position", upDown.position())
                .add("minimum", upDown.minimum())
                .add("maximum", upDown.maximum());
            break;
        }
        case ControlKind::TimePicker:
            json.add("time", timeText(static_cast<const forms::TimePicker&>(control).time()));
            break;
        case ControlKind::DatePicker:
            json.add("date", dateText(static_cast<const forms::DatePicker&>(control).date()));
            break;
        case ControlKind::Memo: {
            const auto& memo = static_cast<const forms::Memo&>(control);
            // The text leaves as separate lines, while the "text" input brings a memo's whole text
            // back as one string.
            json.add("lines", memo.lines()).add("readOnly", memo.readOnly());
            break;
        }
        case ControlKind::PageControl: {
            const forms::TabSheet* active =
                static_cast<const forms::PageControl&>(control).activePage();
            // activePage() may be null, and the name is then "". Otherwise it is the same sheet
            // name that the "page" input takes as its value.
            json.add("activePage", active ? active->name() : std::string());
            break;
        }
        case ControlKind::TabSheet:
            json.add("highlighted", static_cast<const forms::TabSheet&>(control).highlighted());
            break;
        case ControlKind::StatusBar:
            // panelsJson() returns finished JSON, so it goes in through addRaw() and not through
            // the add() used for plain strings.
            json.addRaw("panels", panelsJson(static_cast<const forms::StatusBar&>(control)));
            break;
        // Other kinds, such as buttons and labels, have nothing to add to the common fields.
        default:
            break;
    }
}

std::string layoutJson(const forms::ControlDesc& desc) {
    JsonObject json;
    json.add("name", desc.name)
        .add("kind", forms::kindName(desc.kind))
        .add("parent", desc.parent)
        .add("row", desc.place.row)
        .add("column", desc.place.column)
        .add("rowSpan", desc.place.rowSpan)
        .add("columnSpan", desc.place.columnSpan);
    // Left out unless greater than 1, and the buddy below unless it is named, so a reader of the
    // layout must cope with either field missing.
    if (desc.columns > 1) json.add("columns", desc.columns);
    if (!desc.buddy.empty()) json.add("buddy", desc.buddy);
    return json.text();
}

}  // namespace

// Keeps the order of the form's description. It holds no current values; those come from
// controlJson().
std::string formLayoutJson(const forms::Form& form) {
    std::vector<std::string> layout;
    for (const forms::ControlDesc& desc : form.description()) layout.push_back(layoutJson(desc));
    return jsonArray(layout);
}

// The number and the modal flag come from the caller; the rest is asked of the form.
std::string formJson(const forms::Form& form, int id, bool modal) {
    return JsonObject()
        .add("id", id)
        .add("caption", form.caption())
        .add("visible", form.visible())
        .add("enabled", form.enabled())
        .add("modal", modal)
        .text();
}

// The object does not contain the control's name, so the caller must keep track of which control
// the text belongs to.
std::string controlJson(const forms::Control& control) {
    JsonObject json;
    json.add("caption", control.caption())
        .add("hint", control.hint())
        .add("enabled", control.enabled())
        .add("visible", control.visible())
        .add("focused", control.focused())
        .add("font", cssColour(control.fontColour()))
        .add("background", cssColour(control.colour()));
    addKindState(control, json);
    return json.text();
}

}  // namespace tessaline::web
