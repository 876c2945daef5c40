#pragma once
// The main window's device operations run without windows: the window model with pop-ups
// off on a console UI, and the device reached through the run's link at the slave address
// that its port setup dialog holds. A subcommand connects as "Connect device" does, then runs the
// window's own handlers.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>

#include "app/FileLocations.h"
#include "app/FilesContext.h"
#include "cli/ConsoleLink.h"
#include "cli/ConsoleUi.h"
#include "device/DeviceLink.h"
#include "device/ReadDevice.h"
#include "device/WriteDevice.h"
#include "forms/TDorvelForm.h"

namespace tessaline::cli {

class ConsoleSession {
public:
    // Applying a model loads its default configuration file from the folder of `files`.
    // The settings file is tessaline-cli.ini there; backups and the change journal lie
    // beside it, as the window keeps them beside its own. The operation logs go to the
    // settings' [Logs] Folder, else to the log folder of `files`.
    ConsoleSession(ConsoleLink& link, const app::FileLocations& files);

    // "Connect device": identifies the device and reads its whole configuration into the
    // editor. False, said on the error stream, when no device was identified or the read
    // could not start.
    bool connectAndRead(device::ReadReport& report);

    // "Device: serial number 0012345, model T054-P-QD, version 01:02:03"
    std::string identityLine() const;
    // "Log file: " + the operation log's full path when a parameter failed, else "none".
    static std::string logFileLine(const std::string& logFileName, int parametersFailed);

    forms::TDorvelForm& form() { return form_; }
    // The error stream, and the lock to hold while writing to it or to the output.
    std::ostream& err() { return link_.err(); }
    std::mutex& errMutex() { return link_.errMutex(); }
    // The link's settings now, "9600,N,8,1 RTU, slave 1".
    std::string linkSettingsText() { return link_.settingsText(); }
    device::DeviceLink& link() { return deviceLink_; }
    // How a write goes by the settings file ("Write"/"Verify", "Write"/"ChangedOnly").
    const device::WriteOptions& writeOptions() const { return writeOptions_; }
    TModConfigForm& portSetup() { return link_.portSetup(); }
    ConsoleUi& ui() { return ui_; }

private:
    ConsoleLink& link_;
    ConsoleUi ui_;
    forms::TDorvelForm form_;
    app::FilesContext files_;
    device::DeviceLink deviceLink_;
    device::WriteOptions writeOptions_;
};

}  // namespace tessaline::cli
