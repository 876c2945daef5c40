// The link's section of the settings file ("Modbus", with the port paths of "Ports") read
// by the port setup dialog into a link: any bytes load without a crash, and what is
// loaded, saved and loaded again into a fresh dialog gives the same settings.
//
// Input: the settings file's bytes. Every port path opens a scripted port that never
// answers, so that no path in a file reaches the machine's devices.

#include <array>
#include <memory>

#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "ScriptedPort.h"
#include "forms/UpDown.h"
#include "link/TModThread.h"
#include "linkui/TModConfigForm.h"

using namespace tessaline;

namespace {

using Settings = std::array<int, 17>;

Settings settingsOf(TModConfigForm& dialog, const TModThread& link) {
    return {dialog.GetPortNumber(),
            dialog.GetSpeedIndex(),
            dialog.GetDataBitsIndex(),
            dialog.GetParityIndex(),
            dialog.GetStopBitsIndex(),
            dialog.IsRtu(),
            dialog.GetRetries(),
            dialog.upDown("ResponseUpDown").position(),
            dialog.upDown("RTUUpDown").position(),
            link.PortNumber(),
            link.SpeedIndex(),
            link.DataBitsIndex(),
            link.ParityIndex(),
            link.StopBitsIndex(),
            link.framing() == modbus::Framing::Rtu ? 1 : 0,
            link.Tries(),
            link.ResponseTimeout()};
}

struct Link {
    // An empty folder as the machine's root: only the file's mapped ports exist.
    TModThread thread{nullptr, false, ComPortTable(fuzz::scratchFolder().string())};
    TModConfigForm dialog{&thread};

    Settings load(const std::filesystem::path& file) {
        dialog.LoadSettings(file);
        return settingsOf(dialog, thread);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::routeEveryPathTo(
        [](const std::string&, std::string&) { return std::make_unique<fuzz::ScriptedPort>(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::filesystem::path file = fuzz::scratchFolder() / "tessaline.ini";
    fuzz::writeFile(file, input.rest());

    auto first = std::make_unique<Link>();
    const Settings loaded = first->load(file);
    fuzz::require(first->dialog.SaveSettings(file));
    first.reset();

    Link second;
    fuzz::require(second.load(file) == loaded);
    return 0;
}
