#pragma once
// The main window's model: every control of the frame and the sixteen pages, the window's
// flags and notifications, the user-interaction service, and the session of the device it
// works on. It holds
// no device behaviour; the operations of each subsystem are written in their own layer and
// work on a TDorvelForm& and its session.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "forms/Event.h"
#include "forms/Form.h"
#include "model/DeviceSession.h"
#include "ui/Ui.h"

namespace tessaline::forms {

class TDorvelForm : public Form {
public:
    static constexpr int kClientWidth = 782;
    static constexpr int kClientHeight = 563;

    explicit TDorvelForm(Ui& ui);

    Ui& ui() const { return ui_; }

    // What the window's operations tell whoever drives the window (the application, a
    // command-line run, a batch, a test), which wires each once. Unwired: nothing happens.
    // Captions and enabled states are to follow the connection state.
    Event<> ConnectionChanged;
    // "Connect device" got no answer from the identity registers (after its box).
    Event<> NoDeviceAnswered;
    // A read has filled the editor with the device's configuration, these values (the
    // editor's rules applied): keep them as the configuration last read (what a write
    // compares against and backs up).
    Event<const model::ConfigurationValues&> ConfigurationRead;
    // The user answered No to reading the configuration of the device just identified.
    Event<> ReadDeclined;
    // The default configuration file of this model id is to go into the editor.
    Event<const std::string&> DefaultConfigurationWanted;

    // Settings file beside the program, and "Version: a.b (build: c.d)".
    std::string IniFileName;
    std::string VersionText;
    // Confirmations and success messages are shown (settings "Popups"/"Show").
    bool ShowPopups = true;
    // The program itself is changing controls: no "values need to be written" status.
    bool Updating = false;
    // A device read or file load is filling the editor.
    bool LoadingValues = false;
    // The device clock is to be written with the next "Write to device".
    bool TimeResetRequested = false;
    // The mouse pointer is over the "About..." panel of the status line.
    bool OverAboutPanel = false;
    // The confirmation of a verified write offers "Report…" (the window sets it).
    bool OfferReportAfterWrite = false;
    // The configuration file last loaded into the editor ("Load Config."); emptied when
    // the offline model is entered or left.
    std::string LoadedConfigurationFile;

    // Whose configuration the editor holds: the model it was read from or loaded for
    // (empty for a default or factory configuration, or none) and, after a read, the
    // device's serial number (-1 for a file).
    struct ConfigurationOrigin {
        std::string model;
        std::int32_t serialNumber = -1;
    };
    ConfigurationOrigin EditorOrigin;

    using ConfigurationSnapshot = model::ConfigurationSnapshot;
    using RuntimeCounts = model::RuntimeCounts;
    using UnitTexts = model::UnitTexts;
    using RuntimeUnits = model::RuntimeUnits;
    using UnreadValue = model::UnreadValue;

    // The device this window works on. The window makes a session of its own; whoever
    // drives it (the application, a command-line run, a run over a bus) can hand it
    // another, which then must outlive the window's use of it.
    model::DeviceSession& session() const { return *session_; }
    void useSession(model::DeviceSession& session) { session_ = &session; }

    // What the editor's unit groups have chosen (editor/UnitTexts keeps it).
    UnitTexts EditorUnitTexts;

    // The editor holds changes that were made after the configuration was last read,
    // loaded, written or saved (the user would lose them by replacing the configuration).
    bool ConfigurationModified() const { return configurationModified_; }
    void markConfigurationModified() { configurationModified_ = true; }
    void markConfigurationClean() { configurationModified_ = false; }

    // The status line StatusBar1: panel 0 names the current device, panel 1 the state of
    // the last operation.
    static constexpr int kDevicePanel = 0;
    static constexpr int kStatusPanel = 1;
    void setStatusPanel(int panel, const std::string& text);

private:
    Ui& ui_;
    std::unique_ptr<model::DeviceSession> ownSession_ = std::make_unique<model::DeviceSession>();
    model::DeviceSession* session_ = ownSession_.get();
    bool configurationModified_ = false;
};

}  // namespace tessaline::forms
