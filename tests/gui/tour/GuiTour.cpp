// A walk through the windows for screenshots of the look, run under xvfb-run:
//   xvfb-run -s "-screen 0 1280x800x24" gui_tour <folder for the shots> [settings folder]
// It starts the program as the user would, takes the splash, enters offline configuration
// as a T054-P-QD and as a T052-A and takes every page, then the port setup dialog and the
// About box. Message boxes met on the way are taken and answered with their default.
// When the settings file selects a port with a simulated device on it, the tour connects
// to the device as well and takes the pages of the identified device, then changes a few
// values, writes them to the device (during and after the write) and reads them back.
// With "diagnostics" as a third argument it takes the diagnostic windows only: the
// traffic monitor, "Find device" searching for a device at another slave address and
// finding it, and the register reader. With "commission FILE ADDRESSES" in its place it
// commissions the devices of a simulated bus with the configuration file FILE.

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/MainWindowModel.h"
#include "device/TConnectionForm.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/PageControl.h"
#include "forms/RadioGroup.h"
#include "forms/TabSheet.h"
#include "gui/AppWindows.h"
#include "gui/FormWindow.h"
#include "gui/LogChartDialog.h"
#include "gui/LogdataWindow.h"
#include "gui/MainWindow.h"
#include "gui/QtUi.h"
#include "logreader/RawRegisterReader.h"
#include "logreader/TLogdataForm.h"
#include "logreader/TRegisterReaderForm.h"
#include "model/Device.h"

namespace {

using namespace tessaline;

QString shotFolder;
int boxCount = 0;
// While set, boxes are left to the step of the tour that waits for them.
bool holdBoxes = false;

void settle(int ms = 250) {
    QTimer wait;
    wait.start(ms);
    QEventLoop loop;
    QObject::connect(&wait, &QTimer::timeout, &loop, &QEventLoop::quit);
    loop.exec();
}

// The whole screen, as the user sees it.
void shoot(const QString& name) {
    const QString path = QDir(shotFolder).filePath(name + ".png");
    QProcess::execute("import", {"-window", "root", path});
    std::printf("%s\n", qPrintable(path));
}

// A box met on the way: taken once it is drawn, then answered with its default button.
void answerBoxes() {
    static QMessageBox* seen = nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (!holdBoxes && modal != nullptr && modal->windowTitle() == "Verify after writing") {
        shoot(QString("verify-%1").arg(++boxCount));
        modal->close();  // the list of values the device did not keep
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (holdBoxes || box == nullptr || !box->isVisible()) return;
    if (box != seen) {
        seen = box;  // the next look takes it
        return;
    }
    seen = nullptr;
    shoot(QString("box-%1").arg(++boxCount));
    std::printf("  box \"%s\": %s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
    QAbstractButton* answer = box->defaultButton();
    if (answer == nullptr) answer = box->escapeButton();
    if (answer == nullptr && !box->buttons().isEmpty()) answer = box->buttons().front();
    if (answer != nullptr) answer->click();
}

void tourPages(app::MainWindowModel& model, const std::string& modelName) {
    forms::TDorvelForm& form = model.Form();
    forms::ComboBox& models = form.comboBox("ModelBox");
    models.userSelect(models.indexOf(modelName));
    form.button("OfflineButton").userClick();
    settle();
    forms::PageControl& pages = form.pageControl("PageControl1");
    for (forms::TabSheet* page : pages.pages()) {
        if (!page->visible()) continue;
        pages.userSelectPage(*page);
        settle();
        shoot(QString::fromStdString(modelName + "-" + page->name()));
    }
    pages.userSelectPage(form.tabSheet("ConfigurationSheet"));
    form.button("SaveConfigButtonNew").userClick();
    settle(400);
    shoot(QString::fromStdString(modelName + "-save-export"));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* shown = dynamic_cast<gui::FormWindow*>(top); shown && shown->isVisible())
            shown->close();
    settle();
    form.button("OfflineButton").userClick();  // leave offline configuration
    settle();
}

// Changes values on two pages, writes them, and reads them back after a release.
void tourWrite(app::MainWindowModel& model) {
    forms::TDorvelForm& form = model.Form();
    forms::PageControl& pages = form.pageControl("PageControl1");
    form.button("ConnectButton").userClick();
    settle(500);
    if (form.button("ConnectButton").caption() != "Release device") return;
    pages.userSelectPage(form.tabSheet("OthersSheet"));
    form.edit("OthersTagEdit").setText("4711");
    form.edit("OthersPasswordEdit").setText("1234");
    settle();
    shoot("write-1-edited");
    pages.userSelectPage(form.tabSheet("PulseSheet"));
    form.edit("PulseAmountEdit").setText("250");
    settle();
    for (int second = 1; second <= 3; ++second) {
        QTimer::singleShot(1000 * second,
                           [second] { shoot(QString("write-2-running-%1").arg(second)); });
    }
    form.button("UploadButton").userClick();
    settle(500);
    shoot("write-3-done");

    form.button("ConnectButton").userClick();  // release; the editor keeps the values
    settle();
    form.edit("OthersTagEdit").setText("0");
    form.edit("PulseAmountEdit").setText("0");
    form.button("ConnectButton").userClick();  // identify and read again
    settle(500);
    pages.userSelectPage(form.tabSheet("OthersSheet"));
    settle();
    shoot("write-4-read-back-others");
    pages.userSelectPage(form.tabSheet("PulseSheet"));
    settle();
    shoot("write-5-read-back-pulse");
    pages.userSelectPage(form.tabSheet("ConfigurationSheet"));
    form.button("ConnectButton").userClick();
    settle();
}

// After `ms`, takes the modal window that is open and closes it (or, for a box, presses
// the button with this text).
void shootModal(int ms, const QString& name, const QString& button = {}) {
    QTimer::singleShot(ms, [name, button] {
        QWidget* modal = QApplication::activeModalWidget();
        shoot(name);
        if (modal == nullptr) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button) b->click();
            return;
        }
        modal->close();
    });
}

// Compare, the write's "Show changes", the read-back window of a device that keeps its
// old tag number (tessaline-sim --keep-old-value-at 170) and "Restore backup…".
void tourSafeWrite(app::MainWindowModel& model) {
    forms::TDorvelForm& form = model.Form();
    forms::PageControl& pages = form.pageControl("PageControl1");
    form.button("ConnectButton").userClick();
    settle(500);
    if (form.button("ConnectButton").caption() != "Release device") return;
    form.edit("OthersTagEdit").setText("4711");
    form.radioGroup("TotalUnitGroup").setItemIndex(2);
    form.edit("FrequencyEdit3").setText("1234");
    pages.userSelectPage(form.tabSheet("ConfigurationSheet"));
    settle();
    shoot("safe-1-home");
    shootModal(2500, "safe-2-compare");
    form.button("CompareButton").userClick();
    settle();

    holdBoxes = true;
    shootModal(800, "safe-3-confirm", "Show changes");
    shootModal(1800, "safe-4-show-changes");
    shootModal(2800, "safe-5-confirm-again", "OK");
    shootModal(6000, "safe-6-written", "OK");
    shootModal(7500, "safe-7-not-verified");
    form.button("UploadButton").userClick();
    holdBoxes = false;
    settle(1000);
    shoot("safe-8-after-write");

    shootModal(1000, "safe-9-restore-backup");
    form.button("RestoreBackupButton").userClick();
    settle();
    form.button("ConnectButton").userClick();
    settle();
}

// The dialog offered for a device whose model code the tool does not know.
void tourDeviceTypes(gui::QtUi& ui, app::MainWindowModel& model) {
    device::TConnectionForm dialog(model.Form(), model.Form().session().CurrentDevice,
                                   "A device with an invalid modelnumber was detected.\r\n"
                                   "Serialnumber:\t1234567\r\nModel:\t\t99\r\nVersion:\t01:02:03",
                                   true);
    ui.showForm(dialog, false);
    settle(400);
    shoot("device-type");
    dialog.setVisible(false);
    settle();
}

// The log window of a connected device: a readout of its first list and its chart.
void tourLog() {
    gui::LogdataWindow* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<gui::LogdataWindow*>(w); candidate && w->isVisible())
            shown = candidate;
    if (shown == nullptr) return;
    auto& log = dynamic_cast<logreader::TLogdataForm&>(shown->form());
    settle();
    shoot("log-window");
    log.comboBox("cbLogLists").setItemIndex(0);
    log.readOrCancelReadout();
    settle(400);
    shoot("log-readout");
    log.button("btnChart").userClick();
    settle(800);
    shoot("log-chart");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* chart = qobject_cast<gui::LogChartDialog*>(w)) chart->close();
    log.Unsaved = false;
    log.FormClose();
}

void tourDevice(app::MainWindowModel& model) {
    forms::TDorvelForm& form = model.Form();
    form.button("ConnectButton").userClick();
    settle(500);
    if (form.button("ConnectButton").caption() != "Release device") return;
    forms::PageControl& pages = form.pageControl("PageControl1");
    for (forms::TabSheet* page : pages.pages()) {
        if (!page->visible()) continue;
        pages.userSelectPage(*page);
        settle();
        shoot(QString::fromStdString("device-" + page->name()));
    }
    // The monitor at its fastest for a while, so that the trend chart has a curve.
    pages.userSelectPage(form.tabSheet("RuntimeSheet"));
    form.comboBox("MonitorIntervalBox").userSelect(0);
    form.checkBox("MonitorCheck").userClick();
    settle(15000);
    shoot("device-runtime-monitor");
    form.checkBox("MonitorCheck").userClick();
    pages.userSelectPage(form.tabSheet("ConfigurationSheet"));
    settle();
    QTimer::singleShot(1000, tourLog);
    form.button("LogdataButton").userClick();  // returns once the log window is closed
    settle();
    form.button("ConnectButton").userClick();  // release the device
    settle();
}

void tourDialogs(app::MainWindowModel& model, gui::MainWindow& window) {
    window.activateWindow();  // opened from the main window, as by its button
    settle();
    model.ModbusButtonClick();
    settle(400);
    shoot("port-setup");
    model.Modbus1().ConfigForm()->setVisible(false);
    settle();

    QTimer::singleShot(600, [] {
        shoot("about");
        if (QWidget* about = QApplication::activeModalWidget()) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
            QApplication::sendEvent(about, &key);
        }
    });
    const int width = window.binder().widget("StatusBar1")->width();
    model.StatusBar1MouseMove(width - 10, 5, width, 20);
    model.StatusBar1Click();
    settle();
}

// The device listens at another slave address than the tool's: the search tries every
// setting at the tool's address, then every address, while the traffic monitor lists it.
void tourDiagnostics(app::MainWindowModel& model) {
    model.TrafficMonitorClick();
    settle(400);
    model.FindDeviceClick();
    settle(400);
    shoot("find-device");
    app::TFindDeviceForm& assistant = *model.FindDeviceWindow();
    assistant.checkBox(app::kAddressesCheck).userClick();
    QTimer::singleShot(2500, [] { shoot("find-device-searching"); });
    assistant.button(app::kSearchButton).userClick();  // returns once the search is over
    settle(1500);
    shoot("find-device-found");
    model.TrafficMonitorClick();
    model.TrafficMonitorWindow()->checkBox(app::kErrorsOnlyCheck).setChecked(false);
    settle(600);
    shoot("traffic-monitor");
    model.TrafficMonitorWindow()->checkBox(app::kErrorsOnlyCheck).setChecked(true);
    settle(600);
    shoot("traffic-monitor-errors");
    model.TrafficMonitorWindow()->FormClose();
    assistant.FormClose();
    model.RegisterReaderClick();
    logreader::TRegisterReaderForm& reader = *model.RegisterReaderWindow();
    reader.edit(logreader::kRegisterEdit).setText("165");
    reader.edit(logreader::kLengthEdit).setText("2");
    reader.button(logreader::kReceiveButton).userClick();
    settle(600);
    shoot("register-reader");
    reader.setVisible(false);
    settle();
}

// The bus commissioning window: the file and the addresses entered, the batch run.
void tourCommission(app::MainWindowModel& model, const std::string& file,
                    const std::string& addresses) {
    model.CommissionClick();
    app::TCommissionForm& batch = *model.CommissionWindow();
    batch.edit(app::kCommissionFileEdit).setText(file);
    batch.edit(app::kCommissionAddressesEdit).setText(addresses);
    settle(400);
    shoot("commission-ready");
    batch.button(app::kCommissionStartButton).userClick();  // returns once the batch is over
    settle(800);
    shoot("commission-done");
    batch.FormClose();
    batch.setVisible(false);
    settle();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tessaline");
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_tour <shot folder> [settings folder]\n");
        return 2;
    }
    shotFolder = argv[1];
    QDir().mkpath(shotFolder);
    const QString settings = argc > 2 ? argv[2] : QDir::tempPath();

    gui::QtUi ui;
    app::MainWindowOptions options;
    options.programFile = QDir(settings).filePath("tessaline").toStdString();
    app::MainWindowModel model(ui, options);
    gui::MainWindow window(model);
    ui.setMainWindow(&window);
    ui.setWindowFactory([&window](forms::Form& form) { return gui::makeAppWindow(form, &window); });

    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, answerBoxes);
    boxes.start(300);

    QTimer::singleShot(500, [] { shoot("splash"); });
    model.FormCreate();
    window.show();
    model.FormShow();
    settle(500);
    shoot("home");

    if (argc > 3 && QString(argv[3]) == "diagnostics") {
        tourDiagnostics(model);
    } else if (argc > 5 && QString(argv[3]) == "commission") {
        tourCommission(model, argv[4], argv[5]);
    } else {
        tourPages(model, "T054-P-QD");
        tourPages(model, "T052-A");
        tourDevice(model);
        tourWrite(model);
        tourSafeWrite(model);
        tourDeviceTypes(ui, model);
        tourDialogs(model, window);
    }

    model.FormClose();
    ui.closeAllForms();
    window.release();
    return 0;
}
