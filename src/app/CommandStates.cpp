/*
 * Turns the serial number of the current device into one of three states and sets the main
 * window's commands from a table with one flag per state. Two buttons that depend on more than the
 * state are set separately. Nothing here watches the device, so UpdateCommandStates() has to be
 * called again after CurrentDevice changes.
 */
#include "app/CommandStates.h"

#include <vector>

#include "app/ReportCommands.h"
#include "forms/Button.h"
#include "model/Device.h"

namespace tessaline::app {

namespace {

// The flags stand in the order no device, identified, offline, and the table's rows fill them by
// position, so reordering the fields would silently change which commands are enabled.
struct CommandRow {
    std::vector<const char*> controls;
    bool noDevice;
    bool identified;
    bool offline;
};

// Built on the first call and kept. The names are looked up on the form as they stand, so they
// must match its control names exactly, RefeshButton included.
const std::vector<CommandRow>& commandTable() {
    static const std::vector<CommandRow> table = {
        {{"ModelBox"}, true, false, false},
        {{"RevisionBox"}, false, false, false},
        {{"LoadDefaultButton", "LoadConfigButton", "SaveConfigButtonNew"}, false, true, true},
        {{"UploadButton", "DownloadButton"}, false, true, false},
        {{"ConnectButton"}, true, true, false},
        {{"RestartButton", "FactoryResetButton"}, false, true, false},
        {{"OfflineButton"}, true, false, true},
        {{"FactoryConfigButton", "SaveDefaultButton", "CompareFilesButton"}, false, false, true},
        // Against the configuration last read, and for a device's model only.
        {{"CompareButton"}, false, true, false},
        {{"CompareFileButton", "RestoreBackupButton"}, false, true, true},
        {{"RefeshButton", "ClearTotalButton", "CalTuneMin", "CalTuneMax", "MonitorCheck",
          "MonitorIntervalBox"},
         false,
         true,
         false},
    };
    return table;
}

// The switch has no default, so a compiler can warn when a new state is left out; a value outside
// the enum disables the control.
bool enabledIn(const CommandRow& row, ConnectionState state) {
    switch (state) {
        case ConnectionState::NoDevice:
            return row.noDevice;
        case ConnectionState::Identified:
            return row.identified;
        case ConnectionState::Offline:
            return row.offline;
    }
    return false;
}

}  // namespace

// The two special numbers are tested first; whatever else the record holds, say 1234, counts as an
// identified device.
ConnectionState connectionState(int serialNumber) {
    if (serialNumber == model::kNoDevice) return ConnectionState::NoDevice;
    if (serialNumber == model::kOfflineDevice) return ConnectionState::Offline;
    return ConnectionState::Identified;
}

void UpdateCommandStates(forms::TDorvelForm& form) {
    const model::Device& current = form.session().CurrentDevice;
    const ConnectionState state = connectionState(current.serialNumber());
    const bool identified = state == ConnectionState::Identified;
    // The captions name what a click will do next, not the present state.
    form.button("OfflineButton")
        .setCaption(state == ConnectionState::Offline ? "Leave offline configuration"
                                                      : "Enter offline configuration");
    form.button("ConnectButton").setCaption(identified ? "Release device" : "Connect device");
    // Sets every listed control each time, enabled or not, so the result does not depend on the
    // state before.
    for (const CommandRow& row : commandTable())
        for (const char* name : row.controls) form.control(name).setEnabled(enabledIn(row, state));
    // The state alone is not enough here: the device must also have a datalog.
    form.button("LogdataButton").setEnabled(identified && current.hasDatalog());
    form.button("ReportButton").setEnabled(reportAvailable(form));
}

}  // namespace tessaline::app
