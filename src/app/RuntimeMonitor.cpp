/*
 * Samples the device's operator values at a chosen interval, counting each sample and passing it
 * on to the trend history, the recording and OnSample. timer_ doubles as the running flag: each
 * tick() goes through takeSample() and, if the monitor is still running, afterSample(). Reading
 * waits for the device while window events go on, so clicks and further ticks can arrive in the
 * middle of a sample. sampling_ and operating_ keep such calls off the link, and deferred_ holds
 * one operation until a sample is done.
 */
#include "app/RuntimeMonitor.h"

#include <cmath>
#include <utility>

#include "device/OperationSteps.h"
#include "device/ReadRuntimeValues.h"
#include "editor/Presentation.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Label.h"
#include "forms/pages/MainWindowPages.h"
#include "model/Device.h"

namespace tessaline::app {

namespace {

constexpr const char* kTitle = "Monitor";
constexpr const char* kSwitch = "MonitorCheck";
constexpr const char* kIntervalBox = "MonitorIntervalBox";
constexpr const char* kRecordSwitch = "MonitorRecordCheck";

// Turns a raw count into the value shown: 12345 with 2 decimals gives 123.45. A negative number of
// decimals counts as 0.
double scaled(std::uint64_t count, int decimals) {
    return static_cast<double>(count) / std::pow(10.0, std::max(decimals, 0));
}

}  // namespace

RuntimeMonitor::RuntimeMonitor(forms::TDorvelForm& form, device::DeviceLink& link)
    : form_(form), link_(link) {
    wireControls();
}

RuntimeMonitor::~RuntimeMonitor() {
    // The timer goes first, so that no tick can reach a half-destroyed monitor.
    timer_.reset();
    recording_.reset();
}

void RuntimeMonitor::wireControls() {
    // The running() tests make the handler harmless when start() or stop() sets the switch itself:
    // timer_ has changed by then, so neither branch applies. A start that is refused turns the
    // switch back off.
    form_.checkBox(kSwitch).OnClick = [this](forms::CheckBox& box) {
        if (box.checked() && !running()) {
            if (!start()) box.setChecked(false);
        } else if (!box.checked() && running()) {
            stop();
        }
    };
    form_.comboBox(kIntervalBox).OnChange = [this](forms::ComboBox&) {
        if (running()) startTimer();
    };
    form_.checkBox(kRecordSwitch).OnClick = [this](forms::CheckBox&) { recordSwitched(); };
}

std::chrono::milliseconds RuntimeMonitor::interval() const {
    const auto& intervals = forms::monitorIntervals();
    const int index = form_.comboBox(kIntervalBox).itemIndex();
    // With nothing selected the index is below 0, and the default interval is used.
    return index >= 0 && index < static_cast<int>(intervals.size())
               ? intervals[static_cast<std::size_t>(index)]
               : intervals[forms::kDefaultMonitorInterval];
}

bool RuntimeMonitor::start() {
    if (running()) return true;
    Ui& ui = form_.ui();
    if (form_.session().ReadSerialNumber == model::kNoDevice) {
        ui.messageBox(
            "Please read the device first: the monitor shows its values with the decimals of "
            "its configuration.",
            kTitle, MsgIcon::Information, MsgButtons::Ok);
        return false;
    }
    // The device on the line must still be the one read last, because the samples are scaled with
    // the decimals of that device's configuration.
    if (device::checkSerialNumber(form_, link_, kTitle, kTitle) != device::SerialCheck::Same) {
        return false;
    }
    startTimer();
    if (!running()) {
        ui.messageBox("The monitor cannot run here: there is no timer.", kTitle, MsgIcon::Error,
                      MsgButtons::Ok);
        return false;
    }
    // The counters start again only once the timer exists, so a refused start leaves the last
    // run's counts as they were.
    samples_ = failures_ = failuresInRow_ = 0;
    form_.checkBox(kSwitch).setChecked(true);
    form_.checkBox(kRecordSwitch).setEnabled(true);
    tick();
    // The first sample can already stop the monitor, for example when the port is lost, so the
    // answer is taken afresh rather than assumed true.
    return running();
}

void RuntimeMonitor::startTimer() {
    // Also used to change the interval while running: the old timer is dropped before the new one
    // is made. If the service gives none, timer_ stays null and running() is false.
    timer_.reset();
    timer_ = form_.ui().startTimer(interval(), [this] { tick(); });
}

void RuntimeMonitor::stop() {
    if (!running()) return;
    // Resetting the timer first makes running() false, which lets a sample still under way be
    // discarded by tick() when it returns.
    timer_.reset();
    stopRecording();
    form_.checkBox(kSwitch).setChecked(false);
    form_.checkBox(kRecordSwitch).setEnabled(false);
    form_.setStatusPanel(forms::TDorvelForm::kStatusPanel,
                         " Status: monitor stopped after " + std::to_string(samples_) +
                             " samples, " + std::to_string(failures_) + " failed.");
}

// A stop() here cannot end a sample that is already waiting for its answer, so the operation is
// then kept for runDeferred(). Only the first one is kept; further requests are dropped while it
// waits.
void RuntimeMonitor::runExclusive(std::function<void()> operation) {
    stop();
    if (!sampling_) {
        operation();
    } else if (!deferred_) {
        deferred_ = std::move(operation);
    }
}

void RuntimeMonitor::runAlongside(std::function<void()> operation) {
    if (sampling_ || operating_) {
        if (!deferred_) deferred_ = std::move(operation);
        return;
    }
    // The operation's waits keep the timer ticking: no sample starts until it is done.
    operating_ = true;
    operation();
    operating_ = false;
}

void RuntimeMonitor::noteInRecording(const std::string& event) {
    // A note that cannot be written ends the recording, just as a failed sample line does in
    // afterSample().
    if (recording_ && !recording_->note(form_.ui().now(), event)) recordingFailed();
}

void RuntimeMonitor::recordingFailed() {
    // The path is copied before stopRecording() destroys the recording it belongs to.
    const std::string path = recording_->path().string();
    stopRecording();
    form_.ui().messageBox("Recording stopped: unable to write to " + path + ".", kTitle,
                          MsgIcon::Error, MsgButtons::Ok);
}

void RuntimeMonitor::runDeferred() {
    if (!deferred_) return;
    // deferred_ is emptied before the call, so the operation may itself leave a new one behind
    // without its being lost.
    std::function<void()> operation = std::exchange(deferred_, nullptr);
    operation();
}

void RuntimeMonitor::deviceStateChanged() {
    if (form_.session().CurrentDevice.serialNumber() > model::kOfflineDevice) return;
    stop();
    // A stop keeps the history for the chart, so it is cleared here separately, even when the
    // monitor was already off.
    history_.clear();
    if (OnHistoryCleared) OnHistoryCleared();
}

void RuntimeMonitor::tick() {
    if (sampling_ || operating_ || !running()) return;
    sampling_ = true;
    const MonitorSample sample = takeSample();
    // The flag is cleared before runDeferred(), so the waiting operation finds the link free. It
    // runs even when the monitor was stopped meanwhile, since runExclusive() stops it on purpose.
    sampling_ = false;
    if (running()) afterSample(sample);
    runDeferred();
}

MonitorSample RuntimeMonitor::takeSample() {
    MonitorSample s;
    s.time = form_.ui().now();
    s.read = device::readRuntimeValues(form_, link_, s.reading);
    // A failed sample carries its time and no texts or scaled values; users of it must look at
    // `read` first.
    if (!s.read) return s;
    s.flowRateText = form_.label("FlowrateValueLabel").caption();
    s.totalText = form_.label("TotalValueLabel").caption();
    s.accumulatedTotalText = form_.label("AccTotalValueLabel").caption();
    const forms::TDorvelForm::RuntimeUnits units = editor::RuntimeUnitsShown(form_);
    s.flowRate = scaled(s.reading.flowRate, units.flowrateDecimals);
    s.total = scaled(s.reading.total, units.totalDecimals);
    return s;
}

void RuntimeMonitor::afterSample(const MonitorSample& sample) {
    Ui& ui = form_.ui();
    // Failed samples count as samples too. The results good, failed, failed, good, failed give 5
    // samples, 3 failures and 1 failure in a row, so the monitor goes on.
    ++samples_;
    if (!sample.read) {
        ++failures_;
        ++failuresInRow_;
    } else {
        failuresInRow_ = 0;
        history_.add({sample.time, sample.flowRate, sample.total});
    }
    showCounts();
    if (sample.read && recording_ && !recording_->append(sample)) recordingFailed();
    if (OnSample) OnSample(sample);
    // A lost port stops the monitor at once; the link has said so.
    const bool portLost = !sample.read && link_.thread.PortLost();
    if (portLost || failuresInRow_ >= kFailuresToStop) {
        // Stopping before the message means that no tick takes a sample while the box is open.
        stop();
        if (!portLost)
            ui.messageBox("The monitor stopped: the device did not answer three times in a row.",
                          kTitle, MsgIcon::Error, MsgButtons::Ok);
    }
}

void RuntimeMonitor::showCounts() {
    form_.setStatusPanel(forms::TDorvelForm::kStatusPanel,
                         " Status: monitoring operator values: " + std::to_string(samples_) +
                             " samples, " + std::to_string(failures_) + " failed.");
}

bool RuntimeMonitor::startRecording(const std::filesystem::path& path) {
    std::string error;
    std::unique_ptr<MonitorRecording> opened =
        MonitorRecording::open(path, editor::RuntimeUnitsShown(form_), error);
    if (!opened) {
        form_.ui().messageBox("Unable to record to " + error, kTitle, MsgIcon::Error,
                              MsgButtons::Ok);
        form_.checkBox(kRecordSwitch).setChecked(false);
        return false;
    }
    // recording_ is set before the switch, so that recordSwitched(), if the change calls it, sees
    // a recording and does not ask for a file again.
    recording_ = std::move(opened);
    form_.checkBox(kRecordSwitch).setChecked(true);
    return true;
}

void RuntimeMonitor::stopRecording() {
    recording_.reset();
    form_.checkBox(kRecordSwitch).setChecked(false);
}

void RuntimeMonitor::recordSwitched() {
    const bool wanted = form_.checkBox(kRecordSwitch).checked();
    if (!wanted) {
        // The switch is already off here, so only the file has to be let go.
        recording_.reset();
        return;
    }
    if (recording()) return;
    FileDialogOptions options;
    options.title = "Record runtime values";
    options.filter = "CSV files (*.csv)|*.csv|All files (*.*)|*.*";
    options.defaultExt = "csv";
    options.fileName = "runtime-values.csv";
    const std::optional<std::string> path = form_.ui().saveFileDialog(options);
    if (!path) {
        form_.checkBox(kRecordSwitch).setChecked(false);
        return;
    }
    startRecording(*path);
}

}  // namespace tessaline::app
