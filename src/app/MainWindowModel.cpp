/*
 * Builds the main window's parts, takes them through start-up and closes them down. The
 * constructor creates the form, the link and the monitor, reads the settings and wires the
 * handlers; FormCreate then resets the session and sets the link's defaults behind a splash.
 * FormShow must follow FormCreate, because the stored link settings are meant to replace those
 * defaults. The status line's mouse handlers share one flag with its click handler, which has no
 * coordinates of its own.
 */
#include "app/MainWindowModel.h"

#include "app/AboutPanel.h"
#include "app/CommandCodeSettings.h"
#include "app/CommandStates.h"
#include "app/SafeWriting.h"
#include "app/UnsavedEdits.h"
#include "app/VersionText.h"
#include "device/ApplyModel.h"
#include "forms/Edit.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/StatusBar.h"
#include "model/Device.h"

namespace tessaline::app {

namespace {

// The pictures of the status light: dark, green, yellow, red.
constexpr int kStatusLightPictures = 4;

// The port table has to be handed over at construction, because creating the TModbus already opens
// a port.
TModbus::Options linkOptions(ComPortTable ports) {
    TModbus::Options options;
    options.ports = std::move(ports);
    return options;
}

}  // namespace

// Creating "Modbus1" opens the first serial port that opens; the window's construction
// reads the settings file's pop-up switch.
MainWindowModel::MainWindowModel(Ui& ui, MainWindowOptions options)
    : ui_(ui),
      options_(std::move(options)),
      locations_(locateFiles(options_.programFile, options_.folders)),
      form_(ui),
      modbus_(form_.statusBar("Modbus1"), &ui, linkOptions(options_.ports)),
      files_(locations_.folder),
      link_{*modbus_.ModThread(), [this] { return modbus_.GetBusAddress(); }, modbus_.ConfigForm()},
      monitor_(std::make_unique<RuntimeMonitor>(form_, link_)),
      reports_(
          form_, [this] { return linkText(); }, options_.pdfReports),
      edits_(form_) {
    modbus_.SetShowAddress(true);
    modbus_.SetBusAddress(1);
    modbus_.SetImageCount(kStatusLightPictures);
    modbus_.SetAutoPort(true);
    // Set before the reads below, which all take their file from it.
    form_.IniFileName = locations_.settingsFile(options_.programFile).string();
    form_.ShowPopups = ReadShowPopups(form_.IniFileName);
    form_.session().LogFolder = ReadLogFolder(form_.IniFileName, locations_.logFolder);
    writeOptions_.verify = ReadVerifyAfterWriting(form_.IniFileName);
    writeOptions_.changedOnly = ReadWriteChangedOnly(form_.IniFileName);
    // Wired last: the check boxes take their first state from the writeOptions_ flags read just
    // above.
    connectHandlers();
}

MainWindowModel::~MainWindowModel() = default;

void MainWindowModel::FormCreate() {
    form_.VersionText = MakeVersionText(ReadVersionNumbers());

    splash_ = std::make_unique<TStartUpForm>(form_.VersionText, form_.caption());
    splash_->FormShow(options_.clock.now());
    ui_.showForm(*splash_, false);
    // Lets the Ui handle what is pending, so the splash can appear before the set-up work holds
    // the thread.
    ui_.pump();

    TModConfigForm& dialog = *modbus_.ConfigForm();
    dialog.setCaption("Port Setup");

    form_.Updating = false;
    form_.TimeResetRequested = false;
    form_.session().ReadSerialNumber = -1;
    form_.session().CurrentDevice.setSerialNumber(model::kNoDevice);
    // No device is identified yet, so the empty model is applied, after the session's serial
    // numbers are reset.
    device::applyModel(form_, "", 0);

    applyLinkDefaults();

    // The wait stands after the set-up, which thus runs while the splash is up. The splash is
    // hidden before reset destroys it, and SplashForm gives null from then on.
    WaitForSplash(ui_, *splash_, options_.clock);
    splash_->setVisible(false);
    splash_.reset();

    // The edit's text and the time-out in force are set separately and must agree, here both 20.
    dialog.edit("RTUEdit").setText("20");
    dialog.SetRtuTimeout(20);
    UpdateCommandStates(form_);

    const CommandCodeSettings codes = ReadCommandCodes(form_.IniFileName);
    commandCodes_ = codes.codes;
    // The codes are taken over even when there is a problem; the box only reports it, and comes
    // after the splash has gone.
    if (!codes.problem.empty())
        ui_.messageBox(codes.problem, form_.caption(), MsgIcon::Warning, MsgButtons::Ok);
    std::string folderProblem;
    // A failure only warns and start-up goes on.
    if (!makeFolders(locations_, folderProblem))
        ui_.messageBox("The settings and backups cannot be kept: " + folderProblem, form_.caption(),
                       MsgIcon::Warning, MsgButtons::Ok);
}

// 9600 baud, 8 data bits, no parity, 1 stop bit, RTU, replies ended as soon as they are
// complete (a settings file may choose silence instead). The lock, "always on top" and QV7
// mode are not offered by this program.
void MainWindowModel::applyLinkDefaults() {
    TModConfigForm& dialog = *modbus_.ConfigForm();
    dialog.ApplyLine(modbus::LineIndexes{}, modbus::Framing::Rtu);
    dialog.SetEndOnLength(true);
    dialog.label("Label4").setCaption("No response time-out");
    dialog.groupBox("MiscellaneousBox").setVisible(false);
}

void MainWindowModel::FormShow() { modbus_.ConfigForm()->LoadSettings(form_.IniFileName); }

bool MainWindowModel::FormCloseQuery() { return app::ConfirmDiscardEdits(form_, files_); }

bool MainWindowModel::FormClose() {
    monitor_->stop();
    return modbus_.ConfigForm()->SaveSettings(form_.IniFileName);
}

void MainWindowModel::ModbusButtonClick() { modbus_.showPortSetup(); }

void MainWindowModel::StatusBar1MouseMove(int x, int y, int width, int height) {
    form_.OverAboutPanel = isOverAboutPanel(form_.statusBar("StatusBar1"), x, y, width, height);
}

void MainWindowModel::StatusBar1MouseDown(int x, int y, int width, int height) {
    // The position is tested again on press and release, so the flag is right for a click that no
    // move came before.
    StatusBar1MouseMove(x, y, width, height);
}

void MainWindowModel::StatusBar1MouseUp(int x, int y, int width, int height) {
    StatusBar1MouseMove(x, y, width, height);
}

void MainWindowModel::StatusBar1Click() {
    if (!form_.OverAboutPanel) return;
    // A local object is enough because the box is shown modally; shown otherwise, it would be
    // destroyed while still open.
    TStartUpForm about(form_.VersionText, form_.caption());
    about.SetSplashMode(false);
    about.SetFilesPlace(locations_.description());
    about.FormShow(options_.clock.now());
    ui_.showForm(about, true);
}

}  // namespace tessaline::app
