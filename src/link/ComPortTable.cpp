#include "link/ComPortTable.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "link/SerialPort.h"

namespace tessaline {
namespace {

namespace fs = std::filesystem;

struct FixedRange {
    int first;         // first COM number of the range
    const char* stem;  // device name without its index
};
constexpr FixedRange kRanges[] = {{1, "ttyS"}, {33, "ttyUSB"}, {65, "ttyACM"}};
constexpr int kRangeSize = 32;

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace

ComPortTable::ComPortTable(std::string root) : root_(std::move(root)) {
    if (root_.empty() || root_.back() != '/') root_ += '/';
}

void ComPortTable::setPortPath(int number, const std::string& path) {
    if (number >= 1 && number <= kMaxPort) mapped_[number] = path;
}

void ComPortTable::clearPortPaths() { mapped_.clear(); }

std::string ComPortTable::pathFor(int number) const {
    if (auto it = mapped_.find(number); it != mapped_.end()) return it->second;
    for (const FixedRange& range : kRanges)
        if (number >= range.first && number < range.first + kRangeSize)
            return root_ + "dev/" + range.stem + std::to_string(number - range.first);
    return {};
}

// A ttyS node exists for every possible UART; the kernel reports a real one by a port
// type other than 0 (unknown), or by a driver bound to the device.
bool ComPortTable::uartPresent(int ttySIndex) const {
    const std::string sys = root_ + "sys/class/tty/ttyS" + std::to_string(ttySIndex);
    std::ifstream typeFile(sys + "/type");
    int type = 0;
    if (typeFile >> type) return type != 0;
    return pathExists(sys + "/device/driver");
}

bool ComPortTable::exists(int number) const {
    if (auto it = mapped_.find(number); it != mapped_.end())
        return isPortSchemePath(it->second) || pathExists(it->second);
    const std::string path = pathFor(number);
    if (path.empty() || !pathExists(path)) return false;
    if (number < kRanges[1].first) return uartPresent(number - kRanges[0].first);
    return true;
}

std::vector<ComPortTable::Entry> ComPortTable::listPorts() const {
    std::vector<Entry> ports;
    for (int n = 1; n <= kMaxPort; ++n)
        if (exists(n)) ports.push_back({n, comName(n), pathFor(n)});
    return ports;
}

std::string ComPortTable::comName(int number) { return "COM" + std::to_string(number); }

std::optional<int> ComPortTable::parseComName(const std::string& name) {
    if (name.size() < 4 || name.size() > 6) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return std::nullopt;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
        number = number * 10 + (name[i] - '0');
    }
    if (number < 1 || number > kMaxPort) return std::nullopt;
    return number;
}

}  // namespace tessaline
