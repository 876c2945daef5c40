#pragma once
// Calls from a lower layer of the main window's logic into a higher one. The libraries
// stack as link, forms, editor, device, files, app; where an operation of a lower layer
// must run one of a higher layer (identification updates the command states of the
// shell, applying a model loads the model's default file), it calls through these, and
// the application wires them at start. An unset hook does nothing.

#include <functional>
#include <string>

namespace tessaline::forms {

struct MainWindowHooks {
    // Captions and enabled states from the connection state.
    std::function<void()> updateCommandStates;
    // Load the default configuration file of a model id into the editor.
    std::function<void(const std::string& modelId)> loadDefaultConfiguration;
    // "Connect device" got no answer from the identity registers (after its box).
    std::function<void()> noDeviceAnswered;
};

}  // namespace tessaline::forms
