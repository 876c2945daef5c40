/*
 * Builds the log tests' surroundings in steps, each leaving its product in a member for the next.
 * The constructor fixes the clock and gives the link component the bench's own thread; startDevice
 * puts a simulated device behind that thread; showWindow builds the log window on the component.
 * startDevice must run before served, and showWindow before readList and lines, because the
 * pointers they follow are null until then.
 */
#include "LogBench.h"

#include <cstdlib>
#include <ctime>

#include "forms/ComboBox.h"
#include "forms/Memo.h"
#include "logreader/LogWindowControls.h"
#include "support/Platform.h"
#include "support/SimulatedLine.h"

namespace tessaline::test {

namespace {

constexpr int kPort = 200;
using namespace std::chrono;

}  // namespace

sim::LogList listR(unsigned records) {
    sim::LogList list{"R", "Date;Value", {}};
    for (unsigned i = 1; i <= records; ++i) list.records.push_back("r" + std::to_string(i));
    return list;
}

LogBench::LogBench() {
    useUtcTimeZone();
    ui.setNow(sys_days{2024y / May / 1} + 10h);
    registerFaultyScheme(faults);
    bar.setPanels(TModbus::ComponentPanels());
    TModbus::Options options;
    options.customThread = true;
    options.ports = ComPortTable("/nonexistent-root");
    modbus = std::make_unique<TModbus>(bar, &ui, options);
    modbus->SetModThread(&thread);
}

// The window refers to the component, so it goes first. The component then lets go of the thread,
// and the port is closed while the simulator still exists.
LogBench::~LogBench() {
    window.reset();
    modbus.reset();
    thread.ClosePort();
}

void LogBench::startDevice(std::vector<sim::LogList> lists, std::uint32_t serial,
                           std::uint8_t address, sim::FaultPlan faultPlan) {
    sim::SimulatorOptions options;
    options.profile.serialNumber = serial;
    options.profile.address = address;
    options.logLists = std::move(lists);
    options.server.faults = faultPlan;
    simulator =
        openSimulatedLine(thread, kPort, options, "log-test-" + std::to_string(++lineCount_),
                          {.tries = 3, .responseTimeout = 50, .pathPrefix = kFaultyScheme});
    // A failed assertion here leaves only this function: the test that called it runs on.
    ASSERT_TRUE(thread.IsPortOpen());
    modbus->ConfigForm()->RefreshFromThread();
    // This is the number of tries the log window saves on opening and puts back on closing.
    modbus->ConfigForm()->SetRetries(3);
    modbus->SetBusAddress(address);
}

logreader::TLogdataForm& LogBench::showWindow() {
    window = std::make_unique<logreader::TLogdataForm>(*modbus, ui);
    window->FormShow();
    window->setVisible(true);
    return *window;
}

void LogBench::readList(const std::string& name) {
    forms::ComboBox& lists = window->comboBox(logreader::kListBox);
    lists.setItemIndex(lists.indexOf(name));
    window->readOrCancelReadout();
}

// The reference points into the window's memo and is valid only as long as that window.
const std::vector<std::string>& LogBench::lines() const {
    return window->memo(logreader::kReadoutMemo).lines();
}

std::uint64_t LogBench::served(std::uint16_t reg) const {
    return simulator->counters().served(kReadFunction, reg);
}

}  // namespace tessaline::test
