/*
 * Lays out the home page as a flat list of control descriptions: instructions on top, device
 * commands and offline configuration side by side, and the change tools below. Three container
 * names are held in local strings, and the controls added after each container name it as their
 * parent. The list carries no actions, only names, captions, items, positions and starting states.
 */
#include "forms/pages/FrameBuilders.h"
#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"

namespace tessaline::forms {

namespace {

// The instruction text at the top of the page.
const char* const kInstructions =
    "Please connect your device to the communications bus and click 'Connect Device' to "
    "identify the model, revision and serial number."
    "\r\nAfter correct identification, you have the possiblity to load and save a "
    "configuration on your PC and to up- and download settings to and from the device."
    "\r\nClick 'Port Setup' to change e.g. communications port, speed, protocol and bus "
    "address."
    "\r\n"
    "\r\nBy selecting Offline Configuration, you are able to create a custom configuration "
    "which you can save to your PC. Once you have succesfully connected your device, you can "
    "load your custom configuration and download it to the unit."
    "\r\nTo enter Offline Configuration, please select your model and (if applicable) "
    "firmware revision, and click 'Enter offline configuration'.";

}  // namespace

// HOME: connecting the device, the one-shot device commands, and the model chosen by hand
// for offline configuration. Which commands are enabled follows the connection state.
std::vector<ControlDesc> describeConfigurationSheet() {
    const std::string sheet = "ConfigurationSheet";
    PageDesc page{tabSheet(sheet, "HOME")};
    // Covers both columns of the sheet, one row high, above the two containers at (1, 0) and (1,
    // 1).
    page.push_back(label("ModelLabel", sheet, kInstructions, at(0, 0, 1, 2)));

    const std::string device = "DeviceCommandPanel";
    // Positions from here to FactoryResetButton count within this panel, which is why (0, 0) can
    // be used again.
    page.push_back(panel(device, sheet, at(1, 0)));
    page.push_back(button("ModbusButton", device, "Port Setup", at(0, 0)));
    page.push_back(button("ConnectButton", device, "Connect device", at(1, 0)));
    page.push_back(button("LogdataButton", device, "Read log data", at(2, 0)));
    page.push_back(button("RestartButton", device, "Restart device", at(3, 0)));
    // Belongs to the device commands; FactoryConfigButton, close in name, sits in the offline
    // group.
    page.push_back(button("FactoryResetButton", device, "Factory reset", at(4, 0)));

    const std::string offline = "OfflineGroup";
    page.push_back(groupBox(offline, sheet, " Offline Configuration ", at(1, 1)));
    page.push_back(label("OfflineModelCaption", offline, "Model", at(0, 0)));
    // The -1 leaves the box without a chosen model, so code reading it before the user picks one
    // has to allow for that.
    page.push_back(comboBox(
        "ModelBox", offline,
        {"T052-A", "T052-U", "T052-P", "T052-P-QD", "T054-A", "T054-U", "T054-P", "T054-P-QD"}, -1,
        at(0, 1)));
    page.push_back(label("OfflineRevisionCaption", offline, "Firmware revision", at(1, 0)));
    // Revisions cannot be chosen by hand: offline work uses the revision last identified.
    page.push_back(disabled(comboBox("RevisionBox", offline, {"Any revision"}, 0, at(1, 1))));
    page.push_back(button("OfflineButton", offline, "Enter offline configuration", at(2, 0, 1, 2)));
    page.push_back(button("FactoryConfigButton", offline, "Factory Config.", at(3, 0)));
    page.push_back(button("SaveDefaultButton", offline, "Save Default", at(3, 1)));

    // Seeing and undoing changes: compare, the write's read-back, backups, and the
    // commissioning report of what the device holds.
    const std::string changes = "ChangesGroup";
    // Spans both columns of the sheet, like the instructions; its two rows hold four controls
    // each.
    page.push_back(groupBox(changes, sheet, " Changes ", at(2, 0, 1, 2)));
    page.push_back(button("CompareButton", changes, "Compare", at(0, 0)));
    // The escape stands for an ellipsis and keeps the caption independent of the encoding of the
    // source file.
    page.push_back(button("CompareFileButton", changes, "Compare with file\u2026", at(0, 1)));
    page.push_back(button("RestoreBackupButton", changes, "Restore backup\u2026", at(0, 2)));
    page.push_back(button("CommissionButton", changes, "Commission devices\u2026", at(1, 0)));
    page.push_back(button("CompareFilesButton", changes, "Compare files\u2026", at(1, 1)));
    page.push_back(button("ReportButton", changes, "Report\u2026", at(1, 2)));
    // No checked state is given for this box or the next, while TDorvelForm starts
    // VerifyAfterWriting as true and WriteChangedOnly as false; what the boxes show has to be kept
    // in step with those flags.
    page.push_back(checkBox("VerifyCheckBox", changes, "Verify after writing", at(0, 3)));
    page.push_back(checkBox("ChangedOnlyCheckBox", changes, "Write only what changed", at(1, 3)));
    return page;
}

}  // namespace tessaline::forms
