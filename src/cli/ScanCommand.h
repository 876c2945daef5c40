#pragma once
// tessaline-cli scan: searches the line for a device that does not answer at the given
// settings. Every framing, speed, parity and data-bit count is tried at the slave address
// (the given settings first); with --addresses, the addresses of that range are tried at
// the settings found, or at the given ones when none answered. Progress goes to standard
// error; each device found is printed as a line of its settings and serial number.

#include <vector>

#include "cli/CliCommand.h"
#include "cli/LinkOptions.h"
#include "device/DeviceSearch.h"

namespace tessaline::cli {

class ScanCommand : public CliCommand {
public:
    std::string name() const override { return "scan"; }
    std::string synopsis() const override;
    std::string usage() const override;
    void addOptions(CLI::App& command) override;
    std::optional<std::string> check(const CLI::App& command) override;
    int run(std::ostream& out, std::ostream& err) override;

private:
    LinkOptions link_;
    device::SearchScope scope_;
    int firstAddress_ = 0;  // 0: no address sweep
    int lastAddress_ = 0;
};

}  // namespace tessaline::cli
