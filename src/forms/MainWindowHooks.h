#pragma once
// Calls from a lower layer of the main window's logic into a higher one. The libraries
// stack as link, forms, editor, device, files, app; where an operation of a lower layer
// must run one of a higher layer (identification updates the command states of the
// shell, applying a model loads the model's default file), it calls through these, and
// the application wires them at start. An unset hook does nothing.

#include <functional>
#include <optional>
#include <string>

namespace tessaline::forms {

struct MainWindowHooks {
    // Captions and enabled states from the connection state.
    std::function<void()> updateCommandStates;
    // Load the default configuration file of a model id into the editor.
    std::function<void(const std::string& modelId)> loadDefaultConfiguration;
    // "Connect device" got no answer from the identity registers (after its box).
    std::function<void()> noDeviceAnswered;
    // A read has filled the editor with the device's configuration: keep it as the
    // configuration last read (what a write compares against and backs up).
    std::function<void()> configurationRead;
    // Before the first transaction of a write: save the configuration last read as a
    // backup. Returns what to tell the user when it could not be saved (the write then
    // stops); `backupFile` names the file saved.
    std::function<std::optional<std::string>(std::string& backupFile)> saveBackup;
    // The user answered No to reading the configuration of the device just identified.
    std::function<void()> readDeclined;
    // "Show changes" of the write's confirmation: the editor against the last read.
    std::function<void()> showChanges;
};

}  // namespace tessaline::forms
