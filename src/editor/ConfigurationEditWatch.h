#pragma once
// Watches the controls that hold the device's configuration for changes that the user
// makes: such a change marks the configuration as modified (it is not yet written or
// saved) and lifts the mark of a value that a read could not fetch. Changes that the
// program makes while it fills the editor (Updating or LoadingValues set) do not count.

#include <vector>

#include "forms/ControlObserver.h"
#include "forms/TDorvelForm.h"

namespace tessaline::editor {

class ConfigurationEditWatch : public forms::ControlObserver {
public:
    explicit ConfigurationEditWatch(forms::TDorvelForm& form);
    ~ConfigurationEditWatch() override;
    ConfigurationEditWatch(const ConfigurationEditWatch&) = delete;
    ConfigurationEditWatch& operator=(const ConfigurationEditWatch&) = delete;

    void controlChanged(forms::Control& control, forms::Change change) override;

private:
    forms::TDorvelForm& form_;
    std::vector<forms::Control*> watched_;
};

}  // namespace tessaline::editor
