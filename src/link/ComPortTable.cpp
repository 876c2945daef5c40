/*
 * Resolves COM numbers by looking in mapped_ first and asking the system port functions under
 * root_ otherwise. pathFor and exists make that choice in the same order and have to stay in step,
 * because listPorts combines their answers.
 */
#include "link/ComPortTable.h"

#include <cctype>

#include "link/SerialPort.h"
#include "link/SystemPorts.h"

namespace tessaline {

ComPortTable::ComPortTable(std::string root) : root_(std::move(root)) {
    // Ensures one closing slash for the system port functions: an empty root becomes "/", and
    // "/tmp/x" becomes "/tmp/x/".
    if (root_.empty() || root_.back() != '/') root_ += '/';
}

void ComPortTable::setPortPath(int number, const std::string& path) {
    if (number >= 1 && number <= kMaxPort) mapped_[number] = path;
}

void ComPortTable::clearPortPaths() { mapped_.clear(); }

std::string ComPortTable::pathFor(int number) const {
    if (auto it = mapped_.find(number); it != mapped_.end()) return it->second;
    return systemPortPath(root_, number);
}

bool ComPortTable::exists(int number) const {
    // A mapped number is judged by its mapping alone: if that path is absent, a system port of the
    // same number does not count.
    if (auto it = mapped_.find(number); it != mapped_.end())
        return isPortSchemePath(it->second) || systemPathPresent(it->second);
    return systemPortPresent(root_, number);
}

std::vector<ComPortTable::Entry> ComPortTable::listPorts() const {
    std::vector<Entry> ports;
    for (int n = 1; n <= kMaxPort; ++n)
        if (exists(n)) ports.push_back({n, comName(n), pathFor(n)});
    return ports;
}

std::string ComPortTable::comName(int number) { return "COM" + std::to_string(number); }

std::optional<int> ComPortTable::parseComName(const std::string& name) {
    // "COM1" has four characters and "COM255" six, so the indexing below stays in range and the
    // number cannot exceed 999.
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
