#pragma once
// tessaline-cli run against a simulated device (through the faulty port, one try, 300 ms
// time-out), with the test's own folder as the program's folder: default files, backups
// and the change journal land there.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliRunner.h"
#include "support/DeviceBench.h"

namespace tessaline::test {

class CliOnDevice : public DeviceBench {
protected:
    int run(const std::string& command, std::vector<std::string> options = {}) {
        thread.ClosePort();  // the command opens the device itself
        std::vector<std::string> args{command,   "--device", kFaultyScheme + simulator->portPath(),
                                      "--tries", "1",        "--timeout",
                                      "300"};
        args.insert(args.end(), options.begin(), options.end());
        return runWithoutDevice(std::move(args));
    }
    int runWithoutDevice(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return cli::runCli(args, out, err, {std::filesystem::current_path()});
    }
    std::vector<std::string> outLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The device's configuration read into a file, with some keys' values replaced.
    void saveConfiguration(const std::string& file,
                           const std::vector<std::pair<std::string, std::string>>& changes) {
        ASSERT_EQ(run("read-config", {"--out", file}), 0) << err.str();
        std::string text = fileText(file);
        for (const auto& [key, value] : changes) {
            text = std::regex_replace(
                text, std::regex("\n" + key + " *=[^\r]*"),
                "\n" + std::string(key).append(15 - key.size(), ' ') + "=" + value);
        }
        std::ofstream(file, std::ios::binary) << text;
    }
    bool wrote(std::uint16_t reg, std::uint64_t value) const {
        const std::vector<SentRequest> sent = faults->sent();
        return std::find(sent.begin(), sent.end(), SentRequest{kWriteFunction, reg, value}) !=
               sent.end();
    }

    std::ostringstream out, err;
};

}  // namespace tessaline::test
