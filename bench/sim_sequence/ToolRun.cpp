/*
 * Times three whole operations on a device: a configuration read, a write of edited values and a
 * log readout. Each builds a ToolSession of its own, opens the port, runs the operation under a
 * Stopwatch and folds its outcome into a failure count. What the watch covers differs: the read
 * leaves identification out, the write includes it. A port that does not open gives one failure
 * and zero times.
 */
#include "ToolRun.h"

#include <atomic>
#include <filesystem>
#include <memory>

#include "BenchUi.h"
#include "device/ApplyModel.h"
#include "device/Identification.h"
#include "device/ReadDevice.h"
#include "device/WriteDevice.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"
#include "link/TModThread.h"
#include "linkui/TModConfigForm.h"
#include "linkui/TModbus.h"
#include "logreader/LogWindowControls.h"
#include "logreader/TLogdataForm.h"

namespace tessaline::bench {

namespace {

constexpr int kPort = 1;

// A window model on a link to the device, replies ended by their length, with the port
// setup dialog that lets the link follow the device's Modbus page.
struct ToolSession {
    BenchUi ui{MsgResult::Yes, true};
    TModThread thread{nullptr, false, ComPortTable("/nonexistent-root")};
    TModConfigForm portSetup{&thread};
    forms::TDorvelForm form{ui};
    // The slave address is asked of portSetup through the lambda instead of being fixed here, so a
    // later change of address can take effect. thread and portSetup are declared earlier because
    // link is built from them.
    device::DeviceLink link{
        thread, [this] { return static_cast<std::uint8_t>(portSetup.GetSlaveAddress()); },
        &portSetup};
    // Transactions made, counted at their first attempt (the link may report from its
    // receiving thread).
    std::atomic<int> transactions{0};

    bool open(const std::string& path, int speedIndex) {
        thread.Ports().setPortPath(kPort, path);
        thread.SetFraming(modbus::Framing::Rtu);
        thread.SetEndOnLength(true);
        if (!thread.OpenPort(kPort, speedIndex, 0, 0, 0)) return false;
        portSetup.RefreshFromThread();
        portSetup.SetSlaveAddress(1);
        thread.SetTransactionObserver([this](const modbus::TransactionEvent& event) {
            // A transaction tried three times adds one, not three.
            if (event.attempt == 1) ++transactions;
        });
        // Logs of failed parameters go to the system's scratch folder.
        form.session().LogFolder = std::filesystem::temp_directory_path().string();
        form.ShowPopups = false;
        device::applyModel(form, "", 0);
        return true;
    }
};

// Six values a technician changes, one of them a linearisation entry.
void editSixValues(forms::TDorvelForm& form) {
    form.edit("FlowratePulsesEdit").setText("12");
    form.radioGroup("DisplayFunctionGroup").setItemIndex(1);
    form.edit("FrequencyEdit3").setText("1500");
    form.edit("AnalogMinEdit").setText("1000");
    form.edit("PulseAmountEdit").setText("250");
    form.edit("OthersTagEdit").setText("4711");
}

}  // namespace

ToolRunResult runToolRead(const std::string& path, int speedIndex,
                          const BlockReadSettings& blocks) {
    ToolSession s;
    ToolRunResult result;
    if (!s.open(path, speedIndex)) {
        result.times.failures = 1;
        return result;
    }
    s.portSetup.SetBlockReads(blocks);
    if (!device::identifyDevice(s.form, s.link)) {
        result.times.failures = 1;
        return result;
    }
    // Drops the transactions that identification made, so requests covers the read alone.
    s.transactions = 0;
    const Stopwatch watch;
    const device::ReadReport report = device::readConfiguration(s.form, s.link);
    // A read that did not succeed as a whole counts as one failure; one that did, but with 3
    // parameters failed, counts as 3.
    result.times = watch.stop(report.succeeded ? report.parametersFailed : 1);
    result.requests = s.transactions.load();
    return result;
}

ToolRunResult runWriteConfig(const std::string& path, int speedIndex, bool changedOnly,
                             bool verify) {
    ToolSession s;
    ToolRunResult result;
    if (!s.open(path, speedIndex)) {
        result.times.failures = 1;
        return result;
    }
    // Started before identification, and transactions is not reset afterwards, so both the time
    // and requests include it.
    const Stopwatch watch;
    if (!device::identifyDevice(s.form, s.link)) {
        result.times = watch.stop(1);
        return result;
    }
    editSixValues(s.form);
    const device::WriteReport report =
        device::writeConfiguration(s.form, s.link, {.verify = verify, .changedOnly = changedOnly});
    // A single parameter left unverified turns the whole write into one failure, whatever
    // parametersFailed says.
    const bool good = report.succeeded && report.parametersNotVerified == 0;
    result.times = watch.stop(good ? report.parametersFailed : 1);
    result.requests = s.transactions.load();
    return result;
}

ToolRunResult runLogReadout(const std::string& path, int speedIndex) {
    ToolSession s;
    ToolRunResult result;
    if (!s.open(path, speedIndex)) {
        result.times.failures = 1;
        return result;
    }
    forms::StatusBar bar("Modbus1");
    bar.setPanels(TModbus::ComponentPanels());
    TModbus::Options custom;
    custom.customThread = true;
    TModbus modbus(bar, nullptr, custom);
    modbus.SetModThread(&s.thread);
    logreader::TLogdataForm window(modbus, s.ui);
    window.FormShow();
    window.comboBox(logreader::kListBox).setItemIndex(0);
    const Stopwatch watch;
    window.ReadLogList("INTERVAL", 0);
    const logreader::ReadoutOutcome outcome = window.Outcome();
    // A readout that was stopped or had nothing selected counts as one failure, however many
    // errors it recorded; otherwise the errors themselves are the count.
    result.times = watch.stop(outcome.stopped || outcome.notSelected ? 1 : outcome.errors);
    result.requests = static_cast<int>(window.Progress().records);
    // Detached while the link, modbus and window all still exist, after the outcome and progress
    // have been read.
    modbus.SetModThread(nullptr);
    return result;
}

}  // namespace tessaline::bench
