// The main window's controls and notifications wired to the operations of every layer.

#include "app/CommandStates.h"
#include "app/CompareCommands.h"
#include "app/DeclinedRead.h"
#include "app/DefaultConfiguration.h"
#include "app/DefaultConfigurationCommands.h"
#include "app/LoadConfigCommand.h"
#include "app/MainWindowModel.h"
#include "app/OfflineMode.h"
#include "app/PageNavigation.h"
#include "app/ReadSnapshot.h"
#include "app/SafeWriting.h"
#include "app/SaveConfigCommands.h"
#include "app/UnsavedEdits.h"
#include "device/Identification.h"
#include "device/ReadDevice.h"
#include "device/WriteDevice.h"
#include "editor/EditorBinding.h"
#include "editor/PageHighlights.h"
#include "files/Backups.h"
#include "files/ConfigurationSnapshot.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/PageControl.h"
#include "link/TModThread.h"
#include "linkui/TModConfigForm.h"
#include "logreader/LogWindowOpening.h"
#include "model/Device.h"

namespace tessaline::app {

namespace {

// The handler is not given the Button, so it must capture what it needs, and the captures have to
// stay valid as long as the button can be clicked.
void onClick(forms::TDorvelForm& form, const char* button, std::function<void()> handler) {
    form.button(button).OnClick = [handler = std::move(handler)](forms::Button&) { handler(); };
}

}  // namespace

// "Verify after writing" and "Write only what changed" follow the settings file and are
// saved there when changed.
void MainWindowModel::connectWriteSetting(const char* box, bool& flag,
                                          bool (*save)(const std::filesystem::path&, bool)) {
    // `flag` is captured by reference and must outlive every click; both callers pass members of
    // writeOptions_. The box takes the flag's state before OnClick is set, so this first tick does
    // not run the save below. The flags must therefore be read from the settings file before this
    // runs, as the constructor does.
    forms::CheckBox& check = form_.checkBox(box);
    check.setChecked(flag);
    check.OnClick = [this, &flag, save](forms::CheckBox& clicked) {
        if (flag == clicked.checked()) return;
        // The flag changes before the save is tried, so a failed save still leaves the choice in
        // force for this run; the warning concerns only the settings file.
        flag = clicked.checked();
        if (!save(form_.IniFileName, clicked.checked()))
            ui_.messageBox("The setting could not be saved in " + form_.IniFileName,
                           clicked.caption(), MsgIcon::Warning, MsgButtons::Ok);
    };
}

void MainWindowModel::connectHandlers() {
    forms::TDorvelForm& form = form_;
    connectNotifications();

    forms::PageControl& pages = form.pageControl("PageControl1");
    // Both helpers work on whichever page is active, so the old highlight has to go in OnChanging,
    // before the switch, and the new one has to wait for OnChange.
    pages.OnChanging = [&form](forms::PageControl&) { editor::unhighlightActivePage(form); };
    pages.OnChange = [&form](forms::PageControl&) { editor::highlightActivePage(form); };
    ConnectPageNavigation(form);
    editor::connectEditorHandlers(form);

    // Reading, loading, the default configuration and releasing the device or the
    // offline model replace the editor's configuration: unsaved changes are asked about.
    const auto keepingEdits = [this](std::function<void()> replace) {
        // Wraps an action so that the question is asked at each click and the action runs only
        // when ConfirmDiscardEdits returns true. On false, a click on DownloadButton ends without
        // device::readConfiguration being called.
        return [this, replace = std::move(replace)] {
            if (app::ConfirmDiscardEdits(form_, files_)) replace();
        };
    };
    // Evaluated at the click, not at wiring. The offline model counts too, since its serial number
    // is kOfflineDevice and not kNoDevice; right after FormCreate, which sets kNoDevice,
    // ConnectButton goes ahead without a question.
    const auto releasing = [this] {
        return form_.session().CurrentDevice.serialNumber() != model::kNoDevice;
    };
    onClick(form, "ModbusButton", [this] { ModbusButtonClick(); });
    onClick(form, "OfflineButton", [this, releasing] {
        if (!releasing() || app::ConfirmDiscardEdits(form_, files_)) OfflineButtonClick(form_);
    });
    onClick(form, "ConnectButton", [this, releasing] {
        if (!releasing() || app::ConfirmDiscardEdits(form_, files_)) {
            // Cleared before connecting, because the NoDeviceAnswered handler sets it during the
            // attempt. Left set from an earlier attempt, it would offer the device search even
            // after a successful connection.
            noDeviceAnswered_ = false;
            device::connectDevice(form_, link_);
            if (noDeviceAnswered_ && form_.ShowPopups) offerDeviceSearch();
        }
    });
    onClick(form, "DownloadButton",
            keepingEdits([this] { device::readConfiguration(form_, link_); }));
    onClick(form, "UploadButton", [this] { reports_.WriteButtonClick(link_, writeOptions_); });
    // changedOnly is read at the click, so a tick made since start-up counts.
    onClick(form, "CompareButton",
            [this] { CompareButtonClick(form_, link_, writeOptions_.changedOnly); });
    onClick(form, "CompareFileButton",
            [this] { CompareFileButtonClick(form_, writeOptions_.changedOnly); });
    onClick(form, "CompareFilesButton", [&form] { CompareFilesButtonClick(form); });
    onClick(form, "RestoreBackupButton", keepingEdits([&form] { RestoreBackupButtonClick(form); }));
    connectWriteSetting("VerifyCheckBox", writeOptions_.verify, SaveVerifyAfterWriting);
    connectWriteSetting("ChangedOnlyCheckBox", writeOptions_.changedOnly, SaveWriteChangedOnly);
    onClick(form, "LoadDefaultButton",
            keepingEdits([this] { app::loadDefaultConfigurationOfModel(form_, files_); }));
    onClick(form, "FactoryConfigButton", [&form] { app::loadFactoryConfigurationOfModel(form); });
    onClick(form, "SaveDefaultButton",
            [this] { app::saveDefaultConfigurationOfModel(form_, files_); });
    onClick(form, "LoadConfigButton",
            keepingEdits([&form] { app::chooseAndLoadConfiguration(form); }));
    onClick(form, "SaveConfigButtonNew", [this] { app::openSaveExportDialog(form_, files_); });
    onClick(form, "SaveConfigButton", [this] { app::saveConfigurationChosen(form_, files_); });
    onClick(form, "LogdataButton", [this] { logreader::openLogWindow(form_, modbus_); });
    connectDeviceCommands();
    guardDeviceOperations();
    connectReports();
}

// Each notification of the window has its one handler here, doing its steps in the order
// written; the write's backup and "Show changes" are its options.
void MainWindowModel::connectNotifications() {
    forms::TDorvelForm& form = form_;
    // The monitor is told after the command states are updated. monitor_ can be used here because
    // the constructor builds it before calling connectHandlers.
    form.ConnectionChanged = [this] {
        UpdateCommandStates(form_);
        monitor_->deviceStateChanged();
    };
    form.NoDeviceAnswered = [this] { noDeviceAnswered_ = true; };
    // ReportButton is set last, so that reportAvailable judges the form with this read's values
    // already kept.
    form.ConfigurationRead = [this](const model::ConfigurationValues& values) {
        app::keepConfigurationRead(form_, values);
        declined_.read();
        form_.button("ReportButton").setEnabled(reportAvailable(form_));
    };
    form.ReadDeclined = [this] { declined_.declined(); };
    // EditorOrigin is cleared after the load, so that nothing set there on the way remains;
    // chooseAndLoadConfiguration, by contrast, records the current model there.
    form.DefaultConfigurationWanted = [this](const std::string& modelId) {
        declined_.setAside();
        app::LoadDefaultConfiguration(form_, files_, modelId);
        form_.EditorOrigin = {};
    };
    writeOptions_.backup = app::backupBeforeWrite(form);
    writeOptions_.showChanges = [this] { ShowChanges(form_, writeOptions_.changedOnly); };
}

// "Report…" follows whether a configuration was read or loaded.
void MainWindowModel::connectReports() {
    forms::TDorvelForm& form = form_;
    onClick(form, "ReportButton", [this] { reports_.ReportButtonClick(); });
    onClick(form, "CommissionButton", [this] { CommissionClick(); });
}

// "COM200 (/dev/pts/3), 9600,N,8,1 RTU, slave 1"
std::string MainWindowModel::linkText() {
    // Put together afresh at each call, so a report names the port and address in use at that
    // moment. With RTU framing and the constructor's address 1 the text ends in " RTU, slave 1".
    const TModThread& thread = *modbus_.ModThread();
    return thread.PortText() + ", " + thread.SettingsText() +
           (modbus_.ConfigForm()->IsRtu() ? " RTU" : " ASCII") + ", slave " +
           std::to_string(modbus_.GetBusAddress());
}

}  // namespace tessaline::app
