#pragma once
// Records what the control model reports to a watcher such as the Qt binder.

#include <string>
#include <utility>
#include <vector>

#include "forms/Control.h"
#include "forms/ControlObserver.h"

namespace tessaline::forms::testing {

class RecordingObserver : public ControlObserver {
public:
    void controlChanged(Control& control, Change change) override {
        seen.emplace_back(control.name(), change);
    }
    bool saw(const std::string& name, Change change) const {
        for (const auto& [n, c] : seen)
            if (n == name && c == change) return true;
        return false;
    }
    std::vector<std::pair<std::string, Change>> seen;
};

}  // namespace tessaline::forms::testing
