#pragma once
// The password that factory values give a device. It is kept in the settings file rather
// than in the program, so that a site can choose its own; without one the devices' own
// factory password is used.

#include <filesystem>
#include <string>

namespace tessaline::editor {

inline constexpr const char* kFactorySection = "Factory";
inline constexpr const char* kFactoryPasswordKey = "Password";
inline constexpr const char* kDefaultFactoryPassword = "8739";

// [Factory] Password= of the settings file: one to four decimal digits, as the device's
// password register holds. A missing or unreadable file, a missing key or any other value
// gives kDefaultFactoryPassword.
std::string factoryPassword(const std::filesystem::path& settingsFile);

}  // namespace tessaline::editor
