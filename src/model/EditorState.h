#pragma once
// A configuration as the editor holds it for a write: its values, and what the editor shows
// of them that decides what a write sends (the pages and boxes shown, the choices that
// accept input, the device clock's request and the date picker's date). The editor
// collects it; the write plan is worked out from it and the parameter table alone.

#include <chrono>
#include <set>
#include <string>

#include "model/ConfigurationValues.h"

namespace tessaline::model {

struct EditorState {
    ConfigurationValues values;
    // The pages, and the controls that a parameter's write depends on, that are shown.
    std::set<std::string> shown;
    // The parameters' controls that accept input.
    std::set<std::string> enabled;
    // The device clock is to be written with this write ("Reset time" / "Use local time").
    bool clockRequested = false;
    // The date picker's date, which a write sends as the device's date.
    std::chrono::year_month_day date{};

    bool isShown(const std::string& name) const { return shown.contains(name); }
    bool isEnabled(const std::string& control) const { return enabled.contains(control); }
    bool unread(const std::string& control) const { return values.unread.contains(control); }
    std::string text(const std::string& control) const {
        return values.valueOf(control).value_or("");
    }
};

}  // namespace tessaline::model
