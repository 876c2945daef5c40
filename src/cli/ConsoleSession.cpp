/*
 * Sets up the window's model for a run without windows and offers the connect step and the text
 * lines that subcommands share. The constructor prepares folders, settings and handlers in that
 * order; connectAndRead() then fills the form's session, from which identityLine() takes its
 * values. The session keeps references into the ConsoleLink, which must outlive it.
 */
#include "cli/ConsoleSession.h"

#include <algorithm>
#include <filesystem>

#include "app/DefaultConfiguration.h"
#include "app/SafeWriting.h"
#include "app/SettingsFile.h"
#include "app/VersionText.h"
#include "device/ApplyModel.h"
#include "device/Identification.h"
#include "model/Device.h"
#include "model/RegisterEncoding.h"

namespace tessaline::cli {

// The slave address is fetched through a callback at each use, so a change made through the port
// setup dialog is followed.
ConsoleSession::ConsoleSession(ConsoleLink& link, const app::FileLocations& files)
    : link_(link),
      ui_(link.err(), link.errMutex()),
      form_(ui_),
      files_(files.folder),
      deviceLink_{link.thread(),
                  [&link] { return static_cast<std::uint8_t>(link.portSetup().GetSlaveAddress()); },
                  &link.portSetup()} {
    form_.ShowPopups = false;
    std::string folderProblem;
    // A failure here is only reported; the session is still built.
    if (!app::makeFolders(files, folderProblem)) {
        std::lock_guard lock(link.errMutex());
        link.err() << "tessaline-cli: " << folderProblem << '\n';
    }
    form_.VersionText = app::MakeVersionText(app::ReadVersionNumbers());
    // Has to precede the three reads below, which take their values from this file.
    form_.IniFileName = app::SettingsFileFor(files_.ProgramFolder / "tessaline-cli").string();
    writeOptions_.verify = app::ReadVerifyAfterWriting(form_.IniFileName);
    writeOptions_.changedOnly = app::ReadWriteChangedOnly(form_.IniFileName);
    form_.session().LogFolder = app::ReadLogFolder(form_.IniFileName, files.logFolder);
    app::connectDefaultConfiguration(form_, files_);
    app::connectSafeWriting(form_, writeOptions_);
    form_.session().CurrentDevice.setSerialNumber(model::kNoDevice);
    // Comes after the default configuration is connected, because applying a model is what loads
    // that file.
    device::applyModel(form_, "", 0);
}

bool ConsoleSession::connectAndRead(device::ReadReport& report) {
    device::connectDevice(form_, deviceLink_, &report);
    // Both are needed: a device can be identified and its read still not start, and the message
    // tells the two cases apart.
    if (form_.session().DeviceIdentified && report.started) return true;
    std::lock_guard lock(link_.errMutex());
    link_.err() << "tessaline-cli: "
                << (form_.session().DeviceIdentified ? "the read could not run"
                                                     : "no device identified")
                << '\n';
    return false;
}

std::string ConsoleSession::identityLine() const {
    const model::Device& d = form_.session().CurrentDevice;
    // A negative revision is raised to 0 first, since the unsigned cast would turn it into a huge
    // number.
    return "Device: serial number " +
           model::sevenDigitText(static_cast<std::uint64_t>(d.serialNumber())) + ", model " +
           d.model() + ", version " +
           model::versionText(static_cast<std::uint64_t>(std::max(d.revision(), 0)));
}

std::string ConsoleSession::logFileLine(const std::string& logFileName, int parametersFailed) {
    return "Log file: " + (parametersFailed > 0 ? std::filesystem::absolute(logFileName).string()
                                                : std::string("none"));
}

}  // namespace tessaline::cli
