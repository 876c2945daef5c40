/*
 * Looks COM names up in the system's device namespace without opening the port, so one in use
 * elsewhere still counts as present.
 */
#include <windows.h>

#include <filesystem>

#include "ini/Win32Text.h"
#include "link/ComPortTable.h"
#include "link/SystemPorts.h"

namespace tessaline {
namespace {

constexpr const char* kDevicePrefix = "\\\\.\\";

// Whether the system's device namespace holds `name` ("COM5"): every serial port driver
// registers its ports there.
bool deviceNamePresent(const std::string& name) {
    wchar_t target[1024];
    // A target list too long for the buffer still proves that the name exists.
    return QueryDosDeviceW(ini::widen(name).c_str(), target, 1024) != 0 ||
           GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

}  // namespace

std::string systemPortPath(const std::string& /*root*/, int number) {
    if (number < 1 || number > ComPortTable::kMaxPort) return {};
    // Windows opens COM10 and above only with the prefix.
    return kDevicePrefix + ComPortTable::comName(number);
}

bool systemPortPresent(const std::string& root, int number) {
    return root == "/" && deviceNamePresent(ComPortTable::comName(number));
}

bool systemPathPresent(const std::string& path) {
    std::string name = path;
    // Drops the prefix's four characters, so \\.\COM12 is looked up as COM12; any other path is
    // checked below as given.
    if (name.rfind(kDevicePrefix, 0) == 0) name.erase(0, 4);
    if (ComPortTable::parseComName(name)) return deviceNamePresent(name);
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::u8path(path), ec);
}

}  // namespace tessaline
