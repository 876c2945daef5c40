#pragma once
// The restart and factory-reset codes of the device's command register are firmware
// facts; a site whose devices expect other codes sets them in the settings file:
//
//   [Device]
//   RestartCode=21075        ; decimal, or hexadecimal as 0x5253
//   FactoryResetCode=0x4652
//
// A missing key keeps its built-in code.

#include <filesystem>
#include <string>

#include "model/DeviceCommands.h"

namespace tessaline::app {

inline constexpr const char* kDeviceSection = "Device";
inline constexpr const char* kRestartCodeKey = "RestartCode";
inline constexpr const char* kFactoryResetCodeKey = "FactoryResetCode";

struct CommandCodeSettings {
    model::CommandCodes codes;
    // Empty, or why the file's codes were refused (then `codes` holds the built-in ones).
    std::string problem;
};

// A code that is no number from 0 to 65535, or two equal codes, are refused as a pair.
CommandCodeSettings ReadCommandCodes(const std::filesystem::path& settingsFile);

}  // namespace tessaline::app
