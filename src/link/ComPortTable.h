#pragma once
// Port numbers COM1..COM255 and the devices behind them: the system's own ports (see
// SystemPorts.h; on Linux a fixed table gives COM1-32 = /dev/ttyS0-31, COM33-64 =
// /dev/ttyUSB0-31 and COM65-96 = /dev/ttyACM0-31); any number can also be mapped to any
// path (the settings file's [Ports] section, a simulated device), and a mapping takes
// precedence over the system's ports.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessaline {

class ComPortTable {
public:
    static constexpr int kMaxPort = 255;

    struct Entry {
        int number = 0;
        std::string name;  // "COM5"
        std::string path;  // "/dev/ttyS4"
    };

    // `root` is where the system's ports are looked for (/dev and /sys on Linux); tests
    // give a folder of their own.
    explicit ComPortTable(std::string root = "/");

    void setPortPath(int number, const std::string& path);
    void clearPortPaths();

    // The device path of COMn, or empty when the number has none.
    std::string pathFor(int number) const;
    // Whether COMn is there now: a mapped path that exists (or names a registered port
    // scheme), or a port of the system that is there (on Linux a ttyUSB/ttyACM node that
    // exists, or a ttyS node with a UART behind it).
    bool exists(int number) const;
    // The ports that are there now, by number.
    std::vector<Entry> listPorts() const;

    static std::string comName(int number);
    // "COM5" (any letter case) gives 5; nullopt when not COM followed by 1..255.
    static std::optional<int> parseComName(const std::string& name);

private:
    std::string root_;
    std::map<int, std::string> mapped_;
};

}  // namespace tessaline
