#pragma once
// The main window's model: every control of the frame and the sixteen pages, the window's
// flags, and the user-interaction service. It holds no device behaviour; the operations of
// each subsystem are written in their own layer and work on a TDorvelForm&.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "forms/Form.h"
#include "forms/MainWindowHooks.h"
#include "ui/Ui.h"

namespace tessaline::forms {

class TDorvelForm : public Form {
public:
    static constexpr int kClientWidth = 782;
    static constexpr int kClientHeight = 563;

    explicit TDorvelForm(Ui& ui);

    Ui& ui() const { return ui_; }

    // Calls into the layers above the one that needs them (set by the application).
    MainWindowHooks hooks;

    // Settings file beside the program, and "Version: a.b (build: c.d)".
    std::string IniFileName;
    std::string VersionText;
    // Confirmations and success messages are shown (settings "Popups"/"Show").
    bool ShowPopups = true;
    // Serial number the last "Read device" found; -1 before any.
    std::int32_t ReadSerialNumber = -1;
    // The current operation has written its log header (a parameter failed).
    bool LogHeaderWritten = false;
    // The program itself is changing controls: no "values need to be written" status.
    bool Updating = false;
    // A device read or file load is filling the editor.
    bool LoadingValues = false;
    // The device clock is to be written with the next "Write to device".
    bool TimeResetRequested = false;
    // The last identification ended with a recognised model.
    bool DeviceIdentified = false;
    // Variant letter of the applied model ("A", "U", "P"), empty before any.
    std::string VariantText;
    // The mouse pointer is over the "About..." panel of the status line.
    bool OverAboutPanel = false;
    // A write reads back what it sent (settings "Write"/"Verify", on by default).
    bool VerifyAfterWriting = true;

    // The configuration as the last read found it in the device, as a configuration
    // file's text; what a write backs up and what its changes are counted against.
    struct ConfigurationSnapshot {
        std::int32_t serialNumber = -1;
        std::string modelId;
        std::string text;
        // The controls whose values the read could not fetch (the text leaves them out).
        std::set<std::string> unread;
    };
    std::optional<ConfigurationSnapshot> LastReadConfiguration;

    // The runtime values last read from the device, as the device counts them (decimals
    // implied). The presentation shows them again with the current decimals whenever it
    // is refreshed; none while there are no device values (no device, offline, another
    // model applied).
    struct RuntimeCounts {
        std::uint64_t flowRate = 0;
        std::uint64_t total = 0;
        std::uint64_t accumulatedTotal = 0;
    };
    std::optional<RuntimeCounts> DeviceRuntimeValues;

    // Unit texts of the flow rate ("L"), its interval ("/ Min") and the total ("m³").
    struct UnitTexts {
        std::string flowrate;
        std::string interval = "/ Sec";
        std::string total;
    };
    // What the editor's unit groups have chosen (editor/UnitTexts keeps it).
    UnitTexts EditorUnitTexts;
    // The units and decimals the device counts its runtime values in, as its last read
    // found them or its last complete write set them: the runtime values are shown in
    // these whatever the editor holds meanwhile (a loaded file, a restored backup). None
    // before a read of the device.
    struct RuntimeUnits {
        int flowrateDecimals = 0;
        int totalDecimals = 0;
        UnitTexts texts;
    };
    std::optional<RuntimeUnits> DeviceUnits;

    // Controls that a read could not fill and that hold the 0 put in their place, by
    // control name: what failed, and the frame whose caption shows it (editor/UnreadMarks).
    struct UnreadValue {
        std::string frame;
        std::string label;
        std::string reason;
    };
    std::map<std::string, UnreadValue> UnreadValues;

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
    bool configurationModified_ = false;
};

}  // namespace tessaline::forms
