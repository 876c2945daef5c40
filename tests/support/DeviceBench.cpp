/*
 * Builds the surroundings of one test and takes them down again. The constructor enters a fresh
 * folder and registers the faulty port scheme, which startDevice needs because it opens the link
 * through that prefix. The read-only helpers then look at the simulator's counters, the window,
 * the scripted user and the folder.
 */
#include "support/DeviceBench.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "device/ApplyModel.h"
#include "device/OperationLog.h"
#include "forms/StatusBar.h"
#include "model/Device.h"
#include "support/Platform.h"
#include "support/ScratchFolder.h"
#include "support/SimulatedLine.h"

namespace tessaline::test {

namespace {

constexpr int kPort = 200;
using namespace std::chrono;

}  // namespace

DeviceBench::DeviceBench() {
    tessaline::test::useUtcTimeZone();
    previousDirectory_ = std::filesystem::current_path();
    directory_ = tessaline::test::makeScratchFolder("device-test");
    std::filesystem::current_path(directory_);

    ui.setNow(sys_days{2024y / January / 31} + 14h + 25min + 3s);
    registerFaultyScheme(faults);
    form.session().CurrentDevice.setSerialNumber(model::kNoDevice);
    form.VersionText = "Version: 1.0 (build: 0.0)";
    device::applyModel(form, "", 0);
}

// The port closes while the simulator still exists, since members go only after this body. The
// folder is left before it is removed, as Windows refuses to delete a current directory. The error
// code keeps a failed removal from throwing out of the destructor.
DeviceBench::~DeviceBench() {
    thread.ClosePort();
    std::filesystem::current_path(previousDirectory_);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

void DeviceBench::startDevice(const std::string& model, std::uint32_t serial,
                              std::uint32_t version) {
    sim::SimulatorOptions options;
    options.profile.model = *sim::parseModelName(model);
    options.profile.serialNumber = serial;
    options.profile.firmwareVersion = version;
    startDevice(options);
}

void DeviceBench::startDevice(const sim::SimulatorOptions& options) {
    // The counter gives each line its own name: the first start uses device-test-1, a second one
    // device-test-2.
    simulator =
        openSimulatedLine(thread, kPort, options, "device-test-" + std::to_string(++lineCount_),
                          {.tries = 1, .responseTimeout = 300, .pathPrefix = kFaultyScheme});
    // A failure here returns only from startDevice; the calling test runs on unless it checks for
    // fatal failures.
    ASSERT_TRUE(thread.IsPortOpen());
}

std::uint64_t DeviceBench::served() const { return simulator->counters().served(); }

std::uint64_t DeviceBench::served(std::uint8_t function, std::uint16_t reg) const {
    return simulator->counters().served(function, reg);
}

// Goes through the link, so the port must be open and fault rules for this register apply here
// too.
void DeviceBench::setDeviceValue(int reg, int bytes, std::uint64_t value) {
    ASSERT_EQ(modbus::resultNumber(link.write(reg, bytes, value)), 0) << "register " << reg;
}

std::string DeviceBench::status() const { return form.statusBar("StatusBar1").panelText(1); }

std::vector<std::string> DeviceBench::messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : ui.messages()) texts.push_back(m.text);
    return texts;
}

// Names come in no particular order, so sort them before comparing.
std::vector<std::string> DeviceBench::files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Binary mode keeps line ends as written; a missing file gives an empty text.
std::string DeviceBench::fileText(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace tessaline::test
