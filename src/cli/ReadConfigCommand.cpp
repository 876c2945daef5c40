#include "cli/ReadConfigCommand.h"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "cli/CliRunner.h"
#include "cli/DeviceSession.h"
#include "cli/OptionParsers.h"
#include "device/Device.h"
#include "files/ConfigurationWriter.h"

namespace tessaline::cli {
namespace {

const std::vector<std::string> kFormats{"cvc", "txt", "csv"};
const std::string_view kSeparators[] = {files::kConfigurationSeparator, files::kTextSeparator,
                                        files::kCsvSeparator};

void printSummary(const device::ReadReport& report, const std::string& outFile, std::ostream& out) {
    out << "Configuration written to " << outFile << '\n'
        << "Parameters read: " << report.parametersRead << '\n'
        << "Parameters failed: " << report.parametersFailed << '\n';
    if (!report.succeeded) out << "Runtime values: not read\n";
    out << "Log file: "
        << (report.parametersFailed > 0 ? std::filesystem::absolute(report.logFileName).string()
                                        : std::string("none"))
        << '\n';
}

}  // namespace

std::string ReadConfigCommand::synopsis() const {
    return "  tessaline-cli read-config (--port COMn | --device PATH) [link options] --out FILE\n"
           "                            [--format cvc|txt|csv]\n";
}

std::string ReadConfigCommand::usage() const {
    return "usage:\n" + synopsis() + linkOptionsUsage() +
           "Identifies the device, reads its whole configuration and writes it to FILE: a\n"
           "configuration file (cvc, the default), or a text (TAB) or CSV (;) export.\n"
           "Parameters that cannot be read are logged to ReadLog<date>-<time>.txt in the\n"
           "current directory and the read goes on.\n"
           "Exit status: 0 everything read, 3 file written but some values not read,\n"
           "2 no file (no port, no device identified, read or file failed), 64 usage error.\n";
}

void ReadConfigCommand::addOptions(CLI::App& command) {
    addLinkOptions(command, link_);
    addText(command, "--out", outFile_)->required();
    addChoice(command, "--format", format_, kFormats);
}

std::optional<std::string> ReadConfigCommand::check(const CLI::App& command) {
    return checkLinkOptions(command);
}

int ReadConfigCommand::run(std::ostream& out, std::ostream& err) {
    ConsoleLink link(err);
    if (!link.open(link_)) return kExitConfigNotRead;
    DeviceSession session(link, link_);
    device::ReadReport report;
    if (!session.connectAndRead(report)) return kExitConfigNotRead;
    std::lock_guard lock(link.errMutex());
    out << DeviceSession::identityLine() << '\n';
    const files::WriteRequest request{device::CurrentDevice.modelId(),
                                      std::string(kSeparators[static_cast<std::size_t>(format_)]),
                                      false, "", ""};
    std::string error;
    if (!files::WriteToConfigurationFile(session.form(), outFile_, request, &error)) {
        err << "tessaline-cli: cannot write " << outFile_ << ": " << error << '\n';
        return kExitConfigNotRead;
    }
    printSummary(report, outFile_, out);
    return report.succeeded && report.parametersFailed == 0 ? kExitConfigRead
                                                            : kExitConfigIncomplete;
}

}  // namespace tessaline::cli
