/*
 * Runs the log window's model without a window. The constructor hangs the caller's link thread on
 * a Modbus component and builds the window model on that component. open() must succeed before the
 * list queries mean anything: it probes the device, then shows the form, which reads the lists.
 */
#include "cli/LogSession.h"

#include "device/DeviceLink.h"
#include "forms/ComboBox.h"
#include "logreader/LogRegisters.h"
#include "logreader/LogWindowControls.h"
#include "model/DeviceRegisters.h"

namespace tessaline::cli {

namespace {

TModbus::Options customThread() {
    TModbus::Options options;
    options.customThread = true;
    return options;
}

}  // namespace

LogSession::LogSession(ConsoleLink& link, const LinkOptions& options)
    : link_(link), ui_(link.err(), link.errMutex()), modbus_(bar_, nullptr, customThread()) {
    bar_.setPanels(TModbus::ComponentPanels());
    modbus_.SetModThread(&link.thread());
    modbus_.SetBusAddress(static_cast<std::uint8_t>(options.slave));
    window_ = std::make_unique<logreader::TLogdataForm>(modbus_, ui_);
}

LogSession::~LogSession() {
    // The window is built on modbus_, so it goes before the component lets go of the link's
    // thread.
    window_.reset();
    modbus_.SetModThread(nullptr);
}

void LogSession::error(const std::string& text) {
    std::lock_guard lock(link_.errMutex());
    link_.err() << "tessaline-cli: " << text << '\n';
}

bool LogSession::open() {
    device::DeviceLink device{link_.thread(), [this] { return modbus_.GetBusAddress(); }};
    std::uint64_t serial = 0;
    // Only the success of this read matters; the serial number itself is dropped.
    if (!modbus::succeeded(
            device.read(model::kSerialNumberRegister, model::kSerialNumberBytes, serial))) {
        error("no device answered at slave address " + std::to_string(modbus_.GetBusAddress()));
        return false;
    }
    window_->FormShow();
    return true;
}

const std::vector<std::string>& LogSession::listNames() const {
    return window_->comboBox(logreader::kListBox).items();
}

std::uint64_t LogSession::recordCount(unsigned index) {
    logreader::LogRegisters device(*window_, link_.thread());
    // 0 also stands for a list that could not be selected.
    return device.selectList(index) ? device.recordCount() : 0;
}

}  // namespace tessaline::cli
