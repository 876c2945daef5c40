#pragma once
// The program put together: the main window's model with its link status bar "Modbus1"
// (which owns the link thread and the port setup dialog), the configuration files' state,
// and every handler and hook wired between the layers. A front end (the Qt windows, a
// test) makes one, runs FormCreate, shows the window, runs FormShow, and FormClose at the
// end; everything else happens in the handlers of the model's controls.

#include <filesystem>
#include <functional>
#include <memory>

#include "app/DeclinedRead.h"
#include "app/FileLocations.h"
#include "app/FilesContext.h"
#include "app/QuietUi.h"
#include "app/ReportCommands.h"
#include "app/RuntimeMonitor.h"
#include "app/SettingsFile.h"
#include "app/SplashWait.h"
#include "app/TCommissionForm.h"
#include "app/TFindDeviceForm.h"
#include "app/TStartUpForm.h"
#include "app/TTrafficMonitorForm.h"
#include "device/DeviceLink.h"
#include "editor/ConfigurationEditWatch.h"
#include "forms/Button.h"
#include "forms/TDorvelForm.h"
#include "link/ComPortTable.h"
#include "linkui/TModbus.h"
#include "logreader/TRegisterReaderForm.h"
#include "model/DeviceCommands.h"
#include "ui/Ui.h"

namespace tessaline::app {

struct MainWindowOptions {
    // The settings file and the default configuration files live beside it in a portable
    // copy, in the user's folders in an installed one (`folders` decides which).
    std::filesystem::path programFile = ProgramFilePath();
    FolderProbe folders = systemFolderProbe();
    // Where the link finds its serial ports.
    ComPortTable ports{};
    StartUpClock clock{};
    // Makes the commissioning report as a PDF; empty: reports are HTML only.
    PdfReportWriter pdfReports{};
};

class MainWindowModel {
public:
    explicit MainWindowModel(Ui& ui, MainWindowOptions options = {});
    ~MainWindowModel();
    MainWindowModel(const MainWindowModel&) = delete;
    MainWindowModel& operator=(const MainWindowModel&) = delete;

    forms::TDorvelForm& Form() { return form_; }
    TModbus& Modbus1() { return modbus_; }
    app::FilesContext& Files() { return files_; }
    // Where the settings file and the files written beside it are.
    const FileLocations& Locations() const { return locations_; }
    device::DeviceLink& Link() { return link_; }
    // How "Write to device" writes: the check boxes "Verify after writing" and "Write only
    // what changed", kept in the settings file.
    device::WriteOptions& WriteOptions() { return writeOptions_; }
    RuntimeMonitor& Monitor() { return *monitor_; }
    // The restart and factory-reset codes (settings file, section "Device").
    const model::CommandCodes& CommandCodes() const { return commandCodes_; }

    // The window's creation: shows the splash for at least a second meanwhile, hides every
    // page but "HOME", gives the link its defaults and sets the command states. Device
    // command codes that the settings file sets wrongly are reported here.
    void FormCreate();
    // The window is shown: the stored link settings override the defaults.
    void FormShow();
    // The window is about to close: unsaved changes of the configuration are asked about.
    // False: the user chose to stay.
    bool FormCloseQuery();
    // The window closes: the monitor stops and the link settings are stored. False when the
    // settings file could not be written.
    bool FormClose();

    // "Port Setup": the port setup dialog, not modal.
    void ModbusButtonClick();
    // The pointer moved, or a button went down or up, at (x, y) in the status line of the
    // given size.
    void StatusBar1MouseMove(int x, int y, int width, int height);
    void StatusBar1MouseDown(int x, int y, int width, int height);
    void StatusBar1MouseUp(int x, int y, int width, int height);
    // A click on the status line: over "About...", the About box (modal).
    void StatusBar1Click();

    // The diagnostic windows of the link's status bar menu, not modal, each made at its
    // first use and kept: "Find device" (searching at once when asked), the traffic
    // monitor and the register reader.
    static constexpr const char* kFindDeviceMenuCaption = "&Find device...";
    static constexpr const char* kTrafficMenuCaption = "&Traffic monitor";
    static constexpr const char* kTrafficShortcut = "Ctrl+T";
    static constexpr const char* kRegisterReaderMenuCaption = "&Register reader...";
    void FindDeviceClick(bool search = false);
    void TrafficMonitorClick();
    void RegisterReaderClick();
    TFindDeviceForm* FindDeviceWindow() const { return findDevice_.get(); }
    // "Commission devices…" of the HOME page: the batch window, not modal, made at its
    // first use and kept. The batch works on a form of its own, never on the editor.
    void CommissionClick();
    TCommissionForm* CommissionWindow() const { return commission_.get(); }
    TTrafficMonitorForm* TrafficMonitorWindow() const { return traffic_.get(); }
    logreader::TRegisterReaderForm* RegisterReaderWindow() const { return registerReader_.get(); }

    // The splash while the start-up shows it, else none.
    TStartUpForm* SplashForm() const { return splash_.get(); }

private:
    void connectHandlers();
    void connectNotifications();
    void connectWriteSetting(const char* box, bool& flag,
                             bool (*save)(const std::filesystem::path&, bool));
    void connectDeviceCommands();
    void guardDeviceOperations();
    void applyLinkDefaults();
    void connectReports();
    std::string linkText();
    void offerDeviceSearch();
    forms::TDorvelForm& batchForm();
    void stopMonitorForStart(forms::Button& start, std::function<bool()> running);
    void identifyFoundDevice();

    Ui& ui_;
    MainWindowOptions options_;
    FileLocations locations_;
    forms::TDorvelForm form_;
    TModbus modbus_;
    app::FilesContext files_;
    device::DeviceLink link_;
    device::WriteOptions writeOptions_;
    std::unique_ptr<RuntimeMonitor> monitor_;
    ReportCommands reports_;
    model::CommandCodes commandCodes_;
    editor::ConfigurationEditWatch edits_;
    DeclinedRead declined_{form_};
    std::unique_ptr<TStartUpForm> splash_;
    // Made after the link and gone before it: the traffic monitor leaves the link's
    // event when it goes.
    std::unique_ptr<TFindDeviceForm> findDevice_;
    std::unique_ptr<QuietUi> batchUi_;
    std::unique_ptr<forms::TDorvelForm> batchForm_;
    std::unique_ptr<TCommissionForm> commission_;
    std::unique_ptr<TTrafficMonitorForm> traffic_;
    std::unique_ptr<logreader::TRegisterReaderForm> registerReader_;
    bool noDeviceAnswered_ = false;
};

}  // namespace tessaline::app
