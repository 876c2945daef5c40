#include <filesystem>
#include <fstream>

#include "link/SystemPorts.h"

namespace tessaline {
namespace {

struct FixedRange {
    int first;         // first COM number of the range
    const char* stem;  // device name without its index
};
constexpr FixedRange kRanges[] = {{1, "ttyS"}, {33, "ttyUSB"}, {65, "ttyACM"}};
constexpr int kRangeSize = 32;

// A ttyS node exists for every possible UART; the kernel reports a real one by a port
// type other than 0 (unknown), or by a driver bound to the device.
bool uartPresent(const std::string& root, int ttySIndex) {
    const std::string sys = root + "sys/class/tty/ttyS" + std::to_string(ttySIndex);
    std::ifstream typeFile(sys + "/type");
    int type = 0;
    if (typeFile >> type) return type != 0;
    return systemPathPresent(sys + "/device/driver");
}

}  // namespace

std::string systemPortPath(const std::string& root, int number) {
    for (const FixedRange& range : kRanges)
        if (number >= range.first && number < range.first + kRangeSize)
            return root + "dev/" + range.stem + std::to_string(number - range.first);
    return {};
}

bool systemPortPresent(const std::string& root, int number) {
    const std::string path = systemPortPath(root, number);
    if (path.empty() || !systemPathPresent(path)) return false;
    if (number < kRanges[1].first) return uartPresent(root, number - kRanges[0].first);
    return true;
}

bool systemPathPresent(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace tessaline
